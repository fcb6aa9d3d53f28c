/*
 * Builds the order line's field table, which its copy constructor and assignment pass to
 * PelkCopyColumns.
 */
#include "data/records/order_product.h"

#include "data/column_table.h"

namespace {

using Record = COrderProduct;
const tagFILED_DEFINE kFields[] = {PELK_ORDER_PRODUCT_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* COrderProduct::GetFieldDefine() { return kFields; }
