#include "cashier/order/dlg_order_main.h"

// PLACEHOLDER bodies: the order's life.
void CDlgOrderMain::NewOrder() {}
DWORD CDlgOrderMain::SaveOrder() { return 0; }
DWORD CDlgOrderMain::CloseOrder() { return 0; }
DWORD CDlgOrderMain::LoadOrder(UINT, int) { return 0; }
DWORD CDlgOrderMain::ReloadOrder() { return 0; }
DWORD CDlgOrderMain::EndOrder() { return 0; }
DWORD CDlgOrderMain::CancelOrder() { return 0; }
void CDlgOrderMain::Recalculate() {}
BOOL CDlgOrderMain::CanPay() const { return FALSE; }
void CDlgOrderMain::GoPay() {}
DWORD CDlgOrderMain::_InterSaveOrder() { return 0; }
DWORD CDlgOrderMain::LoadServer() { return 0; }
