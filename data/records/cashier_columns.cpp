/*
 * Builds the constant column table of CCashier, closed by an end marker, for GetFieldDefine.
 */
#include "data/records/cashier.h"

#include "data/column_table.h"

namespace {

using Record = CCashier;
const tagFILED_DEFINE kFields[] = {PELK_CASHIER_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CCashier::GetFieldDefine() { return kFields; }
