/*
 * Builds the constant field table of the category map from its column list.
 */
#include "data/records/product_category_map.h"

#include "data/column_table.h"

namespace {

using Record = CProductCategoryMap;
const tagFILED_DEFINE kFields[] = {PELK_PRODUCT_CATEGORY_MAP_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CProductCategoryMap::GetFieldDefine() { return kFields; }
