// Notification exports: the engine-wide notify message, each control's
// notify window and flags, and the custom message routed as WM_NOTIFY.
#include "skin/api/notify_exports.h"

#include "platform/afx/win/wnd.h"
#include "skin/api/api_lookup.h"
#include "skin/window/wnd_pxy.h"

namespace {

// Sets or clears a proxy flag of the control (null: the window's control).
int SetControlFlag(HWND hwnd, void* control, DWORD flag, int enable) {
  CQVSWndPxy* proxy = QvsApiControl(hwnd, control);
  if (proxy == nullptr) return QVS_E_NOTFOUND;
  proxy->SetFlags(enable != 0 ? flag : 0, enable != 0 ? 0 : flag);
  return QVS_OK;
}

}  // namespace

UINT qvsGetNotifyMessage() { return QVS_MSG_NOTIFY; }

int qvsSetNotifyMessage(UINT message) {
  QVS_MSG_NOTIFY = message;
  return QVS_OK;
}

HWND qvsSetNotifyWindow(HWND hwnd, void* control, HWND notifyWindow) {
  CQVSWndPxy* proxy = QvsApiControl(hwnd, control);
  return proxy != nullptr ? proxy->SetNotifyWnd(notifyWindow) : nullptr;
}

int qvsEnableCustomNotifyMessage(HWND hwnd, void* control, int enable) {
  return SetControlFlag(hwnd, control, QVS_PXYF_NOTIFYMSG, enable);
}

int qvsEnableElementCommandNotify(HWND hwnd, void* control, int enable) {
  return SetControlFlag(hwnd, control, QVS_PXYF_ELMCMDNOTIFY, enable);
}

BOOL qvsHandleNotifyMessage(CWnd* wnd, WPARAM /*wParam*/, LPARAM lParam, LRESULT* result) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  if (wnd == nullptr || header == nullptr) return FALSE;
  // The engine's codes are negative ints; a message map keys on 16 bits.
  AFX_NOTIFY notify{result, header};
  const int code = static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY));
  return wnd->OnCmdMsg(static_cast<UINT>(header->idFrom), code, &notify, nullptr);
}
