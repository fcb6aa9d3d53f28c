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

using namespace pelkord;

IMPLEMENT_DYNCREATE(CTenderPayTask, CPayTask)
IMPLEMENT_SYNC_TASK(CCashPayTask, CTenderPayTask)
IMPLEMENT_SYNC_TASK(CCustomerPayTask, CTenderPayTask)
IMPLEMENT_SYNC_TASK(CPointPayTask, CTenderPayTask)
IMPLEMENT_SYNC_TASK(CCashCardPayTask, CTenderPayTask)
IMPLEMENT_SYNC_TASK(CCardPayTask, CCashCardPayTask)

namespace {

#define TENDER_LOG(level, function, ...) SYNC_LOG(level, L"CTenderPayTask", function, __VA_ARGS__)

// The parameters every tender stores: station, cashier, order, then the task's own.
void WriteIds(CTaskParamWriter& writer, UINT sid, UINT csid, UINT oid) {
  writer.AddUint(L"sid", sid);
  writer.AddUint(L"csid", csid);
  writer.AddUint(L"oid", oid);
}

void ReadIds(CTaskParamReader& reader, UINT& sid, UINT& csid, UINT& oid) {
  reader.ReadUint(L"sid", sid);
  reader.ReadUint(L"csid", csid);
  reader.ReadUint(L"oid", oid);
}

}  // namespace

// --- The shared run ---

DWORD CTenderPayTask::OnUpload(CTransferProtocol* p) {
  const char* const fn = "CTenderPayTask::OnUpload";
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
  const DWORD ret = MakePayOrderInfoContent(order);
  if (ret != RESULT_OK) return ret;
  root["order"] = order;
  return RESULT_OK;
}

DWORD CTenderPayTask::DoPay(CTransferProtocol* p) {
  const char* const fn = "CTenderPayTask::DoPay";
  CString url;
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
    // The transport's own result: the cashier may try again, the payment was not judged.
    SetTransportError(p);
    return ret;
  }
  return ParserResponse(p);
}

DWORD CTenderPayTask::ParserResponse(CTransferProtocol* p) {
  const char* const fn = "CTenderPayTask::ParserResponse";
  TENDER_LOG('i', fn, L"server response:%s", ReplyText(p).GetString());
  Json::Value root;
  const DWORD ret = CSyncTask::ParserResponse(p, root, REPLY_TEXT_PLAIN);
  const LONG code = GetErrorCode();
  if (ret != RESULT_OK && code == 0) {
    TENDER_LOG('e', fn, L"[%u]invalid json format:content=%s", id, ReplyText(p).GetString());
    return ret;
  }
  const Json::Value* customer = PelkJsonMember(root, "customer");
  if (customer && !customer->isObject()) customer = nullptr;
  // A refusal still tells the member's balance (for example too low to pay).
  if (ret != RESULT_OK && customer && StoresCustomerOnRefusal()) ParserUdpateCustomer(*customer);
  const DWORD cardResult = ApplyCard(root);
  if (ret != RESULT_OK) {
    TENDER_LOG('e', fn, L"(%u)server response error: errcode=%u,errmsg=%s", id, static_cast<UINT>(code),
               ftError.GetString());
    return ret;
  }
  InitPayment();
  const DWORD stored = ParserUpdateOrderAndPayment(root, TRUE);
  if (stored != RESULT_OK) return stored;
  return cardResult;
}

// --- Cash ---

CCashPayTask::CCashPayTask() { SetPayKind(L"CashPay"); }

CCashPayTask::CCashPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method,
                           int part)
    : CTenderPayTask(bid, sid, csid, uid, oid, nullptr, amount, method, part, nullptr) {
  SetPayKind(L"CashPay");
}

CCashPayTask::CCashPayTask(const CCashPayTask& src) : CTenderPayTask(src) { SetPayKind(L"CashPay"); }

CCashPayTask::CCashPayTask(const CTransfer& src) : CTenderPayTask(src) { SetPayKind(L"CashPay"); }

void CCashPayTask::Init() {
  CPayTask::Init();
  SetPayKind(L"CashPay");
}

DWORD CCashPayTask::SaveTaskData() {
  CTaskParamWriter writer;
  WriteIds(writer, m_station.id, m_cashier.id, m_order.id);
  writer.AddUint(L"amount", m_nAmount);
  writer.Add(L"method", m_payment.pMethod);
  writer.AddUint(L"part", static_cast<UINT>(m_bPart));
  ftTaskData = writer.GetText();
  return RESULT_OK;
}

DWORD CCashPayTask::LoadTaskData() {
  CTaskParamReader reader(ftTaskData, id);
  ReadIds(reader, m_station.id, m_cashier.id, m_order.id);
  reader.ReadUint(L"amount", m_nAmount);
  reader.Read(L"method", m_payment.pMethod);
  reader.ReadInt(L"part", m_bPart);
  return reader.Result();
}

