// The table operations as the views and the tablets' routes reach them: the
// table book's (table_book.h: an order placed, committed or seated, lines
// added and removed, a bill asked for, a table ended or changed) and the
// room manager's (a table reserved, opened, given an order, its order
// cancelled). Each is one transaction; what each does, and how a failure is
// told, is written beside its implementation. The room manager implements
// the port and registers itself when it is made.
#pragma once

#include <utility>
#include <vector>

#include "operations/table_book.h"

class ITableBook {
 public:
  // The registered table book; null before the room manager was made.
  static ITableBook* Get();
  // Registers the table book (null: none); the last registered one serves.
  static void Set(ITableBook* book);

  // --- the table book (tablebook::) ---
  virtual DWORD PlaceTabletOrder(COrder& order, COrderDinner& dinner, const std::vector<UINT>& tables,
                                 const tablebook::LinesStep& lines, tablebook::BOOK_FAULT& fault) = 0;
  virtual DWORD CommitTableOrder(COrder& order, ULONGLONG orderColumns, COrderDinner& dinner,
                                 ULONGLONG dinnerColumns, const std::vector<UINT>& tables,
                                 const tablebook::LinesStep& lines, CUIntArray& added,
                                 tablebook::BOOK_FAULT& fault) = 0;
  virtual DWORD AddTabletLines(COrder& order, const tablebook::LinesStep& lines,
                               tablebook::BOOK_FAULT& fault) = 0;
  virtual DWORD DeleteTabletLines(COrder& order, const std::vector<CString>& lineGuids,
                                  tablebook::BOOK_FAULT& fault) = 0;
  virtual DWORD AddTabletLine(COrder& order, COrderProduct& line, CProduct& product,
                              const std::vector<std::pair<UINT, UINT>>& options, CProduct& shortPart,
                              tablebook::BOOK_FAULT& fault) = 0;
  virtual DWORD AskForBill(CRoom& table, const CString* orderNumber, tablebook::BOOK_FAULT& fault) = 0;
  virtual DWORD EndTable(CRoom& table, tablebook::BOOK_FAULT& fault) = 0;
  virtual DWORD ChangeTable(CRoom& source, CRoom& target, RoomState sourceFrom, RoomState targetBelow,
                            tablemove::MoveNaming naming, tablemove::MoveStep& moved,
                            tablebook::BOOK_FAULT& fault) = 0;
  virtual DWORD SeatOrder(CRoom& table, COrder& order, const CUser& saler, const CCustomer& customer,
                          tablebook::BOOK_FAULT& fault) = 0;

  // --- the room manager's ---
  virtual DWORD Reserve(CRoom& table, COrderDinner& dinner) = 0;
  virtual DWORD Open(CRoom& table, COrderDinner& dinner, CUIntArray& others) = 0;
  virtual DWORD Order(CRoom& table, COrder& order, COrderDinner& dinner, CUIntArray& others) = 0;
  virtual DWORD MultiRoomOrder(const CUIntArray& tableIds, COrder& order, COrderDinner& dinner) = 0;
  virtual DWORD CancelOrder(CRoom& table, CUIntArray& others) = 0;
  virtual DWORD ForceCancelOrder(CRoom& table, CUIntArray& others) = 0;

 protected:
  ITableBook() = default;
  ~ITableBook() = default;
};
