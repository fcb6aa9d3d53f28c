// Reading an order object of the cloud into the local order, its lines and its
// payments. A text member marks its column only when not empty, so an empty
// text never overwrites what a matched order holds; numbers, flags and times
// are marked whenever present.
#include <json/value.h>

#include "data/data_manager.h"
#include "data/order_book.h"
#include "data/order_columns.h"
#include "data/records/cashier.h"
#include "data/records/customer.h"
#include "data/records/notify.h"
#include "data/records/order_product.h"
#include "data/records/payment.h"
#include "data/records/product.h"
#include "data/records/record_time.h"
#include "data/records/station.h"
#include "data/records/user.h"
#include "foundation/framework/result_codes.h"
#include "foundation/helpers/json_fields.h"
#include "sync/calls/json_body.h"
#include "sync/calls/json_read.h"
#include "sync/calls/sync_log.h"
#include "sync/orders/order_task.h"

namespace {

// Log lines of the helpers carry this name too, so a failed customer or station lookup appears
// under the merge that asked for it.
const char* const kMergeFn = "COrderTask::ParserUdpateOrder";

#define MERGE_LOG(level, ...) SYNC_LOG(level, L"COrderTask", kMergeFn, __VA_ARGS__)

// Readers that mark the record's mask (a text only when not empty).
struct CMaskReader {
  // Both members are references: the reader works directly on the record's own mask, and several
  // readers over different parts of the reply can add bits to the same one. The JSON value must
  // outlive the reader.
  const Json::Value& v;
  ULONGLONG& mask;
  // Whether a text was taken is told by the mask having changed, so the result is also false when
  // the bit was set before the call.
  bool Text(const char* key, CString& out, ULONGLONG bit) {
    const ULONGLONG before = mask;
    JsonGetStringSetMask(v, key, out, CP_UTF8, TRUE, mask, bit);
    return mask != before;
  }
  bool Uint(const char* key, UINT& out, ULONGLONG bit) {
    return JsonGetUintSetMask(v, key, out, mask, bit) != 0;
  }
  bool Int(const char* key, int& out, ULONGLONG bit) {
    return JsonGetIntSetMask(v, key, out, mask, bit) != 0;
  }
  // The helper takes an int, so the value passes through a local one. It starts from out, so a
  // value the helper does not write goes back unchanged.
  bool Long(const char* key, LONG& out, ULONGLONG bit) {
    int value = out;
    const bool read = JsonGetIntSetMask(v, key, value, mask, bit) != 0;
    out = value;
    return read;
  }
  bool Time(const char* key, LONGLONG& out, ULONGLONG bit) {
    __time64_t value = out;
    const bool read = JsonGetTimeSetMask(v, key, value, TRUE, mask, bit) != 0;
    out = value;
    return read;
  }
};

// A missing member, or one that is not an object, gives a shared null value. It is static because
// a CMaskReader keeps a reference to what is returned here.
const Json::Value& ObjectOrNull(const Json::Value& v, const char* key) {
  static const Json::Value none;
  const Json::Value* member = PelkJsonMember(v, key);
  return member && member->isObject() ? *member : none;
}

// Entry i of an array member; an index past its end gives an empty entry.
const Json::Value& Entry(const Json::Value& v, const char* key, int i) {
  static const Json::Value none;
  const Json::Value* array = PelkJsonMember(v, key);
  // The counts in the reply are separate from its arrays, so they may disagree. With productCount
  // 3 and two entries, index 2 gives the empty value; ReadLines then finds no id in it and skips
  // it.
  if (!array || !array->isArray() || i < 0 || static_cast<Json::ArrayIndex>(i) >= array->size()) return none;
  return (*array)[static_cast<Json::ArrayIndex>(i)];
}

int CountOf(const Json::Value& v, const char* key) {
  // Starts at 0 so that a count that is not read runs no loop.
  int n = 0;
  JsonGetInt(v, key, n);
  return n;
}

// Reads one line of the order and adds to the bits its mask already has. count and price report
// whether those two figures came in this reply, which ReadLines needs before it may work out a
// total.
void ReadLineKeys(const Json::Value& e, COrderProduct& line, bool& count, bool& price) {
  CMaskReader r{e, line.m_ullMask};
  r.Text("guid", line.opGuid, OrderProductCol::opGuid);
  r.Text("pguid", line.opProductGuid, OrderProductCol::opProductGuid);
  r.Text("status", line.opStatus, OrderProductCol::opStatus);
  r.Text("name", line.opName, OrderProductCol::opName);
  r.Text("attribute", line.opAttribute, OrderProductCol::opAttribute);
  r.Long("attributeFee", line.opAttributeFee, OrderProductCol::opAttributeFee);
  r.Text("remark", line.opRemark, OrderProductCol::opRemark);
  r.Uint("productPrice", line.opProductPrice, OrderProductCol::opProductPrice);
  r.Long("otherFee", line.opOtherFee, OrderProductCol::opOtherFee);
  price = r.Uint("price", line.opPrice, OrderProductCol::opPrice);
  count = r.Uint("count", line.opCount, OrderProductCol::opCount);
  r.Int("enableWeight", line.opEnableWeight, OrderProductCol::opEnableWeight);
  r.Uint("weight", line.opWeights, OrderProductCol::opWeights);
  r.Int("isConfirm", line.opIsConfirm, OrderProductCol::opIsConfirm);
  r.Int("isComplete", line.opIsComplete, OrderProductCol::opIsComplete);
  r.Int("isPaid", line.opIsPaid, OrderProductCol::opIsPaid);
  r.Time("paidAt", line.opPaidAt, OrderProductCol::opPaidAt);
  r.Text("packageNumber", line.opPackageNumber, OrderProductCol::opPackageNumber);
  r.Text("pickupStation", line.opPickupStationGuid, OrderProductCol::opPickupStationGuid);
  r.Text("pickupAddress", line.opPickupAddress, OrderProductCol::opPickupAddress);
  r.Int("isStockout", line.opIsStockout, OrderProductCol::opIsStockout);
  r.Time("stockoutAt", line.opStockoutAt, OrderProductCol::opStockoutAt);
  r.Int("isDelivery", line.opIsDelivery, OrderProductCol::opIsDelivery);
  r.Time("deliveryAt", line.opDeliveryAt, OrderProductCol::opDeliveryAt);
  r.Int("isReceived", line.opIsReceived, OrderProductCol::opIsReceived);
  r.Time("receivedAt", line.opReceivedAt, OrderProductCol::opReceivedAt);
  r.Int("isReturn", line.opIsReturn, OrderProductCol::opIsReturn);
  r.Time("returnAt", line.opReturnAt, OrderProductCol::opReturnAt);
}

// The payment's number is not read here: ReadPayments takes it first, as the key of its lookup,
// and marks it only for a new payment.
void ReadPaymentKeys(const Json::Value& e, CPayment& pay) {
  CMaskReader r{e, pay.m_ullMask};
  r.Uint("id", pay.pRid, PaymentCol::pRid);
  r.Text("cardNumber", pay.pCardNum, PaymentCol::pCardNum);
  r.Text("type", pay.pType, PaymentCol::pType);
  r.Text("method", pay.pMethod, PaymentCol::pMethod);
  r.Uint("totalFee", pay.pTotalFee, PaymentCol::pTotalFee);
  r.Uint("deliveryFee", pay.pDeliveryFee, PaymentCol::pDeliveryFee);
  r.Uint("couponFee", pay.pCouponFee, PaymentCol::pCouponFee);
  r.Int("isExpenses", pay.pIsExpenses, PaymentCol::pIsExpenses);
  r.Int("notReportEarning", pay.pNoReportEarning, PaymentCol::pNoReportEarning);
  r.Int("enableRefund", pay.pEnableRefund, PaymentCol::pEnableRefund);
  r.Time("paidAt", pay.pPaidTime, PaymentCol::pPaidTime);
}

}  // namespace

