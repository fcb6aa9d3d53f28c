// The pay kinds that run a pay dialog: member card, points, coupon, WeChat
// and Alipay pay codes. Each runs the dialog registered for it; a kind
// without one ends as cancelled.
#include "cashier/base/till_session.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/pay/order_pay_log.h"
#include "cashier/ui/my_ui_manager.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "foundation/framework/result_codes.h"

// Shared body of the five Do...Pay methods, which differ only in kind and texts. RESULT_OK says
// only that the attempt was run: a cancelled dialog and a kind without a runner return it too, so
// a caller must look at the order to learn whether money was taken.
DWORD CDlgOrderPay::RunPayKind(EPayDialogKind kind, LPCWSTR running, LPCWSTR success, LPCWSTR cancelled) {
  CString what;
  if (kind == PAY_DIALOG_CARD)
    what = L"pszCardCode=";
  else
    what.Format(L"customer number=%s", m_customer.bcNumber.GetString());
  PAY_SCOPE("RunPayKind", L"%s", what.GetString());
  // PAY_RUNNING stays set while the modal dialog pumps messages, so a second pay command arriving
  // meanwhile is refused here.
  if (m_nPayState != PAY_READY || !IsPayable()) return RESULT_INVALID_OPERATION;
  m_nPayState = PAY_RUNNING;
  SetMessage(running, FALSE);
  // The dialog works on the view's own order through this pointer, not on a copy. The final 1 asks
  // that a payment covering the order in full also completes it.
  PAY_DIALOG_REQUEST request{
      &m_order, kind == PAY_DIALOG_CARD ? nullptr : &m_customer, nullptr, m_bPartial, this, 1};
  PELK_PAY_DIALOG_RUNNER runner = GetPayDialogRunner(kind);
  if (runner != nullptr && runner(request) == IDOK) {
    SetMessage(success, TRUE);
    // The paid state must be fresh before the lines below: UpdateStatus shows the amounts from it,
    // oIsPaid decides on OnOrderPaid, and that completes the order itself if oIsComplete is still
    // unset.
    if (m_order.id != 0) ReloadPaidState();
    m_bChanged = 1;
    ResetPayState();
    UpdateStatus();
    if (m_order.oIsPaid) OnOrderPaid();
  } else {
    ResetPayState();
    // A dialog can change the order and still end without IDOK, so the order is then read again in
    // full. LoadOrder blanks the message at its end, which is why the cancelled text is set after
    // it.
    if (request.orderChanged && m_order.id != 0) LoadOrder(m_order.id);
    SetMessage(cancelled, TRUE);
  }
  return RESULT_OK;
}

// Reads back only the columns a payment can touch, into the order already held, then fills the
// grid again. A failed read is logged and the lines are still shown.
void CDlgOrderPay::ReloadPaidState() {
  CDataManager* data = CDataManager::GetInstance();
  // The lines are read again too: their rows go first. The completion that
  // came with a payment paying the order in full is read with the paid
  // state, so that the order is not completed twice.
  m_grid.DeleteNonFixedRows();
  m_order.m_ullMask = OrderCol::oIsTemp | OrderCol::oCancelable | OrderCol::oStatus | OrderCol::oPayKind |
                      OrderCol::oPaidType | OrderCol::oIsPaid | OrderCol::oPaymentId | OrderCol::oPaidAmount |
                      OrderCol::oOnlinePaidAmount | OrderCol::oCashPaidAmount |
                      OrderCol::oCustomerPaidAmount | OrderCol::oCardPaidAmount | OrderCol::oPointPaidAmount |
                      OrderCol::oPaidAt | OrderCol::oIsDelivery | OrderCol::oDeliveryAt |
                      OrderCol::oIsReceived | OrderCol::oReceivedAt | OrderCol::oIsComplete |
                      OrderCol::oModify;
  // The mask names the columns to read and the where mask the key, here the id. Both go back to 0
  // afterwards so that they do not leak into the next use of m_order.
  m_order.m_ullWhere = OrderCol::id;
  const DWORD ret = data != nullptr ? data->GetOrderEx(m_order) : RESULT_INTERNAL_ERROR;
  m_order.m_ullMask = m_order.m_ullWhere = 0;
  if (ret != RESULT_OK) PAY_LOG('e', "ReloadPaidState", L"load order fail:ret=%d,oid=%u", ret, m_order.id);
  ShowLines();
}

DWORD CDlgOrderPay::DoCustomerPay() {
  return RunPayKind(PAY_DIALOG_CUSTOMER, L"正在通过会员卡付款...", L"通过会员卡付款成功。",
                    L"已取消会员卡付款");
}
DWORD CDlgOrderPay::DoPointPay() {
  return RunPayKind(PAY_DIALOG_POINT, L"正在通过积分付款...", L"通过积分付款成功。", L"已取消积分付款");
}
DWORD CDlgOrderPay::DoCardPay() {
  return RunPayKind(PAY_DIALOG_CARD, L"正在使用优惠券...", L"已使用优惠券。", L"已取消使用优惠券");
}
DWORD CDlgOrderPay::DoWeixinPay() {
  return RunPayKind(PAY_DIALOG_WEIXIN, L"正在使用微信支付...", L"通过微信付款成功。", L"已取消微信支付");
}
DWORD CDlgOrderPay::DoAlipayBarPay() {
  return RunPayKind(PAY_DIALOG_ALIPAY, L"正在使用支付宝扫码支付...", L"通过支付宝付款成功。",
                    L"已取消支付宝支付");
}

void CDlgOrderPay::OnCmdCustomerPay() { DoCustomerPay(); }
void CDlgOrderPay::OnCmdPointPay() { DoPointPay(); }
void CDlgOrderPay::OnCmdCardPay() { DoCardPay(); }
void CDlgOrderPay::OnCmdWeixinPay() { DoWeixinPay(); }
void CDlgOrderPay::OnCmdAlipayBarPay() { DoAlipayBarPay(); }

void CDlgOrderPay::OnUpdateCmdCustomerPay(CCmdUI* pCmdUI) {
  // The state test mirrors the one in RunPayKind, with the cashier's right added. Member card,
  // points and coupon are not offered for a recharge order; the two wallets below have no such
  // condition.
  pCmdUI->Enable(tillsession::Cashier().cEnableCustomerPay && m_nPayState == PAY_READY && IsPayable() &&
                 !m_order.IsRecharge());
}
void CDlgOrderPay::OnUpdateCmdPointPay(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableReducePoint && m_nPayState == PAY_READY && IsPayable() &&
                 !m_order.IsRecharge());
}
void CDlgOrderPay::OnUpdateCmdCardPay(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableConsumeCard && m_nPayState == PAY_READY && IsPayable() &&
                 !m_order.IsRecharge());
}
void CDlgOrderPay::OnUpdateCmdWeixinPay(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableWxpay && m_nPayState == PAY_READY && IsPayable());
}
void CDlgOrderPay::OnUpdateCmdAlipayBarPay(CCmdUI* pCmdUI) {
  pCmdUI->Enable(tillsession::Cashier().cEnableAlipay && m_nPayState == PAY_READY && IsPayable());
}
