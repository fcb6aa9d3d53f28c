// Reserving, opening and ordering at tables, alone and several under one order.
#include <functional>

#include "foundation/framework/result_codes.h"
#include "operations/tests/room_fixture.h"

namespace pelk::opstest {
namespace {

using RoomTableTest = RoomTest;

// Reserve fills the caller's table with the new order id and the dinner with its own id, and these
// must match the stored rows. The order number is kept in all three rows, and the salesperson
// becomes the table's employee.
TEST_P(RoomTableTest, ReserveIdleTableCreatesOrderAndDinner) {
  CRoom table = Room(tableA);
  COrderDinner dinner = Guests(L"李雷", 3);
  ASSERT_EQ(0u, Rooms().Reserve(table, dinner));

  const CRoom stored = Room(tableA);
  ASSERT_NE(0u, stored.rOrderId);
  EXPECT_EQ(stored.rOrderId, table.rOrderId);
  EXPECT_EQ(CString(L"RESERVED"), stored.rStatus);
  EXPECT_EQ(1, stored.rIsReserved);
  EXPECT_EQ(1, stored.rCancelable);
  EXPECT_EQ(CString(L"李雷"), stored.rUsername);
  EXPECT_EQ(3, stored.rPeopleCount);
  EXPECT_EQ(salerId, stored.rEmployeeId);
  EXPECT_EQ(CString(L"王五"), stored.rEmployeeName);

  const COrder order = Order(stored.rOrderId);
  EXPECT_EQ(CString(L"COMMON"), order.oType);
  EXPECT_EQ(tableA, order.oRoomId);
  EXPECT_EQ(CString(L"A"), order.oRoomName);
  EXPECT_EQ(businessId, order.oBusinessId);
  EXPECT_EQ(order.oNumber, stored.rOrderNumber);

  const COrderDinner row = Dinner(order.id);
  EXPECT_EQ(dinner.id, row.id);
  EXPECT_EQ(1u, row.odRoomCount);
  EXPECT_EQ(CString(L"A"), row.odRoomName);
  EXPECT_EQ(CString(L"李雷"), row.odCustomer);
  EXPECT_EQ(businessId, row.odBusinessId);
  EXPECT_EQ(order.oNumber, row.odOrderNumber);
}

// The table is given a state but no order, so the refusal rests on the state alone. A table that
// is only reserved can be reserved again, as the next test shows.
TEST_P(RoomTableTest, ReserveRefusesTableInUseAndWritesNothing) {
  for (int status : {2, 3, 4}) {
    PutTable(tableA, status, 0);
    const StoredRows before = Rows();
    CRoom table = Room(tableA);
    COrderDinner dinner = Guests(L"李雷", 3);
    EXPECT_EQ(32u, Rooms().Reserve(table, dinner)) << status;
    EXPECT_EQ(32u, LastCode());
    EXPECT_EQ(L"A已经被使用，请重新选择桌台！", LastText());
    ExpectRowsAsBefore(before);
  }
}

// A table holding an order, given a dinner without order id, works on the
// stored dinner of that order: no second, unlinked dinner row appears.
TEST_P(RoomTableTest, ReserveAndOpenOnHeldTableUseStoredDinner) {
  enum Op { kReserve, kOpen };
  for (Op op : {kReserve, kOpen}) {
    CRoom table = Room(tableA);
    COrderDinner first = Guests(L"李雷", 2);
    ASSERT_EQ(0u, Rooms().Reserve(table, first));
    const UINT orderId = table.rOrderId;

    // Read again so that the table carries the order id and state the first Reserve stored. The
    // new dinner has no ids, so the link can come only from the table.
    table = Room(tableA);
    COrderDinner later = Guests(L"韩梅梅", 5);
    CUIntArray others;
    ASSERT_EQ(0u, op == kReserve ? Rooms().Reserve(table, later) : Rooms().Open(table, later, others)) << op;

    // The later dinner takes over the id and order of the stored one, while its own guests replace
    // the old ones: 李雷 with 2 people becomes 韩梅梅 with 5.
    EXPECT_EQ(first.id, later.id) << op;
    EXPECT_EQ(orderId, later.odOrderId) << op;
    EXPECT_EQ(1, DinnerCount(orderId)) << op;
    EXPECT_EQ(0, DinnerCount(0)) << op;
    const COrderDinner row = Dinner(orderId);
    EXPECT_EQ(CString(L"韩梅梅"), row.odCustomer) << op;
    EXPECT_EQ(5u, row.odPeopleCount) << op;
    EXPECT_EQ(CString(L"A"), row.odRoomName) << op;
    const CRoom stored = Room(tableA);
    EXPECT_EQ(orderId, stored.rOrderId) << op;
    EXPECT_EQ(CString(L"韩梅梅"), stored.rUsername) << op;
    EXPECT_EQ(op == kReserve ? CString(L"RESERVED") : CString(L"OPEN"), stored.rStatus) << op;
    PutTable(tableA, 0, 0);
  }
}

// The reverse of the case above: the held order has no dinner row yet, so Open has to insert one
// and link it to that order instead of creating another order.
TEST_P(RoomTableTest, OpenOnHeldTableWithoutStoredDinnerLinksNewOneToOrder) {
  const COrder order = NewOrder({{cola, 1}});
  PutTable(tableA, 1, order.id);
  CRoom table = Room(tableA);
  // PutTable stores only the state and the order link, so the number is filled in by hand.
  table.rOrderNumber = order.oNumber;
  COrderDinner dinner = Guests(L"李雷", 2);
  CUIntArray others;
  ASSERT_EQ(0u, Rooms().Open(table, dinner, others));
  EXPECT_EQ(1, DinnerCount(order.id));
  EXPECT_EQ(0, DinnerCount(0));
  EXPECT_EQ(order.id, Room(tableA).rOrderId);
  EXPECT_EQ(CString(L"OPEN"), Room(tableA).rStatus);
}

// Both dinners come in with employee 4242. From state 0 the table turns OPEN and both rows end
// with the salesperson; from state 3 it stays SERVICE and both rows keep 4242.
TEST_P(RoomTableTest, OpenSetsIdleTableOpenAndKeepsServiceWithItsEmployee) {
  struct Case {
    int status;  // the table's state before Open
    LPCTSTR after;
    UINT employee;  // the dinner's employee after Open (0: the salesperson)
  } cases[] = {{0, L"OPEN", 0}, {3, L"SERVICE", 4242}};
  for (const Case& c : cases) {
    CRoom table = Room(tableA);
    COrderDinner dinner = Guests(L"李雷", 2);
    CUIntArray others;
    // Order is what brings the table into service. Table and dinner are read again afterwards, so
    // that Open works on the rows Order stored.
    if (c.status == 3) {
      COrder order;
      ASSERT_EQ(0u, Rooms().Order(table, order, dinner, others));
      table = Room(tableA);
      dinner = Dinner(table.rOrderId);
    }
    dinner.odEmployeeId = 4242;
    dinner.odEmployeeName = L"赵六";
    ASSERT_EQ(0u, Rooms().Open(table, dinner, others)) << c.status;
    const CRoom stored = Room(tableA);
    EXPECT_EQ(CString(c.after), stored.rStatus) << c.status;
    const UINT employee = c.employee ? c.employee : salerId;
    EXPECT_EQ(employee, stored.rEmployeeId) << c.status;
    EXPECT_EQ(employee, Dinner(stored.rOrderId).odEmployeeId) << c.status;
    PutTable(tableA, 0, 0);
  }
}

// Open lists the order's other tables even when they are in service already, Order only those it
// has to raise. With B in state 2 and C in state 3, Open gives B and C, Order gives B alone, and
// all three tables end in SERVICE with one dinner between them.
TEST_P(RoomTableTest, OrderRaisesOnlyTheOtherTablesBelowService) {
  CRoom table = Room(tableA);
  COrderDinner dinner = Guests(L"李雷", 6);
  CUIntArray others;
  ASSERT_EQ(0u, Rooms().Open(table, dinner, others));
  EXPECT_EQ(0, others.GetSize());
  const UINT orderId = table.rOrderId;
  PutTable(tableB, 2, orderId);
  PutTable(tableC, 3, orderId);

  table = Room(tableA);
  others.Add(999);  // emptied first
  ASSERT_EQ(0u, Rooms().Open(table, dinner, others));
  EXPECT_EQ((std::vector<UINT>{tableB, tableC}), Ids(others));

  table = Room(tableA);
  COrder order;
  // Passed empty: Order has to find the dinner through the table's order and fill in its id.
  COrderDinner fresh;
  ASSERT_EQ(0u, Rooms().Order(table, order, fresh, others));
  EXPECT_EQ(std::vector<UINT>{tableB}, Ids(others));
  EXPECT_EQ(orderId, order.id);
  EXPECT_EQ(dinner.id, fresh.id);
  for (UINT id : {tableA, tableB, tableC}) {
    const CRoom stored = Room(id);
    EXPECT_EQ(CString(L"SERVICE"), stored.rStatus) << id;
    EXPECT_EQ(orderId, stored.rOrderId) << id;
    EXPECT_EQ(CString(L"李雷"), stored.rUsername) << id;
  }
  EXPECT_EQ(1, DinnerCount(orderId));
}

// No Open is needed first: on an idle table Order creates the order and the dinner itself, fills
// order.id for the caller and takes the table straight to SERVICE.
TEST_P(RoomTableTest, OrderOnIdleTableCreatesOrderAndDinner) {
  CRoom table = Room(tableB);
  COrder order;
  COrderDinner dinner = Guests(L"李雷", 2);
  CUIntArray others;
  ASSERT_EQ(0u, Rooms().Order(table, order, dinner, others));
  ASSERT_NE(0u, order.id);
  EXPECT_EQ(tableB, Order(order.id).oRoomId);
  const CRoom stored = Room(tableB);
  EXPECT_EQ(order.id, stored.rOrderId);
  EXPECT_EQ(CString(L"SERVICE"), stored.rStatus);
  EXPECT_EQ(1, stored.rCancelable);
  EXPECT_EQ(1, stored.rInService);
  EXPECT_EQ(1u, Dinner(order.id).odRoomCount);
  EXPECT_EQ(salerId, Dinner(order.id).odEmployeeId);
}

// An order taken at the till and then seated holds no table yet: the table
// it is ordered at becomes its table, so cancelling it frees the table.
TEST_P(RoomTableTest, OrderOnTableHoldingATablelessOrderLinksIt) {
  COrder held = NewOrder({{cola, 1}});
  // The link runs only from the table to the order here; the call has to add the one from the
  // order back to the table.
  PutTable(tableA, 2, held.id);
  CRoom table = Room(tableA);
  COrder order;
  COrderDinner dinner = Guests(L"李雷", 2);
  CUIntArray others;
  ASSERT_EQ(0u, Rooms().Order(table, order, dinner, others));
  EXPECT_EQ(held.id, order.id);
  EXPECT_EQ(tableA, order.oRoomId);
  EXPECT_EQ(tableA, Order(held.id).oRoomId);
  EXPECT_EQ(CString(L"A"), Order(held.id).oRoomName);

  table = Room(tableA);
  ASSERT_EQ(0u, Rooms().CancelOrder(table, others));
  EXPECT_EQ(CString(L"IDLE"), Room(tableA).rStatus);
  EXPECT_EQ(0u, Room(tableA).rOrderId);
}

// The other tables of an order that cannot be read fail the operation: none
// of them is left behind in a state the order no longer matches.
TEST_P(RoomTableTest, UnreadableOtherTablesFailTheOperation) {
  auto openA = [&] {
    CRoom table = Room(tableA);
    COrderDinner dinner = Guests(L"李雷", 2);
    CUIntArray others;
    EXPECT_EQ(0u, Rooms().Open(table, dinner, others));
    return table.rOrderId;
  };
  const struct {
    const char* name;
    std::function<DWORD(CRoom&, CUIntArray&)> run;
  } cases[] = {
      {"open",
       [&](CRoom& table, CUIntArray& others) {
         COrderDinner dinner = Dinner(table.rOrderId);
         return Rooms().Open(table, dinner, others);
       }},
      {"order",
       [&](CRoom& table, CUIntArray& others) {
         COrder order;
         COrderDinner dinner;
         return Rooms().Order(table, order, dinner, others);
       }},
      {"cancel", [&](CRoom& table, CUIntArray& others) { return Rooms().CancelOrder(table, others); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const UINT orderId = openA();
    PutTable(tableB, 1, orderId);
    CRoom table = Room(tableA);
    // With every column in the mask, the write of table A would itself name the renamed column and
    // could fail in place of the read being tested.
    table.m_ullMask = 0;  // as read, it would write every column back
    const StoredRows before = Rows();
    // A column only a whole-row read asks for: the writes by id still work.
    Exec(L"ALTER TABLE pelkRoom RENAME COLUMN rDescription TO rDescriptionAway");
    CUIntArray others;
    const DWORD ret = c.run(table, others);
    // The column has to be back before the checks and resets below: the picture was taken with it
    // in place, and the rows are compared in the same shape.
    Exec(L"ALTER TABLE pelkRoom RENAME COLUMN rDescriptionAway TO rDescription");
    EXPECT_EQ(DWORD(RESULT_SQL_FAILED), ret);
    EXPECT_EQ(DWORD(RESULT_SQL_FAILED), LastCode());
    EXPECT_EQ(L"桌台信息查询失败！", LastText());
    ExpectRowsAsBefore(before);
    for (UINT id : {tableA, tableB}) PutTable(id, 0, 0);
  }
}

// The first id of the array becomes the order's oRoomId. The names are joined with commas in the
// order of the ids, so three ids give A,B,C and a table count of 3.
TEST_P(RoomTableTest, MultiRoomOrderJoinsTablesInArrayOrder) {
  COrder order;
  COrderDinner dinner = Guests(L"李雷", 10);
  ASSERT_EQ(0u, Rooms().MultiRoomOrder(TableIds{tableA, tableB, tableC}, order, dinner));
  ASSERT_NE(0u, order.id);
  const COrderDinner row = Dinner(order.id);
  EXPECT_EQ(3u, row.odRoomCount);
  EXPECT_EQ(CString(L"A,B,C"), row.odRoomName);
  EXPECT_EQ(salerId, row.odEmployeeId);
  const COrder stored = Order(order.id);
  EXPECT_EQ(tableA, stored.oRoomId);
  EXPECT_EQ(CString(L"A,B,C"), stored.oRoomName);
  for (UINT id : {tableA, tableB, tableC}) {
    EXPECT_EQ(CString(L"SERVICE"), Room(id).rStatus) << id;
    EXPECT_EQ(order.id, Room(id).rOrderId) << id;
  }
}

// A is idle and stands before the refused B in the array, so the comparison also shows that
// nothing stays written for A or for a new order.
TEST_P(RoomTableTest, MultiRoomOrderRefusesTableInUseAndRollsBack) {
  PutTable(tableB, 2, 0);
  const StoredRows before = Rows();
  COrder order;
  COrderDinner dinner = Guests(L"李雷", 10);
  EXPECT_EQ(32u, Rooms().MultiRoomOrder(TableIds{tableA, tableB}, order, dinner));
  EXPECT_EQ(32u, LastCode());
  EXPECT_EQ(L"B已经被使用，请重新选择桌台！", LastText());
  ExpectRowsAsBefore(before);
}

// An order that already has an id is extended, not replaced: its dinner starts with one table, B
// and C make it 1 + 2 = 3, and the names grow from A to A,B,C. A stays the order's oRoomId
// although it is not among the ids passed.
TEST_P(RoomTableTest, MultiRoomOrderAddsTablesToStoredOrder) {
  CRoom table = Room(tableA);
  COrder order;
  COrderDinner dinner = Guests(L"李雷", 4);
  CUIntArray others;
  ASSERT_EQ(0u, Rooms().Order(table, order, dinner, others));
  // Read back so that the call starts from the stored dinner, which already counts table A.
  dinner = Dinner(order.id);
  ASSERT_EQ(0u, Rooms().MultiRoomOrder(TableIds{tableB, tableC}, order, dinner));
  EXPECT_EQ(3u, Dinner(order.id).odRoomCount);
  EXPECT_EQ(CString(L"A,B,C"), Dinner(order.id).odRoomName);
  EXPECT_EQ(tableA, Order(order.id).oRoomId);
  EXPECT_EQ(CString(L"A,B,C"), Order(order.id).oRoomName);
  EXPECT_EQ(1, DinnerCount(order.id));
  for (UINT id : {tableB, tableC}) EXPECT_EQ(order.id, Room(id).rOrderId) << id;
}

PELK_BACKEND_TESTS(RoomTableTest);

}  // namespace
}  // namespace pelk::opstest
