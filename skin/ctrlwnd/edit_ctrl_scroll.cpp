// Scrolling the edit window: keeping the caret in view and its two bars.
#include "skin/ctrlwnd/edit_ctrl.h"

int CQVSEditCtrl::RequestRelayout(const tagQVSPXYACTION* record) { return CQVSCtrlBase::RequestRelayout(record); }
void CQVSEditCtrl::OnPxyScroll(int bar, int code, int value) { CQVSCtrlBase::OnPxyScroll(bar, code, value); }
void CQVSEditCtrl::EnsureVisible(POINT) {}
void CQVSEditCtrl::ScrollToLine(int) {}
void CQVSEditCtrl::ScrollToChar(int) {}
void CQVSEditCtrl::ScrollToTextEnd() {}
void CQVSEditCtrl::RecalcVertScrollBar(BOOL) {}
void CQVSEditCtrl::RecalcHorzScrollBar(BOOL) {}
int CQVSEditCtrl::GetMaxLineWidth() { return 0; }