DWORD CCashPayTask::GetPayUrl(CString& url) { return Endpoint()->GetCashPayUrl(ftBusinessId, ftUserId, url); }

void CCashPayTask::InitPayment() { m_payment.InitCashPayment(m_saler.id, &m_order, m_nAmount); }

// --- Member account ---

CCustomerPayTask::CCustomerPayTask() { SetPayKind(L"CustomerPay"); }

CCustomerPayTask::CCustomerPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card,
                                   UINT amount, int part, LPCWSTR password)
    : CTenderPayTask(bid, sid, csid, uid, oid, card, amount, L"CUSTOMERPAY", part, password) {
  SetPayKind(L"CustomerPay");
}

CCustomerPayTask::CCustomerPayTask(const CCustomerPayTask& src) : CTenderPayTask(src) {
  SetPayKind(L"CustomerPay");
}

CCustomerPayTask::CCustomerPayTask(const CTransfer& src) : CTenderPayTask(src) { SetPayKind(L"CustomerPay"); }

void CCustomerPayTask::Init() {
  CPayTask::Init();
  SetPayKind(L"CustomerPay");
}

DWORD CCustomerPayTask::SaveTaskData() {
  CTaskParamWriter writer;
  WriteIds(writer, m_station.id, m_cashier.id, m_order.id);
  writer.Add(L"card", m_strCode);
  writer.AddUint(L"amount", m_nAmount);
  writer.AddUint(L"part", static_cast<UINT>(m_bPart));
  writer.Add(L"pwd", L"");
  ftTaskData = writer.GetText();
  return RESULT_OK;
}

DWORD CCustomerPayTask::LoadTaskData() {
  CTaskParamReader reader(ftTaskData, id);
  ReadIds(reader, m_station.id, m_cashier.id, m_order.id);
  reader.Read(L"card", m_strCode);
  reader.ReadUint(L"amount", m_nAmount);
  reader.ReadInt(L"part", m_bPart);
  reader.Read(L"pwd", m_strPassword);
  m_payment.pMethod = L"CUSTOMERPAY";
  return reader.Result();
}

DWORD CCustomerPayTask::GetPayUrl(CString& url) {
  return Endpoint()->GetCustomerPayUrl(ftBusinessId, ftUserId, url);
}

void CCustomerPayTask::AddMiddleObject(Json::Value& root) {
  Json::Value customer(Json::objectValue);
  PelkSetJsonValue(customer, "card", m_strCode, CP_UTF8);
  root["customer"] = customer;
}

void CCustomerPayTask::InitPayment() {
  m_payment.InitCustomerPayment(m_saler.id, &m_order, m_strCode, m_nAmount);
}

// --- Points ---

CPointPayTask::CPointPayTask() { SetPayKind(L"PointPay"); }

CPointPayTask::CPointPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR card, UINT amount,
                             int part)
    : CTenderPayTask(bid, sid, csid, uid, oid, card, amount, L"CUSTOMERPAY", part, nullptr) {
  SetPayKind(L"PointPay");
}

CPointPayTask::CPointPayTask(const CPointPayTask& src) : CTenderPayTask(src) { SetPayKind(L"PointPay"); }

CPointPayTask::CPointPayTask(const CTransfer& src) : CTenderPayTask(src) { SetPayKind(L"PointPay"); }

void CPointPayTask::Init() {
  CPayTask::Init();
  SetPayKind(L"PointPay");
}

DWORD CPointPayTask::SaveTaskData() {
  CTaskParamWriter writer;
  WriteIds(writer, m_station.id, m_cashier.id, m_order.id);
  writer.Add(L"card", m_strCode);
  writer.AddUint(L"amount", m_nAmount);
  writer.AddUint(L"part", static_cast<UINT>(m_bPart));
  ftTaskData = writer.GetText();
  return RESULT_OK;
}

DWORD CPointPayTask::LoadTaskData() {
  CTaskParamReader reader(ftTaskData, id);
  ReadIds(reader, m_station.id, m_cashier.id, m_order.id);
  reader.Read(L"card", m_strCode);
  reader.ReadUint(L"amount", m_nAmount);
  reader.ReadInt(L"part", m_bPart);
  m_payment.pMethod = L"CUSTOMERPAY";
  return reader.Result();
}

DWORD CPointPayTask::GetPayUrl(CString& url) {
  return Endpoint()->GetPointPayUrl(ftBusinessId, ftUserId, url);
}

void CPointPayTask::AddMiddleObject(Json::Value& root) {
  Json::Value customer(Json::objectValue);
  PelkSetJsonValue(customer, "card", m_strCode, CP_UTF8);
  root["customer"] = customer;
}

