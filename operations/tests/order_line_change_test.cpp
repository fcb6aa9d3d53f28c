// Recounting and deleting order lines: the refusals, the stock each change
// moves, and the rollback of a failed write.
#include <functional>

#include "foundation/framework/result_codes.h"
#include "operations/order_transaction.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

using OrderLineChangeTest = OpsTest;

// A meal order from NewMealOrder has the set-meal line here, with the sub lines after it; the
// failed-delete test asserts this before it relies on it.
COrderProduct* Head(COrder& order) { return order.GetOrderProductList().GetHead(); }

// Walks the list from the head and returns the first line of that product, or null when the order
// has none. Most callers dereference the result at once, so they may only ask for a product they
// ordered; the delete test uses the null to prove a line has left the list.
COrderProduct* LineOf(COrder& order, UINT productId) {
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    if (line->opProductId == productId) return line;
  }
  return nullptr;
}

// The first two cases set two flags at once to pin which check wins: paid is reported before
// complete, and complete before cancelled. A weighed and finished line separates the two calls: a
// recount stops at the weight check with 32, while a delete goes on to the finished check with 31.
TEST_P(OrderLineChangeTest, RefusalsComeInOrderWithTheirCodeAndText) {
  const struct {
    const char* name;
    std::function<void(COrder&, COrderProduct&)> set;
    DWORD changeCode;
    const wchar_t* changeText;
    DWORD deleteCode;
    const wchar_t* deleteText;
  } cases[] = {
      {"paid and complete", [](COrder& o, COrderProduct&) { o.oIsPaid = o.oIsComplete = 1; }, 32,
       L"订单已经付款", 32, L"订单已经付款"},
      {"complete and cancelled", [](COrder& o, COrderProduct&) { o.oIsComplete = o.oIsCancel = 1; }, 32,
       L"订单已经完成交易", 32, L"订单已经完成交易"},
      {"cancelled", [](COrder& o, COrderProduct&) { o.oIsCancel = 1; }, 32, L"订单已经取消", 32,
       L"订单已经取消"},
      {"weighed and finished line", [](COrder&, COrderProduct& l) { l.opEnableWeight = l.opIsComplete = 1; },
       32, L"称重商品不能修改数量！", 31, L"订单商品已经结束交易"},
      {"finished line", [](COrder&, COrderProduct& l) { l.opIsComplete = 1; }, 31, L"订单商品已经结束交易",
       31, L"订单商品已经结束交易"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = NewOrder({{cola, 2}});
    COrderProduct* line = Head(order);
    // The flags are set on the objects in memory only, so the refusals must come from the order
    // and line passed in.
    c.set(order, *line);
    const int colaBefore = Product(cola).pSalableStock;
    // 77 is a marker no case would produce; finding it afterwards shows that a refused call leaves
    // the out parameter alone.
    int delta = 77;
    EXPECT_EQ(c.changeCode, Orders().ChangeOrderProductCount(order, *line, 5, delta));
    EXPECT_EQ(c.changeCode, LastCode());
    EXPECT_EQ(std::wstring(c.changeText), LastText());
    EXPECT_EQ(77, delta);
    int removed = 77;
    EXPECT_EQ(c.deleteCode, Orders().DeleteOrderProduct(order, line, removed, 1));
    EXPECT_EQ(std::wstring(c.deleteText), LastText());
    EXPECT_EQ(77, removed);
    EXPECT_EQ(2u, line->opCount);
    EXPECT_EQ(1u, Lines(order.id).size());
    EXPECT_EQ(colaBefore, Product(cola).pSalableStock);
  }
}

// The delta covers the meal line and its sub lines together: 5 to 2 is -3 on three lines, so -9,
// and 5 to 9 is +4 on three, so 12. An unchanged count returns 0 without writing the delta, which
// keeps its 77. The raise to 16 is refused, yet the delta holds 11, the change of the meal line
// alone, so callers must look at the result before using it.
TEST_P(OrderLineChangeTest, RecountMovesTheSalableStockOfTheLineAndItsSubLines) {
  // A set meal of 5 with two sub lines (可乐 and 配菜02).
  const struct {
    const char* name;
    int count;
    DWORD result;
    int delta;
    // Positive means stock given back by a lower count, negative means stock taken by a raise.
    int mealStock, subStock;  // salable change of the set meal and of each sub product
  } cases[] = {
      {"unchanged", 5, 0, 77, 0, 0},
      {"lowered by 3", 2, 0, -9, 3, 3},
      {"raised by 4", 9, 0, 12, -4, -4},
      {"raised past the sub stock", 16, 18, 11, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = NewMealOrder(5, 2);
    ASSERT_EQ(3, order.GetProductCount());
    COrderProduct* mealLine = LineOf(order, meal);
    const UINT priceBefore = order.oProductPrice;
    const int mealBefore = Product(meal).pSalableStock;
    const int colaBefore = Product(cola).pSalableStock, sub2Before = Product(subs[1]).pSalableStock;
    int delta = 77;
    EXPECT_EQ(c.result, Orders().ChangeOrderProductCount(order, *mealLine, c.count, delta));
    EXPECT_EQ(c.delta, delta);
    EXPECT_EQ(mealBefore + c.mealStock, Product(meal).pSalableStock);
    EXPECT_EQ(colaBefore + c.subStock, Product(cola).pSalableStock);
    EXPECT_EQ(sub2Before + c.subStock, Product(subs[1]).pSalableStock);
    if (c.result != 0) {
      EXPECT_EQ(std::wstring(L"可乐库存不足，剩余") + std::to_wstring(colaBefore) + L"瓶", LastText());
      EXPECT_EQ(5u, mealLine->opCount);
      continue;
    }
    EXPECT_EQ(static_cast<UINT>(c.count), mealLine->opCount);
    EXPECT_EQ(8800u * c.count, mealLine->opTotalPrice);
    EXPECT_EQ(static_cast<UINT>(c.count), LineOf(order, cola)->opCount);
    EXPECT_EQ(0u, LineOf(order, cola)->opTotalPrice);  // sub lines cost nothing
    // For a lowered count the int difference becomes unsigned and wraps, which still gives the
    // right sum modulo 2^32: from 5 to 2 the price falls by 3 x 8800 = 26400.
    EXPECT_EQ(priceBefore + 8800u * (c.count - 5), order.oProductPrice);
    EXPECT_EQ(order.oProductPrice, order.oPrice);
    // The caller saves the order and its lines.
    EXPECT_EQ(5u, Lines(order.id)[0].opCount);
    // Only a real change marks columns, and just these two, so the caller's later save of the line
    // is limited to count and total.
    if (c.count != 5) {
      EXPECT_EQ(OrderProductCol::opCount | OrderProductCol::opTotalPrice, mealLine->m_ullMask);
    }
  }
}

// Each raise goes from 1 to 5 and so needs 4 more, which makes 3 left as short as 0 or -2. A plain
// line gets the general text, while a sub product is named with what is left, printed as it stands
// even when negative.
TEST_P(OrderLineChangeTest, RaiseIsRefusedByStockAtOrBelowZero) {
  const struct {
    const char* name;
    UINT product;
    int salable;
    const wchar_t* text;
  } cases[] = {
      {"plain line short", burger, 3, L"商品库存不足"},
      {"plain line at zero", burger, 0, L"商品库存不足"},
      {"plain line below zero", burger, -2, L"商品库存不足"},
      {"sub product with one left", cola, 1, L"可乐库存不足，剩余1瓶"},
      {"sub product below zero", cola, -1, L"可乐库存不足，剩余-1瓶"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The order takes its stock only while there is some: the case before may have left none.
    SetSalable(c.product, 10);
    // The product picks the kind of order: burger stands on a plain line, cola is the one sub line
    // of a set meal.
    COrder order = c.product == burger ? NewOrder({{burger, 1}}) : NewMealOrder(1, 1);
    COrderProduct* line = Head(order);
    SetSalable(c.product, c.salable);
    const int mealBefore = Product(meal).pSalableStock;
    int delta = 0;
    EXPECT_EQ(RESULT_STOCK_SHORTAGE, Orders().ChangeOrderProductCount(order, *line, 5, delta));
    EXPECT_EQ(RESULT_STOCK_SHORTAGE, LastCode());
    EXPECT_EQ(std::wstring(c.text), LastText());
    EXPECT_EQ(1u, line->opCount);
    EXPECT_EQ(c.salable, Product(c.product).pSalableStock);
    // A short sub product must hold back the meal's own stock too, or the two would drift apart.
    EXPECT_EQ(mealBefore, Product(meal).pSalableStock);
  }
}

// The check reads the set meal as it is now; a sub line whose product has
// left the set meal since is not checked, and its stock is still never
// taken past what is left.
TEST_P(OrderLineChangeTest, RaiseNeverTakesStockThatIsNotLeft) {
  COrder order = NewMealOrder(1, 2);
  // With the mapping gone, the check by category no longer sees this product, though the order
  // still has its sub line. The raise from 1 to 3 needs 2 and finds 1, so the refusal has to come
  // from taking the stock itself; that is why the text is the general one and names no product.
  Exec(L"DELETE FROM pelkProductCategoryMap WHERE pcmProductId=" + std::to_wstring(subs[1]));
  SetSalable(subs[1], 1);
  const int mealBefore = Product(meal).pSalableStock, colaBefore = Product(cola).pSalableStock;
  int delta = 0;
  EXPECT_EQ(RESULT_STOCK_SHORTAGE, Orders().ChangeOrderProductCount(order, *LineOf(order, meal), 3, delta));
  EXPECT_EQ(RESULT_STOCK_SHORTAGE, LastCode());
  EXPECT_EQ(std::wstring(L"商品库存不足"), LastText());
  EXPECT_EQ(1, Product(subs[1]).pSalableStock);
  EXPECT_EQ(mealBefore, Product(meal).pSalableStock);
  EXPECT_EQ(colaBefore, Product(cola).pSalableStock);
  EXPECT_EQ(1u, LineOf(order, meal)->opCount);
}

// The call returns 1 when every product of the category has enough and 0 when one is short. Stock
// equal to the count is enough: with 1 left, a count of 1 passes and 2 fails. The product argument
// is filled only on a shortage, so its id is still 0 after the first call.
TEST_P(OrderLineChangeTest, CheckMealSubStockNamesTheShortProduct) {
  SetSalable(subs[3], 1);
  CProduct shortProduct;
  EXPECT_EQ(1, Orders().CheckMealSubStock(mealCategory, 1, &shortProduct));
  EXPECT_EQ(0u, shortProduct.id);
  EXPECT_EQ(0, Orders().CheckMealSubStock(mealCategory, 2, &shortProduct));
  EXPECT_EQ(subs[3], shortProduct.id);
  EXPECT_EQ(CString(L"配菜04"), shortProduct.pName);
  EXPECT_EQ(1, shortProduct.pSalableStock);
  EXPECT_EQ(std::wstring(L"配菜04库存不足，剩余1份"), LastText());
  EXPECT_EQ(1, Orders().CheckMealSubStock(999999, 5, nullptr));  // an empty category
}

TEST_P(OrderLineChangeTest, FailedSubLineOffsetRollsTheRecountBack) {
  COrder order = NewMealOrder(5, 2);
  COrderProduct* mealLine = LineOf(order, meal);
  const UINT priceBefore = order.oProductPrice;
  const int mealBefore = Product(meal).pSalableStock, colaBefore = Product(cola).pSalableStock;
  // Only the update of the second sub product is refused; the stock of the meal and of 可乐 can be
  // written, so finding both unchanged shows that the whole recount is undone.
  FailOn("no_sub_stock", "UPDATE", "pelkProduct", ("NEW.id=" + std::to_string(subs[1])).c_str());
  int delta = 0;
  EXPECT_EQ(RESULT_SQL_FAILED, Orders().ChangeOrderProductCount(order, *mealLine, 2, delta));
  EXPECT_EQ(RESULT_SQL_FAILED, LastCode());
  EXPECT_EQ(std::wstring(L"订单商品库存更新失败！"), LastText());
  EXPECT_EQ(mealBefore, Product(meal).pSalableStock);
  EXPECT_EQ(colaBefore, Product(cola).pSalableStock);
  // The objects in memory must match the rolled-back rows, or a later save by the caller would
  // store a count whose stock never moved.
  EXPECT_EQ(5u, mealLine->opCount);
  EXPECT_EQ(5u, LineOf(order, cola)->opCount);
  EXPECT_EQ(priceBefore, order.oProductPrice);
}

// Inside a caller's transaction the recount is the caller's to keep or undo,
// and its own failure undoes only what it wrote.
TEST_P(OrderLineChangeTest, RecountInsideTheCallersTransaction) {
  COrder order = NewOrder({{cola, 2}, {burger, 2}});
  const int colaBefore = Product(cola).pSalableStock, burgerBefore = Product(burger).pSalableStock;
  int delta = 0;
  {
    COrderTransaction caller(Data());
    ASSERT_EQ(0u, caller.Begin());
    ASSERT_TRUE(caller.IsOwn());
    ASSERT_EQ(0u, Orders().ChangeOrderProductCount(order, *LineOf(order, cola), 1, delta));
    // The recount has succeeded, but it must not commit by itself while the caller's transaction
    // is open, so this rollback takes its stock change back as well.
    ASSERT_EQ(0u, caller.Rollback());
  }
  EXPECT_EQ(colaBefore, Product(cola).pSalableStock);

  COrder second = NewOrder({{cola, 2}, {burger, 2}});
  const int colaNow = Product(cola).pSalableStock;
  FailOn("no_burger_stock", "UPDATE", "pelkProduct", ("NEW.id=" + std::to_string(burger)).c_str());
  COrderTransaction caller(Data());
  ASSERT_EQ(0u, caller.Begin());
  ASSERT_EQ(0u, Orders().ChangeOrderProductCount(second, *LineOf(second, cola), 1, delta));
  // The failing recount must leave the open transaction usable: the commit after it still succeeds
  // and keeps the one cola given back before.
  EXPECT_EQ(RESULT_SQL_FAILED, Orders().ChangeOrderProductCount(second, *LineOf(second, burger), 1, delta));
  ASSERT_EQ(0u, caller.Commit());
  EXPECT_EQ(colaNow + 1, Product(cola).pSalableStock);
  // The 2 taken by the second order stay taken, since the refused recount gave none back.
  EXPECT_EQ(burgerBefore - 2, Product(burger).pSalableStock);
}

// The removed count adds up the pieces of every deleted line: 2 meals and three sub lines of 2
// make 8, while the meal line alone makes 2. Deleted alone, it leaves its three sub lines in the
// table and in the list, and their stock is not returned.
TEST_P(OrderLineChangeTest, DeleteGivesTheStockBackAndRemovesTheLines) {
  // A set meal of 2 with three sub lines (可乐, 配菜02, 配菜03), or none stored.
  const struct {
    const char* name;
    int subLines;
    int withSubLines;
    int removed;
    int subStock;
    size_t rowsLeft, linesLeft;
  } cases[] = {
      {"with its sub lines", 3, 1, 8, 2, 0, 0},
      {"alone", 3, 0, 2, 0, 3, 3},
      {"with no sub lines stored", 0, 1, 2, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = NewMealOrder(2, c.subLines);
    const int mealBefore = Product(meal).pSalableStock, colaBefore = Product(cola).pSalableStock;
    int removed = 0;
    EXPECT_EQ(0u, Orders().DeleteOrderProduct(order, LineOf(order, meal), removed, c.withSubLines));
    EXPECT_EQ(c.removed, removed);
    EXPECT_EQ(mealBefore + 2, Product(meal).pSalableStock);
    EXPECT_EQ(colaBefore + c.subStock, Product(cola).pSalableStock);
    EXPECT_EQ(c.rowsLeft, Lines(order.id).size());
    EXPECT_EQ(c.linesLeft, static_cast<size_t>(order.GetProductCount()));
    EXPECT_EQ(nullptr, LineOf(order, meal));
    // Unlike a recount, a delete stores the order's new prices itself. They are 0 even when sub
    // lines remain, because those cost nothing.
    const COrder stored = Order(order.id);
    EXPECT_EQ(0u, stored.oProductPrice);
    EXPECT_EQ(0u, stored.oPrice);
    EXPECT_EQ(1, stored.oModify);
  }
}

// A failed write keeps every row, and the order keeps the lines and prices.
TEST_P(OrderLineChangeTest, FailedDeleteKeepsEveryRowAndTheLinesInMemory) {
  const struct {
    const char* name;
    const char* event;
    const char* table;
    // A function rather than a fixed string, because one condition needs the id of a row that
    // exists only once the case's order is made.
    std::function<std::string(COrder&)> when;
    const wchar_t* text;
  } cases[] = {
      {"sub product stock", "UPDATE", "pelkProduct",
       [this](COrder&) { return "NEW.id=" + std::to_string(subs[2]); }, L"订单商品库存更新失败！"},
      {"sub line rows", "DELETE", "pelkOrderProduct",
       [](COrder&) { return std::string("OLD.opParentId<>0"); }, L"订单商品删除失败！"},
      {"the line's row", "DELETE", "pelkOrderProduct",
       [](COrder& o) { return "OLD.id=" + std::to_string(Head(o)->id); }, L"订单商品删除失败！"},
      {"the order's prices", "UPDATE", "pelkOrder", [](COrder&) { return std::string("1=1"); },
       L"订单更新失败！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order = NewMealOrder(2, 3);
    COrderProduct* mealLine = LineOf(order, meal);
    ASSERT_EQ(mealLine, Head(order));
    const int mealBefore = Product(meal).pSalableStock, colaBefore = Product(cola).pSalableStock;
    const UINT priceBefore = order.oProductPrice;
    FailOn("refuse", c.event, c.table, c.when(order).c_str());
    int removed = 77;
    // A failed write here gives RESULT_INVALID_OPERATION, where a recount gives RESULT_SQL_FAILED;
    // only the text tells which step failed.
    EXPECT_EQ(RESULT_INVALID_OPERATION, Orders().DeleteOrderProduct(order, mealLine, removed, 1));
    EXPECT_EQ(RESULT_INVALID_OPERATION, LastCode());
    EXPECT_EQ(std::wstring(c.text), LastText());
    // The trigger has to go before the next case, which writes to the same tables and installs its
    // own under the same name.
    DropTrigger("refuse");
    EXPECT_EQ(77, removed);
    EXPECT_EQ(4u, Lines(order.id).size());
    EXPECT_EQ(4, order.GetProductCount());
    // The same pointer is still in the list, so the line may be taken out only after every write
    // has succeeded.
    EXPECT_EQ(mealLine, LineOf(order, meal));
    EXPECT_EQ(priceBefore, order.oProductPrice);
    EXPECT_EQ(priceBefore, Order(order.id).oProductPrice);
    EXPECT_EQ(mealBefore, Product(meal).pSalableStock);
    EXPECT_EQ(colaBefore, Product(cola).pSalableStock);
  }
}

PELK_BACKEND_TESTS(OrderLineChangeTest);

}  // namespace
}  // namespace pelk::opstest
