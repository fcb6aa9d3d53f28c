// The orders tablets place on tables, and the lines they add and remove.
#include <set>

#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/order_product.h"
#include "data/records/order_product_attribute.h"
#include "data/records/product.h"
#include "data/records/record_time.h"
#include "data/records/room.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_line_options.h"
#include "operations/order_manager.h"
#include "operations/salable_stock.h"
#include "operations/table_book.h"
#include "operations/table_book_steps.h"
#include "operations/tablet_order.h"

namespace tablebook {

namespace {

// The marked tables as stored now: each must still take the order.
DWORD CheckTables(CDataManager& data, const std::vector<UINT>& tables, UINT orderId, bool mustBeOpen,
                  BOOK_FAULT& fault) {
  // Stops at the first table that cannot be read or refuses, so fault names that one table and the
  // rest stay unread. An empty list passes.
  for (UINT id : tables) {
    CRoom table;
    const DWORD ret = ReadTable(data, id, table);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kReadTable, ret, id);
    const ordertables::TableRefusal refusal = ordertables::CheckTableTakesOrder(table, orderId, mustBeOpen);
    if (refusal != ordertables::TableRefusal::kNone) {
      // Any refusal returns the same RESULT_ALREADY_RUNNING, so fault.refusal is what tells the
      // caller which rule the table broke.
      fault.refusal = refusal;
      return Fail(fault, BookStep::kTable, RESULT_ALREADY_RUNNING, id);
    }
  }
  return RESULT_OK;
}

// The order as stored now, refused when it may no longer change.
DWORD CheckOrderOpen(CDataManager& data, COrder& order, BOOK_FAULT& fault) {
  // The reload overwrites the caller's flags and prices with the stored ones, so the test below
  // and the lines added later both work from the row, not from what a tablet read earlier.
  const DWORD ret = tabletorder::ReloadOrderFlags(data, order);
  if (ret != RESULT_OK) return Fail(fault, BookStep::kReadOrder, ret);
  if (order.oIsPaid || order.oIsComplete || order.oIsCancel)
    return Fail(fault, BookStep::kOrderClosed, RESULT_ORDER_CLOSED);
  return RESULT_OK;
}

// The ids of the order's lines.
DWORD ReadLineIds(CDataManager& data, UINT orderId, std::set<UINT>& ids) {
  COrderProduct line;
  line.opOrderId = orderId;
  line.m_ullWhere = OrderProductCol::opOrderId;
  line.m_ullMask = OrderProductCol::id;
  CDBSmartQuery* query = data.StartGetOrderProduct(line);
  // A null cursor means either a failed query or no rows, and LastCursorFailed tells them apart:
  // an order without lines is RESULT_OK with ids left as it was.
  if (!query) return data.LastCursorFailed() ? RESULT_SQL_FAILED : RESULT_OK;
  while (data.GetNextOrderProduct(query, line)) ids.insert(line.id);
  data.EndQuery(query);
  return RESULT_OK;
}

// Price, subject and change time of the order after its lines changed.
DWORD SaveOrderTotals(CDataManager& data, COrder& order) {
  // The order's price becomes the sum of its products; whatever oPrice held before is lost.
  order.oPrice = order.oProductPrice;
  // Loaded before MakeSubject, so that the subject is made from the lines as they are after the
  // change.
  order.LoadProducts(1);
  order.MakeSubject();
  order.updated_at = PelkRecordNow();
  order.oModify = 1;
  // Just these columns reach the row. Other fields changed in memory are not stored here, so a new
  // assignment above needs its column in this mask.
  order.m_ullMask = OrderCol::oSubject | OrderCol::oProductPrice | OrderCol::oPrice | OrderCol::oModify |
                    OrderCol::updated_at;
  order.m_ullWhere = OrderCol::id;
  return data.SetOrder(order);
}

}  // namespace

