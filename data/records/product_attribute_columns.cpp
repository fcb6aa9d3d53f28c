#include "data/records/product_attribute.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, CProductAttribute, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, CProductAttribute, paBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, CProductAttribute, paProductId, FIELD_TYPE_ID),
    PELK_COLUMN(3, CProductAttribute, paDelete, FIELD_TYPE_BOOL),
    PELK_COLUMN(4, CProductAttribute, paName, FIELD_TYPE_STRING),
    PELK_COLUMN(5, CProductAttribute, paDisplay, FIELD_TYPE_STRING),
    PELK_COLUMN(6, CProductAttribute, paSelectable, FIELD_TYPE_BOOL),
    PELK_COLUMN(7, CProductAttribute, paIndex, FIELD_TYPE_INT),
    PELK_COLUMN(8, CProductAttribute, created_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN(9, CProductAttribute, updated_at, FIELD_TYPE_DATETIME),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* CProductAttribute::GetFieldDefine() { return kFields; }
