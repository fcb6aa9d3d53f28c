// Cash: taken locally (the payment, the order's paid amounts and its
// completion in one transaction) or through the cash pay dialog, and what follows a payment.
#include "cashier/base/till_session.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/pay/order_pay_log.h"
#include "cashier/paydlg/pay_call_relay.h"
#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/records/payment.h"
#include "data/records/record_time.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/ui/ui_manager.h"
#include "printing/print_manager.h"

DWORD CDlgOrderPay::DoCashEntry() {
  if (m_order.IsRecharge() || m_order.oCustomerId != 0) return DoCashPay();
  return DoLocalCashPay();
}

DWORD CDlgOrderPay::BeginCashPay(BOOL bBox) {
  if (m_nPayState != PAY_READY || !IsPayable()) return RESULT_INVALID_OPERATION;
  // A cloud payment of this order not settled yet may still be taken: cash
  // now could make the customer pay twice.
  const CString unsettled = CPayCallRelay::UnsettledText(m_order.id);
  if (!unsettled.IsEmpty()) {
    PAY_LOG('w', "BeginCashPay", L"refused:an earlier payment is not settled,oid=%u", m_order.id);
    SetMessage(unsettled, TRUE);
    if (bBox)
      MessageBox(unsettled, nullptr, MB_OK);
    else
      PELKAutoAlert(L"%s", unsettled.GetString());
    return RESULT_CANCELLED;
  }
  m_nPayState = PAY_RUNNING;
  // Counted again here: the change must belong to this order and this amount.
  m_nChange = CalcChange();
  CString amount, text;
  const ULONGLONG covered = static_cast<ULONGLONG>(m_order.oPaidAmount) + m_nReceived;
  if (covered < m_order.oPrice) {
    ResetPayState();
    PELKFormatPrice(static_cast<LONGLONG>(m_order.oPrice - covered), amount);
    text.Format(L"付款金额不足，您还需支付%s元", amount.GetString());
    if (bBox)
      MessageBox(text, nullptr, MB_OK);
    else
      PELKAutoAlert(L"%s", text.GetString());
    return RESULT_CANCELLED;
  }
  if (m_nChange > 0) {
    text.Format(L"已经找零给顾客%s元？", PELKFormatPrice(m_nChange, amount));
    if (MessageBox(text, nullptr, MB_OKCANCEL) != IDOK) {
      ResetPayState();
      return RESULT_CANCELLED;
    }
  }
  return RESULT_OK;
}

DWORD CDlgOrderPay::DoLocalCashPay() {
  DWORD ret = BeginCashPay(FALSE);
  if (ret != RESULT_OK) return ret;
  IOrderBook* orders = IOrderBook::Get();
  if (orders == nullptr) {
    ResetPayState();
    return RESULT_INTERNAL_ERROR;
  }
  CPayment payment;
  payment.InitCashPayment(tillsession::User().id, &m_order, m_nReceived - static_cast<UINT>(m_nChange));
  // The payment, the order's paid amounts and, once paid in full, its
  // completion are one write: a failure leaves none of them, on disk or
  // here, so that paying again books the money once.
  ret = orders->PayOrder(m_order, payment, {});
  if (ret != RESULT_OK) {
    PAY_LOG('e', "DoLocalCashPay", L"book cash payment fail:ret=%d,oid=%u", ret, m_order.id);
    // The received amount stays typed for another try.
    ResetPayState();
    PELKAutoAlert(L"订单保存失败！");
    return ret;
  }
  m_bChanged = 1;
  AfterPaid();
  return RESULT_OK;
}

DWORD CDlgOrderPay::DoCashPay() {
  const DWORD ret = BeginCashPay(TRUE);
  if (ret != RESULT_OK) return ret;
  SetMessage(L"正在通过现金付款...", FALSE);
  PAY_DIALOG_REQUEST request{&m_order, &m_customer, L"CASH", m_bPartial, this, 1};
  PELK_PAY_DIALOG_RUNNER runner = GetPayDialogRunner(PAY_DIALOG_CASH);
  if (runner != nullptr && runner(request) == IDOK) {
    SetMessage(L"现金付款成功。", TRUE);
    if (m_order.id != 0) ReloadPaidState();
    m_bChanged = 1;
    AfterPaid();
  } else {
    ResetPayState();
    if (request.orderChanged && m_order.id != 0) LoadOrder(m_order.id);
    SetMessage(L"已取消现金付款", TRUE);
  }
  return RESULT_OK;
}

void CDlgOrderPay::AfterPaid() {
  ResetPayState();
  UpdateStatus();
  if (m_order.oIsPaid) OnOrderPaid();
}

DWORD CDlgOrderPay::OnOrderPaid() {
  if (!m_order.oIsPaid) return RESULT_INVALID_OPERATION;
  // The view's payment that paid the order in full completed it too; only
  // one stored paid and not complete (by an older version, or booked only
  // when found late) is completed here.
  IOrderBook* orders = IOrderBook::Get();
  DWORD ret = RESULT_OK;
  if (!m_order.oIsComplete)
    ret = orders != nullptr ? orders->UpdateOrderProductOnPaid(m_order) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    PAY_LOG('e', "OnOrderPaid", L"update order products fail:ret=%d,oid=%u", ret, m_order.id);
    SetMessage(L"订单保存失败！", FALSE);
    return ret;
  }
  m_bChanged = 1;
  SetMessage(L"当前订单已经付款完成！", FALSE);
  CConfigManager* config = CConfigManager::GetInstance();
  if (config != nullptr && config->GetBool(INI_PRINT_AUTO_PRINT_BILL)) {
    SetMessage(L"正在打印小票...", FALSE);
    CPrintManager* print = CPrintManager::GetInstance();
    PELKSetLastError(RESULT_OK, L"");
    const DWORD printed = print != nullptr ? print->PrintBill(m_order.id, m_hWnd) : RESULT_INTERNAL_ERROR;
    if (printed == RESULT_OK) {
      SetMessage(L"小票已发送打印机。", FALSE);
      SetTimer(TIMER_PRINT, TIMER_MS, nullptr);
    } else {
      PAY_LOG('w', "OnOrderPaid", L"print bill fail:ret=%d,oid=%u", printed, m_order.id);
      // No bill came out: the message stays until the next order, so the
      // cashier knows to print it again (order view, 打印小票).
      DWORD code = 0;
      LPCWSTR reason = PELKGetLastError(&code);
      CString text;
      text.Format(L"小票打印失败：%s", reason != nullptr && *reason != L'\0' ? reason : L"打印服务不可用！");
      SetMessage(text, FALSE);
    }
  }
  return RESULT_OK;
}

void CDlgOrderPay::OnCmdCash() { DoCashEntry(); }
void CDlgOrderPay::OnCmdCashDialog() { DoCashPay(); }
void CDlgOrderPay::OnUpdateCmdCash(CCmdUI* pCmdUI) {
  pCmdUI->Enable(m_nPayState == PAY_READY && IsPayable());
}
void CDlgOrderPay::OnUpdateCmdCashReceived(CCmdUI* pCmdUI) { pCmdUI->Enable(m_nReceived > 0); }
