#include "sync/payments/pay_task.h"

#include <json/value.h>

#include <memory>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/order_columns.h"
#include "data/pay_follow_ups.h"
#include "data/records/order_product.h"
#include "data/records/record_time.h"
#include "foundation/framework/installation_id.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_read.h"
#include "sync/calls/server_errors.h"
#include "sync/calls/sync_log.h"
#include "sync/members/member_balance.h"
#include "sync/orders/order_task.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CPayTask, CSyncTask)

namespace {

#define PAY_LOG(level, function, ...) SYNC_LOG(level, L"CPayTask", function, __VA_ARGS__)

const Json::Value* ObjectMember(const Json::Value& v, const char* key) {
  const Json::Value* member = PelkJsonMember(v, key);
  return member && member->isObject() ? member : nullptr;
}

}  // namespace

CPayTask::CPayTask(UINT bid, UINT sid, UINT csid, UINT uid, UINT oid, UINT amount, LPCWSTR method, int part,
                   LPCWSTR password)
    : TSyncTaskKind(bid, uid) {
  m_params.sid = sid;
  m_params.csid = csid;
  m_params.oid = oid;
  m_params.amount = amount;
  m_params.method = method ? method : L"";
  m_params.part = static_cast<UINT>(part);
  m_params.pwd = password ? password : L"";
  RecordsFromParams();
}

void CPayTask::RecordsFromParams() {
  m_station.id = m_params.sid;
  m_cashier.id = m_params.csid;
  m_order.id = m_params.oid;
  m_payment.pMethod = FixedMethod() ? FixedMethod() : m_params.method.GetString();
}

DWORD CPayTask::OnParamsLoaded(DWORD result) {
  RecordsFromParams();
  return result;
}

DWORD CPayTask::OnStartDownload(CTransferProtocol*) { return RESULT_UNSUPPORTED; }

void CPayTask::OnEndDownload(CTransferProtocol* p, DWORD result) {
  PAY_LOG('d', "CPayTask::OnEndDownload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndDownload(p, result);
}

CPayment CPayTask::MakeFoundPayment(UINT fee) {
  m_saler.id = m_order.oSalerId;
  m_params.amount = fee;
  InitPayment();
  return m_payment;
}

DWORD CPayTask::CheckOrderId() {
  if (m_order.id != 0) return RESULT_OK;
  PAY_LOG('e', "CPayTask::OnUpload", L"[%u]invalid order id:%u", id, m_order.id);
  ftError = L"无效的订单ID";
  return RESULT_INVALID_PARAM;
}

CString CPayTask::ReplyText(CTransferProtocol* p) {
  return PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize()));
}

DWORD CPayTask::LoadOrder() {
  // Logged under InitPay, whose first step it is.
  const DWORD ret = PelkLoadTaskOrder(*this, m_order, L"CPayTask", "CPayTask::InitPay", L"订单查询失败");
  if (ret != RESULT_OK) return ret;
  m_order.LoadProducts(0);
  return RESULT_OK;
}

DWORD CPayTask::InitPay() {
  const char* const fn = "CPayTask::InitPay";
  m_bInDoubt = FALSE;
  DWORD ret = LoadOrder();
  if (ret != RESULT_OK) return ret;
  CDataManager* data = CDataManager::GetInstance();
  m_station.m_ullMask = StationCol::sGuid;
  m_station.m_ullWhere = StationCol::id;
  ret = data->GetStation(m_station);
  if (ret != RESULT_OK) {
    PAY_LOG('e', fn, L"(%u)query station fail:ret=%d,id=%d", id, ret, m_station.id);
    ftError = L"门店查询失败";
    return ret;
  }
  m_cashier.m_ullMask = CashierCol::cGuid;
  m_cashier.m_ullWhere = CashierCol::id;
  ret = data->GetCashier(m_cashier);
  if (ret != RESULT_OK) {
    PAY_LOG('e', fn, L"(%u)query cashier fail:ret=%d,id=%d", id, ret, m_cashier.id);
    ftError = L"收银台查询失败";
    return ret;
  }
  const ULONGLONG userColumns = UserCol::uUsername | UserCol::uGuid | UserCol::uEmployeeNumber |
                                UserCol::uFirstName | UserCol::uLastName;
  m_saler.id = m_order.oSalerId;
  m_saler.m_ullMask = userColumns;
  m_saler.m_ullWhere = UserCol::id;
  ret = data->GetUser(m_saler);
  if (ret != RESULT_OK) PAY_LOG('w', fn, L"[%d]get saler by id fail:ret=%d,id=%u", id, ret, m_saler.id);
  m_server.id = m_order.oServerId;
  m_server.m_ullMask = userColumns;
  m_server.m_ullWhere = UserCol::id;
  ret = data->GetUser(m_server);
  if (ret != RESULT_OK) PAY_LOG('w', fn, L"[%d]get server by id fail:ret=%d,id=%u", id, ret, m_server.id);
  return RecordFollowUp();
}

