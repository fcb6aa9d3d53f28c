// Selecting in the edit window with the mouse: clicks, double clicks,
// drags by character, word and line, auto-scroll; the cursor and the
// "edit" popup menu.
#include "skin/ctrlwnd/edit_ctrl.h"

BOOL CQVSEditCtrl::OnPxySetCursor() { return CQVSCtrlBase::OnPxySetCursor(); }
LRESULT CQVSEditCtrl::OnPxyMouseMove(int x, int y) { return CQVSCtrlBase::OnPxyMouseMove(x, y); }
LRESULT CQVSEditCtrl::OnPxyLButtonDown(int x, int y) { return CQVSCtrlBase::OnPxyLButtonDown(x, y); }
LRESULT CQVSEditCtrl::OnPxyLButtonUp(int x, int y) { return CQVSCtrlBase::OnPxyLButtonUp(x, y); }
LRESULT CQVSEditCtrl::OnPxyLButtonDblClk(int x, int y) { return CQVSCtrlBase::OnPxyLButtonDblClk(x, y); }
LRESULT CQVSEditCtrl::OnPxyRButtonDown(int x, int y) { return CQVSCtrlBase::OnPxyRButtonDown(x, y); }
LRESULT CQVSEditCtrl::OnPxyRButtonUp(int x, int y) { return CQVSCtrlBase::OnPxyRButtonUp(x, y); }
int CQVSEditCtrl::OnPxyTimer(UINT offset) { return CQVSCtrlBase::OnPxyTimer(offset); }
void CQVSEditCtrl::EndMouseSelection() {}
