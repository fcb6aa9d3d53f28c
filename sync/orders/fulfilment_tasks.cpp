/*
 * Tells the cloud that an order has been shipped, is ready or was sent to its pick-up point, and
 * brings the answer back to the local order. The whole exchange runs inside OnStartUpload: it
 * reads the order, builds the address, posts the body and returns what ParserResponse makes of the
 * reply. m_order is shared by these steps, so the load has to come first. Delivery posts JSON
 * built from the order, its delivery record and the salesperson, then checks that the reply speaks
 * of the same order before storing it. Stock-out and store pick-up share one form post and differ
 * only in what Call and BuildUrl return.
 */
#include "sync/orders/fulfilment_tasks.h"

#include <json/value.h>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/order_columns.h"
#include "data/records/delivery_company.h"
#include "data/records/user.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "platform/win/codepage.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/calls/task_params.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_protocol.h"

IMPLEMENT_SYNC_TASK(COrderDeliveryTask, COrderTask)
IMPLEMENT_SYNC_TASK(COrderStockoutTask, COrderTask)
IMPLEMENT_SYNC_TASK(COrderStorePickupTask, COrderStockoutTask)

namespace {

// These replies leave the server's word in the error text, also for errCode 0.
void KeepServerWord(const Json::Value& root, CString& error) {
  // Without a readable errCode the caller's text stays as it is. An errCode of 12 with errMsg
  // "busy" gives "[12]busy".
  LONG code = 0;
  if (!PelkJsonReadInt32(root, "errCode", code)) return;
  CString message;
  PelkJsonReadText(root, "errMsg", message);
  error.Format(L"[%u]%s", static_cast<UINT>(code), message.GetString());
}

// The salesperson logged in at the till, or null.
const CUser* CurrentSaler() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const CUser* saler = runtime ? runtime->GetSaler() : nullptr;
  // A user with id 0 counts as nobody logged in, so callers need to test for null only.
  return saler && saler->id != 0 ? saler : nullptr;
}

}  // namespace

// --- COrderDeliveryTask ---

IMPLEMENT_TASK_PARAMS(COrderDeliveryTask, PELK_ORDER_DELIVERY_PARAMS)

COrderDeliveryTask::COrderDeliveryTask(UINT bid, UINT uid, UINT oid, UINT did)
    : TSyncTaskKind(bid, uid, oid) {
  // did is held twice: m_params carries it as a task parameter, while m_delivery.id is the key
  // that the lookup and the reply handling use.
  m_params.did = did;
  m_delivery.id = did;
}

DWORD COrderDeliveryTask::OnParamsLoaded(DWORD result) {
  // Loaded parameters fill m_params only. Without this copy m_delivery.id would stay 0, and a
  // restored task would report a delivery by the salesperson instead of the one in its record.
  m_delivery.id = m_params.did;
  return TSyncTaskKind::OnParamsLoaded(result);
}

void COrderDeliveryTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"COrderDeliveryTask", "COrderDeliveryTask::OnEndUpload", L"[%u]lResult=%d", id, result);
  // Naming CTransferTask calls its version directly, so overrides in the classes between are not
  // run.
  CTransferTask::OnEndUpload(p, result);
}

// Fills m_order and, for a non-zero did, m_delivery. With did 0 the order alone is enough and the
// load succeeds; a non-zero did whose record cannot be read fails the task before anything is
// sent.
DWORD COrderDeliveryTask::LoadRecords() {
  const char* const fn = "COrderDeliveryTask::OnStartUpload";
  DWORD ret = PelkLoadTaskOrder(*this, m_order, L"COrderDeliveryTask", fn, L"无效的订单");
  if (ret != RESULT_OK) return ret;
  CDataManager* data = CDataManager::GetInstance();
  if (m_delivery.id == 0) return RESULT_OK;
  // m_ullMask names the columns to read and m_ullWhere the column to match, here the id already
  // set in m_delivery.
  m_delivery.m_ullMask = DeliveryCol::kAll;
  m_delivery.m_ullWhere = DeliveryCol::id;
  ret = data->GetDelivery(m_delivery);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"COrderDeliveryTask", fn, L"query delivery fail:ret=%d,did=%d", ret, m_delivery.id);
    ftError = L"无效的快递记录";
  }
  return ret;
}

