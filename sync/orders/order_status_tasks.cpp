/*
 * Sends an order's GUID to the cloud in a one-field form post and writes what the reply says into
 * the local order row. Both tasks go the same way: look up the order for its GUID, get the call's
 * URL, post, parse, then store through IOrderBook with a column mask that limits what is written.
 * The cancel task does all this in its start step, the paid-state task in its upload step. m_order
 * carries the order between the steps, so the look-up must come before the post and the post
 * before the parser.
 */
#include "sync/orders/order_status_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/order_columns.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(CCancelOrderTask, COrderTask)
IMPLEMENT_SYNC_TASK(CCheckOrderPaidTask, CSyncTask)

namespace {

// Posts the single field "order" (the order's GUID) to url, the reply into
// the buffer the caller gave the client.
DWORD PostOrderGuid(CTransferProtocol* p, LPCWSTR url, LPCWSTR guid) {
  // Each step below runs only while ret is still RESULT_OK, so the first failing step stops the
  // post and its code is what the caller gets.
  p->SetUseSSL(0);
  DWORD ret = p->BeginPostForm(url, 0);
  if (ret == RESULT_OK) ret = p->AddPostFieldString(L"order", guid, CP_UTF8);
  if (ret == RESULT_OK) ret = p->StartPostForm();
  return ret;
}

}  // namespace

// --- CCancelOrderTask ---

IMPLEMENT_TASK_PARAMS(CCancelOrderTask, PELK_ORDER_ID_PARAMS)

void CCancelOrderTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"CCancelOrderTask", "CCancelOrderTask::OnEndUpload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndUpload(p, result);
}

// The whole cancel happens in this step, and its result is the cancel's result; OnUpload has
// nothing left to do and returns 0.
DWORD CCancelOrderTask::OnStartUpload(CTransferProtocol* p) {
  const char* const fn = "CCancelOrderTask::OnStartUpload";
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // The business id is part of the condition, so an order id that exists under another business is
  // not found and ends as an invalid order.
  m_order.oBusinessId = ftBusinessId;
  m_order.m_ullMask = OrderCol::oGuid;
  m_order.m_ullWhere = OrderCol::id | OrderCol::oBusinessId;
  const DWORD ret = data->GetOrder(m_order);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CCancelOrderTask", fn, L"query order fail:ret=%d,oid=%d", ret, m_order.id);
    ftError = L"无效的订单";
    return ret;
  }
  m_order.LoadProducts(0);
  return CancelOrder(p);
}

// Needs m_order.oGuid to be loaded, which OnStartUpload does; a direct caller has to load it
// first.
DWORD CCancelOrderTask::CancelOrder(CTransferProtocol* p) {
  const char* const fn = "CCancelOrderTask::CancelOrder";
  CString url;
  DWORD ret = CallUrl(&ICloudEndpoint::GetCancelOrderUrl, url);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)generate cancel order url failed", ret);
    return ret;
  }
  ftUrl = url;
  // Must come before the post, because PostOrderGuid hands over no buffer of its own and the reply
  // is read back from ResponseBuffer().
  PrepareResponse(p);
  ret = PostOrderGuid(p, url, m_order.oGuid);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CCancelOrderTask", fn, L"[%u]http post fail:ret=%u,oid=%u", id, ret, m_order.id);
    SetTransportError(p);
    return ret;
  }
  return ParserCancelOrderResponse(p);
}

