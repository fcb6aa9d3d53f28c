/*
 * Builds the constant field table of CProduct from the shared column list.
 */
#include "data/records/product.h"

#include "data/column_table.h"

namespace {

using Record = CProduct;
const tagFILED_DEFINE kFields[] = {PELK_PRODUCT_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CProduct::GetFieldDefine() { return kFields; }
