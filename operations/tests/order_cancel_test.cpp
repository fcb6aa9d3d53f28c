// Cancelling an order: refusals, the stock given back, the tables freed, the
// order kept or removed, and the cloud cancel queued only after a commit.
#include "data/records/order_dinner.h"
#include "foundation/framework/result_codes.h"
#include "operations/order_transaction.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

using OrderCancelTest = OpsTest;

// The columns a cancel may write. The test compares the whole mask for equality, so a cancel that
// writes one column more or less fails and this constant has to change with it.
constexpr ULONGLONG kCancelColumns = (1ULL << 10) | (1ULL << 16) | (1ULL << 40) | (1ULL << 42);

TEST_P(OrderCancelTest, RefusalsWriteNothing) {
  COrder order = NewOrder({{cola, 2}});
  CUser nobody;
  // A named copy, because the table below keeps its address and Saler() returns a temporary.
  const CUser saler = Saler();
  const struct {
    const char* name;
    const CUser* user;
    UINT orderId;
    void (*set)(COrder&);
    DWORD code;
    const wchar_t* text;
  } cases[] = {
      {"no order id", &saler, 0, nullptr, RESULT_INVALID_PARAM, nullptr},
      {"no acting user", nullptr, order.id, nullptr, RESULT_INVALID_PARAM, nullptr},
      {"acting user without id", &nobody, order.id, nullptr, RESULT_INVALID_PARAM, nullptr},
      {"complete", &saler, order.id, [](COrder& o) { o.oIsComplete = 1; }, 32, L"订单不可取消"},
      {"not cancelable", &saler, order.id, [](COrder& o) { o.oCancelable = 0; }, 32, L"订单不可取消"},
      {"cancelled", &saler, order.id, [](COrder& o) { o.oIsCancel = 1; }, 32, L"订单不可取消"},
  };
  // Read after the order took its two, so the value is 8, and it has to stay 8 through all the
  // cases.
  const int colaBefore = Product(cola).pSalableStock;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Cases without a text expect an empty last error, which the text of an earlier refusal would
    // spoil.
    PELKSetLastError(0, L"");
    if (c.set) {
      COrder update = Order(order.id);
      c.set(update);
      // The flag has to be in the stored row, since CancelOrder gets only the id here and reads
      // the order for itself.
      update.m_ullMask = OrderCol::kAll & ~OrderCol::id;
      update.m_ullWhere = OrderCol::id;
      ASSERT_EQ(0u, Data().SetOrder(update));
    }
    EXPECT_EQ(c.code, Orders().CancelOrder(c.user, c.orderId, 1));
    EXPECT_EQ(std::wstring(c.text ? c.text : L""), LastText());
    EXPECT_EQ(colaBefore, Product(cola).pSalableStock);
    // A cancel that went through would have left BDELETE here.
    EXPECT_EQ(CString(L""), Order(order.id).oStatus);
    // Puts the flags back so that the next case is refused for its own reason and not for the one
    // before.
    COrder restore = Order(order.id);
    restore.oIsComplete = restore.oIsCancel = 0;
    restore.oCancelable = 1;
    restore.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    restore.m_ullWhere = OrderCol::id;
    ASSERT_EQ(0u, Data().SetOrder(restore));
  }
  EXPECT_TRUE(Transfers().empty());
}