// Fills m_order from the top level of the reply and from its three detail objects, all marking the
// one order mask. The caller clears that mask beforehand, since the bits are only added here.
void COrderTask::ReadOrderKeys(const Json::Value& v) {
  COrder& o = m_order;
  CMaskReader r{v, o.m_ullMask};
  // Read without marking the column. StoreOrder decides on it: a new order takes it with its other
  // columns, and a stored one takes it from the reply to an upload.
  JsonGetUint(v, "id", o.oRid);
  r.Text("guid", o.oGuid, OrderCol::oGuid);
  r.Time("updatedAt", o.updated_at, OrderCol::updated_at);
  r.Text("type", o.oType, OrderCol::oType);
  r.Text("number", o.oNumber, OrderCol::oNumber);
  // These two GUIDs serve as lookup keys and have no bit to mark; ResolveSalerAndCashier turns
  // them into local ids and numbers.
  JsonGetString(v, "saler", o.salerGuid, CP_UTF8, FALSE);
  JsonGetString(v, "cashier", o.cashierGuid, CP_UTF8, FALSE);
  r.Text("customer", o.oCustomerGuid, OrderCol::oCustomerGuid);
  r.Text("customerNumber", o.oCustomerNumber, OrderCol::oCustomerNumber);
  r.Text("roomName", o.oRoomName, OrderCol::oRoomName);
  r.Text("status", o.oStatus, OrderCol::oStatus);
  r.Int("isOnline", o.oIsOnline, OrderCol::oIsOnline);
  r.Int("isTemp", o.oIsTemp, OrderCol::oIsTemp);
  r.Int("isCancel", o.oIsCancel, OrderCol::oIsCancel);
  r.Int("cancelable", o.oCancelable, OrderCol::oCancelable);
  r.Int("isComplete", o.oIsComplete, OrderCol::oIsComplete);
  r.Uint("productPrice", o.oProductPrice, OrderCol::oProductPrice);
  r.Uint("price", o.oPrice, OrderCol::oPrice);
  r.Uint("point", o.oPoint, OrderCol::oPoint);
  r.Text("subject", o.oSubject, OrderCol::oSubject);
  r.Time("commitAt", o.oCommitAt, OrderCol::oCommitAt);
  r.Text("station", o.oStationGuid, OrderCol::oStationGuid);
  r.Text("deliveryStation", o.oDeliveryStationGuid, OrderCol::oDeliveryStationGuid);

  // When the reply has no payDetail the reader stands on the null value and marks nothing, so the
  // payment columns of a matched order stay as stored. The other two detail objects work the same
  // way.
  CMaskReader pay{ObjectOrNull(v, "payDetail"), o.m_ullMask};
  pay.Int("isPaid", o.oIsPaid, OrderCol::oIsPaid);
  pay.Text("payKind", o.oPayKind, OrderCol::oPayKind);
  pay.Text("paidType", o.oPaidType, OrderCol::oPaidType);
  pay.Time("paidAt", o.oPaidAt, OrderCol::oPaidAt);
  pay.Uint("paidAmount", o.oPaidAmount, OrderCol::oPaidAmount);
  pay.Uint("onlinePaidAmount", o.oOnlinePaidAmount, OrderCol::oOnlinePaidAmount);
  pay.Uint("cashPaidAmount", o.oCashPaidAmount, OrderCol::oCashPaidAmount);
  pay.Uint("customerPaidAmount", o.oCustomerPaidAmount, OrderCol::oCustomerPaidAmount);
  pay.Uint("cardPaidAmount", o.oCardPaidAmount, OrderCol::oCardPaidAmount);
  pay.Uint("pointPaidAmount", o.oPointPaidAmount, OrderCol::oPointPaidAmount);

  CMaskReader delivery{ObjectOrNull(v, "deliveryDetail"), o.m_ullMask};
  delivery.Text("deliveryType", o.oDeliveryType, OrderCol::oDeliveryType);
  delivery.Uint("deliveryPrice", o.oDeliveryPrice, OrderCol::oDeliveryPrice);
  delivery.Int("isDelivery", o.oIsDelivery, OrderCol::oIsDelivery);

  CMaskReader receiver{ObjectOrNull(v, "receiverDetail"), o.m_ullMask};
  receiver.Int("isReceived", o.oIsReceived, OrderCol::oIsReceived);
  receiver.Time("receivedAt", o.oReceivedAt, OrderCol::oReceivedAt);
  receiver.Text("receiver", o.oReceiver, OrderCol::oReceiver);
  receiver.Text("mobile", o.oMobile, OrderCol::oMobile);
  receiver.Text("address", o.oAddress, OrderCol::oAddress);
  receiver.Text("remark", o.oRemark, OrderCol::oRemark);
}

