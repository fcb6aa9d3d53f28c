// The order's own operations: initial values, names, subject and number, its
// list of lines, payments and prices.
#include "data/records/order.h"

#include <cwchar>
#include <memory>
#include <utility>

#include "data/data_manager.h"
#include "data/record_copy.h"
#include "data/records/order_product.h"
#include "data/records/order_status.h"
#include "data/records/owned_list.h"
#include "data/records/payment.h"
#include "data/records/record_time.h"
#include "foundation/helpers/money_helpers.h"
#include "foundation/helpers/number_helpers.h"
#include "foundation/helpers/time_helpers.h"

namespace {

// The subject keeps this many characters of the line names.
constexpr int kSubjectLength = 64;

// Ignores case, so "recharge" and "RECHARGE" count as the same code.
bool Is(const CString& value, LPCTSTR code) { return value.CompareNoCase(code) == 0; }

LPCTSTR LocalTime(LONGLONG time, CString& text) {
  return PELKFormatDateTime(time, L"%Y-%m-%d %H:%M:%S", text, FALSE);
}

}  // namespace

COrder::COrder() { Init(); }

// The base is built fresh instead of from the other order, which keeps the other's masks out of
// the copy. Init gives every member a value before the columns are copied over it.
COrder::COrder(const COrder& other) : CRecordFilter() {
  Init();
  *this = other;
}

COrder::~COrder() { ClearOrderProductList(); }

// Copies what the column table lists. The two GUIDs below have no column and need their own lines;
// a new member without a column would too. The lines this order already owns stay in place.
COrder& COrder::operator=(const COrder& other) {
  if (this == &other) return *this;
  PelkCopyColumns(this, &other, GetFieldDefine());
  salerGuid = other.salerGuid;
  cashierGuid = other.cashierGuid;
  return *this;
}

// Leaves the line list and both masks alone; Reset is the call that also deletes the lines.
void COrder::Init() {
  id = oRid = oBusinessId = oCashierId = oSalerId = oCustomerId = 0;
  oStationId = oDeliveryStationId = oPaymentId = oRoomId = oServerId = 0;
  for (CString* text :
       {&oCustomerGuid, &oCustomerNumber, &oStationGuid, &oDeliveryStationGuid, &oGuid, &oNumber, &oSubject,
        &oStatus, &oReceiver, &oMobile, &oAddress, &oRemark, &oStationName, &oCashierNumber, &oSalerNumber,
        &oRoomName, &oSaler, &salerGuid, &cashierGuid})
    text->Empty();
  oType = L"COMMON";
  oPayKind = L"ONLINE";
  oPaidType = L"CASH";
  oDeliveryType = L"EXPRESS";
  oIsOnline = oIsTemp = oIsComplete = oIsPaid = oIsDelivery = oIsReceived = oModify = oIsCancel = oHidden = 0;
  // The one flag that starts at 1: a new order can be cancelled until UpdateOnPaid clears it.
  oCancelable = 1;
  oProductPrice = oPrice = oPaidAmount = oOnlinePaidAmount = oCashPaidAmount = oCustomerPaidAmount = 0;
  oCardPaidAmount = oPointPaidAmount = oDeliveryPrice = oPoint = 0;
  oPaidAt = oDeliveryAt = oReceivedAt = oSyncAt = 0;
  created_at = PelkRecordNow();
  updated_at = oCommitAt = created_at;
}

void COrder::Reset() {
  Init();
  ClearOrderProductList();
}

// Copies the payment state only. Neither the mask nor oModify changes, so a caller that wants
// these columns stored or uploaded has to mark them itself.
void COrder::CopyPaidInfo(const COrder& other) {
  oStatus = other.oStatus;
  oPayKind = other.oPayKind;
  oPaidType = other.oPaidType;
  oIsPaid = other.oIsPaid;
  oPaymentId = other.oPaymentId;
  oPaidAmount = other.oPaidAmount;
  oOnlinePaidAmount = other.oOnlinePaidAmount;
  oCashPaidAmount = other.oCashPaidAmount;
  oCustomerPaidAmount = other.oCustomerPaidAmount;
  oCardPaidAmount = other.oCardPaidAmount;
  oPointPaidAmount = other.oPointPaidAmount;
  oPaidAt = other.oPaidAt;
}