DWORD COrderDeliveryTask::OnStartUpload(CTransferProtocol* p) {
  const char* const fn = "COrderDeliveryTask::OnStartUpload";
  DWORD ret = LoadRecords();
  if (ret != RESULT_OK) return ret;
  CString url;
  if ((ret = GetDeliveryUrl(url)) != RESULT_OK) {
    ftError.Format(L"(%u)generate order delivery url failed", ret);
    return ret;
  }
  Json::Value body(Json::objectValue);
  if ((ret = MakeDeliveryContent(&body)) != RESULT_OK) {
    ftError.Format(L"(%u)make delivery content failed", ret);
    return ret;
  }
  // PostJson is handed the body but no address, so ftUrl has to be set before it.
  ftUrl = url;
  if ((ret = PostJson(p, body)) != RESULT_OK) {
    SYNC_DISPLAY('e', fn, L"订单%s发货处理失败：%s", m_order.oNumber.GetString(), ftError.GetString());
    return ret;
  }
  return ParserResponse(p);
}

// Reads m_order and m_delivery, so LoadRecords must have run. json must point to a Json::Value
// object, since the cast is unchecked. After an error the body may be half filled and must not be
// sent; OnStartUpload returns in that case.
DWORD COrderDeliveryTask::MakeDeliveryContent(void* json) {
  const char* const fn = "COrderDeliveryTask::MakeDeliveryContent";
  Json::Value& body = *static_cast<Json::Value*>(json);
  if (m_order.oNumber.IsEmpty()) {
    SYNC_LOG('e', L"COrderDeliveryTask", fn, L"(%d)invalid order number:oid=%u", id, m_order.id);
    return RESULT_INVALID_PARAM;
  }
  const CUser* saler = CurrentSaler();
  PelkSetJsonValue(body, "number", m_order.oNumber, CP_UTF8);
  // A missing salesperson is no error yet: a delivery by another employee or by a company is still
  // sent, just without serverNumber.
  if (saler) PelkSetJsonValue(body, "serverNumber", saler->uEmployeeNumber, CP_UTF8);
  PelkSetJsonValue(body, "isChangeDelivery", 0);
  PelkSetJsonValue(body, "deliveryTypeVal", m_order.GetDeliveryTypeInt());

  // Who delivers when the record names nobody is the salesperson; without one
  // the cloud would be told of a delivery by no one.
  auto bySaler = [&]() -> DWORD {
    if (!saler) {
      SYNC_LOG('e', L"COrderDeliveryTask", fn, L"(%d)no salesperson to deliver:oid=%u", id, m_order.id);
      return RESULT_INVALID_PARAM;
    }
    PelkSetJsonValue(body, "deliveryEmployee", saler->uEmployeeNumber, CP_UTF8);
    return RESULT_OK;
  };

  // Without a delivery record the body ends here: it names the salesperson as deliverer and has no
  // name, mobile, tracking number or price fields.
  if (m_delivery.id == 0) {
    PelkSetJsonValue(body, "deliveryBy", 1);
    return bySaler();
  }
  if (m_delivery.dBy == 1) {
    // The salesperson's number is already in memory, so a query is needed only for somebody else.
    // With saler id 7, an eid of 0 or 7 takes the number from saler, and an eid of 9 reads user 9.
    if (m_delivery.eid == 0 || (saler && m_delivery.eid == saler->id)) {
      if (m_delivery.eid == 0 && saler) m_delivery.eid = saler->id;
      if (DWORD ret = bySaler(); ret != RESULT_OK) return ret;
    } else {
      CUser employee;
      employee.id = m_delivery.eid;
      employee.m_ullMask = UserCol::uEmployeeNumber;
      employee.m_ullWhere = UserCol::id;
      const DWORD ret = CDataManager::GetInstance()->GetUser(employee);
      // An employee who cannot be read stops the report, because the body would otherwise name
      // nobody as the deliverer.
      if (ret != RESULT_OK) {
        SYNC_LOG('e', L"COrderDeliveryTask", fn, L"fail query delivery employee: ret=%d,uid=%u", ret,
                 m_delivery.eid);
        return ret;
      }
      PelkSetJsonValue(body, "deliveryEmployee", employee.uEmployeeNumber, CP_UTF8);
    }
  } else if (m_delivery.dcid != 0) {
    CDeliveryCompany company;
    company.id = m_delivery.dcid;
    company.m_ullMask = DeliveryCompanyCol::kAll;
    company.m_ullWhere = DeliveryCompanyCol::id;
    const DWORD ret = CDataManager::GetInstance()->GetDeliveryCompany(company);
    // Unlike a missing employee, a company that cannot be read is only logged; the body then goes
    // out without deliveryCompany.
    if (ret == RESULT_OK) {
      Json::Value dc(Json::objectValue);
      // The cloud gets the company's rid under "id", not the local id used for the lookup.
      PelkSetJsonValue(dc, "id", company.rid);
      PelkSetJsonValue(dc, "code", company.dcCode, CP_UTF8);
      PelkSetJsonValue(dc, "name", company.dcName, CP_UTF8);
      body["deliveryCompany"] = dc;
    } else {
      SYNC_LOG('e', L"COrderDeliveryTask", fn, L"fail get delivery company ret=%d", ret);
    }
  }
  // Both kinds of delivery end here. A record with dBy other than 1 and dcid 0 arrives with
  // neither an employee nor a company in the body.
  PelkSetJsonValue(body, "deliveryBy", m_delivery.dBy);
  PelkSetJsonValue(body, "deliveryMan", m_delivery.dName, CP_UTF8);
  PelkSetJsonValue(body, "deliveryMobile", m_delivery.dMobile, CP_UTF8);
  PelkSetJsonValue(body, "deliveryNumber", m_delivery.dNumber, CP_UTF8);
  PelkSetJsonValue(body, "deliveryPrice", m_delivery.dFee);
  return RESULT_OK;
}