// Links the order to a local member, by GUID first and by number when that finds none. No match is
// not a failure: the order goes on without oCustomerId being marked. It must run before ReadLines,
// which copies the customer into the lines.
void COrderTask::MatchCustomer() {
  CDataManager* data = CDataManager::GetInstance();
  COrder& o = m_order;
  CCustomer member;
  member.bcBusinessId = ftBusinessId;
  // In a lookup m_ullMask names the columns wanted and m_ullWhere the columns that must match. In
  // a write the mask names the columns to store instead, so it has to be rebuilt between the two.
  member.m_ullMask = CustomerCol::id | CustomerCol::bcNumber | CustomerCol::bcGuid | CustomerCol::bcDisplay |
                     CustomerCol::bcMobile;
  bool found = false;
  if (!o.oCustomerGuid.IsEmpty()) {
    member.bcGuid = o.oCustomerGuid;
    member.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcGuid;
    const DWORD ret = data->GetCustomer(member);
    found = ret == RESULT_OK;
    if (!found)
      MERGE_LOG('w', L"[%d]get customer fail:ret=%d,bcguid=%s,onum=%s", id, ret, o.oCustomerGuid.GetString(),
                o.oNumber.GetString());
  }
  // Reached when the order carries no GUID as well as when its GUID matched nobody. A member
  // already found by GUID is not looked up again by number.
  if (!found && !o.oCustomerNumber.IsEmpty()) {
    member.bcNumber = o.oCustomerNumber;
    member.m_ullWhere = CustomerCol::bcBusinessId | CustomerCol::bcNumber;
    const DWORD ret = data->GetCustomer(member);
    found = ret == RESULT_OK;
    if (!found)
      MERGE_LOG('w', L"[%d]get customer fail:ret=%d,bcnum=%s,onum=%s", id, ret, o.oCustomerNumber.GetString(),
                o.oNumber.GetString());
  }
  if (!found) return;
  o.oCustomerId = member.id;
  o.m_ullMask |= OrderCol::oCustomerId;
  // A receiver already in the order wins; the member's display name fills in only for an empty
  // one. The bit is set by hand because no reader marked it. The mobile number follows the same
  // rule.
  if (o.oReceiver.IsEmpty() && !member.bcDisplay.IsEmpty()) {
    o.oReceiver = member.bcDisplay;
    o.m_ullMask |= OrderCol::oReceiver;
  }
  if (o.oMobile.IsEmpty() && !member.bcMobile.IsEmpty()) {
    o.oMobile = member.bcMobile;
    o.m_ullMask |= OrderCol::oMobile;
  }
  // The member takes the order's number and GUID where it has none.
  member.m_ullMask = 0;
  // An order with GUID G and number 12 that was matched by G gives its number to a member that has
  // none. A number the member already holds is kept, even when it differs.
  if (member.bcNumber.IsEmpty() && !o.oCustomerNumber.IsEmpty()) {
    member.bcNumber = o.oCustomerNumber;
    member.m_ullMask |= CustomerCol::bcNumber;
  }
  if (member.bcGuid.IsEmpty() && !o.oCustomerGuid.IsEmpty()) {
    member.bcGuid = o.oCustomerGuid;
    member.m_ullMask |= CustomerCol::bcGuid;
  }
  if (member.m_ullMask == 0) return;
  // The member is addressed by its local id alone, because the number or GUID used for the lookup
  // may be among the columns written now.
  member.m_ullWhere = CustomerCol::id;
  const DWORD ret = data->SetCustomer(member);
  // A failure is only logged and the order is still merged. This write comes before StoreOrder
  // calls MergeCloudOrder, so it is not part of that transaction.
  if (ret != RESULT_OK) MERGE_LOG('w', L"[%d]fail set customer:ret=%d,cid=%d", id, ret, member.id);
}

