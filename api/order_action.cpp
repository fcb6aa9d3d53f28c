/*
 * Builds the order object that replies carry, and the reply for a product short of stock.
 * MakeOrderResponse copies members from the order it is given, then queries tables and lines by
 * that order's id, so the caller must have loaded the order first. LineJson writes one element of
 * the products array, and Time and Flag keep dates and flags in one format throughout.
 * MakeOrderResponse leaves sending to its caller, whereas SendStockResponse sends its reply
 * itself.
 */
#include "api/order_action.h"

#include "api/api_log.h"
#include "api/order_steps.h"
#include "api/reply_json.h"
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/room.h"
#include "foundation/helpers/json_fields.h"

using namespace apiorder;

IMPLEMENT_DYNCREATE(CClientOrderAction, CClientAction)

namespace {

void Time(Json::Value& v, const char* name, LONGLONG t) {
  PelkSetJsonDateTimeValue(v, name, t, CP_UTF8, FALSE);
}
void Flag(Json::Value& v, const char* name, int flag) { v[name] = flag; }

// Most times, and the paid amount, are written only beside a set flag, so a client must test the
// flag before reading them: a line with opIsPaid 0 has "isPaid" but neither "paidAmount" nor
// "paidAt". "deliveryAt" goes by its own value instead and appears when the time is not 0.
void LineJson(const COrderProduct& op, Json::Value& v) {
  ApiSetText(v, "guid", op.opGuid);
  ApiSetText(v, "pguid", op.opProductGuid);
  ApiSetText(v, "salerGuid", op.opEmployeeGuid);
  ApiSetText(v, "salerName", op.opEmployee);
  ApiSetText(v, "name", op.opName);
  ApiSetText(v, "attribute", op.opAttribute);
  v["attributeFee"] = static_cast<Json::Int>(op.opAttributeFee);
  v["productPrice"] = op.opProductPrice;
  v["price"] = op.opPrice;
  v["count"] = op.opCount;
  Flag(v, "enableWeight", op.opEnableWeight);
  v["weight"] = op.opWeights;
  v["otherFee"] = static_cast<Json::Int>(op.opOtherFee);
  ApiSetText(v, "remark", op.opRemark);
  ApiSetText(v, "status", op.opStatus);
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
  ApiSetText(v, "packageNumber", op.opPackageNumber);
  ApiSetText(v, "pickupStation", op.opPickupStationGuid);
  ApiSetText(v, "pickupAddress", op.opPickupAddress);
  Flag(v, "isReceived", op.opIsReceived);
  if (op.opIsReceived) Time(v, "receivedAt", op.opReceivedAt);
  Flag(v, "isReturn", op.opIsReturn);
  if (op.opIsReturn) Time(v, "returnAt", op.opReturnAt);
}

}  // namespace

CClientOrderAction::CClientOrderAction() = default;
CClientOrderAction::~CClientOrderAction() = default;

// Without a data manager, or when no rows are read, "rooms" and "products" are null and their
// counts 0; the order's own members are written all the same.
int CClientOrderAction::MakeOrderResponse(Json::Value& reply, COrder& order) {
  ApiSetText(reply, "guid", order.oGuid);
  ApiSetText(reply, "number", order.oNumber);
  ApiSetText(reply, "salerGuid", order.salerGuid);
  ApiSetText(reply, "customerNumber", order.oCustomerNumber);
  Flag(reply, "isCancel", order.oIsCancel);
  Flag(reply, "isComplete", order.oIsComplete);
  ApiSetText(reply, "status", order.oStatus);
  ApiSetText(reply, "subject", order.oSubject);
  Time(reply, "commitAt", order.oCommitAt);
  reply["productPrice"] = order.oProductPrice;
  reply["price"] = order.oPrice;

  CDataManager* data = CDataManager::GetInstance();
  Json::Value rooms(Json::nullValue);
  int roomCount = 0;
  if (data) {
    CRoom room;
    room.rOrderId = order.id;
    // The where mask names the column to match and the other mask the column to read, so just the
    // name of each table is fetched.
    room.m_ullWhere = RoomCol::rOrderId;
    room.m_ullMask = RoomCol::rName;
    if (CDBSmartQuery* query = data->StartGetRoom(room)) {
      while (data->GetNextRoom(query, room)) {
        Json::Value item(Json::objectValue);
        ApiSetText(item, "name", room.rName);
        rooms.append(item);
        ++roomCount;
      }
      data->EndQuery(query);
    }
  }
  reply["roomCount"] = roomCount;
  reply["rooms"] = rooms;

  Json::Value pay(Json::objectValue);
  // The flag is written in either case and the details only when it is set; the delivery and
  // receiver objects below follow the same pattern.
  Flag(pay, "isPaid", order.oIsPaid);
  if (order.oIsPaid) {
    ApiSetText(pay, "payKind", order.oPayKind);
    ApiSetText(pay, "paidType", order.oPaidType);
    Time(pay, "paidAt", order.oPaidAt);
    pay["paidAmount"] = order.oPaidAmount;
  }
  reply["payDetail"] = pay;
  Json::Value delivery(Json::objectValue);
  Flag(delivery, "isDelivery", order.oIsDelivery);
  if (order.oIsDelivery) {
    delivery["deliveryPrice"] = order.oDeliveryPrice;
    ApiSetText(delivery, "deliveryType", order.oDeliveryType);
  }
  reply["deliveryDetail"] = delivery;
  Json::Value receiver(Json::objectValue);
  ApiSetText(receiver, "receiver", order.oReceiver);
  ApiSetText(receiver, "mobile", order.oMobile);
  ApiSetText(receiver, "address", order.oAddress);
  ApiSetText(receiver, "remark", order.oRemark);
  Flag(receiver, "isReceived", order.oIsReceived);
  if (order.oIsReceived) Time(receiver, "receivedAt", order.oReceivedAt);
  reply["receiverDetail"] = receiver;

  // Every line is written (a fixed cut would hide lines the order is charged for).
  Json::Value products(Json::nullValue);
  int lineCount = 0;
  if (data) {
    COrderProduct line;
    line.opOrderId = order.id;
    line.m_ullWhere = OrderProductCol::opOrderId;
    line.m_ullMask = OrderProductCol::kAll;
    // Sorted by line id, ascending, so the lines keep the same sequence from one reply to the
    // next.
    if (CDBSmartQuery* query = data->StartGetOrderProduct(line, 0, 0, nullptr, OrderProductCol::id, 1)) {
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

// The stock goes out unsigned, which is why it is floored first: -3 cast as it stands would reach
// the client as 4294967293. The BOOL is the result of sending, not one of the API_ORDER codes, so
// a body method must still return its own code.
BOOL CClientOrderAction::SendStockResponse(LPCWSTR text, const CString& productGuid, int stock) {
  Json::Value reply(Json::objectValue);
  reply["errCode"] = API_ERR_STOCK;
  PelkSetJsonValue(reply, "errMsg", text, CP_UTF8);
  Json::Value product(Json::objectValue);
  ApiSetText(product, "guid", productGuid);
  // A stock driven below 0 elsewhere reads as none left.
  product["stock"] = static_cast<Json::UInt>(stock < 0 ? 0 : stock);
  reply["product"] = product;
  return SendJsonResponse(reply);
}
