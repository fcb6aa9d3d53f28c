// Steps the table book's operations share.
#pragma once

#include "data/data_manager.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_transaction.h"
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
  table.m_ullMask = RoomCol::kAll;
  table.m_ullWhere = RoomCol::id;
  return data.GetRoom(table);
}

// Runs writes (taking the data manager) in one transaction of their own, a
// savepoint inside a caller's; committed when they succeed, else rolled back.
template <class Writes>
DWORD InTransaction(BOOK_FAULT& fault, Writes writes) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return Fail(fault, BookStep::kBegin, RESULT_INTERNAL_ERROR);
  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  if (ret != RESULT_OK) return Fail(fault, BookStep::kBegin, ret);
  ret = writes(*data);
  if (ret != RESULT_OK) return ret;
  ret = transaction.Commit();
  return ret == RESULT_OK ? ret : Fail(fault, BookStep::kCommit, ret);
}

// The caller's lines step, its refusal noted as kLines.
inline DWORD RunLines(const LinesStep& lines, COrder& order, BOOK_FAULT& fault) {
  if (!lines) return RESULT_OK;
  const int answer = lines(order);
  return answer ? Fail(fault, BookStep::kLines, static_cast<DWORD>(answer)) : RESULT_OK;
}

}  // namespace tablebook
