/*
 * Expands the attribute column list into one constant table, which GetFieldDefine hands out by
 * pointer, the same for every record.
 */
#include "data/records/order_product_attribute.h"

#include "data/column_table.h"

namespace {

using Record = COrderProductAttribute;
const tagFILED_DEFINE kFields[] = {PELK_ORDER_PRODUCT_ATTRIBUTE_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* COrderProductAttribute::GetFieldDefine() { return kFields; }