BOOL CPayTask::MayStillRunElsewhere(const PELK_PAY_FOLLOW_UP& row, LPCWSTR thisTill, LONGLONG now) {
  // A row of this installation is its own to follow: no other run of it is
  // sending it. Any other, an older row naming a 收银台 (which this or another
  // machine bound to it may have sent) among them, waits for the longest run.
  if (!row.till.IsEmpty() && thisTill != nullptr && row.till == thisTill) return FALSE;
  return now < row.askedAt + kLongestRunSeconds;
}

void CPayTask::OnEndTransfer(CTransferProtocol* p, DWORD result) {
  TSyncTaskKind::OnEndTransfer(p, result);
  if (m_bInDoubt || m_nFollowUpId == 0) return;
  // Decided: refused by the cloud, or never sent. A call whose row cannot go
  // keeps it and is followed up as one in doubt would be.
  IOrderBook* book = IOrderBook::Get();
  const DWORD ret = book != nullptr ? book->SettleCloudPayment(m_nFollowUpId) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
    PAY_LOG('e', "CPayTask::OnEndTransfer", L"[%u]settle follow-up fail:ret=%d,oid=%u", id, ret, m_order.id);
    return;
  }
  m_nFollowUpId = 0;
}

DWORD CPayTask::RecordFollowUp() {
  // A retry of the same call (a fresh access token) is the same payment.
  if (m_nFollowUpId != 0) return RESULT_OK;
  IOrderBook* book = IOrderBook::Get();
  if (book == nullptr) return RESULT_INTERNAL_ERROR;
  // The stored parameters keep no secret: enough to ask for the order's paid
  // state and book what the call took, not to pay again.
  std::unique_ptr<CTransferTask> copy(Clone());
  copy->SaveTaskData();
  PELK_PAY_FOLLOW_UP followUp;
  followUp.orderId = m_order.id;
  followUp.businessId = ftBusinessId;
  followUp.userId = ftUserId;
  followUp.callClass = CString(GetRuntimeClass()->m_lpszClassName);
  followUp.callParams = copy->ftTaskData;
  followUp.askedAt = PelkRecordNow();
  // The machine, not the 收银台 it is bound to, which other machines may share.
  // Without an identity the row names none and is followed as another till's.
  const DWORD named = PelkInstallationId(followUp.till);
  if (named != RESULT_OK)
    PAY_LOG('w', "CPayTask::RecordFollowUp", L"[%u]no installation id:ret=%d,oid=%u", id, named, m_order.id);
  const DWORD ret = book->AwaitCloudPayment(followUp);
  if (ret != RESULT_OK) {
    PAY_LOG('e', "CPayTask::RecordFollowUp", L"[%u]record follow-up fail:ret=%d,oid=%u", id, ret, m_order.id);
    ftError.Format(L"(%u)save payment failed", ret);
    return ret;
  }
  m_nFollowUpId = followUp.id;
  return RESULT_OK;
}

