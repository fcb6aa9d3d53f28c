// A paid order's bill through the till's printing set-up: the print manager
// hands it to the real printer program, which prints it into the private
// CUPS; the one job that arrives holds the order's number, lines and sums.
#include <gtest/gtest.h>

#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/sale_printing.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/records/order_product.h"
#include "data/records/payment.h"
#include "platform/win/codepage.h"
#include "printing/print_manager.h"

namespace cashier::tilltest {
namespace {

// A paid order as the pay view leaves it: two lines, one CASH payment of the total.
UINT SeedPaidOrder(SaleEnv& sale, COrder& order) {
  const TillEnv::Workstation& w = sale.Station();
  order.Init();
  order.oBusinessId = w.bid;
  order.oStationId = w.sid;
  order.oCashierId = w.cid;
  order.oSalerId = w.uid;
  order.oType = L"COMMON";
  order.MakeGuid();
  order.oNumber = L"P20261215042";
  order.oStatus = L"COMPLETE";
  order.oCommitAt = order.created_at = order.updated_at = 1765800000;
  const struct {
    UINT pid;
    LPCWSTR name;
    UINT price, count;
  } lines[] = {{sale.Catalogue().cola, L"可乐", 300, 2}, {sale.Catalogue().kungPao, L"宫保鸡丁", 2800, 1}};
  for (const auto& l : lines) {
    COrderProduct line;
    line.opBusinessId = w.bid;
    line.opProductId = l.pid;
    line.opName = l.name;
    line.opProductPrice = line.opPrice = l.price;
    line.opCount = l.count;
    line.opTotalPrice = l.price * l.count;
    line.opStatus = L"COMPLETE";
    line.opIsPaid = 1;
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id;
    order.AddOrderProduct(line);
    order.oProductPrice += line.opTotalPrice;
  }
  order.oPrice = order.oPaidAmount = order.oCashPaidAmount = order.oProductPrice;
  order.oIsPaid = order.oIsComplete = 1;
  order.oPaidType = L"CASH";
  order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
  if (sale.Data().AddOrderEx(order) != 0) return 0;
  CPayment payment;
  payment.InitCashPayment(w.uid, &order, order.oPrice);
  payment.m_ullMask = PaymentCol::kAll & ~PaymentCol::id;
  if (sale.Data().AddPayment(payment) != 0) return 0;
  return order.id;
}

TEST(SaleBillPrint, PaidOrderPrintsOneBillWithItsNumberLinesAndTotal) {
  SaleEnv sale;
  ASSERT_TRUE(sale.Ready());
  SalePrinting printing(sale);
  ASSERT_TRUE(printing.Ready());
  COrder order;
  const UINT oid = SeedPaidOrder(sale, order);
  ASSERT_NE(oid, 0u);

  ASSERT_EQ(CPrintManager::GetInstance()->PrintBill(oid, nullptr), 0u);
  const std::string text = printing.WaitJobTextWith("P20261215042");
  ASSERT_FALSE(text.empty()) << "no bill reached the printer";
  for (const std::string& part : {std::string("P20261215042"), std::string("可乐"), std::string("宫保鸡丁"),
                                  BillMoney(3400), BillMoney(600)})
    EXPECT_NE(text.find(part), std::string::npos) << part << " missing from the bill:\n" << text;
  EXPECT_EQ(printing.JobsSinceMarkWith("P20261215042"), 1);
}

}  // namespace
}  // namespace cashier::tilltest
