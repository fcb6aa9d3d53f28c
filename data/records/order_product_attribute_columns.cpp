#include "data/records/order_product_attribute.h"

#include "data/column_table.h"

namespace {

const tagFILED_DEFINE kFields[] = {
    PELK_COLUMN(0, COrderProductAttribute, id, FIELD_TYPE_ID),
    PELK_COLUMN(1, COrderProductAttribute, opaBusinessId, FIELD_TYPE_ID),
    PELK_COLUMN(2, COrderProductAttribute, opaProductId, FIELD_TYPE_ID),
    PELK_COLUMN(3, COrderProductAttribute, opaOrderProductId, FIELD_TYPE_ID),
    PELK_COLUMN(4, COrderProductAttribute, opaAttributeId, FIELD_TYPE_ID),
    PELK_COLUMN(5, COrderProductAttribute, opaOptionId, FIELD_TYPE_ID),
    PELK_COLUMN_END,
};

}  // namespace

const tagFILED_DEFINE* COrderProductAttribute::GetFieldDefine() { return kFields; }
