// Cancelling and force-cancelling a table's order: stock given back once,
// every table of the order freed, the cloud told only of a committed cancel.
#include "foundation/framework/result_codes.h"
#include "operations/tests/room_fixture.h"

namespace pelk::opstest {
namespace {

enum Mode { kCancel, kForce };

// Order columns the order header does not name.
constexpr ULONGLONG kOrderRid = 1ULL << 1;
constexpr ULONGLONG kOrderIsComplete = 1ULL << 11;

class RoomCancelTest : public RoomTest {
 protected:
  // An order of 2 cola (stock lowered) over tables A and B; oRid marks it as
  // known to the cloud.
  UINT SeatOrder(UINT rid = 0) {
    COrder order = NewOrder({{cola, 2}});
    if (rid) {
      COrder mark;
      mark.id = order.id;
      mark.oRid = rid;
      mark.m_ullMask = kOrderRid;
      mark.m_ullWhere = OrderCol::id;
      EXPECT_EQ(0u, Data().SetOrder(mark));
    }
    COrderDinner dinner = Guests(L"李雷", 6);
    EXPECT_EQ(0u, Rooms().MultiRoomOrder(TableIds{tableA, tableB}, order, dinner));
    return order.id;
  }

  DWORD Run(Mode mode, CRoom& table, CUIntArray& others) {
    return mode == kCancel ? Rooms().CancelOrder(table, others) : Rooms().ForceCancelOrder(table, others);
  }

