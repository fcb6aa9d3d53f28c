// A new order's defaults and inserting an order with its lines and stock.
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

using OrderAddTest = OpsTest;

TEST_P(OrderAddTest, NewOrderTakesItsDefaultsFromTheRuntimeContext) {
  COrder order;
  ASSERT_EQ(0u, Orders().InitNewOrder(order));
  EXPECT_EQ(businessId, order.oBusinessId);
  EXPECT_EQ(cashierId, order.oCashierId);
  EXPECT_EQ(Runtime().GetCashier()->cGuid, order.cashierGuid);
  EXPECT_EQ(CString(L"T01"), order.oCashierNumber);
  EXPECT_EQ(salerId, order.oSalerId);
  EXPECT_EQ(Saler().GetDisplay(), order.oSaler);
  EXPECT_EQ(CString(L"E07"), order.oSalerNumber);
  EXPECT_EQ(stationId, order.oStationId);
  EXPECT_EQ(CString(L"前台"), order.oStationName);
  EXPECT_EQ(CString(L"COMMON"), order.oType);
  EXPECT_EQ(CString(L"INSTORE"), order.oDeliveryType);
  EXPECT_EQ(1, order.oIsTemp);
  EXPECT_EQ(1, order.oCancelable);
  EXPECT_EQ(1, order.oModify);
  EXPECT_EQ(0, order.oIsOnline);
  EXPECT_EQ(order.created_at, order.updated_at);
  EXPECT_EQ(32, order.oGuid.GetLength());
  EXPECT_FALSE(order.oNumber.IsEmpty());
  // All columns marked, no condition and no id yet: the record is ready to be inserted as it is.
  EXPECT_EQ(OrderCol::kAll, order.m_ullMask);
  EXPECT_EQ(0u, order.m_ullWhere);
  EXPECT_EQ(0u, order.id);
}

