#include "data/records/product_category_map.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CProductCategoryMap, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CProductCategoryMap, pcmBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CProductCategoryMap, pcmCategoryId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CProductCategoryMap, pcmProductId, FIELD_TYPE_ID),
    PELK_COLUMN(4, CProductCategoryMap, pcmIndex, FIELD_TYPE_INT),
    PELK_COLUMN(5, CProductCategoryMap, pcmDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(6, CProductCategoryMap, pcmModify, FIELD_TYPE_BOOL),
    PELK_COLUMN(7, CProductCategoryMap, pcmSyncAt, FIELD_TYPE_DATETIME),
    PELK_COLUMN(8, CProductCategoryMap, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(9, CProductCategoryMap, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CProductCategoryMap::GetFieldDefine() { return kFields; }