  void ExpectTablesIdle() {
    for (UINT id : {tableA, tableB}) {
      const CRoom room = Room(id);
      EXPECT_EQ(CString(L"IDLE"), room.rStatus) << id;
      EXPECT_EQ(0u, room.rOrderId) << id;
      EXPECT_EQ(0, room.rCancelable) << id;
      EXPECT_TRUE(room.rUsername.IsEmpty()) << id;
    }
  }
};

TEST_P(RoomCancelTest, CancelGivesStockBackFreesTablesAndQueuesCloudCancel) {
  for (Mode mode : {kCancel, kForce}) {
    const UINT orderId = SeatOrder(900 + mode);
    ASSERT_EQ(8, Product(cola).pSalableStock);
    const size_t queued = Transfers().size();
    CRoom table = Room(tableA);
    CUIntArray others;
    others.Add(77);  // appended to, not emptied
    ASSERT_EQ(0u, Run(mode, table, others)) << mode;
    EXPECT_EQ((std::vector<UINT>{77, tableB}), Ids(others)) << mode;
    ExpectTablesIdle();
    const COrder order = Order(orderId);
    EXPECT_EQ(1, order.oIsCancel) << mode;
    EXPECT_EQ(CString(L"BDELETE"), order.oStatus) << mode;
    EXPECT_EQ(10, Product(cola).pSalableStock) << mode;
    EXPECT_EQ(queued + 1, Transfers().size()) << mode;
  }
}

TEST_P(RoomCancelTest, CancelRefusalsWriteNothing) {
  struct Case {
    const char* name;
    ULONGLONG column;  // set to 1 (oIsComplete) or 0 (oCancelable)
    int value;
    LPCWSTR text;
  } cases[] = {
      {"complete", kOrderIsComplete, 1, L"订单取消失败！"},
      {"not cancelable", OrderCol::oCancelable, 0, L"该订单不可撤销！"},
  };
  for (const Case& c : cases) {
    const UINT orderId = SeatOrder(500);
    COrder change;
    change.id = orderId;
    change.oIsComplete = c.value;
    change.oCancelable = c.value;
    change.m_ullMask = c.column;
    change.m_ullWhere = OrderCol::id;
    ASSERT_EQ(0u, Data().SetOrder(change)) << c.name;
    const StoredRows before = Rows();
    CRoom table = Room(tableA);
    CUIntArray others;
    EXPECT_EQ(32u, Rooms().CancelOrder(table, others)) << c.name;
    EXPECT_EQ(32u, LastCode()) << c.name;
    EXPECT_EQ(std::wstring(c.text), LastText()) << c.name;
    ExpectRowsAsBefore(before);
    PutTable(tableA, 0, 0);
    PutTable(tableB, 0, 0);
  }
}

// The order manager refuses a complete order; force-cancel frees its tables
// anyway and gives no stock back.
TEST_P(RoomCancelTest, ForceCancelOfCompleteOrderFreesEveryTable) {
  const UINT orderId = SeatOrder(600);
  COrder change;
  change.id = orderId;
  change.oIsComplete = 1;
  change.m_ullMask = kOrderIsComplete;
  change.m_ullWhere = OrderCol::id;
  ASSERT_EQ(0u, Data().SetOrder(change));
  const size_t queued = Transfers().size();
  CRoom table = Room(tableB);
  CUIntArray others;
  ASSERT_EQ(0u, Rooms().ForceCancelOrder(table, others));
  EXPECT_EQ(std::vector<UINT>{tableA}, Ids(others));
  ExpectTablesIdle();
  EXPECT_EQ(0, Order(orderId).oIsCancel);
  EXPECT_EQ(8, Product(cola).pSalableStock);
  EXPECT_EQ(queued, Transfers().size());
}

// A cancel that fails after giving stock back and freeing the tables is
// undone before force-cancel frees them: the stock comes back once only.
TEST_P(RoomCancelTest, ForceCancelUndoesFailedCancelBeforeFreeing) {
  const UINT orderId = SeatOrder(700);
  const size_t queued = Transfers().size();
  FailOn("refuse_order_update", "UPDATE", "pelkOrder");
  CRoom table = Room(tableA);
  CUIntArray others;
  ASSERT_EQ(0u, Rooms().ForceCancelOrder(table, others));
  DropTrigger("refuse_order_update");
  ExpectTablesIdle();
  EXPECT_EQ(8, Product(cola).pSalableStock);
  EXPECT_EQ(0, Order(orderId).oIsCancel);
  EXPECT_EQ(queued, Transfers().size());
}

// The table record the caller holds still names the order: cancelling again
// finds no table holding it, frees nothing and succeeds.
TEST_P(RoomCancelTest, SecondCancelFreesNothingAndSucceeds) {
  for (Mode mode : {kCancel, kForce}) {
    SeatOrder(800);
    CRoom table = Room(tableA);
    CUIntArray others;
    ASSERT_EQ(0u, Rooms().CancelOrder(table, others)) << mode;
    const StoredRows before = Rows();
    others.RemoveAll();
    EXPECT_EQ(0u, Run(mode, table, others)) << mode;
    EXPECT_EQ(0, others.GetSize()) << mode;
    ExpectRowsAsBefore(before);
  }
}

TEST_P(RoomCancelTest, CancelWithoutActingUserIsRefused) {
  SeatOrder(900);
  ASSERT_EQ(0u, Runtime().SetSalerId(0));
  const StoredRows before = Rows();
  for (Mode mode : {kCancel, kForce}) {
    CRoom table = Room(tableA);
    CUIntArray others;
    EXPECT_EQ(6u, Run(mode, table, others)) << mode;
    EXPECT_EQ(6u, LastCode()) << mode;
    ExpectRowsAsBefore(before);
  }
}

// A cancel rolled back for a table that cannot be freed queues nothing.
TEST_P(RoomCancelTest, FailedCancelQueuesNoCloudCancel) {
  SeatOrder(950);
  FailOn("refuse_room_update", "UPDATE", "pelkRoom");
  const StoredRows before = Rows();
  CRoom table = Room(tableA);
  CUIntArray others;
  EXPECT_EQ(11u, Rooms().CancelOrder(table, others));
  EXPECT_EQ(11u, LastCode());
  EXPECT_EQ(L"订单取消失败！", LastText());
  DropTrigger("refuse_room_update");
  ExpectRowsAsBefore(before);
}

TEST_P(RoomCancelTest, LogsActorWithOrder) {
  const UINT orderId = SeatOrder(990);
  env_.TakeLog();
  CRoom table = Room(tableA);
  CUIntArray others;
  ASSERT_EQ(0u, Rooms().CancelOrder(table, others));
  CString expected;
  expected.Format(L"uid=%u,oid=%u", salerId, orderId);
  EXPECT_TRUE(env_.LogContains(expected.GetString()));
}

PELK_BACKEND_TESTS(RoomCancelTest);

}  // namespace
}  // namespace pelk::opstest
