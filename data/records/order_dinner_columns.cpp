/*
 * Lays out the dinner columns as one shared constant table with an end entry.
 */
#include "data/records/order_dinner.h"

#include "data/column_table.h"

namespace {

using Record = COrderDinner;
const tagFILED_DEFINE kFields[] = {PELK_ORDER_DINNER_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* COrderDinner::GetFieldDefine() { return kFields; }