// The tables are checked first, then the order, its lines, its dinner and the tables are written,
// and the price goes last, when the lines have settled it. A failure rolls the rows back, but
// order and dinner keep in memory what the steps had set, so a caller should not reuse them as if
// untouched.
DWORD PlaceTabletOrder(COrder& order, COrderDinner& dinner, const std::vector<UINT>& tables,
                       const LinesStep& lines, BOOK_FAULT& fault) {
  return InTransaction(fault, [&](CDataManager& data) -> DWORD {
    // Order id 0, as this order has no row yet, and the tables need not be open; CommitTableOrder
    // passes its order's id and demands open ones.
    DWORD ret = CheckTables(data, tables, 0, false, fault);
    if (ret != RESULT_OK) return ret;
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    order.m_ullWhere = 0;
    ret = data.AddOrder(order);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kAddOrder, ret);
    // The insert stored the caller's product price; the sum starts again from 0 here, so that the
    // lines step alone decides what SaveOrderPrice writes.
    order.oProductPrice = 0;
    ret = RunLines(lines, order, fault);
    if (ret != RESULT_OK) return ret;

    // Counted from the tables being served, whatever number the caller had put in the dinner.
    dinner.odRoomCount = static_cast<UINT>(tables.size());
    dinner.odServiceAt = dinner.updated_at = PelkRecordNow();
    ordertables::LinkDinner(dinner, order);
    dinner.m_ullMask = OrderDinnerCol::kAll & ~OrderDinnerCol::id;
    dinner.m_ullWhere = 0;
    ret = data.AddOrderDinner(dinner);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kAddDinner, ret);
    // Stays 0 unless ServeTables names the table that failed, and Fail leaves fault.table alone
    // when it gets 0.
    UINT failed = 0;
    ret = ordertables::ServeTables(data, tables, dinner, failed);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kServeTables, ret, failed);
    ret = ordertables::SaveOrderPrice(data, order);
    return ret == RESULT_OK ? ret : Fail(fault, BookStep::kSaveTotals, ret);
  });
}

// Unlike PlaceTabletOrder this updates an order and a dinner that are stored already, both found
// by id. The line ids are read before and after the lines step, and their difference is handed out
// in added once the commit has succeeded.
DWORD CommitTableOrder(COrder& order, ULONGLONG orderColumns, COrderDinner& dinner, ULONGLONG dinnerColumns,
                       const std::vector<UINT>& tables, const LinesStep& lines, CUIntArray& added,
                       BOOK_FAULT& fault) {
  // Cleared before anything can fail, so a failed commit leaves the caller an empty list and no
  // ids of rolled back lines.
  added.RemoveAll();
  std::set<UINT> before, after;
  const DWORD committed = InTransaction(fault, [&](CDataManager& data) -> DWORD {
    // Flags and prices as stored now, not as read before the marks.
    DWORD ret = CheckOrderOpen(data, order, fault);
    // The order is judged first: a closed order is reported as such even when its tables would
    // refuse too.
    if (ret == RESULT_OK) ret = CheckTables(data, tables, order.id, true, fault);
    if (ret != RESULT_OK) return ret;

    // One reading of the clock for both rows, so oCommitAt, the order's updated_at and the
    // dinner's odServiceAt agree exactly.
    const LONGLONG now = PelkRecordNow();
    tabletorder::CommitForPayment(order, now);
    // The caller's changed columns joined with those CommitForPayment sets; without the second
    // part the new status and flags would stay in memory.
    order.m_ullMask = orderColumns | tabletorder::CommittedColumns();
    order.m_ullWhere = OrderCol::id;
    ret = data.SetOrder(order);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kSaveOrder, ret);

    // Lines the till put on the order before stay in its price, and are not
    // this request's: the kitchen has had them.
    ret = ReadLineIds(data, order.id, before);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kReadOrder, ret);
    ret = RunLines(lines, order, fault);
    if (ret != RESULT_OK) return ret;
    ret = ordertables::SaveOrderPrice(data, order);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kSaveTotals, ret);

    dinner.odServiceAt = dinner.updated_at = now;
    dinner.m_ullMask = dinnerColumns | OrderDinnerCol::odServiceAt | OrderDinnerCol::updated_at;
    dinner.m_ullWhere = OrderDinnerCol::id;
    ret = data.SetOrderDinner(dinner);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kSaveDinner, ret);
    UINT failed = 0;
    ret = ordertables::ServeTables(data, tables, dinner, failed);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kServeTables, ret, failed);
    // Read inside the transaction, where the lines just written are visible and other changes are
    // not yet mixed in by a later read.
    ret = ReadLineIds(data, order.id, after);
    return ret == RESULT_OK ? ret : Fail(fault, BookStep::kReadOrder, ret);
  });
  if (committed != RESULT_OK) return committed;
  // With before {11, 12} and after {11, 12, 13, 14}, added gets 13 and 14, in rising order because
  // the set is sorted.
  for (UINT id : after)
    if (!before.count(id)) added.Add(id);
  return RESULT_OK;
}

// The check reloads the stored product price before the lines step runs, and the totals are saved
// after it. An empty lines step counts as success, so the order is then still marked modified and
// its totals rewritten.
DWORD AddTabletLines(COrder& order, const LinesStep& lines, BOOK_FAULT& fault) {
  return InTransaction(fault, [&](CDataManager& data) -> DWORD {
    DWORD ret = CheckOrderOpen(data, order, fault);
    if (ret == RESULT_OK) ret = RunLines(lines, order, fault);
    if (ret != RESULT_OK) return ret;
    ret = SaveOrderTotals(data, order);
    return ret == RESULT_OK ? ret : Fail(fault, BookStep::kSaveTotals, ret);
  });
}

