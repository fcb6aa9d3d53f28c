/*
 * Opens an order by id in the main window's order-entry or payment view; without a main window
 * both calls do nothing.
 */
#include "cashier/main/order_views.h"

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/ui/my_ui_manager.h"

namespace {

CPelkCashierDlg* MainWindow() {
  CMyUIManager* ui = CMyUIManager::GetInstance();
  return ui != nullptr ? ui->GetMainDlg() : nullptr;
}

}  // namespace

void OpenOrderInOrderView(UINT orderId) {
  CPelkCashierDlg* main = MainWindow();
  if (main == nullptr) return;
  // The order is loaded before the view is shown; if GetView gives null, only the load is skipped.
  if (auto* view = DYNAMIC_DOWNCAST(CDlgOrderMain, main->GetView(VIEW_ORDER))) view->LoadOrder(orderId, 0);
  main->ChangeView(VIEW_ORDER);
}

void PayOrderInPayView(UINT orderId) {
  CPelkCashierDlg* main = MainWindow();
  if (main == nullptr) return;
  main->ChangeView(VIEW_PAY);
  if (CDlgOrderPay* pay = main->GetPayView()) pay->LoadOrder(orderId);
}
