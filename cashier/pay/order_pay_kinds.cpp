#include "cashier/pay/dlg_order_pay.h"

// PLACEHOLDER bodies: the pay kinds with a dialog.
DWORD CDlgOrderPay::DoCustomerPay() { return 0; }
DWORD CDlgOrderPay::DoPointPay() { return 0; }
DWORD CDlgOrderPay::DoCardPay() { return 0; }
DWORD CDlgOrderPay::DoWeixinPay() { return 0; }
DWORD CDlgOrderPay::DoAlipayBarPay() { return 0; }
DWORD CDlgOrderPay::RunPayKind(EPayDialogKind, LPCWSTR, LPCWSTR, LPCWSTR) { return 0; }
void CDlgOrderPay::ReloadPaidState() {}
void CDlgOrderPay::OnCmdCustomerPay() {}
void CDlgOrderPay::OnCmdPointPay() {}
void CDlgOrderPay::OnCmdCardPay() {}
void CDlgOrderPay::OnCmdWeixinPay() {}
void CDlgOrderPay::OnCmdAlipayBarPay() {}
void CDlgOrderPay::OnUpdateCmdCustomerPay(CCmdUI*) {}
void CDlgOrderPay::OnUpdateCmdPointPay(CCmdUI*) {}
void CDlgOrderPay::OnUpdateCmdCardPay(CCmdUI*) {}
void CDlgOrderPay::OnUpdateCmdWeixinPay(CCmdUI*) {}
void CDlgOrderPay::OnUpdateCmdAlipayBarPay(CCmdUI*) {}
