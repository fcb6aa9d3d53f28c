// What the cloud's replies store through the order book: a merged cloud order
// is whole or nothing (its payments and an online order's stock included),
// and an online order's stock is lowered by what its lines sold, once.
#include "data/order_columns.h"
#include "data/tests/stored_rows.h"
#include "foundation/framework/result_codes.h"
#include "operations/tests/ops_fixture.h"

namespace pelk::opstest {
namespace {

// Builds cloud orders and payments for the merge and reads the stored payments back, for
// comparison with what was there before.
class CloudOrderTest : public OpsTest {
 protected:
  std::vector<CPayment> Payments() {
    return pelk::datatest::ReadAll<CPayment>(
        Data(), [&](CPayment& p) { return Data().StartGetPayment(p); },
        [&](CDBSmartQuery* q, CPayment& p) { return Data().GetNextPayment(q, p) != FALSE; });
  }
  CPayment NewPayment(const wchar_t* number, UINT fee) {
    CPayment pay;
    pay.pBusinessId = businessId;
    pay.pNum = number;
    pay.pTotalFee = fee;
    pay.pMethod = L"WEIXIN";
    pay.pUserId = 1;
    // The order id is left out of the mask, as a new order has none yet; the merge has to fill it
    // in, which the second test checks.
    pay.m_ullMask = PaymentCol::kAll & ~(PaymentCol::id | PaymentCol::pOrderId);
    return pay;
  }
  // A cloud order as the reader gives it: one line per product and count,
  // a new order (id 0) unless stored is given.
  COrder CloudOrder(const std::vector<std::pair<UINT, UINT>>& lines, UINT stored = 0) {
    COrder order;
    order.id = stored;
    order.oBusinessId = businessId;
    order.oGuid = L"C-GUID";
    order.oNumber = L"C-1";
    order.oStatus = L"WAIT_DELIVERY";
    order.oIsOnline = 1;
    // A stored order updates its status alone, found by id; a new one inserts nearly all columns
    // and needs no search.
    order.m_ullMask = stored ? OrderCol::oStatus : OrderCol::kAll & ~(OrderCol::id | OrderCol::updated_at);
    order.m_ullWhere = stored ? OrderCol::id : 0;
    for (const auto& [pid, count] : lines) {
      COrderProduct line;
      line.opBusinessId = businessId;
      line.opProductId = pid;
      line.opCount = count;
      // Product 7 with count 2 gets "L-72". The count keeps two lines of one product apart, as
      // with the cola lines of 1 and 2 below; pairs whose digits run together, such as 1 with 12
      // and 11 with 2, would clash.
      line.opGuid = L"L-" + CString(std::to_wstring(pid).c_str()) + CString(std::to_wstring(count).c_str());
      line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
      // The mask is set once more on the line the order returns, so that line is marked for a full
      // insert whatever AddOrderProduct does with it.
      order.AddOrderProduct(line)->m_ullMask = line.m_ullMask;
    }
    return order;
  }
};

// Each case makes one kind of write fail through a database trigger, then expects the merge to
// fail, to name the failed part, and to leave orders, lines, stock and payments equal to the rows
// read before it.
TEST_P(CloudOrderTest, FailedPartLeavesTheStoredOrderItsLinesPaymentsAndStockAsTheyWere) {
  struct Case {
    const char* name;
    bool storedOrder;    // merged into a stored order, else a new one
    bool storedPayment;  // the reply's payment is stored already (updated)
    bool lowerStock;
    const char* event;
    const char* table;
    PELK_CLOUD_ORDER::EPart failed;
  } cases[] = {
      {"new order, payment insert fails", false, false, false, "INSERT", "pelkPayment",
       PELK_CLOUD_ORDER::PART_PAYMENT},
      {"stored order, payment insert fails", true, false, false, "INSERT", "pelkPayment",
       PELK_CLOUD_ORDER::PART_PAYMENT},
      {"stored order, payment update fails", true, true, false, "UPDATE", "pelkPayment",
       PELK_CLOUD_ORDER::PART_PAYMENT},
      {"online order shown, stock move fails", true, false, true, "UPDATE", "pelkProduct",
       PELK_CLOUD_ORDER::PART_STOCK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stays 0 for a new order, so the later check of order.id also proves that the id of a rolled
    // back insert does not remain in the object.
    UINT stored = 0;
    if (c.storedOrder) stored = NewOrder({{cola, 1}}, 0).id;
    UINT storedPay = 0;
    if (c.storedPayment) {
      CPayment pay = NewPayment(L"P-STORED", 100);
      pay.pOrderId = stored;
      // Added directly and not through a merge, so here the order id has to be marked for writing
      // by hand.
      pay.m_ullMask |= PaymentCol::pOrderId;
      ASSERT_EQ(0u, Data().AddPayment(pay));
      storedPay = pay.id;
    }
    // Taken after the case's own order and payment are stored, so that the comparison shows just
    // what the merge did.
    const pelk::datatest::OrderTableRows rowsBefore = pelk::datatest::ReadOrderTableRows(Data());
    const std::vector<CPayment> paysBefore = Payments();

    COrder order = CloudOrder({{cola, 2}, {burger, 1}}, stored);
    PELK_CLOUD_ORDER merge;
    merge.order = &order;
    merge.lowerStock = c.lowerStock;
    CPayment pay = NewPayment(L"P-NEW", 300);
    pay.id = storedPay;
    // An id with a single column makes this an update of the stored payment, which would raise its
    // fee from 100 to 300.
    if (storedPay) pay.m_ullMask = PaymentCol::pTotalFee;
    // In the update case the trigger does not stop the insert of P-FIRST, so that payment has to
    // vanish with the rollback when the second one fails.
    merge.payments = {NewPayment(L"P-FIRST", 200), pay};
    FailOn("cloud_fail", c.event, c.table);
    EXPECT_NE(0u, Orders().MergeCloudOrder(merge, nullptr));
    // Removed before the next case, which creates a trigger of the same name.
    DropTrigger("cloud_fail");

    EXPECT_EQ(c.failed, merge.failed);
    EXPECT_EQ(stored, order.id);
    pelk::datatest::ExpectSameRows(rowsBefore, pelk::datatest::ReadOrderTableRows(Data()));
    pelk::datatest::ExpectSame(paysBefore, Payments(), "payments");
  }
}

// Merges into a stored order without lines, so the three lines and the one payment found
// afterwards can come from this merge alone.
TEST_P(CloudOrderTest, MergedOrderIsStoredWithItsLinesAndPaymentsAndAnOnlineOrdersStockOnce) {
  const UINT stored = NewOrder({}, 0).id;
  const CProduct colaBefore = Product(cola), burgerBefore = Product(burger);
  COrder order = CloudOrder({{cola, 1}, {cola, 2}, {burger, 1}}, stored);
  order.m_ullMask = OrderCol::oStatus | OrderCol::oHidden;
  PELK_CLOUD_ORDER merge;
  merge.order = &order;
  merge.lowerStock = true;
  merge.payments = {NewPayment(L"P-ONLINE", 500)};
  int prepared = 0;
  // The callback counts its calls, which shows that a successful merge asks prepare exactly once.
  ASSERT_EQ(0u, Orders().MergeCloudOrder(merge, [&](PELK_CLOUD_ORDER&) {
    ++prepared;
    return DWORD{RESULT_OK};
  }));
  EXPECT_EQ(1, prepared);
  EXPECT_EQ(CString(L"WAIT_DELIVERY"), Order(stored).oStatus);
  EXPECT_EQ(3u, Lines(stored).size());
  const std::vector<CPayment> pays = Payments();
  ASSERT_EQ(1u, pays.size());
  // The payment was built without an order id; the merge gave it the stored order's.
  EXPECT_EQ(stored, pays[0].pOrderId);
  EXPECT_EQ(500u, pays[0].pTotalFee);
  // One move per product, by the sum of its lines: stock, salable stock and sales.
  const CProduct colaNow = Product(cola), burgerNow = Product(burger);
  // Two cola lines of 1 and 2 lower the stock by 3 and raise the sales by 3; the burger line takes
  // 1.
  EXPECT_EQ(colaBefore.pStock - 3, colaNow.pStock);
  EXPECT_EQ(colaBefore.pSalableStock - 3, colaNow.pSalableStock);
  EXPECT_EQ(colaBefore.pTotalSales + 3, colaNow.pTotalSales);
  EXPECT_EQ(burgerBefore.pSalableStock - 1, burgerNow.pSalableStock);

  // A refusal of prepare writes nothing and is the result.
  order.oStatus = L"COMPLETE";
  EXPECT_EQ(RESULT_ALREADY_RUNNING,
            Orders().MergeCloudOrder(merge, [](PELK_CLOUD_ORDER&) { return DWORD{RESULT_ALREADY_RUNNING}; }));
  EXPECT_EQ(PELK_CLOUD_ORDER::PART_PREPARE, merge.failed);
  EXPECT_EQ(CString(L"WAIT_DELIVERY"), Order(stored).oStatus);
  EXPECT_EQ(colaNow.pStock, Product(cola).pStock);
}

PELK_BACKEND_TESTS(CloudOrderTest);

}  // namespace
}  // namespace pelk::opstest
