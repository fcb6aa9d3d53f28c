#include "cashier/pay/dlg_order_pay.h"

// PLACEHOLDER bodies: cash.
DWORD CDlgOrderPay::DoLocalCashPay() { return 0; }
DWORD CDlgOrderPay::DoCashPay() { return 0; }
DWORD CDlgOrderPay::DoCashEntry() { return 0; }
void CDlgOrderPay::AfterPaid() {}
DWORD CDlgOrderPay::OnOrderPaid() { return 0; }
void CDlgOrderPay::OnCmdCash() {}
void CDlgOrderPay::OnCmdCashDialog() {}
void CDlgOrderPay::OnUpdateCmdCash(CCmdUI*) {}
void CDlgOrderPay::OnUpdateCmdCashReceived(CCmdUI*) {}
