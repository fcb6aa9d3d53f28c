#include "printing/data_filter_order.h"

#include <iterator>

#include "data/order_columns.h"
#include "printing/data_filter_condition.h"

namespace {

using namespace pelkord;

// Other order columns (oRid, oType, oCommitAt, the GUIDs, names and numbers
// copied from other records, oRoomId, oRoomName, oSaler, oPoint, oServerId,
// oHidden) do not travel.
const tagFILTERKEY kKeys[] = {
    {L"id", kOrderId},
    {L"bid", kOrderBusinessId},
    {L"idSaler", kOrderSalerId},
    {L"idCashier", kOrderCashierId},
    {L"cid", kOrderCustomerId},
    {L"sid", kOrderStationId},
    {L"dsid", kOrderDeliveryStationId},
    {L"isOnline", kOrderIsOnline},
    {L"isTemp", kOrderIsTemp},
    {L"isCancelable", kOrderCancelable},
    {L"isComplete", kOrderIsComplete},
    {L"guid", kOrderGuid},
    {L"number", kOrderNumber},
    {L"subject", kOrderSubject},
    {L"status", kOrderStatus},
    {L"productPrice", kOrderProductPrice},
    {L"totalPrice", kOrderPrice},
    {L"payKind", kOrderPayKind},
    {L"payMethod", kOrderPaidType},
    {L"paid", kOrderIsPaid},
    {L"paymentId", ORDER_COLUMN_PAYMENT_ID},
    {L"paidAmount", kOrderPaidAmount},
    {L"onlinePaidAmount", kOrderOnlinePaidAmount},
    {L"cashPaidAmount", kOrderCashPaidAmount},
    {L"customerPaidAmount", kOrderCustomerPaidAmount},
    {L"cardPaidAmount", kOrderCardPaidAmount},
    {L"pointPaidAmount", kOrderPointPaidAmount},
    {L"paidAt", kOrderPaidAt},
    {L"deliveryType", kOrderDeliveryType},
    {L"deliveryPrice", kOrderDeliveryPrice},
    {L"isDelivery", kOrderIsDelivery},
    {L"deliveryAt", kOrderDeliveryAt},
    {L"isReceived", kOrderIsReceived},
    {L"receivedAt", kOrderReceivedAt},
    {L"receiver", kOrderReceiver},
    {L"mobile", kOrderMobile},
    {L"address", kOrderAddress},
    {L"remark", kOrderRemark},
    {L"isModify", kOrderModify},
    {L"syncAt", kOrderSyncAt},
    {L"isCancel", kOrderIsCancel},
    {L"createdAt", kOrderCreatedAt},
    {L"updatedAt", kOrderUpdatedAt},
};

#define CONDITION_ROW(flag, name, field, type) \
  { flag, name, type, QVDB_FIELD_PLACE(COrderQueryCondition1, field), 0 }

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

COrderFilter::COrderFilter() { SetOrderBy(kOrderCommitAt, 0); }

void COrderFilter::SetFilter(const COrder& order) { CopyFilterRecord(m_filterOrder, order); }

DWORD COrderFilter::SaveFilter(CMarkup& markup) {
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
  LoadFilterCondition(markup, L"oqc1", &m_filterCondition, m_filterCondition.flags, kConditionRows);
  return 0;
}
