/*
 * Expands the stock allocation column list into the constant table that GetFieldDefine returns.
 */
#include "data/records/product_stock_allocation.h"

#include "data/column_table.h"

namespace {

using Record = CProductStockAllocation;
const tagFILED_DEFINE kFields[] = {PELK_PRODUCT_STOCK_ALLOCATION_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CProductStockAllocation::GetFieldDefine() { return kFields; }
