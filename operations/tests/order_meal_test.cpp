// The sub lines of a set-meal line: built from the meal's category page by
// page, handed to a callback or stored with their stock in one transaction.
#include <vector>

#include "foundation/framework/result_codes.h"
#include "operations/order_transaction.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

using OrderMealTest = OpsTest;

struct Collected {
  std::vector<COrderProduct> lines;  // copies: their masks are not copied
  std::vector<ULONGLONG> masks;
  size_t failAt = 0;  // 1-based; 0 never
};

DWORD Collect(COrderProduct* line, LONG_PTR user) {
  Collected* sink = reinterpret_cast<Collected*>(user);
  sink->lines.push_back(*line);
  sink->masks.push_back(line->m_ullMask);
  return sink->lines.size() == sink->failAt ? 77 : 0;
}

TEST_P(OrderMealTest, CallbackReceivesEverySubLineInCategoryOrder) {
  COrder order = NewOrder({{meal, 3}});
  COrderProduct* mealLine = order.GetOrderProductList().GetHead();
  Collected sink;
  ASSERT_EQ(0u,
            Orders().AddMealSubOrderProduct(order, *mealLine, Collect, reinterpret_cast<LONG_PTR>(&sink)));
  // 25 products: a full page of 20, then 5.
  ASSERT_EQ(static_cast<size_t>(kSubProducts), sink.lines.size());
  for (size_t i = 0; i < sink.lines.size(); ++i) {
    const COrderProduct& sub = sink.lines[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(subs[i], sub.opProductId);
    EXPECT_EQ(CString(L"[套]") + Product(subs[i]).pName, sub.opName);
    EXPECT_EQ(mealLine->id, sub.opParentId);
    EXPECT_EQ(3u, sub.opCount);
    EXPECT_EQ(0u, sub.opPrice + sub.opTotalPrice + sub.opProductPrice);
    EXPECT_EQ(CString(L"WAIT_PAY"), sub.opStatus);
    EXPECT_EQ(1, sub.opIsConfirm);
    EXPECT_EQ(OrderProductCol::kAll & ~OrderProductCol::id, sink.masks[i]);
  }
  EXPECT_EQ(1u, Lines(order.id).size());  // the callback keeps them

  Collected failing;
  failing.failAt = 4;
  EXPECT_EQ(77u,
            Orders().AddMealSubOrderProduct(order, *mealLine, Collect, reinterpret_cast<LONG_PTR>(&failing)));
  EXPECT_EQ(4u, failing.lines.size());
}

TEST_P(OrderMealTest, SubLinesAreStoredWithTheirStock) {
  COrder order = NewOrder({{meal, 2}});
  std::vector<int> before;
  for (UINT id : subs) before.push_back(Product(id).pSalableStock);
  COrderProduct* mealLine = order.GetOrderProductList().GetHead();
  ASSERT_EQ(0u, Orders().AddMealSubOrderProduct(order, *mealLine, nullptr, 0));
  const std::vector<COrderProduct> lines = Lines(order.id);
  ASSERT_EQ(1u + kSubProducts, lines.size());
  for (int i = 0; i < kSubProducts; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(subs[i], lines[i + 1].opProductId);
    EXPECT_EQ(mealLine->id, lines[i + 1].opParentId);
    EXPECT_EQ(order.id, lines[i + 1].opOrderId);
    EXPECT_EQ(2u, lines[i + 1].opCount);
    EXPECT_EQ(before[i] - 2, Product(subs[i]).pSalableStock);
  }
  EXPECT_EQ(8800u * 2, order.oProductPrice);  // sub lines add nothing
}

// A failure undoes every sub line and stock change the call made, the order's price included.
TEST_P(OrderMealTest, FailedSubLineUndoesTheWholeCall) {
  const struct {
    const char* name;
    const char* event;
    const char* table;
    int product;  // index into subs
    const wchar_t* text;
  } cases[] = {
      {"insert of the 23rd", "INSERT", "pelkOrderProduct", 22, L"添加套餐内商品配菜23失败！"},
      {"stock of the 22nd", "UPDATE", "pelkProduct", 21, L"添加商品库存配菜22失败！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = NewOrder({{meal, 2}});
    COrderProduct* mealLine = order.GetOrderProductList().GetHead();
    std::vector<int> before;
    for (UINT id : subs) before.push_back(Product(id).pSalableStock);
    order.oProductPrice = 12345;
    const std::string when = std::string(c.event) == "INSERT"
                                 ? "NEW.opProductId=" + std::to_string(subs[c.product])
                                 : "NEW.id=" + std::to_string(subs[c.product]);
    FailOn("refuse", c.event, c.table, when.c_str());
    EXPECT_EQ(RESULT_SQL_FAILED, Orders().AddMealSubOrderProduct(order, *mealLine, nullptr, 0));
    DropTrigger("refuse");
    EXPECT_EQ(RESULT_SQL_FAILED, LastCode());
    EXPECT_EQ(std::wstring(c.text), LastText());
    EXPECT_EQ(1u, Lines(order.id).size());
    for (int i = 0; i < kSubProducts; ++i) EXPECT_EQ(before[i], Product(subs[i]).pSalableStock) << i;
    EXPECT_EQ(12345u, order.oProductPrice);
  }
}

// The parts' stock is checked before the order is taken; another tablet may
// sell the last part meanwhile. The part is then refused, never oversold.
TEST_P(OrderMealTest, PartSoldOutSinceTheCheckIsRefused) {
  COrder order = NewOrder({{meal, 2}});
  COrderProduct* mealLine = order.GetOrderProductList().GetHead();
  SetSalable(subs[4], 1);
  std::vector<int> before;
  for (UINT id : subs) before.push_back(Product(id).pSalableStock);
  const UINT price = order.oProductPrice;
  EXPECT_EQ(DWORD(RESULT_STOCK_SHORTAGE), Orders().AddMealSubOrderProduct(order, *mealLine, nullptr, 0));
  EXPECT_EQ(DWORD(RESULT_STOCK_SHORTAGE), LastCode());
  EXPECT_EQ(L"配菜05库存不足，剩余1份", LastText());
  EXPECT_EQ(1u, Lines(order.id).size());
  for (int i = 0; i < kSubProducts; ++i) EXPECT_EQ(before[i], Product(subs[i]).pSalableStock) << i;
  EXPECT_EQ(price, order.oProductPrice);
}

// Inside a caller's transaction the sub lines are the caller's to keep or undo.
TEST_P(OrderMealTest, SubLinesJoinTheCallersTransaction) {
  COrder order = NewOrder({{meal, 1}});
  COrderTransaction caller(Data());
  ASSERT_EQ(0u, caller.Begin());
  ASSERT_EQ(0u, Orders().AddMealSubOrderProduct(order, *order.GetOrderProductList().GetHead(), nullptr, 0));
  EXPECT_EQ(1u + kSubProducts, Lines(order.id).size());
  ASSERT_EQ(0u, caller.Rollback());
  EXPECT_EQ(1u, Lines(order.id).size());
}

PELK_BACKEND_TESTS(OrderMealTest);

}  // namespace
}  // namespace pelk::opstest
