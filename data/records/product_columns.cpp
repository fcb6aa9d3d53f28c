#include "data/records/product.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CProduct, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CProduct, pBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CProduct, pMealId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CProduct, pMealName, FIELD_TYPE_STRING),
    PELK_COLUMN(4, CProduct, pGuid, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CProduct, pName, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CProduct, pLongName, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CProduct, pPinyin, FIELD_TYPE_STRING),
    PELK_COLUMN(8, CProduct, pShortPinyin, FIELD_TYPE_STRING),
    PELK_COLUMN(9, CProduct, pCode, FIELD_TYPE_STRING),
    PELK_COLUMN(10, CProduct, pBarcode, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CProduct, pPublish, FIELD_TYPE_BOOL),
    PELK_COLUMN(12, CProduct, pOnSale, FIELD_TYPE_BOOL),
    PELK_COLUMN(13, CProduct, pStatus, FIELD_TYPE_STRING),
    PELK_COLUMN(14, CProduct, pEnableWeight, FIELD_TYPE_BOOL),
    PELK_COLUMN(15, CProduct, pOriginPrice, FIELD_TYPE_UINT),
    PELK_COLUMN(16, CProduct, pPrice, FIELD_TYPE_UINT),
    PELK_COLUMN(17, CProduct, pUnit, FIELD_TYPE_STRING),
    // Signed: a stock may fall below zero, and shortage checks must see it.
    PELK_COLUMN(18, CProduct, pStock, FIELD_TYPE_INT),
    PELK_COLUMN(19, CProduct, pSalableStock, FIELD_TYPE_INT),
    PELK_COLUMN(20, CProduct, pTotalSales, FIELD_TYPE_UINT),
    PELK_COLUMN(21, CProduct, pStockUnit, FIELD_TYPE_STRING),
    PELK_COLUMN(22, CProduct, pImage, FIELD_TYPE_STRING),
    PELK_COLUMN(23, CProduct, pImageUrl, FIELD_TYPE_STRING),
    PELK_COLUMN(24, CProduct, pObtainPoint, FIELD_TYPE_UINT),
    PELK_COLUMN(25, CProduct, pWeixinSceneId, FIELD_TYPE_UINT),
    PELK_COLUMN(26, CProduct, pWeixinSceneCode, FIELD_TYPE_UINT),
    PELK_COLUMN(27, CProduct, pWeixinSceneImageUrl, FIELD_TYPE_STRING),
    PELK_COLUMN(28, CProduct, pDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(29, CProduct, pCheckDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(30, CProduct, pModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(31, CProduct, pSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(32, CProduct, rid, FIELD_TYPE_ID),
    PELK_COLUMN(33, CProduct, pStockMode, FIELD_TYPE_INT),
    PELK_COLUMN(34, CProduct, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(35, CProduct, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CProduct::GetFieldDefine() { return kFields; }
