/*
 * Expands the column list of CUser into one constant table for GetFieldDefine.
 */
#include "data/records/user.h"

#include "data/column_table.h"

namespace {

using Record = CUser;
const tagFILED_DEFINE kFields[] = {PELK_USER_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CUser::GetFieldDefine() { return kFields; }