TEST_P(OrderCancelTest, CancelGivesStockBackFreesTablesAndMarksTheOrder) {
  COrder order = NewOrder({{cola, 2}, {burger, 3}});
  // The 汉堡 line is complete already: its physical stock went too.
  COrderProduct done = Lines(order.id)[1];
  done.opIsComplete = 1;
  // Only the completion flag is written. The physical stock is not lowered along with it, which
  // matters for the figures below.
  done.m_ullMask = 1ULL << 23;
  done.m_ullWhere = OrderProductCol::id;
  ASSERT_EQ(0u, Data().SetOrderProduct(done));
  Seat(order, {tableA, tableB});
  MarkSynced(order);
  // Taken after the order lowered the salable stock, to 8 for 可乐 and 47 for 汉堡; the cancel brings
  // them back to 10 and 50. The physical stock rises only for the completed 汉堡 line, from 100 to
  // 103, as this test never took those three out.
  const CProduct colaBefore = Product(cola), burgerBefore = Product(burger);

  COrder loaded = Order(order.id);
  loaded.oRemark = L"not written";  // only the cancel's own columns reach the row
  EXPECT_EQ(0u, Orders().CancelOrder(Actor(), loaded, 1));
  // The cancel narrows the mask of the order it is given, which is why the changed remark never
  // reaches the row.
  EXPECT_EQ(kCancelColumns, loaded.m_ullMask);
  const COrder stored = Order(order.id);
  EXPECT_EQ(1, stored.oIsCancel);
  EXPECT_EQ(0, stored.oCancelable);
  EXPECT_EQ(CString(L"BDELETE"), stored.oStatus);
  EXPECT_EQ(1, stored.oModify);
  EXPECT_EQ(CString(L""), stored.oRemark);
  EXPECT_EQ(colaBefore.pSalableStock + 2, Product(cola).pSalableStock);
  EXPECT_EQ(colaBefore.pStock, Product(cola).pStock);
  EXPECT_EQ(burgerBefore.pSalableStock + 3, Product(burger).pSalableStock);
  EXPECT_EQ(burgerBefore.pStock + 3, Product(burger).pStock);
  for (UINT table : {tableA, tableB}) {
    const CRoom room = Room(table);
    EXPECT_EQ(CString(L"IDLE"), room.rStatus);
    EXPECT_EQ(0u, room.rOrderId);
    EXPECT_EQ(0, room.rIsOpen + room.rInService + room.rCancelable);
  }
  EXPECT_EQ(CString(L"IDLE"), Room(tableC).rStatus);

  const std::vector<CTransfer> tasks = Transfers();
  // The order carries a cloud id, so the cancel leaves exactly one task, under the acting user and
  // with the order's id in its data.
  ASSERT_EQ(1u, tasks.size());
  EXPECT_EQ(salerId, tasks[0].ftUserId);
  EXPECT_NE(-1, tasks[0].ftTaskData.Find(CString(std::to_wstring(order.id).c_str())));
  EXPECT_TRUE(env_.LogContains(L"uid=" + std::to_wstring(salerId) + L",oid=" + std::to_wstring(order.id)));
}

