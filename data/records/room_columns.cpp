/*
 * Expands the room column list into the constant table that GetFieldDefine returns.
 */
#include "data/records/room.h"

#include "data/column_table.h"

namespace {

using Record = CRoom;
const tagFILED_DEFINE kFields[] = {PELK_ROOM_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CRoom::GetFieldDefine() { return kFields; }