// An unknown status gives 0 and so cannot be told from the status numbered 0.
int COrder::GetIntStatus() const {
  const int number = PelkFindOrderStatus(oStatus);
  return number < 0 ? 0 : number;
}

int COrder::IsRecharge() const { return Is(oType, L"RECHARGE") ? 1 : 0; }

LPCTSTR COrder::GetStatusName(LPCTSTR status, CString&) {
  const int number = PelkFindOrderStatus(status);
  return number < 0 ? L"新订单" : PelkOrderStatusName(number);
}

LPCTSTR COrder::GetPayKindName(LPCTSTR payKind, CString&) {
  if (payKind && wcscasecmp(payKind, L"ONLINE") == 0) return L"在线支付";
  if (payKind && wcscasecmp(payKind, L"ONDELIVERY") == 0) return L"货到付款";
  return L"其他";
}

LPCTSTR COrder::GetDeliveryTypeName(LPCTSTR deliveryType, CString&) {
  switch (GetDeliveryTypeInt(deliveryType)) {
    case 2: return L"店内";
    case 1: return L"自提";
    // GetDeliveryTypeInt returns 0 for EXPRESS as well as for null and unknown codes, so a second
    // comparison is needed to tell them apart.
    default: return deliveryType && wcscasecmp(deliveryType, L"EXPRESS") == 0 ? L"外卖" : L"其他";
  }
}

int COrder::GetDeliveryTypeInt(LPCTSTR deliveryType) {
  if (!deliveryType) return 0;
  if (wcscasecmp(deliveryType, L"INSTORE") == 0) return 2;
  if (wcscasecmp(deliveryType, L"STOREPICKUP") == 0) return 1;
  return 0;
}

// The result points into the caller's text and holds only as long as that string is neither
// changed nor destroyed.
LPCTSTR COrder::GetPaidMethodName(LPCTSTR method, CString& text) {
  text = method;
  return text;
}

LPCTSTR COrder::GetCommitAt(CString& text) const { return LocalTime(oCommitAt, text); }
LPCTSTR COrder::GetPaidAt(CString& text) const { return LocalTime(oPaidAt, text); }
LPCTSTR COrder::GetDeliveryAt(CString& text) const { return LocalTime(oDeliveryAt, text); }
LPCTSTR COrder::GetReceiveAt(CString& text) const { return LocalTime(oReceivedAt, text); }

void COrder::MakeGuid() { PELKCreateGuid(oGuid); }

void COrder::MakeOrderNumber(UINT businessRid, UINT) {
  CNumberUtil::CreateUniqueNumber(oNumber, businessRid, PELK_NUMBER_ORDER);
}

// A recharge order keeps a subject it already has; any other order gets its subject rebuilt on
// each call. With no lines in memory the order number is used, so the number must be made, and
// stored lines loaded, before this call.
LPCTSTR COrder::MakeSubject() {
  if (IsRecharge()) {
    if (oSubject.IsEmpty()) {
      CString price;
      oSubject.Format(L"会员卡充值%s", PELKFormatPrice(oPrice, price));
    }
    return oSubject;
  }
  oSubject.Empty();
  if (m_listProduct.IsEmpty()) {
    oSubject.Format(L"订单%s", oNumber.GetString());
    return oSubject;
  }
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;) {
    const COrderProduct* line = m_listProduct.GetNext(pos);
    if (line->opParentId != 0) continue;  // set-meal parts are named by their meal
    // Each name is followed by its attribute and a comma: "Tea" with "Large", then "Cake", gives
    // "TeaLarge,Cake,", and the trim below removes the last comma.
    oSubject += line->opName;
    oSubject += line->opAttribute;
    oSubject += L',';
  }
  oSubject.TrimRight(L',');
  // A text of 70 characters becomes its first 64 plus the closing mark, 65 in all; one of exactly
  // 64 is left as it is.
  if (oSubject.GetLength() > kSubjectLength) oSubject = oSubject.Left(kSubjectLength) + L"等";
  return oSubject;
}