// Reads the flags into a separate COrder and copies them to m_order only after the store worked,
// so a refused reply or a failed write leaves both the row and m_order with their old flags. For
// example, a reply holding just "isCancel":1 stores oIsCancel 1 and oCancelable 0.
DWORD CCancelOrderTask::ParserCancelOrderResponse(CTransferProtocol* p) {
  const char* const fn = "CCancelOrderTask::ParserCancelOrderResponse";
  SYNC_LOG('i', L"CCancelOrderTask", fn, L"server response:%s",
           PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
  Json::Value root;
  DWORD ret = ParserResponse(p, root, REPLY_TEXT_PLAIN);
  if (ret != RESULT_OK) return ret;
  COrder flags;
  flags.oCancelable = flags.oIsCancel = 0;  // absent flags count as 0, not as a new order's defaults
  DWORD rid = 0;
  JsonGetUint(root, "id", rid);
  JsonGetString(root, "guid", flags.oGuid, CP_UTF8, FALSE);
  JsonGetInt(root, "isCancel", flags.oIsCancel);
  JsonGetInt(root, "cancelable", flags.oCancelable);
  // The row is found by the task's local id; the reply's "id" is the cloud's number and would name
  // a different row.
  flags.id = m_order.id;
  // With just these two bits in the mask, the other members of the fresh COrder, still at their
  // defaults, stay out of the row.
  flags.m_ullMask = OrderCol::oCancelable | OrderCol::oIsCancel;
  flags.m_ullWhere = OrderCol::id;
  IOrderBook* book = IOrderBook::Get();
  // A missing order book counts as an internal error, so a cancel the cloud accepted but the till
  // could not record does not end as a success.
  ret = book != nullptr ? book->StoreCloudOrderState(flags) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CCancelOrderTask", fn, L"(%d)save order fail:ret=%d,id=%u", id, ret, m_order.id);
    return ret;
  }
  m_order.oIsCancel = flags.oIsCancel;
  m_order.oCancelable = flags.oCancelable;
  return RESULT_OK;
}

// --- CCheckOrderPaidTask ---

IMPLEMENT_TASK_PARAMS(CCheckOrderPaidTask, PELK_ORDER_ID_PARAMS)

CCheckOrderPaidTask::CCheckOrderPaidTask(UINT bid, UINT uid, UINT oid) : TSyncTaskKind(bid, uid) {
  // The id goes to two places: m_params is what the task row keeps, m_order.id is what the upload
  // steps read.
  m_params.oid = oid;
  m_order.id = oid;
}

// A task restored from its row has its id in m_params alone; without this copy m_order.id would
// stay unset and OnUpload would have no order to look up. The load's result passes through
// unchanged.
DWORD CCheckOrderPaidTask::OnParamsLoaded(DWORD result) {
  m_order.id = m_params.oid;
  return result;
}

DWORD CCheckOrderPaidTask::OnStartUpload(CTransferProtocol* p) {
  SYNC_LOG('d', L"CCheckOrderPaidTask", "CCheckOrderPaidTask::OnStartUpload", L"[%u]prot=%p,oid=%u", id,
           static_cast<void*>(p), m_order.id);
  return RESULT_OK;
}

namespace {
// The paid state as the order row holds it: what the reply may replace.
constexpr ULONGLONG kPaidColumns = OrderCol::oStatus | OrderCol::oProductPrice | OrderCol::oPrice |
                                   OrderCol::oPayKind | OrderCol::oPaidType | OrderCol::oIsPaid |
                                   OrderCol::oPaidAmount | OrderCol::oOnlinePaidAmount |
                                   OrderCol::oCashPaidAmount | OrderCol::oCustomerPaidAmount |
                                   OrderCol::oCardPaidAmount | OrderCol::oPointPaidAmount | OrderCol::oPaidAt;
}  // namespace

// An id of 0 is turned away before any look-up. The look-up then fills both the GUID to send and
// the paid columns, since ParserQueryPaidResponse overwrites just the ones the reply names.
DWORD CCheckOrderPaidTask::OnUpload(CTransferProtocol* p) {
  const char* const fn = "CCheckOrderPaidTask::OnUpload";
  if (m_order.id == 0) {
    SYNC_LOG('e', L"CCheckOrderPaidTask", fn, L"[%u]invalid order id:%u", id, m_order.id);
    ftError = L"无效的订单ID";
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // The stored paid state stands for whatever the reply leaves out.
  m_order.m_ullMask = OrderCol::oGuid | kPaidColumns;
  m_order.m_ullWhere = OrderCol::id;
  const DWORD ret = data->GetOrder(m_order);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CCheckOrderPaidTask", fn, L"[%u]query order fail:ret=%d,oid=%u", id, ret, m_order.id);
    ftError = L"订单查询失败";
    return ret;
  }
  return QueryPaid(p);
}

