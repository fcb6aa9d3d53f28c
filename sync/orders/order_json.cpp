// The order object the cloud receives, written from the local order, its
// lines, its payment rows and the names of its saler, server and cashier.
#include <json/value.h>
#include <json/writer.h>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/cashier.h"
#include "data/records/order_product.h"
#include "data/records/payment.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/sync_log.h"
#include "sync/orders/order_task.h"

namespace {

// Logs under the COrderTask name from free functions, which have no this and therefore pass the
// object along. As a macro it also records the line of the caller.
#define ORDER_LOG(level, object, function, ...) \
  __LogOutputA(level, L"COrderTask", object, function, __LINE__, __VA_ARGS__)

void SetText(Json::Value& v, const char* key, const CString& text) {
  PelkSetJsonValue(v, key, text, CP_UTF8);
}
void SetTime(Json::Value& v, const char* key, LONGLONG time) {
  PelkSetJsonDateTimeValue(v, key, time, CP_UTF8, TRUE);
}

// Copies the row as stored and checks nothing. The operator goes out as the numeric pUserId,
// whereas the order object names its saler by GUID.
void WritePayment(const CPayment& pay, Json::Value& item) {
  PelkSetJsonValue(item, "operator", pay.pUserId);
  SetText(item, "number", pay.pNum);
  SetText(item, "cardNumber", pay.pCardNum);
  SetText(item, "type", pay.pType);
  SetText(item, "method", pay.pMethod);
  PelkSetJsonValue(item, "fee", pay.pTotalFee);
  PelkSetJsonValue(item, "deliveryFee", pay.pDeliveryFee);
  PelkSetJsonValue(item, "couponFee", pay.pCouponFee);
  SetText(item, "currency", pay.pCurrency);
  PelkSetJsonBoolValue(item, "isExpenses", pay.pIsExpenses);
  PelkSetJsonBoolValue(item, "noReportEarning", pay.pNoReportEarning);
  PelkSetJsonBoolValue(item, "enableRefund", pay.pEnableRefund);
  SetTime(item, "paidAt", pay.pPaidTime);
}

// One entry per payment row of the order, or null when it has none.
Json::Value WritePayments(const COrder& order) {
  // Starts as null, and jsoncpp turns it into an array on the first append. An order without
  // payments is therefore sent as null rather than as an empty array, and so is one whose query
  // could not be opened.
  Json::Value payments(Json::nullValue);
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return payments;
  CPayment filter;
  filter.pOrderId = order.id;
  filter.m_ullMask = PaymentCol::kAll;
  filter.m_ullWhere = PaymentCol::pOrderId;
  CDBSmartQuery* query = data->StartGetPayment(filter);
  if (!query) return payments;
  CPayment row;
  // One row object is reused for the whole loop, so its column mask is set once, before the first
  // fetch.
  row.m_ullMask = PaymentCol::kAll;
  while (data->GetNextPayment(query, row)) {
    Json::Value item(Json::objectValue);
    WritePayment(row, item);
    payments.append(item);
  }
  // Closes the query opened above. The loop has no early return, and one added later would have to
  // close the query as well.
  data->EndQuery(query);
  return payments;
}

}  // namespace

// Writes one order line into item, which must be an object. It does not check the GUIDs itself:
// PelkWriteOrderJson does so before calling, and another caller would have to do the same.
void PelkWriteOrderLineJson(const COrderProduct& line, Json::Value& item) {
  SetText(item, "guid", line.opGuid);
  SetText(item, "pguid", line.opProductGuid);
  SetText(item, "salerGuid", line.opEmployeeGuid);
  SetText(item, "status", line.opStatus);
  SetText(item, "name", line.opName);
  SetText(item, "attribute", line.opAttribute);
  PelkSetJsonValue(item, "attributeFee", static_cast<int>(line.opAttributeFee));
  SetText(item, "remark", line.opRemark);
  PelkSetJsonValue(item, "productPrice", line.opProductPrice);
  PelkSetJsonValue(item, "otherFee", static_cast<int>(line.opOtherFee));
  PelkSetJsonValue(item, "price", line.opPrice);
  PelkSetJsonValue(item, "count", line.opCount);
  PelkSetJsonBoolValue(item, "enableWeight", line.opEnableWeight);
  PelkSetJsonValue(item, "weight", line.opWeights);
  SetText(item, "weightUnit", line.opWeightUnit);
  PelkSetJsonBoolValue(item, "isConfirm", line.opIsConfirm);
  PelkSetJsonBoolValue(item, "isComplete", line.opIsComplete);
  PelkSetJsonBoolValue(item, "isPaid", line.opIsPaid);
  SetTime(item, "paidAt", line.opPaidAt);
  PelkSetJsonValue(item, "paidAmount", line.opPaidAmount);
  PelkSetJsonValue(item, "paidCount", line.opPaidCount);
  SetTime(item, "paidAt", line.opPaidAt);
  SetText(item, "packageNumber", line.opPackageNumber);
  SetText(item, "pickupStation", line.opPickupStationGuid);
  PelkSetJsonBoolValue(item, "isStockout", line.opIsStockout);
  SetTime(item, "stockoutAt", line.opStockoutAt);
  PelkSetJsonBoolValue(item, "isDelivery", line.opIsDelivery);
  SetTime(item, "deliveryAt", line.opDeliveryAt);
  PelkSetJsonBoolValue(item, "isReceived", line.opIsReceived);
  SetTime(item, "receivedAt", line.opReceivedAt);
  PelkSetJsonBoolValue(item, "isReturn", line.opIsReturn);
  SetTime(item, "returnAt", line.opReturnAt);
}

