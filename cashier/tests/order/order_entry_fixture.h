// The order-entry view as a cashier meets it: the real main window run
// modally on a till ready to sell, logged in as "clerk", the steps driving
// the view from the modal loop's idle turns.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/sale_env.h"
#include "cashier/tests/support/skin_probe.h"
#include "data/data_manager.h"
#include "data/settings.h"

namespace cashier::tilltest {

// The order's first line of the product, or null.
inline COrderProduct* LineOfProduct(COrder& order, UINT pid) {
  COrderProductList& lines = order.GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    COrderProduct* line = lines.GetNext(pos);
    if (line->opProductId == pid) return line;
  }
  return nullptr;
}

class OrderViewTest : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_TRUE(env_.Ready());
    // The cashier works with the line list: these tests read and click the grid.
    env_.Data().SetCashierSettingLong(env_.Station().cid, CASHIER_SETTING_ORDER_USE_PTP, 0);
  }

  CDlgOrderMain& View() { return *dlg_.GetOrderView(); }
  // The script, logged in and with the order view made.
  MainScript& LoggedIn() {
    return script_.TypeLogin(dlg_, L"clerk", L"1234").Until([this] {
      return dlg_.IsLoggedIn() && dlg_.GetOrderView() != nullptr;
    });
  }
  void Run() {
    script_.End(dlg_);
    script_.Run(dlg_);
  }
  std::wstring Text(const wchar_t* path) { return ElementText(View().GetSafeHwnd(), path); }
  std::wstring Cell(int row, int col) {
    return std::wstring(View().GetGrid().GetItemText(row, col).GetString());
  }
  // The view's line of the product (the first one), or null.
  COrderProduct* Line(UINT pid) { return LineOfProduct(View().GetOrder(), pid); }
  const SaleCatalogue& Goods() const { return env_.Catalogue(); }

  SaleEnv env_;
  CPelkCashierDlg dlg_;
  MainScript script_;
};

}  // namespace cashier::tilltest
