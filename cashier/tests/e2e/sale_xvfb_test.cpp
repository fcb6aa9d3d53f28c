// The same sale once on a real X screen: the till in this process on the
// "sdl" screen of the test program's private Xvfb, every click and key sent
// as XTest input. Pictures of the order view with its two lines, the pay
// view with the change and the paid view are kept as "sale-x-*.png".
#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/tests/support/e2e_sale_checks.h"
#include "cashier/tests/support/e2e_sale_flow.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/sale_printing.h"
#include "platform/ui/screen.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/program_xvfb.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::tilltest {
namespace {

class SaleOnXTest : public ::testing::Test {
 protected:
  // The program's other tests run on the headless screen: it is put back afterwards.
  static void SetUpTestSuite() {
    if (pelk::testing::ProgramXvfb() == nullptr) return;
    if (ui::IsScreenOpen()) ui::CloseScreen();
    std::string error;
    opened() = ui::OpenScreen("sdl", &error);
    if (!opened()) ADD_FAILURE() << "the sdl screen did not open: " << error;
  }
  static void TearDownTestSuite() {
    if (!opened()) return;
    ui::CloseScreen();
    pelk::testing::OpenTestScreen("headless:1024x768");
    opened() = false;
  }
  static bool& opened() {
    static bool value = false;
    return value;
  }
  void SetUp() override {
    if (pelk::testing::ProgramXvfb() == nullptr)
      GTEST_SKIP() << pelk::testing::XvfbServer::kProgram << " is not installed";
    ASSERT_TRUE(opened());
  }
};

TEST_F(SaleOnXTest, TheSaleWithXTestInputStoresThePaidSaleAndPrintsOneBill) {
  SaleEnv sale;
  ASSERT_TRUE(sale.Ready());
  SalePrinting printing(sale);
  ASSERT_TRUE(printing.Ready());

  pelk::testing::XvfbServer& x = *pelk::testing::ProgramXvfb();
  x.Input().MoveTo(1023, 767);
  XTestHands hands(x);
  const SalePlan plan = TwoProductPlan(sale, "sale-x");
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
