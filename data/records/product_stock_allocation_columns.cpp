#include "data/records/product_stock_allocation.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CProductStockAllocation, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CProductStockAllocation, psaRid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CProductStockAllocation, psaBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CProductStockAllocation, psaProductId, FIELD_TYPE_ID),
    PELK_COLUMN(4, CProductStockAllocation, psaStationId, FIELD_TYPE_ID),
    PELK_COLUMN(5, CProductStockAllocation, psaProductGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CProductStockAllocation, psaProductName, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CProductStockAllocation, psaProvider, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CProductStockAllocation, psaBatchNumber, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CProductStockAllocation, psaType, FIELD_TYPE_INT),
    PELK_COLUMN(10, CProductStockAllocation, psaCount, FIELD_TYPE_INT),
    PELK_COLUMN(11, CProductStockAllocation, psaAllocaAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(12, CProductStockAllocation, psaIsDelivery, FIELD_TYPE_BOOL),
    PELK_COLUMN(13, CProductStockAllocation, psaDeliveryUid, FIELD_TYPE_ID),
    PELK_COLUMN(14, CProductStockAllocation, psaDeliveryGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(15, CProductStockAllocation, psaDeliveryUser, FIELD_TYPE_STRING),
    PELK_COLUMN(16, CProductStockAllocation, psaDeliveryAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(17, CProductStockAllocation, psaIsReceived, FIELD_TYPE_BOOL),
    PELK_COLUMN(18, CProductStockAllocation, psaReceivedUid, FIELD_TYPE_ID),
    PELK_COLUMN(19, CProductStockAllocation, psaReceivedGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(20, CProductStockAllocation, psaReceiver, FIELD_TYPE_STRING),
    PELK_COLUMN(21, CProductStockAllocation, psaReceivedAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(22, CProductStockAllocation, pModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(23, CProductStockAllocation, pSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(24, CProductStockAllocation, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(25, CProductStockAllocation, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CProductStockAllocation::GetFieldDefine() { return kFields; }
