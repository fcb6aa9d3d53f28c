// The pay view's member-card, points and coupon kinds: each runs its dialog
// over the view's order (and member) and tells whether the order changed.
#include "cashier/pay/pay_dialog_runners.h"
#include "cashier/paydlg/dlg_cash_card_pay.h"
#include "cashier/paydlg/dlg_customer_pay.h"

namespace {

template <class Dialog>
INT_PTR RunOverOrder(Dialog& dlg, PAY_DIALOG_REQUEST& request) {
  dlg.m_nPart = request.part;
  dlg.m_bCompleteWhenPaid = request.complete;
  const INT_PTR result = dlg.DoModal();
  request.orderChanged = dlg.m_bOrderChanged;
  return result;
}

}  // namespace

INT_PTR RunCustomerPayDialog(PAY_DIALOG_REQUEST& request) {
  CDlgCustomerPay dlg(request.order, request.customer, request.parent);
  return RunOverOrder(dlg, request);
}

INT_PTR RunPointPayDialog(PAY_DIALOG_REQUEST& request) {
  CDlgPointPay dlg(request.order, request.customer, request.parent);
  return RunOverOrder(dlg, request);
}

INT_PTR RunCashCardPayDialog(PAY_DIALOG_REQUEST& request) {
  CDlgCashCardPay dlg(request.order, nullptr, request.parent);
  return RunOverOrder(dlg, request);
}
