/*
 * Turns the product attribute column list into the table used by GetFieldDefine and by the
 * record's copy operations.
 */
#include "data/records/product_attribute.h"

#include "data/column_table.h"

namespace {

using Record = CProductAttribute;
const tagFILED_DEFINE kFields[] = {PELK_PRODUCT_ATTRIBUTE_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CProductAttribute::GetFieldDefine() { return kFields; }