COrderProduct* COrder::AddOrderProduct(const COrderProduct& line) {
  auto copy = std::make_unique<COrderProduct>(line);
  copy->m_ullMask = line.m_ullMask;
  copy->m_ullWhere = line.m_ullWhere;
  copy->SetOrder(this);
  // A line already stored under this order is being loaded, which changes
  // nothing to upload; any other line is a change of the order.
  const bool stored = id != 0 && line.id != 0 && line.opOrderId == id;
  // The test above reads the caller's line, not the copy that SetOrder has already tied to this
  // order. In order 7, a line with id 12 and opOrderId 7 counts as stored, while a line with id 0
  // sets oModify.
  if (!stored) oModify = 1;
  return PelkAdoptTail(m_listProduct, std::move(copy));
}

void COrder::DeleteOrderProduct(COrderProduct* line) {
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;) {
    // GetNext moves pos on before the item is removed, so the position being deleted has to be
    // remembered first.
    POSITION at = pos;
    // Only the pointer is compared. After a match the caller's pointer is dead and must not be
    // used again.
    if (m_listProduct.GetNext(pos) == line) {
      PelkTakeAt(m_listProduct, at);
      return;
    }
  }
}

// Expects the id of a meal line: 0 would match every line that has no parent.
void COrder::DeleteMealSubOrderProduct(UINT parentId) {
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;) {
    POSITION at = pos;
    if (m_listProduct.GetNext(pos)->opParentId == parentId) PelkTakeAt(m_listProduct, at);
  }
}

// Pointers returned earlier by AddOrderProduct end here, since the order owns the lines.
void COrder::ClearOrderProductList() { PelkDeleteAll(m_listProduct); }

// A list with lines in it is kept unless force is set. A forced load deletes the lines first,
// including ones not yet stored, and leaves the order without lines if the query cannot start.
void COrder::LoadProducts(int force) {
  if (!m_listProduct.IsEmpty() && !force) return;
  ClearOrderProductList();
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return;
  COrderProduct filter;
  filter.opOrderId = id;
  // The where mask selects by order id, and the column mask asks for every column.
  filter.m_ullWhere = OrderProductCol::opOrderId;
  filter.m_ullMask = OrderProductCol::kAll;
  CDBSmartQuery* query = data->StartGetOrderProduct(filter);
  if (!query) return;
  while (data->GetNextOrderProduct(query, filter)) {
    // The filter also serves as the row buffer, so each row is copied out before the next fetch
    // overwrites it.
    auto line = std::make_unique<COrderProduct>(filter);
    line->SetOrder(this);
    // Adopts the line directly instead of through AddOrderProduct, so loading leaves oModify
    // unchanged.
    PelkAdoptTail(m_listProduct, std::move(line));
  }
  data->EndQuery(query);
}

// Adds one payment to the order, which may be paid in parts. With a price of 3000, a payment of
// 1000 leaves oIsPaid at 0, and a further 2000 sets it and moves the status on. Nothing is stored
// here; the mask tells the caller's update which columns to write.
void COrder::UpdateOnPaid(const CPayment& payment) {
  oPaymentId = payment.id;
  oPayKind = L"ONDELIVERY";
  oPaidType = payment.pMethod;
  oPaidAmount += payment.pTotalFee;
  oModify = 1;
  oCancelable = 0;
  oIsTemp = 0;
  oIsPaid = oPaidAmount >= oPrice ? 1 : 0;
  if (oIsPaid) oStatus = PelkOrderStatusText(EOrderStatus::kWaitDelivery);
  oPaidAt = PelkRecordNow();
  m_ullMask |= OrderCol::oIsTemp | OrderCol::oCancelable | OrderCol::oStatus | OrderCol::oPayKind |
               OrderCol::oPaidType | OrderCol::oIsPaid | OrderCol::oPaymentId | OrderCol::oPaidAmount |
               OrderCol::oPaidAt;
  // Methods without an amount of their own only grow the total paid.
  const CString& method = payment.pMethod;
  // Adds the same amount to the matching subtotal: 500 by POS raises both oPaidAmount and
  // oCashPaidAmount by 500.
  if (method == L"CASH" || method == L"POS" || method == L"TRANSFER") {
    oCashPaidAmount += payment.pTotalFee;
    m_ullMask |= OrderCol::oCashPaidAmount;
  } else if (method == L"CUSTOMERPAY") {
    oCustomerPaidAmount += payment.pTotalFee;
    m_ullMask |= OrderCol::oCustomerPaidAmount;
  } else if (method == L"WEIXIN") {
    oOnlinePaidAmount += payment.pTotalFee;
    m_ullMask |= OrderCol::oOnlinePaidAmount;
  } else if (method == L"CARDPAY" || method == L"CASHCARDPAY") {
    oCardPaidAmount += payment.pTotalFee;
    m_ullMask |= OrderCol::oCardPaidAmount;
  }
  if (oIsPaid) UpdateOrderProductOnPaidDone();
}

