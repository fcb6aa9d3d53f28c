// The keypad, the key pre-filter and the way back to the order view: keys
// typed outside an edit start a product search there, so scanning a product
// after a sale starts the next order.
#include "cashier/base/main_window.h"
#include "cashier/base/view_types.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/pay/order_pay_log.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/ui/edit_windows.h"
#include "cashier/ui/my_ui_manager.h"
#include "platform/ui/input.h"

namespace ids = cashier::skin_ids::dlg_order_pay;

namespace {}  // namespace

CDlgOrderMain* CDlgOrderPay::BackToOrderView() {
  CMainWindow* main = MainDlg();
  if (main == nullptr) return nullptr;
  auto* order = DYNAMIC_DOWNCAST(CDlgOrderMain, main->ChangeView(VIEW_ORDER));
  if (order != nullptr && m_bChanged) {
    const UINT oid = order->GetOrder().id;
    if (oid != 0)
      order->LoadOrder(oid, 1);
    else
      PAY_LOG('w', "ReturnToOrderView", L"invalid order:oid=%u", oid);
  }
  return order;
}

void CDlgOrderPay::ReturnToOrderView() { BackToOrderView(); }

void CDlgOrderPay::PassScanToOrderView() {
  PAY_LOG('i', "PassScanToOrderView", L"scan=%s", m_strScan.GetString());
  const CString scan = m_strScan;
  m_strScan.Empty();
  if (CDlgOrderMain* order = BackToOrderView()) order->StartProductSearch(scan);
}

BOOL CDlgOrderPay::PreTranslateMessage(MSG* pMsg) {
  HWND received = ::GetDlgItem(m_hWnd, ids::kEditReceived);
  // The Enter that ends a refused entry (a scanner's) pays nothing.
  if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
    for (CEntryGuard* entry : {&m_receivedEntry, &m_totalEntry})
      if (pMsg->hwnd == entry->GetEdit() && entry->TakeEnter()) return TRUE;
  }
  if (pMsg->message == WM_KEYDOWN && pMsg->hwnd != ::GetDlgItem(m_hWnd, ids::kEditTotal) &&
      pMsg->hwnd != ::GetDlgItem(m_hWnd, ids::kEditDiscount) && received != nullptr) {
    const WPARAM key = pMsg->wParam;
    const bool amountKey = (key >= '0' && key <= '9') || key == VK_BACK || key == VK_DECIMAL;
    // Only while the received amount can be typed: on a paid order a
    // scanner's digits must reach the scan buffer, not a hidden edit.
    if (pMsg->hwnd != received && amountKey && IsPayable()) {
      ::SetFocus(received);
      ::PostMessageW(received, WM_KEYDOWN, key, pMsg->lParam);
      return TRUE;
    }
    if (key == VK_RETURN && !m_order.oIsPaid) ::SetFocus(received);
  } else if (pMsg->message == WM_CHAR && !PelkIsEditWindow(pMsg->hwnd)) {
    m_strScan += static_cast<wchar_t>(pMsg->wParam & 0xFF);
    PassScanToOrderView();
    return TRUE;
  }
  return CDlgMainPanel::PreTranslateMessage(pMsg);
}

void CDlgOrderPay::PressKey(WORD vk) {
  if (CWnd* edit = GetDlgItem(ids::kEditReceived)) edit->SetFocus();
  INPUT inputs[2] = {};
  inputs[0].type = INPUT_KEYBOARD;
  inputs[0].ki.wVk = vk;
  inputs[1] = inputs[0];
  inputs[1].ki.dwFlags = KEYEVENTF_KEYUP;
  ::SendInput(2, inputs, sizeof(INPUT));
}

void CDlgOrderPay::OnCmdDigit(UINT nID) { PressKey(static_cast<WORD>('0' + (nID - ids::kCmdDigit0))); }
void CDlgOrderPay::OnCmdDecimal() { PressKey(VK_DECIMAL); }
void CDlgOrderPay::OnCmdBackspace() { PressKey(VK_BACK); }
void CDlgOrderPay::OnCmdClear() { ClearReceived(); }
