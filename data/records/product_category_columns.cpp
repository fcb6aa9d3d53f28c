/*
 * Expands the category column list into a constant table closed by PELK_COLUMN_END.
 */
#include "data/records/product_category.h"

#include "data/column_table.h"

namespace {

using Record = CProductCategory;
const tagFILED_DEFINE kFields[] = {PELK_PRODUCT_CATEGORY_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CProductCategory::GetFieldDefine() { return kFields; }
