// The whole sale on the headless screen with real input through the window
// layer: log-in, two bar codes scanned as a keyboard wedge, F6 to payment,
// the received cash typed on the pay view's keypad, pay, the change
// confirmed. What the views showed, what the sale stored, and the one bill
// the private CUPS received are checked.
#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/e2e_sale_checks.h"
#include "cashier/tests/support/e2e_sale_flow.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/sale_printing.h"

namespace cashier::tilltest {
namespace {

TEST(SaleHeadless, TwoScansPaidInCashOnTheKeypadStoreThePaidSaleAndPrintOneBill) {
  SaleEnv sale;
  ASSERT_TRUE(sale.Ready());
  SalePrinting printing(sale);
  ASSERT_TRUE(printing.Ready());

  LayerHands hands;
  const SalePlan plan = TwoProductPlan(sale, "sale-headless");
  SaleSeen seen;
  CPelkCashierDlg dlg;
  MainScript script;
  ScriptSale(script, dlg, hands, plan, seen);
  script.End(dlg);
  script.Run(dlg);

  ExpectSaleShown(script, seen);
  ASSERT_EQ(seen.payState, 2) << "the sale did not get to its end";
  ExpectSaleStored(sale, plan, seen);
  ExpectOneBill(printing, seen);
}

}  // namespace
}  // namespace cashier::tilltest