TEST_P(OrderAddTest, NewOrderWithoutCashierOrSalespersonIsRefusedUntouched) {
  const struct {
    const char* missing;
    void (*take)(OpsTest&, CRuntimeManager&, CConfigManager&);
  } cases[] = {
      {"salesperson", [](OpsTest&, CRuntimeManager& runtime, CConfigManager&) { runtime.SetSalerId(0); }},
      {"cashier",
       [](OpsTest&, CRuntimeManager& runtime, CConfigManager& config) {
         config.SetStr(INI_CASHIER_GUID, L"");
         runtime.SetCashierOutdate();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.missing);
    c.take(*this, Runtime(), env_.Config());
    COrder order;
    // The marker type and the odd mask would be overwritten if InitNewOrder began filling the
    // record before it checked the context. Finding both unchanged shows that the refusal comes
    // first.
    order.oType = L"KEPT";
    order.m_ullMask = 0x3;
    EXPECT_EQ(RESULT_INVALID_PARAM, Orders().InitNewOrder(order));
    EXPECT_EQ(CString(L"KEPT"), order.oType);
    EXPECT_EQ(0u, order.oBusinessId);
    EXPECT_TRUE(order.oGuid.IsEmpty());
    EXPECT_EQ(0x3u, order.m_ullMask);
  }
}

TEST_P(OrderAddTest, OrderIsStoredWithItsLinesAndTheirStock) {
  const struct {
    int lowerStock;
    // Expected change of the salable stock: minus the ordered counts, 3 and 2, when the stock is
    // to be lowered, and nothing otherwise.
    int colaDelta, burgerDelta;
  } cases[] = {{1, -3, -2}, {0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lowerStock);
    // Read anew in each round because the first one has already lowered the stock: 可乐 goes from 10
    // to 7 and then has to stay at 7.
    const CProduct colaBefore = Product(cola), burgerBefore = Product(burger);
    COrder order = NewOrder({{cola, 3}, {burger, 2}}, c.lowerStock);
    ASSERT_NE(0u, order.id);
    const COrder stored = Order(order.id);
    EXPECT_EQ(order.oNumber, stored.oNumber);
    EXPECT_NE(0, stored.oCommitAt);
    EXPECT_EQ(stored.oCommitAt, stored.created_at);
    // 3 × 300 + 2 × 1500, the sum NewOrder worked out.
    EXPECT_EQ(3900u, stored.oPrice);
    ASSERT_EQ(2u, Lines(order.id).size());
    EXPECT_EQ(3u, Lines(order.id)[0].opCount);
    EXPECT_EQ(colaBefore.pSalableStock + c.colaDelta, Product(cola).pSalableStock);
    EXPECT_EQ(burgerBefore.pSalableStock + c.burgerDelta, Product(burger).pSalableStock);
    // Adding an order takes from the salable stock only; the physical stock stays the same in both
    // cases.
    EXPECT_EQ(colaBefore.pStock, Product(cola).pStock);
  }
}

TEST_P(OrderAddTest, StationAndCashierFilledWhenTheOrderLacksThem) {
  // This order skips InitNewOrder on purpose, so the station and cashier found below can only come
  // from AddOrder.
  COrder order;
  order.oBusinessId = businessId;
  order.oNumber = L"N-BARE";
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  ASSERT_EQ(0u, Orders().AddOrder(order, 1));
  const COrder stored = Order(order.id);
  EXPECT_EQ(stationId, stored.oStationId);
  EXPECT_EQ(CString(L"前台"), stored.oStationName);
  EXPECT_EQ(cashierId, stored.oCashierId);
  EXPECT_EQ(CString(L"T01"), stored.oCashierNumber);
  // Checked on the caller's record and not on the stored row: AddOrder fills in the order it is
  // given as well.
  EXPECT_EQ(Runtime().GetCashier()->cGuid, order.cashierGuid);
}

// A failed stock offset takes the order and its lines back out, on both back
// ends (the inserts run inside the operation's own transaction).
TEST_P(OrderAddTest, FailedStockOffsetLeavesNoOrderAndNoStockChange) {
  // The trigger refuses the update for the 汉堡 row alone. The 可乐 stock can still be written in the
  // same transaction, and that write has to be undone too.
  FailOn("no_burger_stock", "UPDATE", "pelkProduct", ("NEW.id=" + std::to_string(burger)).c_str());
  const CProduct colaBefore = Product(cola);
  COrder order;
  ASSERT_EQ(0u, Orders().InitNewOrder(order));
  for (UINT id : {cola, burger}) {
    COrderProduct line;
    line.CopyProduct(Product(id));
    line.opBusinessId = businessId;
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    order.AddOrderProduct(line);
  }
  EXPECT_EQ(RESULT_SQL_FAILED, Orders().AddOrder(order, 1));
  EXPECT_TRUE(env_.LogContains(L"update product stock fail:ret=11,pid=" + std::to_wstring(burger)));
  // The ids are back at 0 in the caller's record, for the order and for its line. Ids left over
  // from the rolled back inserts would name rows that do not exist.
  EXPECT_EQ(0u, order.id);
  EXPECT_EQ(0u, order.GetOrderProductList().GetHead()->id);
  COrder filter;
  // Starts at -1 so that a count that was never written cannot pass for the expected 0.
  LONG count = -1;
  EXPECT_EQ(0u, Data().GetOrderCount(filter, nullptr, count));
  EXPECT_EQ(0, count);
  EXPECT_EQ(colaBefore.pSalableStock, Product(cola).pSalableStock);

  // The trigger has to go before the retry, which uses the very same order object to show that a
  // failed AddOrder leaves it fit to be stored again.
  DropTrigger("no_burger_stock");
  EXPECT_EQ(0u, Orders().AddOrder(order, 1));  // a retry stores it again

  // Two lines and not four: nothing of the first attempt is left under this order.
  EXPECT_EQ(2u, Lines(order.id).size());
}

// Parameterised tests run only once they are instantiated; this does it for the back ends, so it
// has to stay in the file.
PELK_BACKEND_TESTS(OrderAddTest);

}  // namespace
}  // namespace pelk::opstest
