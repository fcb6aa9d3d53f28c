// A write the database refuses midway through a table operation: the
// operation returns the failing code with its text and every table, order,
// line, dinner and product row is as it was before the call.
#include <functional>
#include <string>

#include "foundation/framework/result_codes.h"
#include "operations/tests/room_fixture.h"

namespace pelk::opstest {
namespace {

using RoomRollbackTest = RoomTest;

// Each case seats what it needs, takes a picture of the rows, sets a trigger that refuses one kind
// of write and runs one table operation. The code must come back both as the result and as the
// last error. Any write made before the refused one shows up in the comparison unless it was
// rolled back.
TEST_P(RoomRollbackTest, RefusedWriteRollsBackEveryRow) {
  // The order seated at table A by the case's preparation, if any.
  UINT held = 0;
  // Open puts the new order's id into the caller's table, which is where held gets it.
  auto openA = [&] {
    CRoom table = Room(tableA);
    COrderDinner dinner = Guests(L"李雷", 2);
    CUIntArray others;
    ASSERT_EQ(0u, Rooms().Open(table, dinner, others));
    held = table.rOrderId;
  };
  // Links table B to A's order through its row alone, so that the operation finds a second table
  // to write. State 1 is low enough for Open to write it, state 2 for Order.
  auto openAWithB = [&](int statusOfB) {
    openA();
    PutTable(tableB, statusOfB, held);
  };
  auto reserveA = [&] {
    CRoom table = Room(tableA);
    COrderDinner dinner = Guests(L"韩梅梅", 4);
    return Rooms().Reserve(table, dinner);
  };
  // held is captured by reference, so this reads the dinner that prepare has just stored. The
  // changed customer is a difference that a missed rollback would leave behind.
  auto openAgain = [&] {
    CRoom table = Room(tableA);
    COrderDinner dinner = Dinner(held);
    dinner.odCustomer = L"韩梅梅";
    CUIntArray others;
    return Rooms().Open(table, dinner, others);
  };
  auto orderA = [&] {
    CRoom table = Room(tableA);
    COrder order;
    COrderDinner dinner;
    CUIntArray others;
    return Rooms().Order(table, order, dinner, others);
  };
  auto multi = [&](const TableIds& ids) {
    COrder order;
    COrderDinner dinner = Guests(L"韩梅梅", 9);
    return Rooms().MultiRoomOrder(ids, order, dinner);
  };
  auto cancelA = [&] {
    CRoom table = Room(tableA);
    CUIntArray others;
    return Rooms().CancelOrder(table, others);
  };
  const std::string b = std::to_string(tableB), c = std::to_string(tableC);
  const std::string whenB = "NEW.id = " + b, whenC = "NEW.id = " + c;

  struct Case {
    const char* name;
    std::function<void()> prepare;
    const char* event;
    const char* table;
    std::string when;
    std::function<DWORD()> run;
    std::wstring text;
  } cases[] = {
      {"reserve: dinner insert", [] {}, "INSERT", "pelkOrderDinner", "", reserveA, L"订单添加失败！"},
      {"reserve: table update", [] {}, "UPDATE", "pelkRoom", "", reserveA, L"桌台保存失败！"},
      {"reserve: order insert", [] {}, "INSERT", "pelkOrder", "", reserveA, L"订单添加失败！"},
      {"open: dinner update", openA, "UPDATE", "pelkOrderDinner", "", openAgain, L"订单保存失败！"},
      {"open: other table", [&] { openAWithB(1); }, "UPDATE", "pelkRoom", whenB, openAgain,
       L"桌台保存失败！"},
      {"order: dinner update", openA, "UPDATE", "pelkOrderDinner", "", orderA, L"订单更新失败！"},
      {"order: own table", openA, "UPDATE", "pelkRoom", "", orderA, L"桌台更新失败！"},
      {"order: other table", [&] { openAWithB(2); }, "UPDATE", "pelkRoom", whenB, orderA, L"桌台保存失败！"},
      {"multi: third table", [] {}, "UPDATE", "pelkRoom", whenC,
       [&] {
         return multi(TableIds{tableA, tableB, tableC});
       },
       L"C状态更新失败！"},
      {"multi: dinner update", [] {}, "UPDATE", "pelkOrderDinner", "",
       [&] {
         return multi(TableIds{tableA, tableB});
       },
       L"订单信息更新失败！"},
      {"multi: order update", [] {}, "UPDATE", "pelkOrder", "",
       [&] {
         return multi(TableIds{tableA, tableB});
       },
       L"订单信息更新失败！"},
      // An order without lines never synced is deleted with its dinner on cancel.
      {"cancel: dinner delete",
       [&] {
         ASSERT_EQ(0u, multi(TableIds{tableA, tableB}));
       },
       "DELETE", "pelkOrderDinner", "", cancelA, L"订单取消失败！"},
      {"cancel: tables freed",
       [&] {
         ASSERT_EQ(0u, multi(TableIds{tableA, tableB}));
       },
       "UPDATE", "pelkRoom", whenB, cancelA, L"订单取消失败！"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    k.prepare();
    // A failed ASSERT_EQ inside prepare only leaves that lambda, so the test has to stop here
    // itself.
    ASSERT_FALSE(HasFatalFailure());
    const StoredRows before = Rows();
    FailOn("refuse_write", k.event, k.table, k.when.c_str());
    EXPECT_EQ(11u, k.run());
    EXPECT_EQ(11u, LastCode());
    EXPECT_EQ(k.text, LastText());
    // The trigger has to go before the tables are reset, or a case that refuses updates of
    // pelkRoom would refuse the reset too.
    DropTrigger("refuse_write");
    ExpectRowsAsBefore(before);
    // Only the tables are freed. Orders and dinners of earlier cases may stay, as each case takes
    // its own picture after prepare.
    for (UINT id : {tableA, tableB, tableC}) PutTable(id, 0, 0);
  }
}

PELK_BACKEND_TESTS(RoomRollbackTest);

}  // namespace
}  // namespace pelk::opstest