// Turns the two GUIDs into local ids, numbers and the saler's name. When a lookup fails its
// columns stay unmarked, so a matched order keeps the saler or cashier it has stored.
void COrderTask::ResolveSalerAndCashier() {
  CDataManager* data = CDataManager::GetInstance();
  COrder& o = m_order;
  if (!o.salerGuid.IsEmpty()) {
    CUser saler;
    saler.uGuid = o.salerGuid;
    // The username and the first and last name are fetched for GetDisplay; nothing else here reads
    // them.
    saler.m_ullMask = UserCol::id | UserCol::uUsername | UserCol::uEmployeeNumber | UserCol::uFirstName |
                      UserCol::uLastName;
    saler.m_ullWhere = UserCol::uGuid;
    const DWORD ret = data->GetUser(saler);
    if (ret == RESULT_OK) {
      o.oSalerId = saler.id;
      o.oSalerNumber = saler.uEmployeeNumber;
      o.oSaler = saler.GetDisplay();
      o.m_ullMask |= OrderCol::oSalerId | OrderCol::oSalerNumber | OrderCol::oSaler;
    } else {
      MERGE_LOG('w', L"[%d]get saler by guid fail:ret=%d,guid=%s,order number=%s", id, ret,
                o.salerGuid.GetString(), o.oNumber.GetString());
    }
  }
  if (!o.cashierGuid.IsEmpty()) {
    CCashier cashier;
    cashier.cGuid = o.cashierGuid;
    cashier.m_ullMask = CashierCol::id | CashierCol::cNumber;
    cashier.m_ullWhere = CashierCol::cGuid;
    const DWORD ret = data->GetCashier(cashier);
    if (ret == RESULT_OK) {
      o.oCashierId = cashier.id;
      o.oCashierNumber = cashier.cNumber;
      o.m_ullMask |= OrderCol::oCashierId | OrderCol::oCashierNumber;
    } else {
      MERGE_LOG('w', L"[%d]get cashier by guid fail:ret=%d,guid=%s,order number=%s", id, ret,
                o.cashierGuid.GetString(), o.oNumber.GetString());
    }
  }
}

