// Drawing the edit window's text, selection and margins over its skin.
#include "skin/ctrlwnd/edit_ctrl.h"

void CQVSEditCtrl::DrawContent(HDC) {}
COLORREF CQVSEditCtrl::GetColor(int) { return 0; }
void CQVSEditCtrl::DrawSingleLine(HDC, const RECT&, int) {}
void CQVSEditCtrl::DrawMargin(HDC, const RECT&, int) {}
void CQVSEditCtrl::DrawLineSegment(HDC, const RECT&, int, POINT*) {}
void CQVSEditCtrl::DrawTextSegment(HDC, const RECT&, POINT*, int, int, int, COLORREF, COLORREF, BOOL) {}
void CQVSEditCtrl::ExpandTabs(int, int, int, CQVString*) {}
void CQVSEditCtrl::ExpandMasked(int, int, int, CQVString*) {}