// Works through the reply in a fixed order: server error, order number, store, and only then the
// delivery record in memory. Any earlier return leaves m_delivery.rid and dTemp unchanged.
DWORD COrderDeliveryTask::ParserResponse(CTransferProtocol* p) {
  const char* const fn = "COrderDeliveryTask::ParserResponse";
  SYNC_LOG('i', L"COrderDeliveryTask", fn, L"server response:%s",
           PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
  Json::Value root;
  DWORD ret = CSyncTask::ParserResponse(p, root);
  // Done before ret is tested, so that a refused call also carries the server's text.
  KeepServerWord(root, ftError);
  if (ret != RESULT_OK) return ret;

  // Stands in for a missing or non-object "order", so the reads below need no null test. Such a
  // reply is not refused: number keeps the task's own value and passes the comparison, and the
  // delivery id can still be stored.
  static const Json::Value none;
  const Json::Value* member = PelkJsonMember(root, "order");
  const Json::Value& order = member && member->isObject() ? *member : none;
  // The reply must speak of this task's order: another order's state must
  // not land on it.
  CString number = m_order.oNumber;
  const Json::Value* sent = PelkJsonMember(order, "number");
  const bool hasNumber = sent && sent->isString();
  if (hasNumber) PelkJsonReadText(order, "number", number);
  if (hasNumber && number.IsEmpty()) {
    SYNC_LOG('e', L"COrderDeliveryTask", fn, L"[%d]order number is empty", id);
    return RESULT_INVALID_PARAM;
  }
  // For a task on order "A100", a reply naming "A101" is refused, while one with no number, or
  // with a number that is not a string, passes.
  if (number != m_order.oNumber) {
    SYNC_LOG('e', L"COrderDeliveryTask", fn, L"[%d]reply of another order:number=%s,oid=%u", id,
             number.GetString(), m_order.id);
    return RESULT_INVALID_PARAM;
  }

  // The delivery row's confirmation and the order's state are stored together.
  UINT rid = 0;
  // rid stays 0 when the task has no delivery record or the reply brings no delivery id; 0 means
  // there is nothing to confirm.
  if (m_delivery.id != 0) {
    LONG read = 0;
    if (const Json::Value* delivery = PelkJsonMember(root, "delivery"))
      PelkJsonReadInt32(*delivery, "id", read);
    rid = static_cast<UINT>(read);
  }

  COrder& o = m_order;
  // Collects the columns to be written, so that the store can tell the fields taken from the reply
  // from the rest of m_order.
  ULONGLONG mask = 0;
  if (hasNumber) mask |= OrderCol::oNumber;
  JsonGetStringSetMask(order, "status", o.oStatus, CP_UTF8, TRUE, mask, OrderCol::oStatus);
  if (const Json::Value* detail = PelkJsonMember(order, "deliveryDetail"); detail && detail->isObject()) {
    JsonGetIntSetMask(*detail, "isDelivery", o.oIsDelivery, mask, OrderCol::oIsDelivery);
    JsonGetStringSetMask(*detail, "deliveryType", o.oDeliveryType, CP_UTF8, TRUE, mask,
                         OrderCol::oDeliveryType);
    // Price and time pass through locals that start from the order's own values, so a field the
    // helper leaves alone is assigned back as it was.
    DWORD price = o.oDeliveryPrice;
    JsonGetUintSetMask(*detail, "deliveryPrice", price, mask, OrderCol::oDeliveryPrice);
    o.oDeliveryPrice = price;
    __time64_t at = o.oDeliveryAt;
    JsonGetTimeSetMask(*detail, "deliveryAt", at, TRUE, mask, OrderCol::oDeliveryAt);
    o.oDeliveryAt = at;
  }
  SYNC_DISPLAY('i', fn, L"更新订单发货信息%s", o.oNumber.GetString());
  o.m_ullMask = mask;
  o.m_ullWhere = OrderCol::id;
  IOrderBook* book = IOrderBook::Get();
  // A missing order book counts as a failed store and takes the same error path.
  ret = book != nullptr ? book->StoreDeliveryReply(m_delivery.id, rid, o) : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    SYNC_DISPLAY('e', fn, L"更新订单%s失败：%d", o.oNumber.GetString(), ret);
    SYNC_LOG('e', L"COrderDeliveryTask", fn, L"[%d]set order fail:ret=%d,order number=%s,did=%u,rid=%u", id,
             ret, o.oNumber.GetString(), m_delivery.id, rid);
    return ret;
  }
  // Follows the stored row, so memory changes only after the store has succeeded. A reply without
  // a delivery id leaves both fields alone.
  if (m_delivery.id != 0 && rid != 0) {
    m_delivery.rid = rid;
    m_delivery.dTemp = 0;
  }
  return RESULT_OK;
}