// Rebuilds the order's line list from the reply, deciding for each line whether it is new or
// already stored. A line that cannot be used is logged and left out while the others go on. It
// relies on MatchCustomer having settled the customer.
void COrderTask::ReadLines(const Json::Value& v) {
  CDataManager* data = CDataManager::GetInstance();
  COrder& o = m_order;
  // The list may still hold lines from before; kept, they would be stored again beside those of
  // the reply.
  o.ClearOrderProductList();
  // The loop follows productCount and not the array's length: entries beyond the count are not
  // read, and a count beyond the array meets empty entries.
  const int count = CountOf(v, "productCount");
  for (int i = 0; i < count; ++i) {
    const Json::Value& e = Entry(v, "products", i);
    UINT rid = 0;
    JsonGetUint(e, "id", rid);
    if (rid == 0) {
      MERGE_LOG('w', L"invalid order product rid=%d,oguid=%s", rid, o.oGuid.GetString());
      continue;
    }
    COrderProduct line;
    // Read ahead of the other keys and without a mark, because the second lookup needs it.
    // ReadLineKeys reads it again and marks it.
    JsonGetString(e, "guid", line.opGuid, CP_UTF8, FALSE);
    COrderProduct found;
    found.opRid = rid;
    found.opBusinessId = ftBusinessId;
    found.m_ullMask = OrderProductCol::id;
    found.m_ullWhere = OrderProductCol::opRid | OrderProductCol::opBusinessId;
    DWORD ret = data->GetOrderProduct(found);
    // A line stored before it had its cloud id cannot be found by opRid, so its GUID is tried
    // next. Only a plain miss leads here; another failure falls through to the check that skips
    // the line.
    if (ret == RESULT_NOT_EXIST && !line.opGuid.IsEmpty()) {
      found.opGuid = line.opGuid;
      found.m_ullWhere = OrderProductCol::opGuid;
      ret = data->GetOrderProduct(found);
    }
    if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
      MERGE_LOG('e', L"query order product failed: rid=%d,oguid=%s", rid, o.oGuid.GetString());
      continue;
    }
    const bool isNew = ret == RESULT_NOT_EXIST;
    line.id = isNew ? 0 : found.id;
    line.opRid = rid;
    // This assignment must stay ahead of ReadLineKeys, which only adds bits. Starting from opRid
    // makes a line found by its GUID receive its cloud id.
    line.m_ullMask = OrderProductCol::opRid;
    bool hasCount = false, hasPrice = false;
    ReadLineKeys(e, line, hasCount, hasPrice);

    if (!line.opProductGuid.IsEmpty()) {
      CProduct product;
      product.pGuid = line.opProductGuid;
      product.pBusinessId = ftBusinessId;
      product.m_ullMask = ProductCol::id | ProductCol::pName | ProductCol::pPrice;
      product.m_ullWhere = ProductCol::pGuid | ProductCol::pBusinessId;
      ret = data->GetProduct(product);
      // A product that is not known locally does not stop the line: it keeps the GUID and whatever
      // name the reply gave, and opProductId stays unmarked.
      if (ret == RESULT_OK) {
        line.opProductId = product.id;
        line.m_ullMask |= OrderProductCol::opProductId;
        // The name is filled in without its bit. A new line still stores it, since its mask
        // becomes kAll below, while a matched line keeps the name it has.
        if (line.opName.IsEmpty()) line.opName = product.pName;
      } else {
        MERGE_LOG('w', L"[%d]get order product by guid fail:ret=%d,guid=%s", id, ret,
                  line.opProductGuid.GetString());
      }
    }
    if (!line.opPickupStationGuid.IsEmpty()) {
      CStation station;
      station.sGuid = line.opPickupStationGuid;
      station.sBusinessId = ftBusinessId;
      station.m_ullMask = StationCol::id;
      station.m_ullWhere = StationCol::sGuid | StationCol::sBusinessId;
      ret = data->GetStation(station);
      if (ret == RESULT_OK) {
        line.opPickupStationId = station.id;
        line.m_ullMask |= OrderProductCol::opPickupStationId;
      } else {
        MERGE_LOG('w', L"[%d]get pickup station by guid fail:ret=%d,guid=%s", id, ret,
                  line.opPickupStationGuid.GetString());
      }
    }
    // The total is worked out only when both figures came in this reply: count 3 and price 1250
    // give 3750. With just one of them the other would be the record's initial value, so
    // opTotalPrice is left unmarked.
    if (hasCount && hasPrice) {
      line.opTotalPrice = line.opCount * line.opPrice;
      line.m_ullMask |= OrderProductCol::opTotalPrice;
    }
    line.opCustomerId = o.oCustomerId;
    line.opCustomerGuid = o.oCustomerGuid;
    line.m_ullMask |= OrderProductCol::opCustomerId | OrderProductCol::opCustomerGuid;
    if (isNew) {
      line.opBusinessId = ftBusinessId;
      line.opOrderId = o.id;
      // A new line stores every column except its id, so members absent from the reply are written
      // with their initial values. This replaces the bits gathered so far.
      line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    } else {
      // A stored line keeps its id, its business and the order it belongs to, whatever bits were
      // gathered above.
      line.m_ullMask &= ~(OrderProductCol::id | OrderProductCol::opBusinessId | OrderProductCol::opOrderId);
    }
    COrderProduct* kept = o.AddOrderProduct(line);
    // The list holds its own record, and that one is stored. Its mask is set explicitly so that it
    // matches the one worked out here.
    kept->m_ullMask = line.m_ullMask;
  }
}

// Turns the order's two station GUIDs into local ids within this business; the order's own station
// also gives its name. An unknown station is logged and its columns stay unmarked, so a matched
// order keeps what it has.
void COrderTask::ResolveStations() {
  CDataManager* data = CDataManager::GetInstance();
  COrder& o = m_order;
  if (!o.oStationGuid.IsEmpty()) {
    CStation station;
    station.sGuid = o.oStationGuid;
    station.sBusinessId = ftBusinessId;
    station.m_ullMask = StationCol::id | StationCol::sDisplay;
    station.m_ullWhere = StationCol::sGuid | StationCol::sBusinessId;
    const DWORD ret = data->GetStation(station);
    if (ret == RESULT_OK) {
      o.oStationId = station.id;
      o.oStationName = station.sDisplay;
      o.m_ullMask |= OrderCol::oStationId | OrderCol::oStationName;
    } else {
      MERGE_LOG('w', L"[%d]get station by guid fail:ret=%d,station guid=%s,order number=%s", id, ret,
                o.oStationGuid.GetString(), o.oNumber.GetString());
    }
  }
  if (!o.oDeliveryStationGuid.IsEmpty()) {
    CStation station;
    station.sGuid = o.oDeliveryStationGuid;
    station.sBusinessId = ftBusinessId;
    station.m_ullMask = StationCol::id;
    station.m_ullWhere = StationCol::sGuid | StationCol::sBusinessId;
    const DWORD ret = data->GetStation(station);
    if (ret == RESULT_OK) {
      o.oDeliveryStationId = station.id;
      o.m_ullMask |= OrderCol::oDeliveryStationId;
    } else {
      MERGE_LOG('w', L"[%d]get delivery station by guid fail:ret=%d,guid=%s,order number=%s", id, ret,
                o.oDeliveryStationGuid.GetString(), o.oNumber.GetString());
    }
  }
}

