/*
 * Turns the group column list into a static table, closed by an end entry.
 */
#include "data/records/group.h"

#include "data/column_table.h"

namespace {

using Record = CGroup;
const tagFILED_DEFINE kFields[] = {PELK_GROUP_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CGroup::GetFieldDefine() { return kFields; }