// --- COrderStockoutTask ---

const COrderStockoutTask::tagFULFIL_CALL& COrderStockoutTask::Call() const {
  // The members follow the order of tagFULFIL_CALL. With needsOrderId false, an order id of 0 is
  // not refused beforehand but goes to GetOrder.
  static const tagFULFIL_CALL call = {L"无效的订单", L"(%u)generate order stockout url failed", false};
  return call;
}

DWORD COrderStockoutTask::BuildUrl(CString& url) {
  return CallUrl(&ICloudEndpoint::GetOrderStockoutUrl, url);
}

void COrderStockoutTask::OnEndUpload(CTransferProtocol* p, DWORD result) {
  SYNC_LOG('d', L"COrderStockoutTask", "COrderStockoutTask::OnEndUpload", L"[%u]lResult=%d", id, result);
  CTransferTask::OnEndUpload(p, result);
}

// Serves both stock-out and store pick-up: the virtual Call and BuildUrl supply the texts, the id
// check and the address, so a change here affects both.
DWORD COrderStockoutTask::OnStartUpload(CTransferProtocol* p) {
  const char* const fn = "COrderStockoutTask::OnStartUpload";
  const tagFULFIL_CALL& call = Call();
  if (call.needsOrderId && m_order.id == 0) {
    SYNC_LOG('e', L"COrderStockoutTask", fn, L"[%u]Invalid order id", id);
    ftError = L"无效的订单";
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Only the GUID is read, because the body needs nothing else of the order.
  m_order.m_ullMask = OrderCol::oGuid;
  m_order.m_ullWhere = OrderCol::id;
  DWORD ret = data->GetOrder(m_order);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"COrderStockoutTask", fn, L"[%d]query order fail:ret=%d,oid=%d", id, ret, m_order.id);
    ftError = call.queryFailedText;
    return ret;
  }
  CString url;
  if ((ret = BuildUrl(url)) != RESULT_OK) {
    ftError.Format(call.urlFailedFormat, ret);
    return ret;
  }
  ftUrl = url;
  CString text;
  // At most 256 characters of the GUID are taken. A GUID of "ab12" gives "oguid=ab12&all=1".
  text.Format(L"oguid=%.256s&all=1", m_order.oGuid.GetString());
  // The named string keeps the bytes alive while DoHttpPost reads them through c_str().
  const std::string body = win::ToUtf8(text.GetString());
  PrepareResponse(p);
  ret = p->DoHttpPost(url, body.c_str(), 0);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"COrderStockoutTask", fn, L"[%u]http get fail:ret=%u,url=%s", id, ret,
             PelkMaskSecrets(url).GetString());
    SetTransportError(p);
    return ret;
  }
  return ParserResponse(p);
}

