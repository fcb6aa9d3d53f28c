/*
 * Reads stored rows back through the data manager and provokes failing writes for the tests. A
 * single-row read fills the key field of a record, names the wanted columns in m_ullMask and the
 * compared ones in m_ullWhere, then passes the record to the data manager. To show that a failed
 * call changed nothing, a test takes a picture with ReadOrderTableRows before the call and another
 * after it, and gives both to ExpectSameRows. FailTriggerSql only builds the statement that makes
 * a write fail; ExecSql has to run it before the call under test.
 */
#include "data/tests/stored_rows.h"

#include "data/order_columns.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/codepage.h"

namespace pelk::datatest {

CProduct StoredProduct(CDataManager& data, UINT id) {
  CProduct product;
  product.id = id;
  product.m_ullMask = ProductCol::kAll;
  product.m_ullWhere = ProductCol::id;
  // EXPECT and not ASSERT, because gtest's ASSERT macros return without a value and so need a void
  // function. After a failed read the test goes on with the record as the call left it.
  EXPECT_EQ(0u, data.GetProduct(product)) << "product " << id;
  return product;
}

CRoom StoredRoom(CDataManager& data, UINT id) {
  CRoom room;
  room.id = id;
  room.m_ullMask = RoomCol::kAll;
  room.m_ullWhere = RoomCol::id;
  EXPECT_EQ(0u, data.GetRoom(room)) << "room " << id;
  return room;
}

COrder StoredOrder(CDataManager& data, UINT id) {
  COrder order;
  order.id = id;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  EXPECT_EQ(0u, data.GetOrder(order)) << "order " << id;
  return order;
}

COrderDinner StoredDinner(CDataManager& data, UINT orderId) {
  COrderDinner dinner;
  dinner.odOrderId = orderId;
  dinner.m_ullMask = OrderDinnerCol::kAll;
  dinner.m_ullWhere = OrderDinnerCol::odOrderId;
  // An order without a dinner row is a normal case, so nothing is reported as a test failure. A
  // fresh record is returned because the one used for the read already has odOrderId set and would
  // look partly filled.
  if (data.GetOrderDinner(dinner) != RESULT_OK) return COrderDinner();
  return dinner;
}

std::vector<COrderProduct> StoredLines(CDataManager& data, UINT orderId) {
  std::vector<COrderProduct> lines;
  COrderProduct filter;
  filter.opOrderId = orderId;
  filter.m_ullMask = OrderProductCol::kAll;
  filter.m_ullWhere = OrderProductCol::opOrderId;
  CDBSmartQuery* query = data.StartGetOrderProduct(filter, 0, 0, nullptr, OrderProductCol::id, 1);
  COrderProduct row;
  // The row that receives the data is separate from the filter and needs its own mask. It is
  // reused for each line, and push_back stores a copy.
  row.m_ullMask = OrderProductCol::kAll;
  while (query && data.GetNextOrderProduct(query, row)) lines.push_back(row);
  // A null query means the start gave nothing to read: the loop is skipped, there is nothing to
  // end, and the list stays empty.
  if (query) data.EndQuery(query);
  return lines;
}

void SetSalable(CDataManager& data, UINT productId, int salable) {
  CProduct product;
  product.id = productId;
  product.pSalableStock = salable;
  // Only the salable stock is in the mask, so the update leaves the product's other columns alone.
  product.m_ullMask = ProductCol::pSalableStock;
  product.m_ullWhere = ProductCol::id;
  ASSERT_EQ(0u, data.SetProduct(product));
}

// The two back ends differ in where the condition goes. SQLite takes a WHEN clause, so "NEW.id =
// 3" becomes " WHEN NEW.id = 3" before BEGIN; the other branch wraps the SIGNAL in IF ... END IF
// inside the body. Pass "" for no condition, never null, since the first character is read.
std::wstring FailTriggerSql(Backend backend, const char* name, const char* event, const char* table,
                            const char* when) {
  std::string sql;
  if (backend == kSqlite) {
    sql = std::string("CREATE TRIGGER ") + name + " BEFORE " + event + " ON " + table +
          (*when ? std::string(" WHEN ") + when : std::string()) +
          " BEGIN SELECT RAISE(ABORT, 'refused'); END";
  } else {
    const std::string fail = "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused'";
    sql = std::string("CREATE TRIGGER ") + name + " BEFORE " + event + " ON " + table + " FOR EACH ROW " +
          (*when ? std::string("BEGIN IF ") + when + " THEN " + fail + "; END IF; END" : fail);
  }
  return win::FromUtf8(sql);
}

void ExecSql(CDataManager& data, const std::wstring& sql) {
  ASSERT_EQ(0u, data.ExecSQL(sql.c_str())) << win::ToUtf8(sql);
}

// Each table is read in id order, which lets ExpectSame pair rows by their index.
OrderTableRows ReadOrderTableRows(CDataManager& data) {
  OrderTableRows rows;
  rows.rooms = ReadAll<CRoom>(
      data, [&](CRoom& r) { return data.StartGetRoom(r, 0, 0, nullptr, RoomCol::id, 1); },
      [&](CDBSmartQuery* q, CRoom& r) { return data.GetNextRoom(q, r); });
  rows.orders = ReadAll<COrder>(
      data,
      [&](COrder& r) { return data.StartGetOrder(r, 0, 0, static_cast<LPCTSTR>(nullptr), OrderCol::id, 1); },
      [&](CDBSmartQuery* q, COrder& r) { return data.GetNextOrder(q, r); });
  rows.dinners = ReadAll<COrderDinner>(
      data,
      [&](COrderDinner& r) { return data.StartGetOrderDinner(r, 0, 0, nullptr, OrderDinnerCol::id, 1); },
      [&](CDBSmartQuery* q, COrderDinner& r) { return data.GetNextOrderDinner(q, r); });
  rows.lines = ReadAll<COrderProduct>(
      data,
      [&](COrderProduct& r) { return data.StartGetOrderProduct(r, 0, 0, nullptr, OrderProductCol::id, 1); },
      [&](CDBSmartQuery* q, COrderProduct& r) { return data.GetNextOrderProduct(q, r); });
  rows.products = ReadAll<CProduct>(
      data, [&](CProduct& r) { return data.StartGetProduct(r, 0, 0, nullptr, ProductCol::id, 1); },
      [&](CDBSmartQuery* q, CProduct& r) { return data.GetNextProduct(q, r); });
  return rows;
}

// A differing row count stops only the ExpectSame call for that table, so the remaining tables are
// still compared and reported.
void ExpectSameRows(const OrderTableRows& before, const OrderTableRows& now) {
  ExpectSame(before.rooms, now.rooms, "pelkRoom");
  ExpectSame(before.orders, now.orders, "pelkOrder");
  ExpectSame(before.dinners, now.dinners, "pelkOrderDinner");
  ExpectSame(before.lines, now.lines, "pelkOrderProduct");
  ExpectSame(before.products, now.products, "pelkProduct");
}

}  // namespace pelk::datatest
