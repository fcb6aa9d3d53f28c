#include "api/order_action.h"

#include "api/api_log.h"
#include "api/order_steps.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/room.h"
#include "foundation/helpers/json_fields.h"

using namespace apiorder;

IMPLEMENT_DYNCREATE(CClientOrderAction, CClientAction)

namespace {

void Text(Json::Value& v, const char* name, const CString& text) { PelkSetJsonValue(v, name, text, CP_UTF8); }
void Time(Json::Value& v, const char* name, LONGLONG t) {
  PelkSetJsonDateTimeValue(v, name, t, CP_UTF8, FALSE);
}
void Flag(Json::Value& v, const char* name, int flag) { v[name] = flag; }

void LineJson(const COrderProduct& op, Json::Value& v) {
  Text(v, "guid", op.opGuid);
  Text(v, "pguid", op.opProductGuid);
  Text(v, "salerGuid", op.opEmployeeGuid);
  Text(v, "salerName", op.opEmployee);
  Text(v, "name", op.opName);
  Text(v, "attribute", op.opAttribute);
  v["attributeFee"] = static_cast<Json::Int>(op.opAttributeFee);
  v["productPrice"] = op.opProductPrice;
  v["price"] = op.opPrice;
  v["count"] = op.opCount;
  Flag(v, "enableWeight", op.opEnableWeight);
  v["weight"] = op.opWeights;
  v["otherFee"] = static_cast<Json::Int>(op.opOtherFee);
  Text(v, "remark", op.opRemark);
  Text(v, "status", op.opStatus);
  Flag(v, "isConfirm", op.opIsConfirm);
  Flag(v, "isComplete", op.opIsComplete);
  Flag(v, "isPaid", op.opIsPaid);
  if (op.opIsPaid) {
    v["paidAmount"] = op.opPaidAmount;
    Time(v, "paidAt", op.opPaidAt);
  }
  Flag(v, "isStockout", op.opIsStockout);
  if (op.opIsStockout) Time(v, "stockoutAt", op.opStockoutAt);
  Flag(v, "isDelivery", op.opIsDelivery);
  if (op.opDeliveryAt != 0) Time(v, "deliveryAt", op.opDeliveryAt);
  Text(v, "packageNumber", op.opPackageNumber);
  Text(v, "pickupStation", op.opPickupStationGuid);
  Text(v, "pickupAddress", op.opPickupAddress);
  Flag(v, "isReceived", op.opIsReceived);
  if (op.opIsReceived) Time(v, "receivedAt", op.opReceivedAt);
  Flag(v, "isReturn", op.opIsReturn);
  if (op.opIsReturn) Time(v, "returnAt", op.opReturnAt);
}

}  // namespace

CClientOrderAction::CClientOrderAction() = default;
CClientOrderAction::~CClientOrderAction() = default;

int CClientOrderAction::MakeOrderResponse(Json::Value& reply, COrder& order) {
  Text(reply, "guid", order.oGuid);
  Text(reply, "number", order.oNumber);
  Text(reply, "salerGuid", order.salerGuid);
  Text(reply, "customerNumber", order.oCustomerNumber);
  Flag(reply, "isCancel", order.oIsCancel);
  Flag(reply, "isComplete", order.oIsComplete);
  Text(reply, "status", order.oStatus);
  Text(reply, "subject", order.oSubject);
  Time(reply, "commitAt", order.oCommitAt);
  reply["productPrice"] = order.oProductPrice;
  reply["price"] = order.oPrice;

  CDataManager* data = CDataManager::GetInstance();
  Json::Value rooms(Json::nullValue);
  int roomCount = 0;
  if (data) {
    CRoom room;
    room.rOrderId = order.id;
    room.m_ullWhere = Columns(CRoom::GetFieldDefine(), {L"rOrderId"});
    room.m_ullMask = Columns(CRoom::GetFieldDefine(), {L"rName"});
    if (CDBSmartQuery* query = data->StartGetRoom(room)) {
      while (data->GetNextRoom(query, room)) {
        Json::Value item(Json::objectValue);
        Text(item, "name", room.rName);
        rooms.append(item);
        ++roomCount;
      }
      data->EndQuery(query);
    }
  }
  reply["roomCount"] = roomCount;
  reply["rooms"] = rooms;

  Json::Value pay(Json::objectValue);
  Flag(pay, "isPaid", order.oIsPaid);
  if (order.oIsPaid) {
    Text(pay, "payKind", order.oPayKind);
    Text(pay, "paidType", order.oPaidType);
    Time(pay, "paidAt", order.oPaidAt);
    pay["paidAmount"] = order.oPaidAmount;
  }
  reply["payDetail"] = pay;
  Json::Value delivery(Json::objectValue);
  Flag(delivery, "isDelivery", order.oIsDelivery);
  if (order.oIsDelivery) {
    delivery["deliveryPrice"] = order.oDeliveryPrice;
    Text(delivery, "deliveryType", order.oDeliveryType);
  }
  reply["deliveryDetail"] = delivery;
  Json::Value receiver(Json::objectValue);
  Text(receiver, "receiver", order.oReceiver);
  Text(receiver, "mobile", order.oMobile);
  Text(receiver, "address", order.oAddress);
  Text(receiver, "remark", order.oRemark);
  Flag(receiver, "isReceived", order.oIsReceived);
  if (order.oIsReceived) Time(receiver, "receivedAt", order.oReceivedAt);
  reply["receiverDetail"] = receiver;

  // Every line is written (a fixed cut would hide lines the order is charged for).
  Json::Value products(Json::nullValue);
  int lineCount = 0;
  if (data) {
    COrderProduct line;
    line.opOrderId = order.id;
    line.m_ullWhere = pelkord::kLineOrderId;
    line.m_ullMask = ORDER_PRODUCT_COLUMN_ALL;
    if (CDBSmartQuery* query = data->StartGetOrderProduct(line, 0, 0, nullptr, pelkord::kLineId, 1)) {
      while (data->GetNextOrderProduct(query, line)) {
        Json::Value item(Json::objectValue);
        LineJson(line, item);
        products.append(item);
        ++lineCount;
      }
      data->EndQuery(query);
    }
  }
  reply["prodcutCount"] = lineCount;
  reply["products"] = products;
  return 0;
}

BOOL CClientOrderAction::SendStockResponse(LPCWSTR text, const CString& productGuid, int stock) {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = API_ERR_STOCK;
  PelkSetJsonValue(reply, "errMsg", text, CP_UTF8);
  Json::Value product(Json::objectValue);
  Text(product, "guid", productGuid);
  // A stock driven below 0 elsewhere reads as none left.
  product["stock"] = static_cast<Json::UInt>(stock < 0 ? 0 : stock);
  reply["product"] = product;
  return SendJsonResponse(reply);
}
