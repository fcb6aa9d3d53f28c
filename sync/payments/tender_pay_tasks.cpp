// Cash (and POS card or transfer), member account, points, voucher and coupon
// payments: one JSON request each, the payment stored only once the cloud
// accepted it.
#include <json/value.h>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_body.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "sync/orders/order_task.h"
#include "sync/payments/pay_tasks.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_DYNCREATE(CTenderPayTask, CPayTask)
IMPLEMENT_SYNC_TASK(CCashPayTask, CTenderPayTask)
IMPLEMENT_DYNCREATE(CMemberPayTask, CTenderPayTask)
IMPLEMENT_SYNC_TASK(CCustomerPayTask, CMemberPayTask)
IMPLEMENT_SYNC_TASK(CPointPayTask, CMemberPayTask)
IMPLEMENT_SYNC_TASK(CCashCardPayTask, CTenderPayTask)
IMPLEMENT_SYNC_TASK(CCardPayTask, CCashCardPayTask)

namespace {

// All tenders log under this one class name; PayName() tells them apart in the texts that include
// it.
#define TENDER_LOG(level, function, ...) SYNC_LOG(level, L"CTenderPayTask", function, __VA_ARGS__)

}  // namespace

// --- The shared run ---

DWORD CTenderPayTask::OnUpload(CTransferProtocol* p) {
  const char* const fn = "CTenderPayTask::OnUpload";
  // Both checks come before DoPay, so a bad order id or a failed InitPay ends the run with nothing
  // sent.
  DWORD ret = CheckOrderId();
  if (ret != RESULT_OK) return ret;
  ret = InitPay();
  if (ret != RESULT_OK) {
    TENDER_LOG('e', fn, L"[%u]init pay failed:ret=%d", id, ret);
    return ret;
  }
  TENDER_LOG('i', fn, L"[%u]retry=%d,oid=%u", id, 0, m_order.id);
  ret = DoPay(p);
  if (ret != RESULT_OK) TENDER_LOG('e', fn, L"[%u]send failed:ret=%d,code=%d", id, ret, GetErrorCode());
  return ret;
}

DWORD CTenderPayTask::MakePayContent(Json::Value& root) {
  Json::Value pay(Json::objectValue);
  MakePayInfoContent(pay);
  root["pay"] = pay;
  AddMiddleObject(root);
  Json::Value order(Json::objectValue);
  // Only this part can fail. The root then holds "pay" and the middle object but no "order", and
  // DoPay drops it unsent.
  const DWORD ret = MakePayOrderInfoContent(order);
  if (ret != RESULT_OK) return ret;
  root["order"] = order;
  return RESULT_OK;
}

DWORD CTenderPayTask::DoPay(CTransferProtocol* p) {
  const char* const fn = "CTenderPayTask::DoPay";
  CString url;
  // A class that does not override GetPayUrl stops here with RESULT_UNSUPPORTED. Failures up to
  // the post return directly, without JudgeLostReply, since no request has gone out yet.
  DWORD ret = GetPayUrl(url);
  if (ret != RESULT_OK) {
    TENDER_LOG('e', fn, L"[%u]get %s url failed:ret=%d,bid=%u,oid=%u", id, PayName(), ret, ftBusinessId,
               m_order.id);
    ftError.Format(L"(%u)cannot generate url", ret);
    return ret;
  }
  ftUrl = url;
  Json::Value root(Json::objectValue);
  ret = MakePayContent(root);
  if (ret != RESULT_OK) {
    TENDER_LOG('e', fn, L"[%u]make %s content failed:ret=%d,m_bid=%u,oid=%d", id, PayName(), ret,
               ftBusinessId, m_order.id);
    ftError.Format(L"(%u)make %s content failed", ret, PayName());
    return ret;
  }
  const std::string body = PelkCompactJson(root);
  PrepareResponse(p);
  ret = p->DoHttpPost(url, body.c_str(), 0);
  if (ret != RESULT_OK) {
    // No reply: unless the request never left, the cloud may have charged.
    JudgeLostReply(p);
    return ret;
  }
  return ParserResponse(p);
}

