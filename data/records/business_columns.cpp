/*
 * Expands the column list into the static table that GetFieldDefine hands out.
 */
#include "data/records/business.h"

#include "data/column_table.h"

namespace {

using Record = CBusiness;
// The end entry must stay last: walkers get no count.
const tagFILED_DEFINE kFields[] = {PELK_BUSINESS_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CBusiness::GetFieldDefine() { return kFields; }
