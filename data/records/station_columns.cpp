/*
 * Expands the column list of CStation into one constant table and hands it out through
 * GetFieldDefine.
 */
#include "data/records/station.h"

#include "data/column_table.h"

namespace {

using Record = CStation;
const tagFILED_DEFINE kFields[] = {PELK_STATION_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CStation::GetFieldDefine() { return kFields; }