DWORD CPayTask::MakePayInfoContent(Json::Value& pay) {
  PelkSetJsonValue(pay, "fee", m_params.amount);
  PelkSetJsonValue(pay, "method", m_payment.pMethod, CP_UTF8);
  PelkSetJsonValue(pay, "pwd", m_params.pwd, CP_UTF8);
  PelkSetJsonBoolValue(pay, "part", m_params.part ? 1 : 0);
  return RESULT_OK;
}

DWORD CPayTask::MakePayOrderInfoContent(Json::Value& order) {
  const char* const fn = "CPayTask::MakePayOrderInfoContent";
  if (m_order.oGuid.IsEmpty()) {
    PAY_LOG('e', fn, L"(%d)invalid order guid:oid=%u", RESULT_INVALID_PARAM, m_order.id);
    return RESULT_INVALID_PARAM;
  }
  if (m_order.oNumber.IsEmpty()) {
    PAY_LOG('e', fn, L"(%d)invalid order number:oid=%u", RESULT_INVALID_PARAM, m_order.id);
    return RESULT_INVALID_PARAM;
  }
  PelkSetJsonValue(order, "guid", m_order.oGuid, CP_UTF8);
  PelkSetJsonValue(order, "type", m_order.oType, CP_UTF8);
  PelkSetJsonValue(order, "number", m_order.oNumber, CP_UTF8);
  PelkSetJsonValue(order, "stationGuid", m_station.sGuid, CP_UTF8);
  PelkSetJsonValue(order, "cashierGuid", m_cashier.cGuid, CP_UTF8);
  PelkSetJsonValue(order, "salerGuid", m_saler.uGuid, CP_UTF8);
  PelkSetJsonValue(order, "salerName", m_saler.GetDisplay(), CP_UTF8);
  PelkSetJsonValue(order, "serverNumber", m_server.uEmployeeNumber, CP_UTF8);
  PelkSetJsonValue(order, "customerNumber", m_order.oCustomerNumber, CP_UTF8);
  PelkSetJsonValue(order, "isOnline", m_order.oIsOnline);
  PelkSetJsonValue(order, "price", m_order.oPrice);
  PelkSetJsonValue(order, "subject", m_order.oSubject, CP_UTF8);
  PelkSetJsonValue(order, "deliveryType", m_order.oDeliveryType, CP_UTF8);
  PelkSetJsonValue(order, "productCount", m_order.GetProductCount());
  Json::Value products(Json::arrayValue);
  const COrderProductList& lines = m_order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const COrderProduct* line = lines.GetNext(pos);
    // A line that cannot be sent is left out; the payment still goes.
    if (line->opGuid.IsEmpty()) {
      PAY_LOG('w', fn, L"(%d)invalid order product guid:opid=%u", RESULT_INVALID_PARAM, line->id);
      continue;
    }
    if (line->opProductGuid.IsEmpty()) {
      PAY_LOG('w', fn, L"(%d)invalid product guid:opid=%u", RESULT_INVALID_PARAM, line->id);
      continue;
    }
    Json::Value item(Json::objectValue);
    PelkWriteOrderLineJson(*line, item);
    products.append(item);
  }
  order["products"] = products;
  return RESULT_OK;
}

