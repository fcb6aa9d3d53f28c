// The edit window's clipboard text and its edit commands (the "edit" popup
// menu's among them).
#include "skin/ctrlwnd/edit_ctrl.h"

BOOL CQVSEditCtrl::CanPaste() { return FALSE; }
BOOL CQVSEditCtrl::PutToClipboard(const wchar_t*) { return FALSE; }
BOOL CQVSEditCtrl::GetFromClipboard(CQVString*) { return FALSE; }
BOOL CQVSEditCtrl::CanCopy() { return FALSE; }
BOOL CQVSEditCtrl::CanCut() { return FALSE; }
void CQVSEditCtrl::Copy() {}
void CQVSEditCtrl::Cut() {}
void CQVSEditCtrl::Paste() {}
int CQVSEditCtrl::OnPxyCommand(UINT id, UINT code, HWND control) { return CQVSCtrlBase::OnPxyCommand(id, code, control); }
void CQVSEditCtrl::OnPxyUpdateCmdUI(tagQVSCMDUI* record) { CQVSCtrlBase::OnPxyUpdateCmdUI(record); }