// Loads the lines if none are in memory, then marks each as fully paid. The changes stay in
// memory, with both masks set up for an update by line id.
void COrder::UpdateOrderProductOnPaidDone() {
  if (!oIsPaid) return;
  LoadProducts(0);
  const LONGLONG now = PelkRecordNow();
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;) {
    COrderProduct* line = m_listProduct.GetNext(pos);
    line->opStatus = PelkOrderStatusText(EOrderStatus::kWaitDelivery);
    line->opIsPaid = 1;
    line->opPaidCount = line->opCount;
    // Three pieces at 250 with a delivery amount of 100 give 850.
    line->opPaidAmount = line->opCount * line->opPrice + line->opDeliveryAmount;
    line->opPaidAt = now;
    line->updated_at = now;
    // Assigned, not added: the mask now names exactly the columns set here.
    line->m_ullMask = OrderProductCol::opStatus | OrderProductCol::opIsPaid | OrderProductCol::opPaidAmount |
                      OrderProductCol::opPaidCount | OrderProductCol::opPaidAt | OrderProductCol::updated_at;
    line->m_ullWhere = OrderProductCol::id;
  }
}

// Brings line totals and the order price into step with counts and unit prices; count receives the
// number of pieces. Returns 1 if a line total or the order price changed. It works on the lines in
// memory, so load them first.
int COrder::RecalcProductPrice(UINT& count) {
  UINT total = 0;
  UINT sum = 0;
  int changed = 0;
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;) {
    COrderProduct* line = m_listProduct.GetNext(pos);
    total += line->opCount;
    const UINT lineTotal = line->opPrice * line->opCount;
    if (lineTotal != line->opTotalPrice) {
      line->opTotalPrice = lineTotal;
      line->m_ullMask |= OrderProductCol::opTotalPrice;
      changed = 1;
    }
    sum += line->opTotalPrice;
  }
  count = total;
  // Line totals can change while their sum does not, for instance one up by 100 and another down
  // by 100, so the line result is returned.
  if (sum == oProductPrice) return changed;
  oProductPrice = oPrice = sum;
  // The paid flag can be lost here but not gained: with 500 paid, a rise from 500 to 700 clears
  // it, while a fall to 400 keeps it.
  oIsPaid = oIsPaid && oPaidAmount >= sum ? 1 : 0;
  if (!oIsPaid) {
    oStatus = PelkOrderStatusText(EOrderStatus::kWaitPay);
    m_ullMask |= OrderCol::oStatus;
  }
  m_ullMask |= OrderCol::oProductPrice | OrderCol::oPrice | OrderCol::oIsPaid | OrderCol::oModify;
  oModify = 1;
  return 1;
}

// One suitable line is enough. This and the similar checks below do not load lines, so an empty
// list gives 0.
int COrder::CanDoStockout() const {
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;)
    if (m_listProduct.GetNext(pos)->CanDoStockout()) return 1;
  return 0;
}

int COrder::CanDoDelivery() const {
  if (oIsDelivery) return 0;
  // An unpaid order may go out only when it is to be paid on delivery.
  if (!oIsPaid && !Is(oPayKind, L"ONDELIVERY")) return 0;
  return 1;
}

int COrder::CanDoDeliveryForStorePickup() const {
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;)
    if (m_listProduct.GetNext(pos)->CanDoDeliveryForStorePickup()) return 1;
  return 0;
}

int COrder::CanDoDeliveryByExpress() const {
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;)
    if (m_listProduct.GetNext(pos)->CanDoDeliveryByExpress()) return 1;
  return 0;
}

int COrder::CanConfirmReceived() const {
  for (POSITION pos = m_listProduct.GetHeadPosition(); pos;)
    if (m_listProduct.GetNext(pos)->CanConfirmReceived()) return 1;
  return 0;
}
