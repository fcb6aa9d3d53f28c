/*
 * Both calls forward to the main window found through the UI manager, and do nothing without one.
 */
#include "cashier/ui/order_views.h"

#include "cashier/base/main_window.h"
#include "cashier/ui/my_ui_manager.h"

void OpenOrderInOrderView(UINT orderId) {
  if (CMainWindow* main = MainDlg()) main->OpenOrderInOrderView(orderId);
}

void PayOrderInPayView(UINT orderId) {
  if (CMainWindow* main = MainDlg()) main->PayOrderInPayView(orderId);
}
