// Skeleton: every operation answers its empty value until it is written.
#include "skin/window/wnd_pxy.h"

HWND CQVSWndPxy::GetNotifyWnd() { return {}; }
HWND CQVSWndPxy::SetNotifyWnd(HWND /*hwnd*/) { return {}; }
LRESULT CQVSWndPxy::SendNotify(int /*code*/, NMHDR* /*record*/) { return {}; }
LRESULT CQVSWndPxy::NotifyCmdUI(tagQVSCMDUI* /*record*/) { return {}; }
LRESULT CQVSWndPxy::NotifyClick(CQVSDrawElementInst* /*element*/, UINT_PTR /*value1*/, UINT_PTR /*value2*/) {
  return {};
}
int CQVSWndPxy::UpdateCmdUI(BOOL /*disableIfNoHandler*/) { return {}; }
LRESULT CQVSWndPxy::SendCommand(UINT /*id*/, UINT /*code*/) { return {}; }
int CQVSWndPxy::PopupMenu(const wchar_t* /*menu*/, const wchar_t* /*menuSkin*/, HWND /*owner*/,
                          int /*value*/) {
  return {};
}
int CQVSWndPxy::PopupMenu(const wchar_t* /*menu*/, const wchar_t* /*menuSkin*/, int /*x*/, int /*y*/,
                          HWND /*owner*/, int /*value*/) {
  return {};
}
int CQVSWndPxy::OnPxyCommand(UINT /*id*/, UINT /*code*/, HWND /*control*/) { return {}; }
void CQVSWndPxy::OnPxyUpdateCmdUI(tagQVSCMDUI* /*record*/) {}
LRESULT CQVSWndPxy::SendItemStateNotify(tagQVSCMDUI* /*record*/, tagQVSNMCMDUI* /*notify*/) { return {}; }
