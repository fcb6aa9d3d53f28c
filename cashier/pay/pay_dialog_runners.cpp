#include "cashier/pay/pay_dialog_runners.h"

#include "cashier/paydlg/dlg_bar_pay.h"
#include "cashier/paydlg/dlg_cash_pay.h"

namespace {

// Runs the dialog over the request and hands back what the view reads.
INT_PTR RunOver(CDlgPayBase& dlg, PAY_DIALOG_REQUEST& request) {
  dlg.m_nPart = request.part;
  dlg.m_bCompleteWhenPaid = request.complete;
  const INT_PTR result = dlg.DoModal();
  request.orderChanged = dlg.m_bOrderChanged;
  return result;
}

}  // namespace

INT_PTR RunCashPayDialog(PAY_DIALOG_REQUEST& request) {
  // From the pay view the amount is the unpaid amount, not to be edited.
  CDlgCashPay dlg(request.order, request.customer, request.method != nullptr ? request.method : L"CASH", 0,
                  request.parent);
  return RunOver(dlg, request);
}

INT_PTR RunWxmicroPayDialog(PAY_DIALOG_REQUEST& request) {
  CDlgWxmicroPay dlg(request.order, request.customer, request.parent);
  return RunOver(dlg, request);
}

INT_PTR RunAlipayBarPayDialog(PAY_DIALOG_REQUEST& request) {
  CDlgAlipayBarPay dlg(request.order, request.customer, request.parent);
  return RunOver(dlg, request);
}