// Builds the whole order object in root. Every error return comes before the first write to root,
// so a failed call leaves it untouched. The order must already hold its lines, while the payments
// are read here by order id. taskId and object serve only the log.
DWORD PelkWriteOrderJson(const COrder& order, Json::Value& root, UINT taskId, const void* object) {
  const char* const fn = "COrderTask::MakeOrderContent";
  // The GUID and the number identify the order to the cloud, so an order lacking either is refused
  // before any other work.
  if (order.oGuid.IsEmpty()) {
    ORDER_LOG('e', object, fn, L"(%d)invalid order guid:oid=%u", RESULT_INVALID_PARAM, order.id);
    return RESULT_INVALID_PARAM;
  }
  if (order.oNumber.IsEmpty()) {
    ORDER_LOG('e', object, fn, L"(%d)invalid order number:oid=%u", RESULT_INVALID_PARAM, order.id);
    return RESULT_INVALID_PARAM;
  }
  // Lines first: a line that cannot be sent stops the body before anything is looked up.
  Json::Value products(Json::nullValue);
  const COrderProductList& lines = order.GetOrderProductList();
  // GetNext returns the current line and moves pos on; pos becomes null after the last one. An
  // empty list skips the loop and leaves products null.
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const COrderProduct* line = lines.GetNext(pos);
    // One line without its own GUID or its product's GUID refuses the whole order, so the cloud
    // does not receive an order with lines left out.
    if (line->opGuid.IsEmpty()) {
      ORDER_LOG('e', object, fn, L"(%d)invalid order product guid:opid=%u", RESULT_INVALID_PARAM, line->id);
      return RESULT_INVALID_PARAM;
    }
    if (line->opProductGuid.IsEmpty()) {
      ORDER_LOG('e', object, fn, L"(%d)invalid product guid:opid=%u", RESULT_INVALID_PARAM, line->id);
      return RESULT_INVALID_PARAM;
    }
    Json::Value item(Json::objectValue);
    PelkWriteOrderLineJson(*line, item);
    products.append(item);
  }

  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  CUser saler;
  saler.id = order.oSalerId;
  saler.m_ullMask = UserCol::uUsername | UserCol::uGuid | UserCol::uEmployeeNumber | UserCol::uFirstName |
                    UserCol::uLastName;
  saler.m_ullWhere = UserCol::id;
  // A saler who cannot be read is no reason to hold the order back: a warning is logged and
  // salerName stays empty.
  DWORD ret = data->GetUser(saler);
  CString salerName;
  if (ret == RESULT_OK)
    salerName = saler.GetDisplay();
  else
    ORDER_LOG('w', object, fn, L"[%d]get saler by id fail:ret=%d,id=%u", taskId, ret, order.oSalerId);

  CString serverNumber;
  // Avoids a second query when one person fills both roles. With saler 7, a server id of 7 reuses
  // the number just read, 9 reads user 9, and 0 leaves serverNumber empty.
  if (order.oServerId != 0 && order.oServerId == order.oSalerId) {
    serverNumber = saler.uEmployeeNumber;
  } else if (order.oServerId != 0) {
    CUser server;
    server.id = order.oServerId;
    server.m_ullMask = UserCol::uEmployeeNumber;
    server.m_ullWhere = UserCol::id;
    ret = data->GetUser(server);
    if (ret == RESULT_OK)
      serverNumber = server.uEmployeeNumber;
    else
      ORDER_LOG('w', object, fn, L"[%d]get server by id fail:ret=%d,id=%u", taskId, ret, order.oServerId);
  }

  CCashier cashier;
  cashier.id = order.oCashierId;
  cashier.m_ullMask = CashierCol::cGuid;
  cashier.m_ullWhere = CashierCol::id;
  // Treated like the saler: a failed lookup costs a warning, not the upload.
  ret = data->GetCashier(cashier);
  if (ret != RESULT_OK)
    ORDER_LOG('w', object, fn, L"[%d]get cashier by id fail:ret=%d,id=%u", taskId, ret, order.oCashierId);

  // Nothing below returns an error, so once writing starts the object is completed.
  SetText(root, "guid", order.oGuid);
  SetText(root, "type", order.oType);
  SetText(root, "number", order.oNumber);
  SetText(root, "saler", saler.uGuid);
  SetText(root, "salerName", salerName);
  SetText(root, "serverNumber", serverNumber);
  SetText(root, "cashierName", salerName);
  SetText(root, "cashier", cashier.cGuid);
  SetText(root, "customerNumber", order.oCustomerNumber);
  SetText(root, "roomName", order.oRoomName);
  SetText(root, "status", order.oStatus);
  PelkSetJsonBoolValue(root, "isOnline", order.oIsOnline);
  PelkSetJsonBoolValue(root, "isTemp", 0);  // the cloud never holds a temporary order
  PelkSetJsonBoolValue(root, "isCancel", order.oIsCancel);
  PelkSetJsonBoolValue(root, "cancelable", order.oCancelable);
  PelkSetJsonBoolValue(root, "isComplete", order.oIsComplete);
  PelkSetJsonValue(root, "productPrice", order.oProductPrice);
  PelkSetJsonValue(root, "price", order.oPrice);
  SetText(root, "subject", order.oSubject);
  SetTime(root, "commitAt", order.oCommitAt);
  SetText(root, "station", order.oStationGuid);
  SetText(root, "deliveryStation", order.oDeliveryStationGuid);

  // The assignment yields a reference to the member inside root, so writes through pay land in the
  // order object and need no copying back. The two sections below work the same way.
  Json::Value& pay = root["payDetail"] = Json::Value(Json::objectValue);
  PelkSetJsonBoolValue(pay, "isPaid", order.oIsPaid);
  SetText(pay, "payKind", order.oPayKind);
  SetText(pay, "paidType", order.oPaidType);
  SetTime(pay, "paidAt", order.oPaidAt);
  PelkSetJsonValue(pay, "paidAmount", order.oPaidAmount);
  PelkSetJsonValue(pay, "onlinePaidAmount", order.oOnlinePaidAmount);
  PelkSetJsonValue(pay, "cashPaidAmount", order.oCashPaidAmount);
  PelkSetJsonValue(pay, "customerPaidAmount", order.oCustomerPaidAmount);
  PelkSetJsonValue(pay, "cardPaidAmount", order.oCardPaidAmount);
  PelkSetJsonValue(pay, "pointPaidAmount", order.oPointPaidAmount);

  // These four fields are the same ones that COrderDeliveryTask::ParserResponse reads back from a
  // reply's deliveryDetail, so the key names must stay in step.
  Json::Value& delivery = root["deliveryDetail"] = Json::Value(Json::objectValue);
  SetText(delivery, "deliveryType", order.oDeliveryType);
  PelkSetJsonValue(delivery, "deliveryPrice", order.oDeliveryPrice);
  PelkSetJsonBoolValue(delivery, "isDelivery", order.oIsDelivery);
  SetTime(delivery, "deliveryAt", order.oDeliveryAt);

  Json::Value& receiver = root["receiverDetail"] = Json::Value(Json::objectValue);
  PelkSetJsonBoolValue(receiver, "isReceived", order.oIsReceived);
  SetTime(receiver, "receivedAt", order.oReceivedAt);
  SetText(receiver, "receiver", order.oReceiver);
  SetText(receiver, "mobile", order.oMobile);
  SetText(receiver, "address", order.oAddress);

  PelkSetJsonValue(root, "productCount", order.GetProductCount());
  root["products"] = products;
  // The payment query runs last, so an order refused above never opens it. A failure to read
  // payments shows only as null here and does not change the result.
  root["payments"] = WritePayments(order);
  return RESULT_OK;
}

// Sends m_order as it stands in memory, so the task must have loaded the order and its lines
// first.
DWORD COrderTask::MakeOrderContent(Json::Value& root) { return PelkWriteOrderJson(m_order, root, id, this); }