void CPointPayTask::InitPayment() { m_payment.InitPointPayment(m_saler.id, &m_order, m_strCode, m_nAmount); }

// --- Voucher ---

CCashCardPayTask::CCashCardPayTask() { SetPayKind(L"CashCardPay"); }

CCashCardPayTask::CCashCardPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code,
                                   UINT amount, int part)
    : CTenderPayTask(bid, sid, csid, uid, oid, code, amount, L"CASHCARDPAY", part, nullptr) {
  SetPayKind(L"CashCardPay");
}

CCashCardPayTask::CCashCardPayTask(const CCashCardPayTask& src) : CTenderPayTask(src) {
  SetPayKind(L"CashCardPay");
}

CCashCardPayTask::CCashCardPayTask(const CTransfer& src) : CTenderPayTask(src) { SetPayKind(L"CashCardPay"); }

void CCashCardPayTask::Init() {
  CPayTask::Init();
  SetPayKind(L"CashCardPay");
}

DWORD CCashCardPayTask::SaveTaskData() {
  CTaskParamWriter writer;
  WriteIds(writer, m_station.id, m_cashier.id, m_order.id);
  writer.Add(L"code", m_strCode);
  writer.AddUint(L"amount", m_nAmount);
  writer.AddUint(L"part", static_cast<UINT>(m_bPart));
  ftTaskData = writer.GetText();
  return RESULT_OK;
}

DWORD CCashCardPayTask::LoadTaskData() {
  CTaskParamReader reader(ftTaskData, id);
  ReadIds(reader, m_station.id, m_cashier.id, m_order.id);
  reader.Read(L"code", m_strCode);
  reader.ReadUint(L"amount", m_nAmount);
  reader.ReadInt(L"part", m_bPart);
  m_payment.pMethod = L"CASHCARDPAY";
  return reader.Result();
}

DWORD CCashCardPayTask::GetPayUrl(CString& url) {
  return Endpoint()->GetCashCardPayUrl(ftBusinessId, ftUserId, url);
}

void CCashCardPayTask::AddMiddleObject(Json::Value& root) {
  Json::Value card(Json::objectValue);
  PelkSetJsonValue(card, "code", m_strCode, CP_UTF8);
  root["card"] = card;
}

void CCashCardPayTask::InitPayment() {
  m_payment.InitCashCardPayment(m_saler.id, &m_order, m_strCode, m_nAmount);
}

// --- Coupon ---

CCardPayTask::CCardPayTask() { m_payment.pMethod = L"CARDPAY"; }

CCardPayTask::CCardPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, LPCWSTR code, UINT amount,
                           int part)
    : CCashCardPayTask(bid, sid, csid, uid, oid, code, amount, part) {
  m_payment.pMethod = L"CARDPAY";
  m_card.ccCode = m_strCode;
}

CCardPayTask::CCardPayTask(const CCardPayTask& src) : CCashCardPayTask(src) { m_card.ccCode = m_strCode; }

CCardPayTask::CCardPayTask(const CTransfer& src) : CCashCardPayTask(src) { m_payment.pMethod = L"CARDPAY"; }

void CCardPayTask::Init() {
  CPayTask::Init();
  SetPayKind(L"CashCardPay");
}

DWORD CCardPayTask::LoadTaskData() {
  const DWORD ret = CCashCardPayTask::LoadTaskData();
  m_payment.pMethod = L"CARDPAY";
  m_card.ccCode = m_strCode;
  return ret;
}

DWORD CCardPayTask::GetPayUrl(CString& url) { return Endpoint()->GetCardPayUrl(ftBusinessId, ftUserId, url); }

DWORD CCardPayTask::ApplyCard(const Json::Value& root) {
  const Json::Value* card = PelkJsonMember(root, "card");
  if (!card || !card->isObject()) return RESULT_OK;
  // The kind of coupon ("CASH" has a money value) tells the cashier what it paid.
  JsonGetString(*card, "type", m_card.ccType, CP_UTF8, FALSE);
  JsonGetString(*card, "status", m_card.ccStatus, CP_UTF8, FALSE);
  JsonGetInt(*card, "isUsable", m_card.ccUsable);
  JsonGetInt(*card, "isConsume", m_card.ccIsConsume);
  JsonGetInt(*card, "isOutdate", m_card.ccIsOutdate);
  JsonGetInt(*card, "isDelete", m_card.ccIsDelete);
  m_card.ccCode = m_strCode;
  m_card.m_ullMask = kCardStatus | kCardUsable | kCardIsConsume | kCardIsOutdate | kCardIsDelete;
  m_card.m_ullWhere = kCardCode;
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
