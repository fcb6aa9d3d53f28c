/*
 * Expands the column list of CSetting into one constant table and hands it out through
 * GetFieldDefine.
 */
#include "data/records/setting.h"

#include "data/column_table.h"

namespace {

using Record = CSetting;
const tagFILED_DEFINE kFields[] = {PELK_SETTING_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CSetting::GetFieldDefine() { return kFields; }
