// The table book's operations behind the room manager's port.
#include "operations/room_manager.h"
#include "operations/table_book.h"

// Passes the table book's code and fault through untouched. No last error or log line is added
// here, so the caller has to word the failure from fault.
DWORD CRoomManager::PlaceTabletOrder(COrder& order, COrderDinner& dinner, const std::vector<UINT>& tables,
                                     const tablebook::LinesStep& lines, tablebook::BOOK_FAULT& fault) {
  return tablebook::PlaceTabletOrder(order, dinner, tables, lines, fault);
}

// Each column mask belongs to the record just before it. Both are ULONGLONG, so swapping them
// would still compile and write the wrong columns.
DWORD CRoomManager::CommitTableOrder(COrder& order, ULONGLONG orderColumns, COrderDinner& dinner,
                                     ULONGLONG dinnerColumns, const std::vector<UINT>& tables,
                                     const tablebook::LinesStep& lines, CUIntArray& added,
                                     tablebook::BOOK_FAULT& fault) {
  return tablebook::CommitTableOrder(order, orderColumns, dinner, dinnerColumns, tables, lines, added, fault);
}

DWORD CRoomManager::AddTabletLines(COrder& order, const tablebook::LinesStep& lines,
                                   tablebook::BOOK_FAULT& fault) {
  return tablebook::AddTabletLines(order, lines, fault);
}

DWORD CRoomManager::DeleteTabletLines(COrder& order, const std::vector<CString>& lineGuids,
                                      tablebook::BOOK_FAULT& fault) {
  return tablebook::DeleteTabletLines(order, lineGuids, fault);
}

// Begins no operation of its own at this level; it fits inside a LinesStep, where the surrounding
// operation rolls back once the step returns nonzero.
DWORD CRoomManager::AddTabletLine(COrder& order, COrderProduct& line, CProduct& product,
                                  const std::vector<std::pair<UINT, UINT>>& options, CProduct& shortPart,
                                  tablebook::BOOK_FAULT& fault) {
  return tablebook::AddTabletLine(order, line, product, options, shortPart, fault);
}

// A null orderNumber is a choice, not an error: it skips the fresh read and the check of the
// order.
DWORD CRoomManager::AskForBill(CRoom& table, const CString* orderNumber, tablebook::BOOK_FAULT& fault) {
  return tablebook::AskForBill(table, orderNumber, fault);
}

DWORD CRoomManager::EndTable(CRoom& table, tablebook::BOOK_FAULT& fault) {
  return tablebook::EndTable(table, fault);
}

// The limits differ in kind: sourceFrom is included, targetBelow is not. With kOpen for both, an
// open source may move, while a target that is already open is refused.
DWORD CRoomManager::ChangeTable(CRoom& source, CRoom& target, RoomState sourceFrom, RoomState targetBelow,
                                tablemove::MoveNaming naming, tablemove::MoveStep& moved,
                                tablebook::BOOK_FAULT& fault) {
  return tablebook::ChangeTable(source, target, sourceFrom, targetBelow, naming, moved, fault);
}

DWORD CRoomManager::SeatOrder(CRoom& table, COrder& order, const CUser& saler, const CCustomer& customer,
                              tablebook::BOOK_FAULT& fault) {
  return tablebook::SeatOrder(table, order, saler, customer, fault);
}
