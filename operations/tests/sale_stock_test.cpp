// The salable stock an order takes, by one rule whichever path adds its
// lines: a stored order (AddOrder) and the till's open order take a product
// only while its stock covers the line, and a set meal only while its parts
// cover it too; a short line takes nothing and leaves no row.
#include <string>
#include <utility>
#include <vector>

#include "foundation/framework/result_codes.h"
#include "operations/order_sale.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

class SaleStockTest : public OpsTest {
 protected:
  struct Case {
    const char* name;
    std::vector<std::pair<UINT, UINT>> earlier;  // lines before the one tested: product id, count
    std::pair<UINT, UINT> last;                  // the line tested
    std::pair<UINT, int> salable;                // a salable stock set first (id 0: none)
    DWORD result;
    std::wstring error;  // the last error of a refusal
  };

  std::vector<Case> Cases() {
    const CProduct bun = Product(burger), part = Product(subs[3]);
    auto shortOf = [](const CProduct& p) {
      return std::wstring(p.pName.GetString()) + L"库存不足，剩余1" + p.pStockUnit.GetString();
    };
    return {
        {"enough stock", {{cola, 3}}, {burger, 2}, {0, 0}, RESULT_OK, L""},
        {"short stock", {{cola, 3}}, {burger, 2}, {burger, 1}, RESULT_STOCK_SHORTAGE, shortOf(bun)},
        {"set meal with a short part",
         {{cola, 1}},
         {meal, 2},
         {subs[3], 1},
         RESULT_STOCK_SHORTAGE,
         shortOf(part)},
    };
  }

  COrderProduct LineOf(UINT productId, UINT count) {
    COrderProduct line;
    line.CopyProduct(Product(productId));
    line.opBusinessId = businessId;
    line.opCount = count;
    line.opTotalPrice = line.opPrice * count;
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    return line;
  }

  LONG OrderCount() {
    COrder filter;
    LONG count = -1;
    EXPECT_EQ(0u, Data().GetOrderCount(filter, nullptr, count));
    return count;
  }
};

TEST_P(SaleStockTest, AStoredOrderTakesItsStockOnlyWhileItCovers) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    if (c.salable.first != 0) SetSalable(c.salable.first, c.salable.second);
    std::vector<std::pair<UINT, UINT>> lines = c.earlier;
    lines.push_back(c.last);
    std::vector<int> before;
    COrder order;
    ASSERT_EQ(0u, Orders().InitNewOrder(order));
    for (auto [id, count] : lines) {
      before.push_back(Product(id).pSalableStock);
      order.AddOrderProduct(LineOf(id, count));
    }
    const LONG orders = OrderCount();
    bool stockFailed = false;
    EXPECT_EQ(c.result, Orders().AddOrder(order, 1, &stockFailed));
    const bool taken = c.result == RESULT_OK;
    for (size_t i = 0; i < lines.size(); ++i)
      EXPECT_EQ(before[i] - (taken ? static_cast<int>(lines[i].second) : 0),
                Product(lines[i].first).pSalableStock);
    EXPECT_EQ(orders + (taken ? 1 : 0), OrderCount());
    EXPECT_EQ(!taken, stockFailed);
    if (!taken) {
      EXPECT_EQ(0u, order.id);
      EXPECT_EQ(c.error, LastText());
    }
  }
}

// The open order at the till: its first line stores it (AddOrder), every
// later one is a line of its own; a set meal brings its parts as sub lines,
// each taking its stock, or nothing comes at all.
TEST_P(SaleStockTest, TheTillsOpenOrderTakesALineAndItsPartsOrNothing) {
  std::vector<Case> cases = Cases();
  cases.push_back({"a set meal with its parts", {{cola, 1}}, {meal, 2}, {subs[3], 100}, RESULT_OK, L""});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.salable.first != 0) SetSalable(c.salable.first, c.salable.second);
    COrder order;
    ASSERT_EQ(0u, Orders().InitNewOrder(order));
    for (auto [id, count] : c.earlier) {
      COrderProduct line = LineOf(id, count);
      PELK_OPEN_ORDER_SAVE save;
      ASSERT_EQ(0u, Orders().AddOpenOrderLine(order, line, save, nullptr, 1));
    }
    ASSERT_NE(0u, order.id);
    const int stock = Product(c.last.first).pSalableStock, partStock = Product(subs[0]).pSalableStock;
    const INT_PTR lines = order.GetProductCount();
    const UINT price = order.oProductPrice;
    COrderProduct line = LineOf(c.last.first, c.last.second);
    PELK_OPEN_ORDER_SAVE save;
    EXPECT_EQ(c.result, Orders().AddOpenOrderLine(order, line, save, nullptr, 1));
    const bool taken = c.result == RESULT_OK;
    const int count = static_cast<int>(c.last.second);
    EXPECT_EQ(stock - (taken ? count : 0), Product(c.last.first).pSalableStock);
    const bool meal = c.last.first == this->meal;
    const INT_PTR added = taken ? 1 + (meal ? kSubProducts : 0) : 0;
    EXPECT_EQ(lines + added, order.GetProductCount());
    EXPECT_EQ(static_cast<size_t>(lines + added), Lines(order.id).size());
    EXPECT_EQ(partStock - (taken && meal ? count : 0), Product(subs[0]).pSalableStock);
    if (taken) {
      EXPECT_NE(0u, line.id);
      EXPECT_EQ(EOpenOrderStep::kNone, save.failed);
    } else {
      EXPECT_EQ(price, order.oProductPrice);
      EXPECT_EQ(EOpenOrderStep::kStock, save.failed);
      EXPECT_EQ(c.error, LastText());
    }
  }
}

PELK_BACKEND_TESTS(SaleStockTest);

}  // namespace
}  // namespace pelk::opstest