// All the lines go or none: a guid that fails rolls back the deletions made for the guids before
// it. The totals are saved once, after the last line, and also when lineGuids is empty.
DWORD DeleteTabletLines(COrder& order, const std::vector<CString>& lineGuids, BOOK_FAULT& fault) {
  COrderManager* orders = COrderManager::GetInstance();
  if (!orders) return Fail(fault, BookStep::kBegin, RESULT_INTERNAL_ERROR);
  return InTransaction(fault, [&](CDataManager& data) -> DWORD {
    DWORD ret = CheckOrderOpen(data, order, fault);
    if (ret != RESULT_OK) return ret;
    order.LoadProducts(1);
    for (size_t i = 0; i < lineGuids.size(); ++i) {
      // Set before the first check, so that any failure below tells which of the guids it was.
      fault.index = i;
      const CString& guid = lineGuids[i];
      if (guid.IsEmpty()) return Fail(fault, BookStep::kNoLineGuid, RESULT_INVALID_PARAM);
      // Only a line of this order, and not a part of a set meal: the meal goes whole.
      COrderProduct* line = nullptr;
      COrderProductList& list = order.GetOrderProductList();
      for (POSITION pos = list.GetHeadPosition(); pos && !line;) {
        COrderProduct* candidate = list.GetNext(pos);
        if (candidate->opGuid == guid && candidate->opParentId == 0) line = candidate;
      }
      if (!line) return Fail(fault, BookStep::kFindLine, RESULT_NOT_EXIST);
      // Noted while line still points to the row to be deleted; line is not read after
      // DeleteOrderProduct.
      fault.line = line->id;
      COrderProductAttribute options;
      options.opaOrderProductId = line->id;
      options.m_ullWhere = OrderProductAttributeCol::opaOrderProductId;
      ret = data.DeleteOrderProductAttribute(options);
      // A line without options has nothing to delete, which is no failure here.
      if (ret == RESULT_NOT_EXIST) ret = RESULT_OK;
      int removed = 0;
      // The order manager gives the stock of the line and its set-meal parts back.
      if (ret == RESULT_OK) ret = orders->DeleteOrderProduct(order, line, removed, 1);
      if (ret != RESULT_OK) return Fail(fault, BookStep::kDeleteLine, ret);
    }
    ret = SaveOrderTotals(data, order);
    return ret == RESULT_OK ? ret : Fail(fault, BookStep::kSaveTotals, ret);
  });
}

// Writes the line, lowers the stock, then adds the options and the parts of a set meal. It neither
// checks that the order is open nor saves its totals: that is left to the operation around it, as
// AddTabletLines does around its lines step. Inside such an operation its transaction is a
// savepoint.
DWORD AddTabletLine(COrder& order, COrderProduct& line, CProduct& product,
                    const std::vector<std::pair<UINT, UINT>>& options, CProduct& shortPart,
                    BOOK_FAULT& fault) {
  COrderManager* orders = COrderManager::GetInstance();
  if (!orders) return Fail(fault, BookStep::kBegin, RESULT_INTERNAL_ERROR);
  const UINT oldProductPrice = order.oProductPrice;
  const DWORD ret = InTransaction(fault, [&](CDataManager& data) -> DWORD {
    DWORD ret = orders->AddOrderLine(order, line);
    if (ret != RESULT_OK) return Fail(fault, BookStep::kSaveLine, ret);
    // Lowered only while it covers the count: of two tablets ordering the
    // last item one finds nothing left.
    ret = stockstep::LowerSalable(data, product, static_cast<LONG>(line.opCount));
    if (ret != RESULT_OK) return Fail(fault, BookStep::kStock, ret);
    for (size_t i = 0; i < options.size(); ++i) {
      // Tells which option failed; it keeps the last option's position if the set meal fails
      // afterwards.
      fault.index = i;
      ret = orderoptions::AddChosenOption(data, order, line, options[i].first, options[i].second);
      if (ret != RESULT_OK) return Fail(fault, BookStep::kAddOption, ret);
    }
    // Meal id 0 means a plain product, which is complete once its options are stored.
    if (line.opMealId == 0) return RESULT_OK;
    ret = orders->AddMealSubOrderProduct(order, line, nullptr, 0, &shortPart);
    return ret == RESULT_OK ? ret : Fail(fault, BookStep::kMeal, ret);
  });
  // A rollback restores rows, not objects. If the steps had raised the sum from 1200 to 1500
  // before an option failed, it goes back to 1200, so a caller that goes on does not charge for a
  // line that is not stored.
  if (ret != RESULT_OK) order.oProductPrice = oldProductPrice;
  return ret;
}

}  // namespace tablebook
