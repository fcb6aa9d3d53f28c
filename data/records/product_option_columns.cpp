/*
 * Expands the option column list into the constant table that GetFieldDefine returns.
 */
#include "data/records/product_option.h"

#include "data/column_table.h"

namespace {

using Record = CProductOption;
const tagFILED_DEFINE kFields[] = {PELK_PRODUCT_OPTION_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CProductOption::GetFieldDefine() { return kFields; }
