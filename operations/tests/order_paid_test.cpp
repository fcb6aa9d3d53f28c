// Completing a paid order: its paid lines delivered and complete, their
// physical stock and sales counted, its tables freed.
#include "foundation/framework/result_codes.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

// Builds the order the tests complete, with one line for each situation: paid and open, paid and
// already complete, and unpaid.
class OrderPaidTest : public OpsTest {
 protected:
  // Paid lines: 可乐 ×2 and 汉堡 ×3, the 汉堡 line complete already; not paid: 配菜02 ×4.
  COrder PaidOrder() {
    COrder order = NewOrder({{cola, 2}, {burger, 3}, {subs[1], 4}});
    COrderProductList& lines = order.GetOrderProductList();
    int index = 0;
    for (POSITION pos = lines.GetHeadPosition(); pos; ++index) {
      COrderProduct* line = lines.GetNext(pos);
      // The first two lines are paid and the second is complete as well. These flags are set in
      // memory only; the stored rows are not updated here.
      line->opIsPaid = index < 2;
      line->opIsComplete = index == 1;
    }
    order.oIsPaid = 1;
    // A separate object with its own mask and a where on the id keeps this write to the one row,
    // without saving the rest of the order.
    COrder update;
    update.id = order.id;
    update.oIsPaid = 1;
    update.m_ullMask = 1ULL << 21;
    update.m_ullWhere = OrderCol::id;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and cannot be used
    // in a function that returns an order.
    EXPECT_EQ(0u, Data().SetOrder(update));
    return order;
  }
};

TEST_P(OrderPaidTest, UnpaidOrderIsRefused) {
  COrder order = NewOrder({{cola, 1}});
  EXPECT_EQ(RESULT_INVALID_OPERATION, Orders().UpdateOrderProductOnPaid(order));
  EXPECT_EQ(0, Order(order.id).oIsComplete);
}

TEST_P(OrderPaidTest, PaidLinesCompleteAndTheTablesAreFreed) {
  COrder order = PaidOrder();
  Seat(order, {tableA, tableB});
  // The order's delivery station is what the completed lines receive as their pickup station.
  order.oDeliveryStationId = 42;
  order.oDeliveryStationGuid = L"S-PICK";
  // Copies taken before completion, as the checks below compare differences and not fixed stock
  // figures.
  const CProduct colaBefore = Product(cola), burgerBefore = Product(burger), subBefore = Product(subs[1]);

  ASSERT_EQ(0u, Orders().UpdateOrderProductOnPaid(order));
  const COrder stored = Order(order.id);
  EXPECT_EQ(1, stored.oIsComplete);
  EXPECT_EQ(1, stored.oIsDelivery);
  EXPECT_EQ(1, stored.oIsReceived);
  EXPECT_NE(0, stored.oDeliveryAt);
  EXPECT_EQ(CString(L"COMPLETE"), stored.oStatus);
  EXPECT_EQ(1, stored.oModify);

  const std::vector<COrderProduct> lines = Lines(order.id);
  EXPECT_EQ(1, lines[0].opIsComplete);
  EXPECT_EQ(CString(L"COMPLETE"), lines[0].opStatus);
  EXPECT_EQ(1, lines[0].opIsStockout);
  EXPECT_EQ(1, lines[0].opIsDelivery);
  EXPECT_EQ(1, lines[0].opIsReceived);
  EXPECT_EQ(42u, lines[0].opPickupStationId);
  EXPECT_EQ(CString(L"S-PICK"), lines[0].opPickupStationGuid);
  EXPECT_EQ(0, lines[1].opIsStockout);  // complete before: untouched
  EXPECT_EQ(0, lines[2].opIsComplete);  // not paid
  EXPECT_EQ(CString(L"WAIT_PAY"), lines[2].opStatus);

  // Only the line completed by this call counts: 2 cola leave the physical stock and join the
  // sales. The burger line was complete before, and counting it again would book its 3 twice.
  // Salable stock stays put for all three, since it was already taken when the order was made.
  const struct {
    const char* name;
    UINT id;
    CProduct before;
    int stock, sales;
  } deltas[] = {{"paid", cola, colaBefore, -2, 2},
                {"complete before", burger, burgerBefore, 0, 0},
                {"unpaid", subs[1], subBefore, 0, 0}};
  for (const auto& d : deltas) {
    SCOPED_TRACE(d.name);
    const CProduct now = Product(d.id);
    EXPECT_EQ(d.before.pStock + d.stock, now.pStock);
    EXPECT_EQ(d.before.pTotalSales + d.sales, now.pTotalSales);
    EXPECT_EQ(d.before.pSalableStock, now.pSalableStock);
  }
  for (UINT table : {tableA, tableB}) EXPECT_EQ(CString(L"IDLE"), Room(table).rStatus);
}

// Its tables freed already, a paid order still completes.
TEST_P(OrderPaidTest, OrderWhoseTablesWereFreedCompletes) {
  COrder order = PaidOrder();
  Seat(order, {tableA});
  // Frees the table first, so that completion finds none left to free; that must not count as a
  // failed write.
  ASSERT_EQ(0u, Orders()._CancelOrderRoomNoLock(Data(), order.id));
  EXPECT_EQ(0u, Orders().UpdateOrderProductOnPaid(order));
  EXPECT_EQ(1, Order(order.id).oIsComplete);
}

// Each case refuses one of the writes of the completion, and whichever it is, order, line, stock,
// sales and table must all stay as they were.
TEST_P(OrderPaidTest, FailedWriteRollsEveryRowBack) {
  const struct {
    const char* name;
    const char* table;
    const char* when;
  } cases[] = {
      {"order update", "pelkOrder", "NEW.oIsComplete=1"},
      {"line update", "pelkOrderProduct", "NEW.opIsComplete=1"},
      {"table update", "pelkRoom", "1=1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = PaidOrder();
    Seat(order, {tableA});
    const CProduct colaBefore = Product(cola);
    // Installed only after the order is made and seated, so that the setup's own updates are not
    // refused, above all by the table condition, which matches any row.
    FailOn("refuse", "UPDATE", c.table, c.when);
    EXPECT_EQ(RESULT_SQL_FAILED, Orders().UpdateOrderProductOnPaid(order));
    DropTrigger("refuse");
    EXPECT_EQ(0, Order(order.id).oIsComplete);
    EXPECT_EQ(0, Lines(order.id)[0].opIsComplete);
    EXPECT_EQ(colaBefore.pStock, Product(cola).pStock);
    EXPECT_EQ(colaBefore.pTotalSales, Product(cola).pTotalSales);
    // The table still belongs to the order, so completing it can be tried again.
    EXPECT_EQ(order.id, Room(tableA).rOrderId);
  }
}

PELK_BACKEND_TESTS(OrderPaidTest);

}  // namespace
}  // namespace pelk::opstest
