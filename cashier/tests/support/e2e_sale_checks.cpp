#include "cashier/tests/support/e2e_sale_checks.h"

#include <gtest/gtest.h>

#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/payment.h"
#include "platform/win/codepage.h"

namespace cashier::tilltest {

void ExpectSaleShown(const MainScript& script, const SaleSeen& seen) {
  EXPECT_NE(seen.oid, 0u);
  EXPECT_EQ(seen.gridRows, 2);
  EXPECT_EQ(seen.units, L"2");
  EXPECT_EQ(seen.productPrice, L"￥31.00");
  EXPECT_EQ(seen.totalPrice, L"￥31.00");
  EXPECT_EQ(seen.payTotal, L"￥31.00");
  EXPECT_EQ(seen.receivedText, L"50");
  EXPECT_EQ(seen.received, kSaleReceived);
  EXPECT_EQ(seen.change, static_cast<LONG>(kSaleChange));
  EXPECT_EQ(seen.changeText, L"￥19.00");
  // The one box of the sale: the change question, answered OK.
  EXPECT_TRUE(script.BoxShown(L"已经找零给顾客19.00元？")) << "no change question";
  EXPECT_EQ(script.boxes, 1);
  EXPECT_EQ(seen.payState, 2);
  EXPECT_EQ(seen.receiveShownAfter, L"￥50.00");
}

void ExpectSaleStored(SaleEnv& sale, const SalePlan& plan, const SaleSeen& seen) {
  if (seen.oid == 0) return;
  const COrder order = sale.ReadOrder(seen.oid);
  EXPECT_EQ(order.oIsPaid, 1);
  EXPECT_EQ(order.oIsComplete, 1);
  EXPECT_EQ(order.oStatus, L"COMPLETE");
  EXPECT_EQ(order.oProductPrice, kSaleTotal);
  EXPECT_EQ(order.oPrice, kSaleTotal);
  EXPECT_EQ(order.oPaidAmount, kSaleTotal);
  EXPECT_EQ(order.oCashPaidAmount, kSaleTotal);
  EXPECT_EQ(std::wstring(order.oNumber.GetString()), seen.number);

  const std::vector<COrderProduct> lines = sale.ReadLines(seen.oid);
  ASSERT_EQ(lines.size(), 2u);
  for (const COrderProduct& line : lines) {
    SCOPED_TRACE(win::ToUtf8(line.opName.GetString()));
    EXPECT_EQ(line.opCount, 1u);
    EXPECT_EQ(line.opIsPaid, 1);
    EXPECT_EQ(line.opIsComplete, 1);
    EXPECT_EQ(line.opStatus, L"COMPLETE");
  }
  EXPECT_EQ(lines[0].opProductId, plan.firstProduct);
  EXPECT_EQ(lines[1].opProductId, plan.secondProduct);

  // One CASH payment of the total, not of the cash received.
  const std::vector<CPayment> payments = sale.ReadPayments(seen.oid);
  ASSERT_EQ(payments.size(), 1u);
  EXPECT_EQ(payments[0].pMethod, L"CASH");
  EXPECT_EQ(payments[0].pTotalFee, kSaleTotal);

  // The salable stock went down with each line, the stock with the payment.
  const struct {
    UINT pid;
    int before;
  } stock[] = {{plan.firstProduct, 50}, {plan.secondProduct, 20}};
  for (const auto& s : stock) {
    const CProduct p = sale.ReadProduct(s.pid);
    EXPECT_EQ(p.pSalableStock, s.before - 1) << win::ToUtf8(p.pName.GetString());
    EXPECT_EQ(p.pStock, s.before - 1) << win::ToUtf8(p.pName.GetString());
  }
}

void ExpectOneBill(const SalePrinting& printing, const SaleSeen& seen) {
  const std::string text = printing.WaitJobTextWith(win::ToUtf8(seen.number));
  ASSERT_FALSE(text.empty()) << "no bill reached the printer";
  // The bill's layout prints the number, the lines, the total and the
  // payments; the cash received and the change are not among its fields.
  for (const std::string& part :
       {win::ToUtf8(seen.number), std::string("可乐"), std::string("宫保鸡丁"), BillMoney(300),
        BillMoney(2800), BillMoney(kSaleTotal), std::string("现金")})
    EXPECT_NE(text.find(part), std::string::npos) << "\"" << part << "\" missing from the bill:\n" << text;
  EXPECT_EQ(printing.JobsSinceMarkWith(win::ToUtf8(seen.number)), 1);
}

}  // namespace cashier::tilltest
