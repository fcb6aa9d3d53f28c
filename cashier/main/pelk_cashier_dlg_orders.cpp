// Moving an order into the order-entry or pay view, for whichever view or
// dialog the cashier picked it in (they reach it through cashier/ui/order_views.h).
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/pay/dlg_order_pay.h"

void CPelkCashierDlg::OpenOrderInOrderView(UINT orderId) {
  if (auto* view = DYNAMIC_DOWNCAST(CDlgOrderMain, GetView(VIEW_ORDER))) view->LoadOrder(orderId, 0);
  ChangeView(VIEW_ORDER);
}

void CPelkCashierDlg::PayOrderInPayView(UINT orderId) {
  ChangeView(VIEW_PAY);
  if (CDlgOrderPay* pay = GetPayView()) pay->LoadOrder(orderId);
}