// Settles the run from the reply in a fixed order: judge it, store the member's balance if it was
// refused, apply the coupon's state, and only for an accepted reply fill and store the payment.
DWORD CTenderPayTask::ParserResponse(CTransferProtocol* p) {
  const char* const fn = "CTenderPayTask::ParserResponse";
  TENDER_LOG('i', fn, L"server response:%s", ReplyText(p).GetString());
  Json::Value root;
  const DWORD ret = CSyncTask::ParserResponse(p, root, REPLY_TEXT_PLAIN);
  // Taken before JudgeReply, so the branches and the log below work with the code the reply itself
  // gave.
  const LONG code = GetErrorCode();
  JudgeReply(p, ret);
  // A failed parse with code 0 means there is no usable JSON, so it returns before any member or
  // coupon data is touched. A failure with another code goes on, because a refusal can still carry
  // both.
  if (ret != RESULT_OK && code == 0) {
    TENDER_LOG('e', fn, L"[%u]invalid json format:content=%s", id, ReplyText(p).GetString());
    return ret;
  }
  const Json::Value* customer = PelkJsonMember(root, "customer");
  // A "customer" of another JSON type counts as absent, so ParserUdpateCustomer is handed only an
  // object.
  if (customer && !customer->isObject()) customer = nullptr;
  // A refusal still tells the member's balance (for example too low to pay).
  if (ret != RESULT_OK && customer && StoresCustomerOnRefusal()) ParserUdpateCustomer(*customer);
  // Runs before the refusal is returned, so that a refused coupon's state is stored too. The
  // result is held back: a refusal or a failed payment store takes precedence, and a failed card
  // update is reported only once the payment is stored.
  const DWORD cardResult = ApplyCard(root);
  if (ret != RESULT_OK) {
    TENDER_LOG('e', fn, L"(%u)server response error: errcode=%u,errmsg=%s", id, static_cast<UINT>(code),
               ftError.GetString());
    return ret;
  }
  // m_payment must be filled before the next call stores it; the subclass picks the kind of
  // payment.
  InitPayment();
  const DWORD stored = ParserUpdateOrderAndPayment(root, TRUE);
  if (stored != RESULT_OK) return stored;
  return cardResult;
}

// --- Cash ---

IMPLEMENT_TASK_PARAMS(CCashPayTask, PELK_CASH_PAY_PARAMS)

CCashPayTask::CCashPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method,
                           int part)
    : TSyncTaskKind(bid, sid, csid, uid, oid, amount, method, part, nullptr) {}

DWORD CCashPayTask::GetPayUrl(CString& url) { return Endpoint()->GetCashPayUrl(ftBusinessId, ftUserId, url); }

void CCashPayTask::InitPayment() { m_payment.InitCashPayment(m_saler.id, &m_order, m_params.amount); }

// --- Member account ---

CMemberPayTask::CMemberPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount,
                               int part, LPCWSTR password)
    : CTenderPayTask(bid, sid, csid, uid, oid, amount, L"CUSTOMERPAY", part, password) {
  // A null card number is kept as an empty string.
  m_params.card = card ? card : L"";
}

// Serves the account and the points task alike; they differ in address, in payment set-up and in
// the method booked.
void CMemberPayTask::AddMiddleObject(Json::Value& root) {
  Json::Value customer(Json::objectValue);
  PelkSetJsonValue(customer, "card", m_params.card, CP_UTF8);
  root["customer"] = customer;
}

IMPLEMENT_TASK_PARAMS(CCustomerPayTask, PELK_CUSTOMER_PAY_PARAMS)

DWORD CCustomerPayTask::GetPayUrl(CString& url) {
  return Endpoint()->GetCustomerPayUrl(ftBusinessId, ftUserId, url);
}

void CCustomerPayTask::InitPayment() {
  m_payment.InitCustomerPayment(m_saler.id, &m_order, m_params.card, m_params.amount);
}

// --- Points ---

IMPLEMENT_TASK_PARAMS(CPointPayTask, PELK_POINT_PAY_PARAMS)

DWORD CPointPayTask::GetPayUrl(CString& url) {
  return Endpoint()->GetPointPayUrl(ftBusinessId, ftUserId, url);
}

