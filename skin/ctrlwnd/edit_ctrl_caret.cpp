// Moving the edit window's caret and keeping its selection; words.
#include "skin/ctrlwnd/edit_ctrl.h"

// Answers caret and selection calls without keeping any state: moves change nothing and no
// selection is reported. GetSelection leaves both output points untouched, so callers must
// initialise them.
void CQVSEditCtrl::MoveLeft(BOOL) {}
void CQVSEditCtrl::MoveRight(BOOL) {}
void CQVSEditCtrl::MoveUp(BOOL) {}
void CQVSEditCtrl::MoveDown(BOOL) {}
void CQVSEditCtrl::SelectAll() {}
void CQVSEditCtrl::SetSelection(POINT, POINT) {}
void CQVSEditCtrl::GetSelection(POINT*, POINT*) {}
BOOL CQVSEditCtrl::HasSelection() { return FALSE; }
BOOL CQVSEditCtrl::IsInsideSelection(POINT) { return FALSE; }
void CQVSEditCtrl::NormalizeSelection() {}
void CQVSEditCtrl::PlaceCaret(POINT) {}
// The position comes back unchanged, so a loop over words must stop when it no longer moves.
POINT CQVSEditCtrl::WordToLeft(POINT position) { return position; }
POINT CQVSEditCtrl::WordToRight(POINT position) { return position; }
BOOL CQVSEditCtrl::IsWordChar(wchar_t) { return FALSE; }