TEST_P(OrderCancelTest, WhatIsKeptAndWhatIsRemoved) {
  const struct {
    const char* name;
    bool lines, synced;
    bool kept;
    // Only an order with neither lines nor a cloud id is removed, and its dinner row goes with it.
    // Either one is reason enough to keep both rows, and the cloud id alone decides whether a task
    // is queued.
    size_t tasks;
  } cases[] = {
      {"never synced, no lines", false, false, false, 0},
      {"never synced, with lines", true, false, true, 0},
      {"synced, no lines", false, true, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = c.lines ? NewOrder({{cola, 1}}) : NewOrder({});
    if (c.synced) MarkSynced(order);
    COrderDinner dinner;
    dinner.odBusinessId = businessId;
    dinner.odOrderId = order.id;
    dinner.m_ullMask = 0x7;
    ASSERT_EQ(0u, Data().AddOrderDinner(dinner));
    // Tasks stay in the database from one case to the next, so each case counts only what it adds.
    const size_t tasksBefore = Transfers().size();
    EXPECT_EQ(0u, Orders().CancelOrder(Actor(), order.id, 1));
    EXPECT_EQ(c.kept ? 1 : 0, OrderExists(order.id));
    EXPECT_EQ(c.kept ? 1 : 0, DinnerCount(order.id));
    EXPECT_EQ(c.tasks, Transfers().size() - tasksBefore);
    if (c.kept) {
      EXPECT_EQ(CString(L"BDELETE"), Order(order.id).oStatus);
    }
  }
}

// Tables freed earlier (or never taken) are no reason to keep an order open.
TEST_P(OrderCancelTest, OrderWhoseTablesWereFreedCancels) {
  COrder order = NewOrder({{cola, 1}});
  Seat(order, {tableA});
  ASSERT_EQ(0u, Orders()._CancelOrderRoomNoLock(Data(), order.id));
  // The second call finds no table that still belongs to the order and reports success all the
  // same. The full cancel after it relies on that, as it frees the tables again.
  EXPECT_EQ(0u, Orders()._CancelOrderRoomNoLock(Data(), order.id));
  EXPECT_EQ(0u, Orders().CancelOrder(Actor(), order.id, 1));
  EXPECT_EQ(1, Order(order.id).oIsCancel);
}

// A failed write rolls every row back, and nothing goes to the cloud.
TEST_P(OrderCancelTest, FailedWriteRollsBackAndQueuesNothing) {
  const struct {
    const char* name;
    const char* table;
    const char* when;
  } cases[] = {
      {"table update", "pelkRoom", "1=1"},
      {"order update", "pelkOrder", "NEW.oIsCancel=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = NewOrder({{cola, 2}});
    Seat(order, {tableA, tableB});
    MarkSynced(order);
    // Each round adds an order and gets nothing back, so the value is 8 in the first round and 6
    // in the second. The tables are simply taken over by the newer order.
    const int colaBefore = Product(cola).pSalableStock;
    FailOn("refuse", "UPDATE", c.table, c.when);
    EXPECT_EQ(RESULT_SQL_FAILED, Orders().CancelOrder(Actor(), order.id, 1));
    DropTrigger("refuse");
    EXPECT_EQ(0, Order(order.id).oIsCancel);
    EXPECT_EQ(colaBefore, Product(cola).pSalableStock);
    EXPECT_EQ(order.id, Room(tableA).rOrderId);
    EXPECT_EQ(CString(L"SERVICE"), Room(tableB).rStatus);
    EXPECT_TRUE(Transfers().empty());
  }
}

// The cloud cancel waits for the transaction's owner: queued after its
// commit, dropped with its rollback.
TEST_P(OrderCancelTest, CloudCancelIsHandedToTheTransactionsOwner) {
  // The rollback has to come first: it leaves no task behind, so both rounds can expect an empty
  // list before the commit. After a committed round one task would already be there.
  for (bool commit : {false, true}) {
    SCOPED_TRACE(commit ? "committed" : "rolled back");
    COrder order = NewOrder({{cola, 1}});
    MarkSynced(order);
    COrder loaded = Order(order.id);
    PELK_CLOUD_CANCEL cloud;
    COrderTransaction owner(Data());
    ASSERT_EQ(0u, owner.Begin());
    // Runs inside the owner's transaction and only notes the cloud cancel in cloud. The owner
    // decides what becomes of it once the outcome is known.
    ASSERT_EQ(0u, Orders()._CancelOrderNoLock(Data(), Actor(), loaded, cloud));
    EXPECT_TRUE(cloud.pending);
    EXPECT_EQ(order.id, cloud.orderId);
    EXPECT_EQ(salerId, cloud.userId);
    EXPECT_TRUE(Transfers().empty());
    if (commit) {
      ASSERT_EQ(0u, owner.Commit());
      // Only after the commit, so that no task can speak of a cancel that was later undone.
      EXPECT_EQ(0u, Orders().QueueCloudCancel(cloud));
      EXPECT_EQ(1u, Transfers().size());
    } else {
      ASSERT_EQ(0u, owner.Rollback());
      // Drop clears the pending mark, so the call that follows succeeds without queueing anything.
      cloud.Drop();
      EXPECT_EQ(0u, Orders().QueueCloudCancel(cloud));
      EXPECT_TRUE(Transfers().empty());
      EXPECT_EQ(0, Order(order.id).oIsCancel);
    }
    // Nothing is pending either way, whether the cancel was queued or dropped.
    EXPECT_FALSE(cloud.pending);
  }
}

TEST_P(OrderCancelTest, FailedQueueingIsTheResultAndTheLocalCancelStays) {
  COrder order = NewOrder({{cola, 1}});
  MarkSynced(order);
  // Refuses the new task, which is written after the local cancel has been committed.
  FailOn("no_tasks", "INSERT", "pelkTransfer");
  EXPECT_EQ(RESULT_SQL_FAILED, Orders().CancelOrder(Actor(), order.id, 1));
  // An error from CancelOrder does not prove that the order is still open: here the row is
  // cancelled and only the cloud has not been told. A caller must read the order again before it
  // acts on the result.
  EXPECT_EQ(1, Order(order.id).oIsCancel);
  EXPECT_TRUE(env_.LogContains(L"call oam cancel order fail:ret=11,oid=" + std::to_wstring(order.id)));
}

PELK_BACKEND_TESTS(OrderCancelTest);

}  // namespace
}  // namespace pelk::opstest
