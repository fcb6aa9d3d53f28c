// The status bar, the clock, the window title and the message-server status.
#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/till_session.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/managers/ecim_manager.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::main_window;

void CPelkCashierDlg::UpdateStatusBar() {
  // Logged out, no one works at the till: the last cashier's name would say otherwise.
  SetElementText(ids::kStatusEmployee, m_bLogin ? tillsession::User().GetDisplay().GetString() : L"");
  SetElementText(ids::kStatusTerminal, tillsession::Cashier().cName);
  // Without a view (none built for the row yet) the status still says whether a cashier is in.
  CString text;
  if (m_pCurView == nullptr || !m_pCurView->GetStatusText(text)) text = m_bLogin ? L"已登录" : L"未登录";
  SetElementText(ids::kStatusText, text);
}

void CPelkCashierDlg::UpdateClock() {
  SYSTEMTIME now;
  ::GetLocalTime(&now);
  CString text;
  text.Format(L"%02d/%02d/%02d %02d:%02d:%02d", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
              now.wSecond);
  SetElementText(ids::kStatusDate, text);
}

void CPelkCashierDlg::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == 1)
    UpdateClock();
  else
    CDialogEx::OnTimer(nIDEvent);
}

void CPelkCashierDlg::UpdateWindowTitle() {
  CString version = L"5.1.262";
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->GetVersionText(version);
  const CString& station = tillsession::Station().sDisplay;
  const CString& business = tillsession::Business().bName;
  CString title;
  if (m_pOrderView != nullptr && m_pOrderView->IsOrderOpen()) {
    // The table part names the view's table record, which only a table's order fills.
    CString room;
    if (m_pOrderView->GetRoom().id != 0) room.Format(L"[%s]", m_pOrderView->GetRoom().rName.GetString());
    title.Format(L"%s订单%s - %s - %s收银台 - 澄溪云收银系统%s", room.GetString(),
                 m_pOrderView->GetOrder().oNumber.GetString(), station.GetString(), business.GetString(),
                 version.GetString());
  } else {
    title.Format(L"%s - %s收银台 - 澄溪云收银系统%s", station.GetString(), business.GetString(),
                 version.GetString());
  }
  SetWindowText(title);
  CNotifyManager* notify = CNotifyManager::GetInstance();
  if (notify != nullptr && notify->GetTrayHandle() != nullptr) qvsTrayUpdateMainTask(notify->GetTrayHandle());
}

void CPelkCashierDlg::UpdateMsvrStatus() {
  CEcimManager* ecim = CEcimManager::GetInstance();
  const bool online = ecim != nullptr && ecim->GetChatUser().IsOnline();
  SetElementText(ids::kStatusMsvr, online ? L"在线" : L"离线");
}