DWORD CPayTask::ParserUpdateOrderAndPayment(const Json::Value& root, BOOL applyCustomer) {
  const char* const fn = "CPayTask::ParserUpdateOrderAndPayment";
  const Json::Value* payment = ObjectMember(root, "payment");
  if (!payment) {
    // An accepted payment the till cannot record: nothing is written.
    PAY_LOG('e', fn, L"[%u]payment not found in response:oid=%u", id, m_order.id);
    ftError = L"无效的应答格式";
    MarkInDoubt(L"accepted without a payment");
    return RESULT_INVALID_PARAM;
  }
  if (!CDataManager::GetInstance() || !IOrderBook::Get()) return RESULT_INTERNAL_ERROR;
  ParserAddPayment(*payment);
  m_nOverpaid = 0;
  EReplyBooking booking = REPLY_BOOKED;
  DWORD ret = BookReply(root, applyCustomer, FALSE, booking);
  if (booking == REPLY_FREED) {
    // The call's row was freed before its reply came (another till took it
    // for one that can no longer run), and the order may have been paid
    // otherwise: the cloud took this payment all the same, so it is booked on
    // the order as stored now, beside whatever was paid meanwhile.
    ret = LoadOrder();
    if (ret == RESULT_OK) ret = BookReply(root, applyCustomer, TRUE, booking);
    if (ret == RESULT_OK && m_order.oPaidAmount > m_order.oPrice) {
      m_nOverpaid = m_order.oPaidAmount - m_order.oPrice;
      PAY_LOG('w', fn, L"[%u]late payment booked on an order paid otherwise:oid=%u,fee=%u,overpaid=%u", id,
              m_order.id, m_payment.pTotalFee, m_nOverpaid);
    }
  }
  if (booking == REPLY_IN_BOOKS) {
    PAY_LOG('w', fn, L"[%u]payment booked already by a follow-up,nothing more booked:oid=%u,fee=%u", id,
            m_order.id, m_payment.pTotalFee);
    m_nFollowUpId = 0;
    m_bInDoubt = FALSE;
    return RESULT_OK;
  }
  if (ret == RESULT_OK) {
    // Booked: the call no longer waits on the cloud, and whatever an earlier
    // reply left open is decided now.
    m_nFollowUpId = 0;
    m_bInDoubt = FALSE;
    return RESULT_OK;
  }
  PAY_LOG('e', fn, L"[%u]store payment failed,rolled back:ret=%d,oid=%u", id, ret, m_order.id);
  ftError.Format(L"(%u)save payment failed", ret);
  // The cloud took the money: the follow-up books it once the till can.
  MarkInDoubt(L"accepted payment not stored");
  return ret;
}

DWORD CPayTask::BookReply(const Json::Value& root, BOOL applyCustomer, BOOL onStoredOrder,
                          EReplyBooking& booking) {
  const char* const fn = "CPayTask::ParserUpdateOrderAndPayment";
  IOrderBook* book = IOrderBook::Get();
  // The payment's row, the paid amounts, the reply's order fields, the
  // member's balance and, for a call that completes the order once paid in
  // full, its completion are stored together or not at all.
  bool booked = false;
  DWORD amended = RESULT_OK;
  booking = REPLY_BOOKED;
  // The reply's order tells the cloud's paid figures, which are the till's
  // own only while the call held the order: on an order paid otherwise
  // meanwhile the books add this payment to what they hold.
  const Json::Value* order = onStoredOrder ? nullptr : ObjectMember(root, "order");
  const PELK_ORDER_AMEND amend = [&](COrder&) -> DWORD {
    booked = true;
    PAY_LOG('i', "CPayTask::ParserAddPayment", L"succes add payment:id=%u,oid=%u", m_payment.id, m_order.id);
    if (order) ParserUdpateOrderPaid(*order);
    if (applyCustomer) {
      if (const Json::Value* customer = ObjectMember(root, "customer")) {
        const DWORD updated = ParserUdpateCustomer(*customer);
        // A member the till does not hold changes nothing locally; a failed write fails the whole.
        if (updated != RESULT_OK && updated != RESULT_NOT_EXIST) amended = updated;
      }
    }
    // Booked: the call no longer waits on the cloud, in the same transaction.
    // Its row gone already was either settled by a booking of this payment
    // (a follow-up of any till: nothing more is booked) or freed without one.
    if (amended == RESULT_OK && m_nFollowUpId != 0) {
      bool freed = false;
      amended = book->SettleBookedCloudPayment(m_nFollowUpId, m_payment, freed);
      if (amended == RESULT_NOT_EXIST) booking = REPLY_IN_BOOKS;
      // Booked on the order as the call left it: undone, and booked again on the order as stored.
      if (amended == RESULT_OK && freed && !onStoredOrder) {
        booking = REPLY_FREED;
        amended = RESULT_INVALID_OPERATION;
      }
    }
    return amended;
  };
  const DWORD ret = m_bCompleteWhenPaid ? book->PayOrder(m_order, m_payment, amend)
                                        : book->BookPayment(m_order, m_payment, amend);
  if (ret == RESULT_OK || booking != REPLY_BOOKED) return ret;
  if (!booked)
    PAY_LOG('e', "CPayTask::ParserAddPayment", L"add payment fail:ret=%d,oid=%u", ret, m_order.id);
  else if (amended == RESULT_OK && order)
    PAY_LOG('e', "CPayTask::ParserUdpateOrderPaid", L"[%d]set order fail:ret=%d,order number=%s", id, ret,
            m_order.oNumber.GetString());
  else if (amended == RESULT_OK)
    PAY_LOG('e', fn, L"[%d]set order fail:ret=%d,oid=%u", id, ret, m_order.id);
  return ret;
}