// Merges one order object of the cloud: the reply is read, its GUIDs are resolved to local ids,
// and StoreOrder writes the result. match chooses the key that finds the local order. A nonzero
// overwrite lets the cloud's copy replace an offline order with unsent changes.
DWORD COrderTask::ParserUdpateOrder(const Json::Value& v, int overwrite, int match) {
  // The helpers called below use the manager without testing it, so it is tested once here.
  if (!CDataManager::GetInstance()) return RESULT_INTERNAL_ERROR;
  // Cleared first because the readers and helpers only add bits; a bit left from an earlier use
  // would store a column this reply did not bring.
  m_order.m_ullMask = 0;
  ReadOrderKeys(v);
  MatchCustomer();
  ResolveSalerAndCashier();
  ReadLines(v);
  m_order.oBusinessId = ftBusinessId;
  ResolveStations();
  m_order.oSyncAt = PelkRecordNow();
  // The cloud's copy counts as having nothing to send and as visible. StoreOrder can still change
  // this: it sets oHidden back to 1, or drops these columns through KeepOnlyCloudIds.
  m_order.oModify = 0;
  m_order.oHidden = 0;
  m_order.m_ullMask |= OrderCol::oSyncAt | OrderCol::oModify | OrderCol::oHidden;
  return StoreOrder(v, overwrite, match);
}

// Writes the stored order as JSON once more and compares the text with the body that was sent. If
// a line's count went from 2 to 3 during the upload, the texts differ and the result is false. A
// failed read or write also gives false, so in doubt the local change is kept.
bool COrderTask::StoredOrderIsAsSent(UINT orderId) {
  COrder stored;
  stored.id = orderId;
  stored.m_ullMask = OrderCol::kAll & ~OrderCol::updated_at;
  stored.m_ullWhere = OrderCol::id;
  if (CDataManager::GetInstance()->GetOrder(stored) != RESULT_OK) return false;
  stored.LoadProducts(1);
  Json::Value root(Json::objectValue);
  // The comparison is by text, so it holds only while the upload body comes from the same writer
  // and the same compact form.
  if (PelkWriteOrderJson(stored, root, id, this) != RESULT_OK) return false;
  return PelkCompactJson(root) == m_strSentBody;
}

void COrderTask::KeepOnlyCloudIds() {
  // Assigned and not added, which drops the columns read from the reply along with oSyncAt,
  // oModify and oHidden. The stored modify mark therefore survives and the order is sent again.
  m_order.m_ullMask = OrderCol::oRid;
  COrderProductList& lines = m_order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    // A line the cashier has not stored yet is left for the next upload.
    line->m_ullMask = line->id != 0 ? OrderProductCol::opRid : 0;
  }
}

