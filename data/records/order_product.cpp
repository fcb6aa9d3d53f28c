// An order line's own operations: filling it from a product, set-meal parts,
// weights, state names and the predicates that read its order.
#include "data/records/order_product.h"

#include "data/record_copy.h"
#include "data/records/order.h"
#include "data/records/order_status.h"
#include "data/records/product.h"
#include "data/records/record_time.h"
#include "foundation/helpers/number_helpers.h"

// A new line starts with status code "INIT", a count of 1 and weight 100, which FormatWeight
// prints as 1.00. Both times come from one call, so they are equal until something changes them.
COrderProduct::COrderProduct() {
  opStatus = PelkOrderStatusText(EOrderStatus::kInit);
  opWeights = 100;
  opCount = 1;
  created_at = updated_at = PelkRecordNow();
}

// The base is default constructed, not copied from the source. order and viewItem take their null
// initializers, while viewRow is set to 0 here instead of its usual -1.
COrderProduct::COrderProduct(const COrderProduct& other) : CRecordFilter(), viewRow(0) {
  PelkCopyColumns(this, &other, GetFieldDefine());
}

// order, viewRow and viewItem have no row in the column table, so the target keeps its own. A new
// member is left out of copies until it gets a row there.
COrderProduct& COrderProduct::operator=(const COrderProduct& other) {
  PelkCopyColumns(this, &other, GetFieldDefine());
  return *this;
}

void COrderProduct::CopyProduct(const CProduct& product) {
  opProductId = product.id;
  opProductGuid = product.pGuid;
  opMealId = static_cast<int>(product.pMealId);
  opName = product.pName;
  opCount = 1;
  // With a count of 1 the unit price is also the total: a pPrice of 1250 puts 1250 in all three
  // fields. Nothing here recomputes opTotalPrice if opCount changes later.
  opProductPrice = opPrice = opTotalPrice = product.pPrice;
  opUnit = product.pUnit;
  opEnableWeight = product.pEnableWeight;
  opWeights = 100;
}

// Call this after CopyProduct, which would otherwise put back the count of 1 and the product's own
// price.
void COrderProduct::InitMealSub(const COrderProduct& meal) {
  MakeGuid();
  opOrderId = meal.opOrderId;
  opBusinessId = meal.opBusinessId;
  opEmployeeId = meal.opEmployeeId;
  opEmployeeGuid = meal.opEmployeeGuid;
  opEmployee = meal.opEmployee;
  opCustomerId = meal.opCustomerId;
  opCustomerGuid = meal.opCustomerGuid;
  opCount = meal.opCount;
  created_at = meal.created_at;
  updated_at = meal.updated_at;
  // The part points to its meal by id, so the meal line needs its id before its parts are made.
  opParentId = meal.id;
  opStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
  opIsConfirm = 1;
  // The meal line carries the price; its parts cost nothing.
  opProductPrice = opPrice = opTotalPrice = 0;
  opOtherFee = 0;
}

void COrderProduct::MakeGuid() { PELKCreateGuid(opGuid); }

// The result points to a literal or the static status table, so the text buffer is not needed. A
// null or unknown status gives the fallback name.
LPCTSTR COrderProduct::GetStatusName(LPCTSTR status, CString&) {
  const int number = PelkFindOrderStatus(status);
  return number < 0 ? L"其他" : PelkOrderStatusName(number);
}

// The result points into text, so it holds only while the caller keeps text alive and unchanged.
// The next two methods work the same way.
LPCTSTR COrderProduct::GetStockOutStatusName(CString& text) const {
  text = opIsStockout ? L"已备货" : L"未备货";
  return text;
}

LPCTSTR COrderProduct::GetDeliveryStatusName(CString& text) const {
  text = opIsDelivery ? L"已发货" : L"未发货";
  return text;
}

LPCTSTR COrderProduct::GetReceiveStatusName(CString& text) const {
  text = opIsReceived ? L"已收货" : L"未收货";
  return text;
}

// opWeights counts hundredths of the unit: 250 with unit "kg" gives "2.50kg". With weighing off or
// a weight of 0, the text is emptied.
LPCTSTR COrderProduct::FormatWeight(CString& text) const {
  if (opEnableWeight && opWeights != 0)
    text.Format(L"%.2f%s", static_cast<double>(static_cast<float>(opWeights) / 100.0f),
                opWeightUnit.GetString());
  else
    text.Empty();
  return text;
}

// Stock can be prepared once, either after payment or before it when the order is paid on
// delivery. Without an order, only opIsPaid decides.
int COrderProduct::CanDoStockout() const {
  if (opIsStockout) return 0;
  return opIsPaid || (order && order->oPayKind.CompareNoCase(L"ONDELIVERY") == 0) ? 1 : 0;
}

// Without an order the delivery type is unknown and the answer is 0.
int COrderProduct::CanDoDeliveryForStorePickup() const {
  return order && order->oDeliveryType.CompareNoCase(L"STOREPICKUP") == 0 && !opIsDelivery ? 1 : 0;
}

int COrderProduct::CanDoDeliveryByExpress() const {
  return order && order->oDeliveryType.CompareNoCase(L"EXPRESS") == 0 && !opIsDelivery ? 1 : 0;
}

// Unlike the checks above, this reads only the line's own flags, so it works without SetOrder.
int COrderProduct::CanConfirmReceived() const { return opIsPaid && opIsDelivery && !opIsReceived ? 1 : 0; }