void CPayTask::ParserAddPayment(const Json::Value& v) {
  JsonGetString(v, "method", m_payment.pMethod, CP_UTF8, FALSE);
  JsonGetUint(v, "id", m_payment.pRid);
  JsonGetString(v, "number", m_payment.pNum, CP_UTF8, FALSE);
  JsonGetString(v, "type", m_payment.pType, CP_UTF8, FALSE);
  JsonGetString(v, "cardNumber", m_payment.pCardNum, CP_UTF8, FALSE);
  JsonGetUint(v, "totalFee", m_payment.pTotalFee);
  JsonGetUint(v, "deliveryFee", m_payment.pDeliveryFee);
  JsonGetUint(v, "couponFee", m_payment.pCouponFee);
  JsonGetInt(v, "enableRefund", m_payment.pEnableRefund);
  JsonGetInt(v, "isExpenses", m_payment.pIsExpenses);
  JsonGetInt(v, "notReportEarning", m_payment.pNoReportEarning);
  __time64_t paidAt = m_payment.pPaidTime;
  if (JsonGetTime(v, "paidAt", paidAt, TRUE)) m_payment.pPaidTime = paidAt;
}

void CPayTask::ParserUdpateOrderPaid(const Json::Value& v) {
  const char* const fn = "CPayTask::ParserUdpateOrderPaid";
  COrder& o = m_order;
  ULONGLONG& mask = o.m_ullMask;
  o.oBusinessId = ftBusinessId;
  JsonGetUint(v, "id", o.oRid);
  JsonGetStringSetMask(v, "status", o.oStatus, CP_UTF8, TRUE, mask, OrderCol::oStatus);
  CString customerGuid;
  JsonGetString(v, "customer", customerGuid, CP_UTF8, FALSE);
  if (!customerGuid.IsEmpty()) {
    o.oCustomerGuid = customerGuid;
    mask |= OrderCol::oCustomerGuid;
  }
  JsonGetStringSetMask(v, "customerNumber", o.oCustomerNumber, CP_UTF8, TRUE, mask,
                       OrderCol::oCustomerNumber);
  JsonGetUintSetMask(v, "productPrice", o.oProductPrice, mask, OrderCol::oProductPrice);
  JsonGetUintSetMask(v, "price", o.oPrice, mask, OrderCol::oPrice);
  JsonGetUintSetMask(v, "point", o.oPoint, mask, OrderCol::oPoint);
  JsonGetIntSetMask(v, "isCancel", o.oIsCancel, mask, OrderCol::oIsCancel);
  JsonGetIntSetMask(v, "cancelable", o.oCancelable, mask, OrderCol::oCancelable);
  JsonGetIntSetMask(v, "isComplete", o.oIsComplete, mask, OrderCol::oIsComplete);
  if (const Json::Value* pay = ObjectMember(v, "payDetail")) {
    JsonGetIntSetMask(*pay, "isPaid", o.oIsPaid, mask, OrderCol::oIsPaid);
    JsonGetStringSetMask(*pay, "payKind", o.oPayKind, CP_UTF8, TRUE, mask, OrderCol::oPayKind);
    JsonGetStringSetMask(*pay, "paidType", o.oPaidType, CP_UTF8, TRUE, mask, OrderCol::oPaidType);
    __time64_t paidAt = o.oPaidAt;
    JsonGetTimeSetMask(*pay, "paidAt", paidAt, TRUE, mask, OrderCol::oPaidAt);
    o.oPaidAt = paidAt;
    JsonGetUintSetMask(*pay, "paidAmount", o.oPaidAmount, mask, OrderCol::oPaidAmount);
    JsonGetUintSetMask(*pay, "onlinePaidAmount", o.oOnlinePaidAmount, mask, OrderCol::oOnlinePaidAmount);
    JsonGetUintSetMask(*pay, "cashPaidAmount", o.oCashPaidAmount, mask, OrderCol::oCashPaidAmount);
    JsonGetUintSetMask(*pay, "customerPaidAmount", o.oCustomerPaidAmount, mask,
                       OrderCol::oCustomerPaidAmount);
    JsonGetUintSetMask(*pay, "cardPaidAmount", o.oCardPaidAmount, mask, OrderCol::oCardPaidAmount);
    JsonGetUintSetMask(*pay, "pointPaidAmount", o.oPointPaidAmount, mask, OrderCol::oPointPaidAmount);
  }
  if (!customerGuid.IsEmpty()) {
    CCustomer member;
    member.bcBusinessId = ftBusinessId;
    member.bcGuid = customerGuid;
    member.m_ullMask = CustomerCol::id | CustomerCol::bcNumber;
    member.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcGuid;
    const DWORD found = CDataManager::GetInstance()->GetCustomer(member);
    if (found == RESULT_OK) {
      o.oCustomerId = member.id;
      o.oCustomerNumber = member.bcNumber;
      mask |= OrderCol::oCustomerId | OrderCol::oCustomerNumber;
    } else {
      PAY_LOG('w', fn, L"[%d]get customer by guid fail:ret=%d,customer guid=%s,order number=%s", id, found,
              customerGuid.GetString(), o.oNumber.GetString());
    }
  }
  // The order is saved by the payment's booking, with the columns marked here.
  mask |= OrderCol::oRid;
}