// Finds the local order, decides between insert, update and refusal, and has the order book store
// everything in one transaction. The lambda makes the decisions; the code after it only reports a
// failure and returns its code.
DWORD COrderTask::StoreOrder(const Json::Value& v, int overwrite, int match) {
  CDataManager* data = CDataManager::GetInstance();
  IOrderBook* book = IOrderBook::Get();
  COrder& o = m_order;
  // Points into o.oNumber's own buffer and is used down to the last log line, so oNumber must not
  // be changed in this method.
  const LPCWSTR number = o.oNumber.GetString();
  if (book == nullptr) {
    MERGE_LOG('e', L"[%d]no order book:order number=%s", id, number);
    return RESULT_INTERNAL_ERROR;
  }
  COrder local;
  // A separate record receives the stored state, so the lookup does not disturb the values read
  // from the cloud in m_order.
  local.oBusinessId = ftBusinessId;
  local.m_ullMask =
      OrderCol::id | OrderCol::oRid | OrderCol::oIsOnline | OrderCol::oModify | OrderCol::oHidden;
  local.m_ullWhere = OrderCol::oBusinessId;
  if (match == ORDER_MATCH_ID) {
    local.id = o.id;
    local.m_ullWhere |= OrderCol::id;
  } else if (match == ORDER_MATCH_NUMBER) {
    local.oNumber = o.oNumber;
    local.m_ullWhere |= OrderCol::oNumber;
  } else {
    // Every match value other than the id and the number ends up here, ORDER_MATCH_GUID included.
    local.oGuid = o.oGuid;
    local.m_ullWhere |= OrderCol::oGuid;
  }

  // The order, its lines and its payments are stored together or not at
  // all; the match and its refusals are decided inside the same transaction.
  PELK_CLOUD_ORDER merge;
  merge.order = &o;
  bool added = false;
  const DWORD ret = book->MergeCloudOrder(merge, [&](PELK_CLOUD_ORDER& m) -> DWORD {
    DWORD found = data->GetOrder(local);
    bool onlyCloudIds = false;
    if (found == RESULT_NOT_EXIST) {
      added = true;
      o.id = 0;
      // A new order stores all columns but these two, including those the reply left out, in place
      // of the bits gathered while reading.
      o.m_ullMask = OrderCol::kAll & ~(OrderCol::id | OrderCol::updated_at);
      o.m_ullWhere = 0;
      SYNC_DISPLAY('i', kMergeFn, L"添加订单%s", number);
    } else if (found != RESULT_OK) {
      MERGE_LOG('e', L"[%d]get order count fail:ret=%d,order number=%s", id, found, number);
      return found;
    } else {
      // An online and an offline order are not merged into each other even when the key matches.
      // Returning a code other than RESULT_OK makes the merge fail before anything of the order is
      // written.
      if (local.oIsOnline != o.oIsOnline) {
        MERGE_LOG('w', L"[%d]online flag mismatched:oid=%u", id, local.id);
        SYNC_DISPLAY('e', kMergeFn, L"订单%s类型不一致。", number);
        return RESULT_ALREADY_RUNNING;
      }
      // Example: an offline order edited here but not yet uploaded is refused in a listing with
      // overwrite 0. The same order passes with overwrite 1, and an online order passes in either
      // case.
      if (!overwrite && o.oIsOnline == 0 && local.oModify != ORDER_SYNCED) {
        MERGE_LOG('w', L"[%d]offline order has been modified,wait for upload:oid=%u", id, local.id);
        SYNC_DISPLAY('e', kMergeFn, L"订单%s与本地修改冲突。", number);
        return RESULT_ALREADY_RUNNING;
      }
      // The reply to an upload gives the order its cloud id, so that the next
      // upload is an update; an id the order has already stays.
      if (!m_strSentBody.empty() && local.oRid == 0 && o.oRid != 0) o.m_ullMask |= OrderCol::oRid;
      if (!m_strSentBody.empty() && !StoredOrderIsAsSent(local.id)) {
        // Changed while the upload was under way: the change stays to be sent again.
        MERGE_LOG('w', L"[%d]order changed during upload,keep modify:oid=%u", id, local.id);
        onlyCloudIds = true;
        KeepOnlyCloudIds();
      }
      if (local.oHidden == 1 && !onlyCloudIds) {
        // An online order stored from its notice: shown, with the stock it
        // sold lowered in this transaction, once the cloud's copy (with its
        // GUID) arrives; a reply without it leaves the order hidden.
        if (o.oGuid.IsEmpty()) {
          // The oHidden bit was marked before StoreOrder was called, so changing the value is
          // enough to store 1 instead of 0.
          o.oHidden = 1;
        } else {
          // The same merge stores oHidden as 0, so a later merge of this order no longer enters
          // this branch and the stock is not lowered a second time.
          m.lowerStock = local.oIsOnline == 1;
        }
      }
      // Set before ReadPayments is called, which copies o.id into the payments as their order.
      o.id = local.id;
      o.m_ullWhere = OrderCol::id;
      SYNC_DISPLAY('i', kMergeFn, L"更新订单%s", number);
      // Only an order that was found has its notices marked here. A new one has no id yet, so
      // CGetOrderTask::OnEndTransfer marks them after the merge.
      if (m_bMarkNoticesInMerge) {
        MarkNoticesDownloaded(local.id);
        m_bNoticesMarked = true;
      }
    }
    // Runs last in the lambda because it needs the settled order id and the decision on
    // onlyCloudIds.
    ReadPayments(v, onlyCloudIds, m.payments);
    return RESULT_OK;
  });
  if (ret == RESULT_OK) return RESULT_OK;
  m_bNoticesMarked = false;  // rolled back with the order
  switch (merge.failed) {
    case PELK_CLOUD_ORDER::PART_ORDER:
      if (added) {
        SYNC_DISPLAY('e', kMergeFn, L"添加订单%s失败：%d", number, ret);
        MERGE_LOG('e', L"[%d]add order fail:ret=%d,order number=%s", id, ret, number);
      } else {
        SYNC_DISPLAY('e', kMergeFn, L"更新订单%s失败：%d", number, ret);
        MERGE_LOG('e', L"[%d]set order fail:ret=%d,order number=%s", id, ret, number);
      }
      break;
    case PELK_CLOUD_ORDER::PART_PAYMENT: {
      // failedPayment is an index into the vector ReadPayments filled. An id of 0 there means the
      // payment was to be added, any other id that it was to be updated.
      const CPayment& pay = merge.payments[merge.failedPayment];
      if (pay.id == 0)
        MERGE_LOG('e', L"fail add payment:ret=%d,oid=%u,pnum=%s", ret, pay.pOrderId, pay.pNum.GetString());
      else
        MERGE_LOG('e', L"fail update payment:ret=%d,oid=%u,pid=%u", ret, pay.pOrderId, pay.id);
      break;
    }
    case PELK_CLOUD_ORDER::PART_STOCK:
      MERGE_LOG('e', L"[%d]lower stock of online order fail:ret=%d,order number=%s", id, ret, number);
      break;
    case PELK_CLOUD_ORDER::PART_COMMIT:
      MERGE_LOG('e', L"[%d]commit order fail:order number=%s", id, number);
      break;
    default: break;  // the refusals and failed lookups said so themselves
  }
  return ret;
}

