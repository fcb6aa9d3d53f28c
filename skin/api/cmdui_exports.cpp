// Command-UI exports: the update pass of a skinned window (by message or at
// once), the host's command-UI and popup-menu message ids, and the frame
// window's popup-menu update for hosts that are no frames.
#include "platform/afx/win/afx_menu.h"
#include "platform/afx/win/cancel_modes.h"
#include "platform/afx/win/wnd.h"
#include "skin/api/notify_exports.h"
#include "skin/window/wnd_mang.h"

namespace {
// The idle message of frame windows; a skinned window runs its update on it.
constexpr UINT kIdleUpdateCmdUI = 0x363;
}  // namespace

int qvsUpdateCmdUI(HWND hwnd, int disableIfNoHandler) {
  ::SendMessageW(hwnd, kIdleUpdateCmdUI, static_cast<WPARAM>(disableIfNoHandler), 0);
  return QVS_OK;
}

int qvsUpdateCmdUIDirectly(HWND hwnd, int disableIfNoHandler) {
  const int result = g_qvsWndMang.UpdatePanelCmdUI(hwnd, static_cast<BOOL>(disableIfNoHandler));
  return result == QVS_E_WNDNOTFOUND ? result : QVS_OK;
}

int qvsSetUpdateCmdUICallbackMsg(UINT message) {
  QVS_MSG_UPDATEUI = message;
  return QVS_OK;
}

UINT qvsGetUpdateCmdUICallbackMsg() { return QVS_MSG_UPDATEUI; }

UINT qvsGetInitMenuPopupMsg() { return QVS_MSG_INITMENUPOPUP; }

void qvsInitMenuPopup(CWnd* wnd, CMenu* menu, UINT /*index*/, BOOL sysMenu) {
  if (wnd == nullptr) return;
  AfxCancelModes(wnd->GetSafeHwnd());
  if (sysMenu) return;
  AfxUpdateMenuCmdUI(wnd, menu, FALSE);
}
