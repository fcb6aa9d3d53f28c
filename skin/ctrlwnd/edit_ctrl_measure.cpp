// Measuring the edit window's text, converting between pixels and text
// positions, the caret and the rows a change redraws.
#include "skin/ctrlwnd/edit_ctrl.h"

void CQVSEditCtrl::CalcLineCharDim() {}
int CQVSEditCtrl::GetLineHeight() { return 1; }
int CQVSEditCtrl::GetCharWidth() { return 1; }
int CQVSEditCtrl::GetScreenLines() { return 1; }
int CQVSEditCtrl::GetScreenChars() { return 1; }
int CQVSEditCtrl::GetTextExtent(HDC, int, int, int) { return 0; }
int CQVSEditCtrl::CharFromPixels(int, int, int) { return 0; }
POINT CQVSEditCtrl::ClientToText(POINT) { return POINT{}; }
BOOL CQVSEditCtrl::TextToClient(POINT, POINT*) { return FALSE; }
void CQVSEditCtrl::UpdateCaret() {}
void CQVSEditCtrl::InvalidateLines(int, int) {}