// Marks the notices of one order by its local id. It is called from inside the merge and from
// CGetOrderTask::OnEndTransfer; a failure is only logged, so it does not fail either of them.
void COrderTask::MarkNoticesDownloaded(UINT oid) {
  CNotify notify;
  notify.oid = oid;
  notify.nDownload = 1;
  notify.m_ullMask = NotifyCol::nDownload;
  notify.m_ullWhere = NotifyCol::oid;
  const DWORD ret = CDataManager::GetInstance()->SetNotify(notify);
  if (ret != RESULT_OK)
    SYNC_LOG('e', L"CGetOrderTask", "CGetOrderTask::OnEndTransfer",
             L"fail set notify donwloaded:ret=%d,nid=%u,oid=%u", ret, notify.id, oid);
}

// Prepares the payments for the merge and writes nothing itself. It looks each one up by number
// within the business and sets the mask for an insert or an update. StoreOrder must have settled
// o.id and the customer must be resolved before it is called.
void COrderTask::ReadPayments(const Json::Value& v, bool onlyCloudIds, std::vector<CPayment>& payments) {
  payments.clear();
  // Without both members the list stays empty and the stored payments are left as they are.
  // Payments missing from the reply are not removed here either.
  if (!PelkJsonMember(v, "paymentCount") || !PelkJsonMember(v, "payments")) return;
  CDataManager* data = CDataManager::GetInstance();
  const COrder& o = m_order;
  const int count = CountOf(v, "paymentCount");
  for (int i = 0; i < count; ++i) {
    const Json::Value& e = Entry(v, "payments", i);
    CPayment pay;
    JsonGetString(e, "number", pay.pNum, CP_UTF8, FALSE);
    // The number is the key of the lookup, so a payment without one can be neither matched nor
    // added.
    if (pay.pNum.IsEmpty()) {
      MERGE_LOG('w', L"invalid empty pay number:oid=%u", o.id);
      continue;
    }
    pay.pBusinessId = ftBusinessId;
    pay.m_ullMask = PaymentCol::id;
    pay.m_ullWhere = PaymentCol::pBusinessId | PaymentCol::pNum;
    const DWORD ret = data->GetPayment(pay);
    if (ret != RESULT_OK && ret != RESULT_NOT_EXIST) {
      MERGE_LOG('e', L"query payment failed: ret=%d,pay number=%s", ret, pay.pNum.GetString());
      continue;
    }
    const bool found = ret == RESULT_OK;
    // An id of 0 stands for a payment to be added, and StoreOrder's failure report goes by it too.
    if (!found) pay.id = 0;
    // Until now the mask named the column to fetch; it is emptied so that the reader marks only
    // what is to be stored.
    pay.m_ullMask = 0;
    ReadPaymentKeys(e, pay);
    // The order changed here during its upload, so the cloud's payments must not alter it: an
    // unknown payment is skipped, and a known one takes at most its cloud id. If the reply gives
    // no id, the mask ends as 0.
    if (onlyCloudIds) {
      if (!found) continue;
      pay.m_ullMask &= PaymentCol::pRid;
    }
    if (!found) {
      pay.pBusinessId = ftBusinessId;
      pay.pCustomerId = o.oCustomerId;
      pay.pOrderId = o.id;  // a new order's id once it is inserted
      pay.pOrderNum = o.oNumber;
      // An id column stores 0 as null, which the payment's user may not be: the caller's user.
      pay.pUserId = ftUserId;
      // These columns do not come from ReadPaymentKeys, so they are marked by hand; pNum is among
      // them because it was read without its bit.
      pay.m_ullMask |= PaymentCol::pBusinessId | PaymentCol::pCustomerId | PaymentCol::pOrderId |
                       PaymentCol::pOrderNum | PaymentCol::pNum | PaymentCol::pUserId;
    } else if (pay.m_ullMask != 0) {
      pay.pOrderId = o.id;  // for the log line only: not marked
      pay.updated_at = PelkRecordNow();
      // The time of change is marked only when something else is, so a payment with nothing to
      // store does not look changed.
      pay.m_ullMask |= PaymentCol::updated_at;
    }
    payments.push_back(pay);
  }
}