void CPointPayTask::InitPayment() {
  m_payment.InitPointPayment(m_saler.id, &m_order, m_params.card, m_params.amount);
}

// --- Voucher ---

IMPLEMENT_TASK_PARAMS(CCashCardPayTask, PELK_CARD_PAY_PARAMS)

CCashCardPayTask::CCashCardPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code,
                                   UINT amount, int part)
    : TSyncTaskKind(bid, sid, csid, uid, oid, amount, L"CASHCARDPAY", part, nullptr) {
  m_params.code = code ? code : L"";
}

DWORD CCashCardPayTask::GetPayUrl(CString& url) {
  return Endpoint()->GetCashCardPayUrl(ftBusinessId, ftUserId, url);
}

// The coupon task inherits this and InitPayment, so vouchers and coupons send the same "card"
// object and fill the payment the same way. A change here affects both.
void CCashCardPayTask::AddMiddleObject(Json::Value& root) {
  Json::Value card(Json::objectValue);
  PelkSetJsonValue(card, "code", m_params.code, CP_UTF8);
  root["card"] = card;
}

void CCashCardPayTask::InitPayment() {
  m_payment.InitCashCardPayment(m_saler.id, &m_order, m_params.code, m_params.amount);
}

// --- Coupon ---

CCardPayTask::CCardPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount,
                           int part)
    : TSyncTaskKind(bid, sid, csid, uid, oid, code, amount, part) {
  // The voucher constructor passes on "CASHCARDPAY", and a virtual call made while a base
  // constructor runs cannot reach this class. Here FixedMethod() does resolve to this class, so
  // the payment's method becomes "CARDPAY".
  m_payment.pMethod = FixedMethod();
  m_card.ccCode = m_params.code;
}

DWORD CCardPayTask::OnParamsLoaded(DWORD result) {
  // The base goes first; the code is then copied so that m_card matches the loaded parameters, as
  // the constructor does for a new task.
  result = TSyncTaskKind::OnParamsLoaded(result);
  m_card.ccCode = m_params.code;
  return result;
}

DWORD CCardPayTask::GetPayUrl(CString& url) { return Endpoint()->GetCardPayUrl(ftBusinessId, ftUserId, url); }

DWORD CCardPayTask::ApplyCard(const Json::Value& root) {
  const Json::Value* card = PelkJsonMember(root, "card");
  // A reply without a "card" object stores nothing and counts as success, so it cannot turn an
  // accepted payment into a failure.
  if (!card || !card->isObject()) return RESULT_OK;
  // The kind of coupon ("CASH" has a money value) tells the cashier what it paid.
  JsonGetString(*card, "type", m_card.ccType, CP_UTF8, FALSE);
  JsonGetString(*card, "status", m_card.ccStatus, CP_UTF8, FALSE);
  JsonGetInt(*card, "isUsable", m_card.ccUsable);
  JsonGetInt(*card, "isConsume", m_card.ccIsConsume);
  JsonGetInt(*card, "isOutdate", m_card.ccIsOutdate);
  JsonGetInt(*card, "isDelete", m_card.ccIsDelete);
  // The row is looked up by the code this task sent, not by one from the reply.
  m_card.ccCode = m_params.code;
  // Five state columns are written. ccType is left out of the mask, so the type read above stays
  // in m_card for callers of GetCard().
  m_card.m_ullMask = CustomerCardCol::ccStatus | CustomerCardCol::ccUsable | CustomerCardCol::ccIsConsume |
                     CustomerCardCol::ccIsOutdate | CustomerCardCol::ccIsDelete;
  m_card.m_ullWhere = CustomerCardCol::ccCode;
  const DWORD ret = CDataManager::GetInstance()->SetCustomerCard(m_card);
  if (ret == RESULT_NOT_EXIST) {
    // The cloud has taken the coupon: the payment stands though no local card row shows it.
    TENDER_LOG('w', "CCardPayTask::ApplyCard", L"[%u]no local card of the coupon:oid=%u", id, m_order.id);
    return RESULT_OK;
  }
  if (ret != RESULT_OK)
    TENDER_LOG('e', "CCardPayTask::ApplyCard", L"[%u]update card fail:ret=%d,oid=%u", id, ret, m_order.id);
  return ret;
}
