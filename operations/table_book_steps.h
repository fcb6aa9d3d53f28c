// Steps the table book's operations share.
#pragma once

#include "data/data_manager.h"
#include "data/records/room.h"
#include "operations/table_book.h"

namespace tablebook {

// Notes the failing step in fault and returns code.
inline DWORD Fail(BOOK_FAULT& fault, BookStep step, DWORD code, UINT table = 0) {
  fault.step = step;
  fault.ret = code;
  if (table) fault.table = table;
  return code;
}

// The table by id, every column.
inline DWORD ReadTable(CDataManager& data, UINT id, CRoom& table) {
  table.id = id;
  table.m_ullMask = ROOM_COLUMN_ALL;
  table.m_ullWhere = ROOM_COLUMN_ID;
  return data.GetRoom(table);
}

}  // namespace tablebook
