/*
 * Makes the constant notification table from its column list and gives out its address.
 */
#include "data/records/notify.h"

#include "data/column_table.h"

namespace {

using Record = CNotify;
const tagFILED_DEFINE kFields[] = {PELK_NOTIFY_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CNotify::GetFieldDefine() { return kFields; }
