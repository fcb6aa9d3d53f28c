// An order's total is kept within what its INT price columns and the cloud
// calls hold (21474836.47): a new line, a +1, a fee or an option that would
// take it past is refused with its own result and message, and nothing of
// the change is stored; reaching the bound exactly is taken.
#include <string>

#include "foundation/framework/result_codes.h"
#include "foundation/helpers/money_helpers.h"
#include "operations/order_sale.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

constexpr UINT kMost = static_cast<UINT>(kPelkMaxFen);

class OrderTotalBoundTest : public OpsTest {
 protected:
  enum class Change { kAddLine, kPlusOne, kFee, kOption };

  COrderProduct ColaAt(UINT price) {
    COrderProduct line;
    line.CopyProduct(Product(cola));
    line.opBusinessId = businessId;
    line.opPrice = line.opTotalPrice = price;
    line.opCount = 1;
    return line;
  }

  // The change on an open order whose one cola line costs first.
  DWORD Apply(COrder& order, Change change, UINT amount, PELK_OPEN_ORDER_SAVE& save) {
    COrderProduct& line = *order.GetOrderProductList().GetHead();
    COrderProduct changed(line);
    UINT units = 0;
    int delta = 0;
    switch (change) {
      case Change::kAddLine: {
        COrderProduct added = ColaAt(amount);
        return Orders().AddOpenOrderLine(order, added, save, nullptr, 1);
      }
      case Change::kPlusOne: return Orders().ChangeOpenOrderLineCount(order, line, 2, delta, save);
      case Change::kFee: changed.opOtherFee = static_cast<LONG>(amount); break;
      case Change::kOption:
        changed.opAttributeFee = static_cast<LONG>(amount);
        changed.opAttribute = L"加料";
        break;
    }
    changed.opPrice += amount;
    changed.opTotalPrice = changed.opPrice;
    return Orders().ChangeOpenOrderLine(order, line, changed, nullptr, save, units);
  }
};

TEST_P(OrderTotalBoundTest, AChangePastTheBoundIsRefusedWholeAndTheBoundItselfIsTaken) {
  const struct {
    const char* name;
    UINT first;  // the price of the order's one line
    Change change;
    UINT amount;  // the new line's price, the fee or the option's fee
    ULONGLONG total;
  } cases[] = {
      {"a line of 18.00 beside one at the bound", kMost, Change::kAddLine, 1800, kPelkMaxFen + 1800ULL},
      {"a line reaching the bound", kMost - 1800, Change::kAddLine, 1800, kPelkMaxFen},
      {"a line one fen past", kMost - 1799, Change::kAddLine, 1800, kPelkMaxFen + 1ULL},
      {"+1 reaching one fen below", kMost / 2, Change::kPlusOne, 0, kPelkMaxFen - 1ULL},
      {"+1 one fen past", kMost / 2 + 1, Change::kPlusOne, 0, kPelkMaxFen + 1ULL},
      {"a fee reaching the bound", kMost - 500, Change::kFee, 500, kPelkMaxFen},
      {"a fee one fen past", kMost - 499, Change::kFee, 500, kPelkMaxFen + 1ULL},
      {"an option reaching the bound", kMost - 500, Change::kOption, 500, kPelkMaxFen},
      {"an option one fen past", kMost - 499, Change::kOption, 500, kPelkMaxFen + 1ULL},
  };
  SetSalable(cola, 1000);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    COrder order;
    ASSERT_EQ(0u, Orders().InitNewOrder(order));
    COrderProduct first = ColaAt(c.first);
    PELK_OPEN_ORDER_SAVE opened;
    ASSERT_EQ(0u, Orders().AddOpenOrderLine(order, first, opened, nullptr, 1));
    const COrder storedBefore = Order(order.id);
    const size_t linesBefore = Lines(order.id).size();
    const int stock = Product(cola).pSalableStock;

    PELK_OPEN_ORDER_SAVE save;
    const DWORD ret = Apply(order, c.change, c.amount, save);
    if (c.total <= static_cast<ULONGLONG>(kPelkMaxFen)) {
      ASSERT_EQ(0u, ret) << LastText();
      EXPECT_EQ(c.total, Order(order.id).oPrice);
      EXPECT_EQ(c.total, order.oProductPrice);
      continue;
    }
    EXPECT_EQ(static_cast<DWORD>(RESULT_AMOUNT_TOO_LARGE), ret);
    EXPECT_EQ(EOpenOrderStep::kRefused, save.failed);
    EXPECT_EQ(static_cast<DWORD>(RESULT_AMOUNT_TOO_LARGE), LastCode());
    EXPECT_EQ(L"订单金额不能超过21474836.47元", LastText());
    // Nothing stored, nothing moved, and the order in memory as it was.
    EXPECT_EQ(storedBefore.oPrice, Order(order.id).oPrice);
    EXPECT_EQ(storedBefore.oProductPrice, Order(order.id).oProductPrice);
    const std::vector<COrderProduct> lines = Lines(order.id);
    ASSERT_EQ(linesBefore, lines.size());
    EXPECT_EQ(c.first, lines[0].opPrice);
    EXPECT_EQ(1u, lines[0].opCount);
    EXPECT_EQ(stock, Product(cola).pSalableStock);
    EXPECT_EQ(c.first, order.oProductPrice);
    EXPECT_EQ(1, order.GetProductCount());
    EXPECT_EQ(1u, order.GetOrderProductList().GetHead()->opCount);
  }
}

PELK_BACKEND_TESTS(OrderTotalBoundTest);

}  // namespace
}  // namespace pelk::opstest
