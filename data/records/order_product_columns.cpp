#include "data/records/order_product.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, COrderProduct, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, COrderProduct, opGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(2, COrderProduct, opRid, FIELD_TYPE_ID),
    PELK_COLUMN(3, COrderProduct, opBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(4, COrderProduct, opCustomerId, FIELD_TYPE_ID),
    PELK_COLUMN(5, COrderProduct, opCustomerGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(6, COrderProduct, opOrderId, FIELD_TYPE_ID),
    PELK_COLUMN(7, COrderProduct, opProductId, FIELD_TYPE_ID),
    PELK_COLUMN(8, COrderProduct, opProductGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(9, COrderProduct, opParentId, FIELD_TYPE_ID),
    PELK_COLUMN(10, COrderProduct, opEmployeeId, FIELD_TYPE_ID),
    PELK_COLUMN(11, COrderProduct, opEmployeeGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(12, COrderProduct, opMealId, FIELD_TYPE_INT),
    PELK_COLUMN(13, COrderProduct, opName, FIELD_TYPE_STRING),
    PELK_COLUMN(14, COrderProduct, opAttribute, FIELD_TYPE_STRING),
    PELK_COLUMN(15, COrderProduct, opAttributeFee, FIELD_TYPE_LONG),
    PELK_COLUMN(16, COrderProduct, opRemark, FIELD_TYPE_STRING),
    PELK_COLUMN(17, COrderProduct, opEnableWeight, FIELD_TYPE_BOOL),
    PELK_COLUMN(18, COrderProduct, opWeights, FIELD_TYPE_UINT),
    PELK_COLUMN(19, COrderProduct, opWeightUnit, FIELD_TYPE_STRING),
    PELK_COLUMN(20, COrderProduct, opOtherFee, FIELD_TYPE_LONG),
    PELK_COLUMN(21, COrderProduct, opStatus, FIELD_TYPE_STRING),
    PELK_COLUMN(22, COrderProduct, opIsConfirm, FIELD_TYPE_BOOL),
    PELK_COLUMN(23, COrderProduct, opIsComplete, FIELD_TYPE_BOOL),
    PELK_COLUMN(24, COrderProduct, opCount, FIELD_TYPE_UINT),
    PELK_COLUMN(25, COrderProduct, opProductPrice, FIELD_TYPE_UINT),
    PELK_COLUMN(26, COrderProduct, opPrice, FIELD_TYPE_UINT),
    PELK_COLUMN(27, COrderProduct, opTotalPrice, FIELD_TYPE_UINT),
    PELK_COLUMN(28, COrderProduct, opUnit, FIELD_TYPE_STRING),
    PELK_COLUMN(29, COrderProduct, opDeliveryAmount, FIELD_TYPE_UINT),
    PELK_COLUMN(30, COrderProduct, opIsPaid, FIELD_TYPE_BOOL),
    PELK_COLUMN(31, COrderProduct, opPaidAmount, FIELD_TYPE_UINT),
    PELK_COLUMN(32, COrderProduct, opPaidCount, FIELD_TYPE_UINT),
    PELK_COLUMN(33, COrderProduct, opPaidAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(34, COrderProduct, opIsStockout, FIELD_TYPE_BOOL),
    PELK_COLUMN(35, COrderProduct, opStockoutAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(36, COrderProduct, opPickupAddress, FIELD_TYPE_STRING),
    PELK_COLUMN(37, COrderProduct, opPickupStationId, FIELD_TYPE_UINT),
    PELK_COLUMN(38, COrderProduct, opPickupStationGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(39, COrderProduct, opIsDelivery, FIELD_TYPE_BOOL),
    PELK_COLUMN(40, COrderProduct, opDeliveryAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(41, COrderProduct, opPackageNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(42, COrderProduct, opIsReceived, FIELD_TYPE_BOOL),
    PELK_COLUMN(43, COrderProduct, opReceivedAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(44, COrderProduct, opIsReturn, FIELD_TYPE_BOOL),
    PELK_COLUMN(45, COrderProduct, opReturnAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(46, COrderProduct, opEmployee, FIELD_TYPE_STRING),
    PELK_COLUMN(47, COrderProduct, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(48, COrderProduct, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* COrderProduct::GetFieldDefine() { return kFields; }
