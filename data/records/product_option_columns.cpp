#include "data/records/product_option.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CProductOption, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CProductOption, poBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CProductOption, poProductId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CProductOption, poAttributeId, FIELD_TYPE_ID),
    PELK_COLUMN(4, CProductOption, poDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(5, CProductOption, poName, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CProductOption, poValue, FIELD_TYPE_STRING),
    PELK_COLUMN(7, CProductOption, poPrice, FIELD_TYPE_INT),
    PELK_COLUMN(8, CProductOption, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(9, CProductOption, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CProductOption::GetFieldDefine() { return kFields; }
