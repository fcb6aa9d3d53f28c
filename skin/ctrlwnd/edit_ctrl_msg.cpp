// The edit window's messages, its dialog code and its focus.
#include "skin/ctrlwnd/edit_ctrl.h"

// Passes messages and text setting to CQVSCtrlBase, while the dialog code and focus handlers end
// here without calling it.
BOOL CQVSEditCtrl::ProcessMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSCtrlBase::ProcessMessage(message, wParam, lParam, result);
}
BOOL CQVSEditCtrl::OnSetText(WPARAM wParam, LPARAM lParam, LRESULT* result) {
  return CQVSCtrlBase::OnSetText(wParam, lParam, result);
}
// Nothing is written through the pointer; the caller's value stays.
int CQVSEditCtrl::OnPxyGetDlgCode(UINT*) { return 0; }
void CQVSEditCtrl::OnPxySetFocus(HWND, CQVSWndPxy*) {}
void CQVSEditCtrl::OnPxyKillFocus(HWND, CQVSWndPxy*) {}