DWORD CCheckOrderPaidTask::QueryPaid(CTransferProtocol* p) {
  CString url;
  DWORD ret = CallUrl(&ICloudEndpoint::GetOrderPaidStatusUrl, url);
  if (ret != RESULT_OK) {
    ftError.Format(L"(%u)cannot generate url", ret);
    return ret;
  }
  ftUrl = url;
  PrepareResponse(p);
  // Limits this reply to kReplyCapacity (10240) of the response buffer; it has to be set before
  // the post starts to receive.
  p->SetInBuf(ResponseBuffer(), kReplyCapacity);
  ret = PostOrderGuid(p, url, m_order.oGuid);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CCheckOrderPaidTask", "CCheckOrderPaidTask::QueryPaid",
             L"[%u]http post fail:ret=%u,oid=%u", id, ret, m_order.id);
    SetTransportError(p);
    return ret;
  }
  return ParserQueryPaidResponse(p);
}

// Updates m_order key by key and gathers in mask a bit for each paid column the reply supplied;
// the mask then decides what is written. Since m_order changes before the store, a failed store
// leaves it ahead of the row.
DWORD CCheckOrderPaidTask::ParserQueryPaidResponse(CTransferProtocol* p) {
  const char* const fn = "CCheckOrderPaidTask::ParserQueryPaidResponse";
  SYNC_LOG('i', L"CCheckOrderPaidTask", fn, L"server response:%s",
           PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
  Json::Value root;
  DWORD ret = ParserResponse(p, root, REPLY_TEXT_PLAIN);
  if (ret != RESULT_OK) return ret;
  // A null JSON value that stands in for a missing or mistyped object, so the reads below find no
  // keys and need no checks of their own.
  static const Json::Value none;
  const Json::Value* member = PelkJsonMember(root, "order");
  const Json::Value& order = member && member->isObject() ? *member : none;
  CString guid;
  JsonGetString(order, "guid", guid, CP_UTF8, FALSE);
  // The comparison is case-sensitive. A reply without an "order" object leaves guid empty, so it
  // is rejected here too when the stored GUID is not empty.
  if (guid != m_order.oGuid) {
    // Another order's state must not land on this one.
    SYNC_LOG('e', L"CCheckOrderPaidTask", fn, L"[%u]paid status of another order:guid=%s,oid=%u", id,
             guid.GetString(), m_order.id);
    ftError = L"无效的应答格式";
    return RESULT_INVALID_PARAM;
  }
  COrder& o = m_order;
  ULONGLONG mask = 0;
  DWORD number = 0;
  // The cloud id and number change in memory only: neither sets a bit in mask, so the base
  // StorePaidState does not ask for them to be written.
  if (JsonGetUint(order, "id", number)) o.oRid = number;
  JsonGetString(order, "number", o.oNumber, CP_UTF8, FALSE);
  JsonGetStringSetMask(order, "status", o.oStatus, CP_UTF8, FALSE, mask, OrderCol::oStatus);
  if (JsonGetUintSetMask(order, "productPrice", number, mask, OrderCol::oProductPrice))
    o.oProductPrice = number;
  if (JsonGetUintSetMask(order, "price", number, mask, OrderCol::oPrice)) o.oPrice = number;
  const Json::Value* detail = PelkJsonMember(order, "payDetail");
  const Json::Value& pay = detail && detail->isObject() ? *detail : none;
  JsonGetIntSetMask(pay, "isPaid", o.oIsPaid, mask, OrderCol::oIsPaid);
  JsonGetStringSetMask(pay, "payKind", o.oPayKind, CP_UTF8, FALSE, mask, OrderCol::oPayKind);
  JsonGetStringSetMask(pay, "paidType", o.oPaidType, CP_UTF8, FALSE, mask, OrderCol::oPaidType);
  __time64_t paidAt = o.oPaidAt;
  if (JsonGetTimeSetMask(pay, "paidAt", paidAt, TRUE, mask, OrderCol::oPaidAt)) o.oPaidAt = paidAt;
  // The column members are references into this task's m_order, so the loop below writes straight
  // into the order. That is also why the table must not be static: it would stay bound to the
  // first task's order.
  const struct {
    const char* key;
    UINT& column;
    ULONGLONG bit;
  } amounts[] = {
      {"paidAmount", o.oPaidAmount, OrderCol::oPaidAmount},
      {"onlinePaidAmount", o.oOnlinePaidAmount, OrderCol::oOnlinePaidAmount},
      {"cashPaidAmount", o.oCashPaidAmount, OrderCol::oCashPaidAmount},
      {"customerPaidAmount", o.oCustomerPaidAmount, OrderCol::oCustomerPaidAmount},
      {"cardPaidAmount", o.oCardPaidAmount, OrderCol::oCardPaidAmount},
      {"pointPaidAmount", o.oPointPaidAmount, OrderCol::oPointPaidAmount},
  };
  // A column changes only when its key was read. With just "paidAmount":500 in the reply,
  // oPaidAmount becomes 500 and gets its bit, while the other five amounts keep their stored
  // values and stay out of the mask.
  for (const auto& amount : amounts)
    if (JsonGetUintSetMask(pay, amount.key, number, mask, amount.bit)) amount.column = number;
  // Cleared even when the reply lists no payments, so the list does not mix two replies. A reply
  // rejected above returns earlier and leaves the previous list in place.
  m_cloudPayments.clear();
  if (const Json::Value* payments = PelkJsonMember(order, "payments"); payments && payments->isArray()) {
    for (const Json::Value& entry : *payments) {
      // An entry that is not an object is skipped alone; the rest of the list is still read.
      if (!entry.isObject()) continue;
      CPayment cloudPay;
      JsonGetString(entry, "number", cloudPay.pNum, CP_UTF8, FALSE);
      if (cloudPay.pNum.IsEmpty()) continue;  // the number is what matches it to a stored payment
      JsonGetUint(entry, "id", cloudPay.pRid);
      JsonGetString(entry, "method", cloudPay.pMethod, CP_UTF8, FALSE);
      JsonGetUint(entry, "totalFee", cloudPay.pTotalFee);
      // Read into a local first, so a payment without a time keeps the pPaidTime a new CPayment
      // starts with.
      __time64_t at = 0;
      if (JsonGetTime(entry, "paidAt", at, TRUE)) cloudPay.pPaidTime = at;
      m_cloudPayments.push_back(cloudPay);
    }
  }
  // No paid column came, so there is nothing to write; the payments and the cloud id read above
  // are still kept in memory.
  if (mask == 0) return RESULT_OK;

  // Only the keys the reply carried, and only on this task's own order.
  o.m_ullMask = mask;
  o.m_ullWhere = OrderCol::id;
  return StorePaidState(o);
}

// An override gets m_order itself, with mask and condition already set, and its return value
// becomes the result of the upload.
DWORD CCheckOrderPaidTask::StorePaidState(COrder& o) {
  IOrderBook* book = IOrderBook::Get();
  const DWORD ret = book != nullptr ? book->StoreCloudOrderState(o) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CCheckOrderPaidTask", "CCheckOrderPaidTask::ParserQueryPaidResponse",
             L"[%d]set order paid status fail:ret=%d,order guid=%s", id, ret, o.oGuid.GetString());
  return ret;
}
