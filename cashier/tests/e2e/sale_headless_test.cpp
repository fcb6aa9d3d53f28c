// The whole sale on the headless screen with real input through the window
// layer: log-in, two bar codes scanned as a keyboard wedge, F6 to payment,
// the received cash typed on the pay view's keypad, pay, the change
// confirmed. What the views showed, what the sale stored, and the one bill
// the private CUPS received are checked; then the next customer's scan.
#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/e2e_sale_checks.h"
#include "cashier/tests/support/e2e_sale_flow.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/sale_printing.h"

namespace cashier::tilltest {
namespace {

class SaleHeadless : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(sale_.Ready());
    ASSERT_TRUE(printing_.Ready());
    plan_ = TwoProductPlan(sale_, "sale-headless");
    ScriptSale(script_, dlg_, hands_, plan_, seen_);
  }

  SaleEnv sale_;
  SalePrinting printing_{sale_};
  LayerHands hands_;
  SalePlan plan_;
  SaleSeen seen_;
  CPelkCashierDlg dlg_;
  MainScript script_;
};

TEST_F(SaleHeadless, TwoScansPaidInCashOnTheKeypadStoreThePaidSaleAndPrintOneBill) {
  script_.End(dlg_);
  script_.Run(dlg_);

  ExpectSaleShown(script_, seen_);
  ASSERT_EQ(seen_.payState, 2) << "the sale did not get to its end";
  ExpectSaleStored(sale_, plan_, seen_);
  ExpectOneBill(printing_, seen_);
}

// A paid order owes nothing: the pay view must not go on showing the amount
// that was due before the payment.
TEST_F(SaleHeadless, PaidSaleShowsNothingStillDue) {
  script_.End(dlg_);
  script_.Run(dlg_);
  ASSERT_EQ(seen_.payState, 2) << "the sale did not get to its end";
  EXPECT_EQ(seen_.requireAfter, L"￥0.00");
}

// The next customer's code scanned on the paid pay view starts a new order
// in the order view; the paid order stays as it was.
TEST_F(SaleHeadless, NextScanAfterThePaymentStartsANewOrder) {
  UINT next = 0;
  ScriptNextScan(script_, dlg_, hands_, "6900000000002", sale_.Catalogue().water, &next);
  script_.End(dlg_);
  script_.Run(dlg_);
  ASSERT_EQ(seen_.payState, 2) << "the sale did not get to its end";
  ASSERT_NE(next, 0u) << "the scan after the payment started no order";
  EXPECT_NE(next, seen_.oid);

  const COrder paid = sale_.ReadOrder(seen_.oid);
  EXPECT_EQ(paid.oIsPaid, 1);
  EXPECT_EQ(paid.oPrice, kSaleTotal);
  EXPECT_EQ(sale_.ReadLines(seen_.oid).size(), 2u);
  const COrder order = sale_.ReadOrder(next);
  EXPECT_EQ(order.oIsPaid, 0);
  EXPECT_EQ(order.oStatus, L"WAIT_PAY");
  const std::vector<COrderProduct> lines = sale_.ReadLines(next);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].opProductId, sale_.Catalogue().water);
  EXPECT_EQ(sale_.SalableStock(sale_.Catalogue().water), 0);
}

}  // namespace
}  // namespace cashier::tilltest
