/*
 * Keeps the till's notification-area icon in step with the log-in state. Creating the window
 * applies the skin, looks up the tray control in it and starts that control. From then on the
 * control asks through WM_NOTIFY, and the handler answers by writing icon, tip and balloon into
 * the record it was sent. A click on the main task runs the other way and shows the main window.
 * The control's handle is kept from OnCreate to OnDestroy.
 */
#include "cashier/managers/tray_wnd.h"

#include "cashier/base/main_window.h"
#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/system_tray_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "cashier/ui/window_class.h"
#include "skin/api/qvs_api.h"
#include "skin/api/tray_exports.h"

namespace ids = cashier::skin_ids::system_tray;

BEGIN_MESSAGE_MAP(CTrayWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CTrayWnd";
constexpr DWORD kMainTask = 1;

}  // namespace

BOOL CTrayWnd::RegisterClass() { return PelkRegisterWindowClass(PELK_TRAY_WND_CLASS, TRUE); }

BOOL CTrayWnd::CreateTrayWindow() {
  // Needs the class from RegisterClass first. The tool-window style keeps this empty, parentless
  // popup out of the taskbar and the Alt+Tab list.
  return CreateEx(WS_EX_TOOLWINDOW, PELK_TRAY_WND_CLASS, PELK_TRAY_WND_CLASS, WS_POPUP, CRect(0, 0, 0, 0),
                  nullptr, 0);
}

int CTrayWnd::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const char* const fn = "CTrayWnd::OnCreate";
  // The skin must be applied before the lookup below, because the tray control is part of it.
  int ret = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  if (ret != QVS_OK) UI_LOG('e', kTag, fn, L"skin tray window fail:ret=%d", ret);
  m_pTrayCtrl = nullptr;
  ret = qvsGetWindowSkin(m_hWnd, ids::kTray, &m_pTrayCtrl);
  if (ret != QVS_OK || m_pTrayCtrl == nullptr) {
    UI_LOG('e', kTag, fn, L"no tray control:ret=%d", ret);
    m_pTrayCtrl = nullptr;
    // Returning 0 instead of -1 lets the window live on without an icon; -1 would make its
    // creation fail.
    return 0;
  }
  // Without a notification area (a kiosk) the main task ends at once: see -403.
  ret = qvsTrayStart(m_pTrayCtrl);
  if (ret != QVS_OK) UI_LOG('e', kTag, fn, L"tray start fail:ret=%d", ret);
  return 0;
}

void CTrayWnd::OnDestroy() {
  // Stopped while the window still exists, then cleared so that GetTrayCtrl no longer hands out
  // the handle.
  if (m_pTrayCtrl != nullptr) qvsTrayStop(m_pTrayCtrl);
  m_pTrayCtrl = nullptr;
  CWnd::OnDestroy();
}

BOOL CTrayWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* header = reinterpret_cast<NMHDR*>(lParam);
  // The cast to the tray record is valid only for the tray control's own notifications, so the
  // base class gets the others.
  if (header == nullptr || header->idFrom != static_cast<UINT_PTR>(ids::kTray))
    return CWnd::OnNotify(wParam, lParam, pResult);
  const LRESULT answer = OnTrayNotify(reinterpret_cast<QVSNMTRAYCTRL*>(lParam));
  if (pResult != nullptr) *pResult = answer;
  return TRUE;
}

LRESULT CTrayWnd::OnTrayNotify(QVSNMTRAYCTRL* record) {
  const int code = static_cast<int>(record->hdr.code);
  if (code <= QVS_TRAYN_LBUTTONDOWN)
    UI_LOG('i', kTag, "CTrayWnd::OnTrayNotify", L"tray click:code=%d,task=%u", code,
           static_cast<UINT>(record->dwTaskId));
  switch (code) {
    case QVS_TRAYN_TASKSTART:
    case QVS_TRAYN_TASKSTEP:
      // The record is filled again on each start and step, so a log-in or log-out shows at the
      // next step without anyone telling this window.
      if (record->dwTaskId == kMainTask) return FillMainTask(record);
      return record->lParam == 0 ? QVS_TRAYA_STOP : QVS_TRAYA_NONE;
    // The notification area's hosts report no double clicks: their Activate
    // (a click) opens the till as a double click does.
    case QVS_TRAYN_LBUTTONUP:
    case QVS_TRAYN_LBUTTONDBLCLK:
      if (record->dwTaskId == kMainTask) RestoreMainWindow();
      return 0;
    case QVS_TRAYN_TASKEND:
      if (record->dwTaskId == kMainTask)
        UI_LOG('i', kTag, "CTrayWnd::OnTrayNotify", L"main task ended: no notification area icon");
      return 0;
    default: return 0;
  }
}

LRESULT CTrayWnd::FillMainTask(QVSNMTRAYCTRL* record) {
  CMainWindow* main = MainDlg();
  // The texts are members because the record is given pointers to them: a local string would be
  // gone before the control reads the answer. Employee number 1001 gives the tip "已登录 - 工号1001".
  m_strTitle = L"澄溪云收银系统";
  if (main != nullptr && main->IsLoggedIn()) {
    m_strTip.Format(L"已登录 - 工号%s", tillsession::User().uEmployeeNumber.GetString());
    record->pszImage = ids::kIconOnline;
  } else {
    m_strTip = L"未登录 - 澄溪云收银系统";
    record->pszImage = ids::kIconOffline;
  }
  m_strBalloonText = m_strTip;
  record->uFlags |= QVS_TRAYNF_IMAGE;
  // With no icon handle, the image named in pszImage is the record's only icon source.
  record->hIcon = nullptr;
  record->pszTip = m_strTip;
  record->pszBalloonTitle = m_strTitle;
  record->pszBalloonText = m_strBalloonText;
  return QVS_TRAYA_SHOW;
}

void CTrayWnd::RestoreMainWindow() {
  CMainWindow* main = MainDlg();
  if (main == nullptr || main->GetSafeHwnd() == nullptr) return;
  // SW_SHOW makes a hidden window visible; SW_RESTORE then brings back a minimized one.
  main->ShowWindow(SW_SHOW);
  main->ShowWindow(SW_RESTORE);
}