DWORD CPayTask::ParserUdpateCustomer(const Json::Value& v) {
  JsonGetString(v, "number", m_customer.bcNumber, CP_UTF8, FALSE);
  LONGLONG sent = 0;
  const EMemberBalanceRead balance = PelkReadMemberBalance(v, "remainAmount", m_customer.bcAmount, sent);
  JsonGetInt(v, "remainPoint", m_customer.bcPoint);
  m_customer.bcBusinessId = ftBusinessId;
  m_customer.m_ullMask = CustomerCol::bcPoint;
  if (balance == EMemberBalanceRead::kTaken) m_customer.m_ullMask |= CustomerCol::bcAmount;
  m_customer.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcNumber;
  CDataManager* data = CDataManager::GetInstance();
  const DWORD ret = data->SetCustomer(m_customer);
  if (ret != RESULT_OK)
    PAY_LOG('w', "CPayTask::ParserUdpateCustomer", L"update customer fail:ret=%d,number=%s", ret,
            m_customer.bcNumber.GetString());
  if (balance == EMemberBalanceRead::kTooLarge) {
    // The payment stands; the balance the INT column cannot hold is not
    // taken, and the member carries the stored one to whoever shows it.
    PAY_LOG('w', "CPayTask::ParserUdpateCustomer",
            L"balance past the bound not stored:number=%s,amount=%I64d", m_customer.bcNumber.GetString(),
            sent);
    CCustomer stored;
    stored.bcBusinessId = ftBusinessId;
    stored.bcNumber = m_customer.bcNumber;
    stored.m_ullMask = CustomerCol::bcAmount;
    stored.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcNumber;
    if (data->GetCustomer(stored) == RESULT_OK) m_customer.bcAmount = stored.bcAmount;
  }
  return ret;
}
