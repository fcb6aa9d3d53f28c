#include "data/records/product_category.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CProductCategory, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CProductCategory, rid, FIELD_TYPE_ID),
    PELK_COLUMN(2, CProductCategory, pcBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CProductCategory, pcParentId, FIELD_TYPE_ID),
    PELK_COLUMN(4, CProductCategory, pcType, FIELD_TYPE_INT),
    PELK_COLUMN(5, CProductCategory, pcName, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CProductCategory, pcColor, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CProductCategory, pcIndex, FIELD_TYPE_INT),
    PELK_COLUMN(8, CProductCategory, pcDisable, FIELD_TYPE_BOOL),
    PELK_COLUMN(9, CProductCategory, pcHidden, FIELD_TYPE_BOOL),
    PELK_COLUMN(10, CProductCategory, pcDescription, FIELD_TYPE_STRING),
    PELK_COLUMN(11, CProductCategory, pcDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(12, CProductCategory, pcModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(13, CProductCategory, pcSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(14, CProductCategory, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(15, CProductCategory, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CProductCategory::GetFieldDefine() { return kFields; }
