// Filling new payments, one operation per pay method the till takes itself.
#include "data/records/payment.h"

#include "data/records/order.h"
#include "data/records/record_time.h"
#include "foundation/helpers/number_helpers.h"

namespace {

// The values that differ between pay methods; Fill copies them to pMethod, pNoReportEarning and
// pEnableRefund.
struct PAY_METHOD_RULE {
  LPCTSTR method;
  int noReportEarning;
  int enableRefund;
};

const PAY_METHOD_RULE kCash = {L"CASH", 0, 1};
const PAY_METHOD_RULE kCustomer = {L"CUSTOMERPAY", 1, 1};
// Of the six rules, only this one and kPoint turn refunds off.
const PAY_METHOD_RULE kCashCard = {L"CASHCARDPAY", 1, 0};
const PAY_METHOD_RULE kPoint = {L"POINTPAY", 1, 0};
const PAY_METHOD_RULE kWeixin = {L"WEIXIN", 0, 1};
const PAY_METHOD_RULE kAlipay = {L"ALIPAY", 0, 1};

// Sets everything the pay methods share. Without an order, the business, customer and order fields
// keep what the payment already held. pCardNum is not touched, so the card methods set it
// themselves.
void Fill(CPayment& payment, UINT userId, const COrder* order, UINT fee, const PAY_METHOD_RULE& rule) {
  payment.pUserId = userId;
  if (order) {
    payment.pBusinessId = order->oBusinessId;
    payment.pCustomerId = order->oCustomerId;
    payment.pOrderId = order->id;
    payment.pOrderNum = order->oNumber;
  }
  // Must follow the order block, because the number is made from pBusinessId.
  payment.CreatePayNumber();
  payment.pIsExpenses = 0;
  payment.pTotalFee = fee;
  payment.pDeliveryFee = 0;
  payment.pCouponFee = 0;
  payment.pCurrency = L"CNY";
  payment.pPaidTime = PelkRecordNow();
  payment.pMethod = rule.method;
  payment.pType = L"PAY";
  payment.pNoReportEarning = rule.noReportEarning;
  payment.pEnableRefund = rule.enableRefund;
}

}  // namespace

// All three times come from one call and start equal; Fill later renews only pPaidTime.
CPayment::CPayment() {
  pCurrency = L"CNY";
  created_at = updated_at = pPaidTime = PelkRecordNow();
}

void CPayment::CreatePayNumber() { CNumberUtil::CreateUniqueNumber(pNum, pBusinessId, PELK_NUMBER_PAYMENT); }

void CPayment::InitCashPayment(UINT userId, const COrder* order, UINT fee) {
  Fill(*this, userId, order, fee, kCash);
  // Has to come after Fill, which sets pType to "PAY" each time. A missing order leaves it as
  // "PAY".
  if (order && order->IsRecharge()) pType = L"RECHARGE";
}

// Differs from the two card methods below only in its rule: this one leaves refunds enabled, while
// both of those disable them.
void CPayment::InitCustomerPayment(UINT userId, const COrder* order, LPCTSTR cardNumber, UINT fee) {
  Fill(*this, userId, order, fee, kCustomer);
  pCardNum = cardNumber;
}

void CPayment::InitCashCardPayment(UINT userId, const COrder* order, LPCTSTR cardNumber, UINT fee) {
  Fill(*this, userId, order, fee, kCashCard);
  pCardNum = cardNumber;
}

void CPayment::InitPointPayment(UINT userId, const COrder* order, LPCTSTR cardNumber, UINT fee) {
  Fill(*this, userId, order, fee, kPoint);
  pCardNum = cardNumber;
}

// Stores no card number, so one already in the payment stays; use a fresh payment.
void CPayment::InitWeixinPayment(UINT userId, const COrder* order, UINT fee) {
  Fill(*this, userId, order, fee, kWeixin);
}

void CPayment::InitAlipayPayment(UINT userId, const COrder* order, UINT fee) {
  Fill(*this, userId, order, fee, kAlipay);
}