DWORD COrderStockoutTask::ParserResponse(CTransferProtocol* p) {
  const char* const fn = "COrderStockoutTask::ParserResponse";
  SYNC_LOG('i', L"COrderStockoutTask", fn, L"server response:%s",
           PelkReplyForLog(ResponseBuffer(), static_cast<size_t>(p->GetInDataSize())).GetString());
  Json::Value root;
  const DWORD ret = CSyncTask::ParserResponse(p, root);
  KeepServerWord(root, ftError);
  if (ret != RESULT_OK) return ret;
  const Json::Value* order = PelkJsonMember(root, "order");
  if (order && order->isObject()) {
    // A failed store is logged but does not fail the task: the cloud has already accepted the call
    // at this point.
    const DWORD stored = ParserUdpateOrder(*order, 0, ORDER_MATCH_GUID);
    if (stored != RESULT_OK)
      SYNC_LOG('e', L"COrderStockoutTask", fn, L"[%u]update order product failed: ret=%d,oid=%u", id, stored,
               m_order.id);
  }
  return RESULT_OK;
}

// --- COrderStorePickupTask ---

const COrderStockoutTask::tagFULFIL_CALL& COrderStorePickupTask::Call() const {
  // With needsOrderId true, an order id of 0 fails before the database is asked. queryFailedText
  // is used only when the query itself fails.
  static const tagFULFIL_CALL call = {L"订单不存在", L"(%u)generate order store pickup url failed", true};
  return call;
}

DWORD COrderStorePickupTask::BuildUrl(CString& url) {
  return CallUrl(&ICloudEndpoint::GetOrderStorePickupUrl, url);
}
