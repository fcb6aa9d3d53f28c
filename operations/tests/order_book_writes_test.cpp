// The order book's writes for printing and the sync tasks, each whole or
// nothing: the lines a kitchen bill held marked sent, the cloud's word on a
// shipped order with its delivery row, and a stock delivery received.
#include <string>
#include <vector>

#include "foundation/framework/result_codes.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

class OrderBookWritesTest : public OpsTest {
 protected:
  UINT AddTempDelivery(UINT orderId) {
    CDelivery row;
    row.bid = businessId;
    row.oid = orderId;
    row.dTemp = 1;
    row.dNumber = L"SF001";
    row.m_ullMask = DeliveryCol::kAll & ~DeliveryCol::id;
    EXPECT_EQ(0u, Data().AddDelivery(row));
    return row.id;
  }
  LONG Allocations() {
    CProductStockAllocation filter;
    LONG count = -1;
    EXPECT_EQ(0u, Data().GetProductStockAllocationCount(filter, static_cast<LPCTSTR>(nullptr), count));
    return count;
  }
};

// A line gone meanwhile is no failure; a refused mark leaves every line unsent.
TEST_P(OrderBookWritesTest, KitchenLinesAreMarkedSentTogether) {
  const struct {
    const char* name;
    bool refuseSecond;
    DWORD result;
    int sent;
  } cases[] = {
      {"marked", false, RESULT_OK, 1},
      {"second refused", true, RESULT_SQL_FAILED, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const COrder order = NewOrder({{cola, 1}, {burger, 1}, {subs[0], 1}});
    const std::vector<COrderProduct> lines = Lines(order.id);
    if (c.refuseSecond) {
      const std::string when = "NEW.id=" + std::to_string(lines[1].id);
      FailOn("refuse", "UPDATE", "pelkOrderProduct", when.c_str());
    }
    EXPECT_EQ(c.result, Orders().MarkKitchenLinesSent({lines[0].id, lines[1].id, 999999}));
    if (c.refuseSecond) DropTrigger("refuse");
    const std::vector<COrderProduct> now = Lines(order.id);
    EXPECT_EQ(c.sent, now[0].opIsStockout);
    EXPECT_EQ(c.sent, now[1].opIsStockout);
    EXPECT_EQ(c.sent != 0, now[0].opStockoutAt != 0);
    EXPECT_EQ(0, now[2].opIsStockout);
  }
}

// The delivery row confirmed and the order's state: both stored, or neither.
TEST_P(OrderBookWritesTest, DeliveryReplyStoresTheDeliveryRowWithTheOrder) {
  const struct {
    const char* name;
    const char* refuse;  // the table whose update fails, or null
    bool rowGone;        // the delivery row dropped meanwhile
    DWORD result;
  } cases[] = {
      {"stored", nullptr, false, RESULT_OK},
      {"delivery row gone", nullptr, true, RESULT_OK},
      {"order refused", "pelkOrder", false, RESULT_SQL_FAILED},
      {"delivery row refused", "pelkDelivery", false, RESULT_SQL_FAILED},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = NewOrder({{cola, 1}});
    const CString statusBefore = Order(order.id).oStatus;
    const UINT did = AddTempDelivery(order.id);
    if (c.rowGone) Exec(L"DELETE FROM pelkDelivery WHERE id=" + std::to_wstring(did));
    if (c.refuse) FailOn("refuse", "UPDATE", c.refuse);
    order.oStatus = L"DELIVERED";
    order.oIsDelivery = 1;
    order.m_ullMask = OrderCol::oStatus | OrderCol::oIsDelivery;
    order.m_ullWhere = OrderCol::id;
    EXPECT_EQ(c.result, Orders().StoreDeliveryReply(did, 88, order));
    if (c.refuse) DropTrigger("refuse");
    const bool stored = c.result == RESULT_OK;
    const COrder now = Order(order.id);
    EXPECT_EQ(stored ? CString(L"DELIVERED") : statusBefore, now.oStatus);
    EXPECT_EQ(stored ? 1 : 0, now.oIsDelivery);
    if (c.rowGone) continue;
    const CDelivery row = Delivery(did);
    EXPECT_EQ(stored ? 88u : 0u, row.rid);
    EXPECT_EQ(stored ? 0 : 1, row.dTemp);
  }
}

// What the store step wrote and both stock figures rise together; a failed
// part leaves every row as it was and is named.
TEST_P(OrderBookWritesTest, StockDeliveryIsReceivedWholeOrNotAtAll) {
  enum Fail { kNone, kStore, kNoProduct, kSalable };
  const struct {
    const char* name;
    Fail fail;
    PELK_STOCK_RECEIPT::EPart failed;
  } cases[] = {
      {"received", kNone, PELK_STOCK_RECEIPT::PART_NONE},
      {"store refused", kStore, PELK_STOCK_RECEIPT::PART_STORE},
      {"product unknown", kNoProduct, PELK_STOCK_RECEIPT::PART_STOCK},
      {"salable stock refused", kSalable, PELK_STOCK_RECEIPT::PART_SALABLE_STOCK},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CProduct before = Product(cola);
    const LONG allocationsBefore = Allocations();
    if (c.fail == kSalable) FailOn("refuse", "UPDATE", "pelkProduct", "NEW.pSalableStock<>OLD.pSalableStock");
    PELK_STOCK_RECEIPT receipt;
    receipt.addStock = 5;
    const DWORD ret = Orders().ReceiveStockDelivery(receipt, [&](PELK_STOCK_RECEIPT& received) -> DWORD {
      CProductStockAllocation allocation;
      allocation.psaRid = 700;
      allocation.psaBusinessId = businessId;
      allocation.psaStationId = stationId;
      allocation.psaProductId = cola;
      allocation.psaProductName = L"可乐";
      allocation.psaCount = 5;
      allocation.m_ullMask = ProductStockAllocationCol::kAll & ~ProductStockAllocationCol::id;
      const DWORD stored = Data().AddProductStockAllocation(allocation);
      received.productId = c.fail == kNoProduct ? 999999 : cola;
      EXPECT_EQ(0u, stored);
      return c.fail == kStore ? RESULT_SQL_FAILED : stored;
    });
    if (c.fail == kSalable) DropTrigger("refuse");
    EXPECT_EQ(c.failed, receipt.failed);
    EXPECT_EQ(c.fail == kNone, ret == RESULT_OK);
    const int added = c.fail == kNone ? 5 : 0;
    EXPECT_EQ(before.pStock + added, Product(cola).pStock);
    EXPECT_EQ(before.pSalableStock + added, Product(cola).pSalableStock);
    EXPECT_EQ(allocationsBefore + (c.fail == kNone ? 1 : 0), Allocations());
  }
}

PELK_BACKEND_TESTS(OrderBookWritesTest);

}  // namespace
}  // namespace pelk::opstest
