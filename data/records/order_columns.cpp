/*
 * Spells out the order column list as a static table ending in a marker.
 */
#include "data/records/order.h"

#include "data/column_table.h"

namespace {

using Record = COrder;
const tagFILED_DEFINE kFields[] = {PELK_ORDER_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* COrder::GetFieldDefine() { return kFields; }
