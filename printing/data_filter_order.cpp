/*
 * Sends an order filter through the print file in two parts: the order's where columns as keyed
 * entries of the base class, then the list's condition as the element "oqc1". kKeys fixes the
 * entry names and kConditionRows describes the condition's fields; each table serves both saving
 * and loading, so the two directions agree. The keyed part runs first both ways, and a non-zero
 * result from it ends the call before the condition is touched.
 */
#include "printing/data_filter_order.h"

#include <iterator>

#include "data/order_columns.h"
#include "printing/data_filter_condition.h"

namespace {

// Other order columns (oRid, oType, oCommitAt, the GUIDs, names and numbers
// copied from other records, oRoomId, oRoomName, oSaler, oPoint, oServerId,
// oHidden) do not travel.
const tagFILTERKEY kKeys[] = {
    {L"id", OrderCol::id},
    {L"bid", OrderCol::oBusinessId},
    {L"idSaler", OrderCol::oSalerId},
    {L"idCashier", OrderCol::oCashierId},
    {L"cid", OrderCol::oCustomerId},
    {L"sid", OrderCol::oStationId},
    {L"dsid", OrderCol::oDeliveryStationId},
    {L"isOnline", OrderCol::oIsOnline},
    {L"isTemp", OrderCol::oIsTemp},
    {L"isCancelable", OrderCol::oCancelable},
    {L"isComplete", OrderCol::oIsComplete},
    {L"guid", OrderCol::oGuid},
    {L"number", OrderCol::oNumber},
    {L"subject", OrderCol::oSubject},
    {L"status", OrderCol::oStatus},
    {L"productPrice", OrderCol::oProductPrice},
    {L"totalPrice", OrderCol::oPrice},
    {L"payKind", OrderCol::oPayKind},
    {L"payMethod", OrderCol::oPaidType},
    {L"paid", OrderCol::oIsPaid},
    {L"paymentId", OrderCol::oPaymentId},
    {L"paidAmount", OrderCol::oPaidAmount},
    {L"onlinePaidAmount", OrderCol::oOnlinePaidAmount},
    {L"cashPaidAmount", OrderCol::oCashPaidAmount},
    {L"customerPaidAmount", OrderCol::oCustomerPaidAmount},
    {L"cardPaidAmount", OrderCol::oCardPaidAmount},
    {L"pointPaidAmount", OrderCol::oPointPaidAmount},
    {L"paidAt", OrderCol::oPaidAt},
    {L"deliveryType", OrderCol::oDeliveryType},
    {L"deliveryPrice", OrderCol::oDeliveryPrice},
    {L"isDelivery", OrderCol::oIsDelivery},
    {L"deliveryAt", OrderCol::oDeliveryAt},
    {L"isReceived", OrderCol::oIsReceived},
    {L"receivedAt", OrderCol::oReceivedAt},
    {L"receiver", OrderCol::oReceiver},
    {L"mobile", OrderCol::oMobile},
    {L"address", OrderCol::oAddress},
    {L"remark", OrderCol::oRemark},
    {L"isModify", OrderCol::oModify},
    {L"syncAt", OrderCol::oSyncAt},
    {L"isCancel", OrderCol::oIsCancel},
    {L"createdAt", OrderCol::created_at},
    {L"updatedAt", OrderCol::updated_at},
};

// The type must match the member's own: parsing writes through a reference of the type it names,
// so a wrong one would overwrite neighbouring bytes or misread the value.
#define CONDITION_ROW(flag, name, field, type) \
  { flag, name, type, QVDB_FIELD_PLACE(COrderQueryCondition1, field), 0 }

// The flag says that a condition applies, the field says with which value. With only
// OQC1_FLAG_CANCEL set and isCancel 0, "oqc1" gets the single child isCancel holding "0", and
// loading sets the flag again; without the flag no child is written, whatever the field holds.
const tagFILED_DEFINE kConditionRows[] = {
    CONDITION_ROW(OQC1_FLAG_CUSTOMER, L"customer", customer, FIELD_TYPE_STRING),
    CONDITION_ROW(OQC1_FLAG_START_TIME, L"startTime", startTime, FIELD_TYPE_DATETIME),
    CONDITION_ROW(OQC1_FLAG_END_TIME, L"endTime", endTime, FIELD_TYPE_DATETIME),
    CONDITION_ROW(OQC1_FLAG_COMPLETE, L"isComplete", isComplete, FIELD_TYPE_INT),
    CONDITION_ROW(OQC1_FLAG_CANCEL, L"isCancel", isCancel, FIELD_TYPE_INT),
    CONDITION_ROW(OQC1_FLAG_WAIT_PAY, L"isWaitPay", isWaitPay, FIELD_TYPE_INT),
    CONDITION_ROW(OQC1_FLAG_WAIT_DELIVERY, L"isWaitDelivery", isWaitDelivery, FIELD_TYPE_INT),
    CONDITION_ROW(OQC1_FLAG_WAIT_RECEIVE, L"isWaitReceive", isWaitReceive, FIELD_TYPE_INT),
    {0, nullptr, 0, 0, 0},
};

}  // namespace

// The default sort column has no key in kKeys, so it travels as the order-by value of the base
// elements and not as a where entry.
COrderFilter::COrderFilter() { SetOrderBy(OrderCol::oCommitAt, 0); }

void COrderFilter::SetFilter(const COrder& order) { CopyFilterRecord(m_filterOrder, order); }

DWORD COrderFilter::SaveFilter(CMarkup& markup) {
  // The where mask picks the entries: with the bits of oStatus and oRoomId set, oRoomId gets no
  // entry, as no key names it.
  if (DWORD ret = SaveKeyedRecord(markup, &m_filterOrder, m_filterOrder.m_ullWhere, COrder::GetFieldDefine(),
                                  kKeys, std::size(kKeys)))
    return ret;
  return SaveFilterCondition(markup, L"oqc1", &m_filterCondition, m_filterCondition.flags, kConditionRows);
}

DWORD COrderFilter::LoadFilter(CMarkup& markup) {
  // The keyed entries come from the base elements only; the condition is an element of its own.
  if (DWORD ret = LoadKeyedRecord(markup, &m_filterOrder, m_filterOrder.m_ullWhere, COrder::GetFieldDefine(),
                                  kKeys, std::size(kKeys)))
    return ret;
  // The flags are replaced here, while the keyed entries above only add bits to the record's where
  // mask.
  LoadFilterCondition(markup, L"oqc1", &m_filterCondition, m_filterCondition.flags, kConditionRows);
  return 0;
}
