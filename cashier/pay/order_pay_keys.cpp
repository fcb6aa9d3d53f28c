#include "cashier/pay/dlg_order_pay.h"

// PLACEHOLDER bodies: keys.
void CDlgOrderPay::ReturnToOrderView() {}
void CDlgOrderPay::PassScanToOrderView() {}
CDlgOrderMain* CDlgOrderPay::BackToOrderView() { return nullptr; }
void CDlgOrderPay::PressKey(WORD) {}
BOOL CDlgOrderPay::PreTranslateMessage(MSG* pMsg) { return CDlgMainPanel::PreTranslateMessage(pMsg); }
void CDlgOrderPay::OnCmdDigit(UINT) {}
void CDlgOrderPay::OnCmdDecimal() {}
void CDlgOrderPay::OnCmdClear() {}
void CDlgOrderPay::OnCmdBackspace() {}
