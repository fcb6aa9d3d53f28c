// The order book's operations on tables, for the tablets' routes and the
// cashier's table dialogs: an order placed on free tables, the order of
// opened tables committed, lines added to and removed from an order, a table
// asking for its bill or ended, the guests moving to another table and an
// order of the till seated at one. Each is one transaction (a savepoint
// inside a caller's) that keeps the order, its lines, their stock, its dinner
// and its tables consistent, and rolls back whole on any failure. They set no
// last error of their own: the caller answers in its own words, told by the
// step that failed.
#pragma once

#include <functional>
#include <vector>

#include "data/records/room.h"
#include "operations/order_tables.h"
#include "operations/table_move.h"
#include "platform/afx/collections.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CCustomer;
class COrder;
class COrderDinner;
class COrderProduct;
class CProduct;
class CRoom;
class CUser;

namespace tablebook {

// The step of an operation that failed.
enum class BookStep {
  kNone,
  kBegin,        // the transaction could not begin
  kReadOrder,    // the order read again inside the transaction
  kOrderClosed,  // the order is paid, complete or cancelled (its flags as stored now)
  kReadTable,    // a table read again inside the transaction (table)
  kTable,        // a table refused the order (table, refusal)
  kAddOrder,     // inserting the order
  kSaveOrder,    // writing the order's columns
  kLines,        // the caller's lines refused (it has answered); ret is its answer
  kAddDinner,    // inserting the dinner
  kSaveDinner,   // writing the dinner
  kServeTables,  // a table put in service (table)
  kSaveTotals,   // the order's price (and subject) after its lines changed
  kNoLineGuid,   // a line to remove named no GUID (index)
  kFindLine,     // no line of the order has that GUID (index)
  kDeleteLine,   // removing the line, its options or its stock (index)
  kSaveLine,     // inserting a line (RESULT_INVALID_PARAM: its price leaves the stored range)
  kStock,        // the salable stock no longer covers a product (short)
  kAddOption,    // a chosen option of a line
  kMeal,         // the parts of a set meal (short with RESULT_STOCK_SHORTAGE)
  kSaveTable,    // writing a table (table)
  kTableState,   // a table is not in a state the operation takes (table)
  kWrongOrder,   // the table holds another order than the one named
  kCommit
};

struct BOOK_FAULT {
  BookStep step = BookStep::kNone;
  DWORD ret = 0;  // the failing call's code
  UINT table = 0;
  ordertables::TableRefusal refusal = ordertables::TableRefusal::kNone;
  size_t index = 0;  // the request's entry
  UINT line = 0;     // the line being removed
};

// Adds the request's lines to the order, inside the operation's transaction;
// nonzero means refused (and answered): the operation rolls back.
using LinesStep = std::function<int(COrder& order)>;

// A new order placed by a tablet on free tables: the order (filled by the
// caller) is inserted, the lines added from a product price of 0, the dinner
// (employee, guests, remark and table names filled by the caller) linked to
// it with the number of tables and its service time, the tables put in
// service with it, and its price written. A table that holds an order by now
// refuses it.
DWORD PlaceTabletOrder(COrder& order, COrderDinner& dinner, const std::vector<UINT>& tables,
                       const LinesStep& lines, BOOK_FAULT& fault);

// The order of opened tables committed for payment by a tablet: read again,
// refused when closed; committed (tabletorder::CommitForPayment) and written
// with orderColumns besides; its lines added to the ones it holds; its price
// written; the dinner written with dinnerColumns at the service time; the
// tables, which must all still be open, put in service. added receives the
// ids of every line the request added (set-meal parts included).
DWORD CommitTableOrder(COrder& order, ULONGLONG orderColumns, COrderDinner& dinner, ULONGLONG dinnerColumns,
                       const std::vector<UINT>& tables, const LinesStep& lines, CUIntArray& added,
                       BOOK_FAULT& fault);

// Lines a tablet adds to an open order: read again and refused when closed,
// then the lines, then its price, subject and change time.
DWORD AddTabletLines(COrder& order, const LinesStep& lines, BOOK_FAULT& fault);

// Lines a tablet removes from an open order by their GUIDs (an empty one
// names none), in order: each a line of the order that is not part of a set
// meal, removed with its options and its parts, its stock given back; then
// the order's price, subject and change time.
DWORD DeleteTabletLines(COrder& order, const std::vector<CString>& lineGuids, BOOK_FAULT& fault);

// One line of a tablet's request stored for order, inside the caller's
// operation: the line (COrderManager::AddOrderLine), its product's salable
// stock lowered while it covers the count (product is its product; short,
// it holds what is left), the chosen options (attribute id, option id), and
// the parts of a set meal (short receives the part short of stock).
DWORD AddTabletLine(COrder& order, COrderProduct& line, CProduct& product,
                    const std::vector<std::pair<UINT, UINT>>& options, CProduct& shortPart,
                    BOOK_FAULT& fault);

// A table asking for its bill: WAITPAY, modified now. With orderNumber the
// table is read again first and must be in service with that order
// (kTableState with the table as read, kWrongOrder); without, the record is
// written as it is.
DWORD AskForBill(CRoom& table, const CString* orderNumber, BOOK_FAULT& fault);

// The guests leave: the table ends its order (CRoom::EndOrder) and is
// written. The order itself is not touched.
DWORD EndTable(CRoom& table, BOOK_FAULT& fault);

// The guests of source move to target: both read again (source must be at
// least sourceFrom, target below targetBelow, else kTableState with the
// table as read), target takes source's order, guests and state, source
// ends, and the order and its dinner follow (tablemove::MoveOrder with
// naming; the step that failed in moved). The records hold what was written.
DWORD ChangeTable(CRoom& source, CRoom& target, RoomState sourceFrom, RoomState targetBelow,
                  tablemove::MoveNaming naming, tablemove::MoveStep& moved, BOOK_FAULT& fault);

// An order of the till seated at a free table: the table (read again, still
// idle and holding no order, else kTableState) takes the order in service
// with its salesperson and customer (either may be empty), the order takes
// the table, and a dinner of one guest at that table is added.
DWORD SeatOrder(CRoom& table, COrder& order, const CUser& saler, const CCustomer& customer,
                BOOK_FAULT& fault);

}  // namespace tablebook
