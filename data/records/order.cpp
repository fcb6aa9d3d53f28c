#include "data/records/order.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, COrder, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, COrder, oRid, FIELD_TYPE_ID),
    PELK_COLUMN(2, COrder, oBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(4, COrder, oCashierId, FIELD_TYPE_ID),
    PELK_COLUMN(5, COrder, oSalerId, FIELD_TYPE_ID),
    PELK_COLUMN(3, COrder, oCustomerId, FIELD_TYPE_ID),
    PELK_COLUMN(43, COrder, oCustomerGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(46, COrder, oCustomerNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(6, COrder, oStationId, FIELD_TYPE_ID),
    PELK_COLUMN(44, COrder, oStationGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(7, COrder, oDeliveryStationId, FIELD_TYPE_ID),
    PELK_COLUMN(45, COrder, oDeliveryStationGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(8, COrder, oIsOnline, FIELD_TYPE_BOOL),
    PELK_COLUMN(9, COrder, oIsTemp, FIELD_TYPE_BOOL),
    PELK_COLUMN(10, COrder, oCancelable, FIELD_TYPE_BOOL),
    PELK_COLUMN(11, COrder, oIsComplete, FIELD_TYPE_BOOL),
    PELK_COLUMN(12, COrder, oType, FIELD_TYPE_STRING),
    PELK_COLUMN(13, COrder, oGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(14, COrder, oNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(15, COrder, oSubject, FIELD_TYPE_STRING),
    PELK_COLUMN(16, COrder, oStatus, FIELD_TYPE_STRING),
    PELK_COLUMN(17, COrder, oProductPrice, FIELD_TYPE_UINT),
    PELK_COLUMN(18, COrder, oPrice, FIELD_TYPE_UINT),
    PELK_COLUMN(19, COrder, oPayKind, FIELD_TYPE_STRING),
    PELK_COLUMN(20, COrder, oPaidType, FIELD_TYPE_STRING),
    PELK_COLUMN(21, COrder, oIsPaid, FIELD_TYPE_BOOL),
    PELK_COLUMN(22, COrder, oPaymentId, FIELD_TYPE_ID),
    PELK_COLUMN(23, COrder, oPaidAmount, FIELD_TYPE_UINT),
    PELK_COLUMN(24, COrder, oOnlinePaidAmount, FIELD_TYPE_UINT),
    PELK_COLUMN(25, COrder, oCashPaidAmount, FIELD_TYPE_UINT),
    PELK_COLUMN(26, COrder, oCustomerPaidAmount, FIELD_TYPE_UINT),
    PELK_COLUMN(27, COrder, oCardPaidAmount, FIELD_TYPE_UINT),
    PELK_COLUMN(28, COrder, oPointPaidAmount, FIELD_TYPE_UINT),
    PELK_COLUMN(29, COrder, oPaidAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(30, COrder, oDeliveryType, FIELD_TYPE_STRING),
    PELK_COLUMN(31, COrder, oDeliveryPrice, FIELD_TYPE_UINT),
    PELK_COLUMN(32, COrder, oIsDelivery, FIELD_TYPE_BOOL),
    PELK_COLUMN(33, COrder, oDeliveryAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(34, COrder, oIsReceived, FIELD_TYPE_BOOL),
    PELK_COLUMN(35, COrder, oReceivedAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(36, COrder, oReceiver, FIELD_TYPE_STRING),
    PELK_COLUMN(37, COrder, oMobile, FIELD_TYPE_STRING),
    PELK_COLUMN(38, COrder, oAddress, FIELD_TYPE_STRING),
    PELK_COLUMN(39, COrder, oRemark, FIELD_TYPE_STRING),
    PELK_COLUMN(40, COrder, oModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(47, COrder, oCommitAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(41, COrder, oSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(42, COrder, oIsCancel, FIELD_TYPE_BOOL),
    PELK_COLUMN(48, COrder, oStationName, FIELD_TYPE_STRING),
    PELK_COLUMN(50, COrder, oCashierNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(49, COrder, oSalerNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(51, COrder, oRoomId, FIELD_TYPE_ID),
    PELK_COLUMN(52, COrder, oRoomName, FIELD_TYPE_STRING),
    PELK_COLUMN(53, COrder, oSaler, FIELD_TYPE_STRING),
    PELK_COLUMN(54, COrder, oPoint, FIELD_TYPE_UINT),
    PELK_COLUMN(55, COrder, oServerId, FIELD_TYPE_ID),
    PELK_COLUMN(56, COrder, oHidden, FIELD_TYPE_BOOL),
    PELK_COLUMN(57, COrder, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(58, COrder, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

COrder::COrder() { Init(); }

const tagFILED_DEFINE* COrder::GetFieldDefine() { return kFields; }
