// The order and pay views' lists and money figures as a cashier sees them on
// the X screen, at both screen sizes: dishes tapped on the touch panel's
// tiles (XTest taps on the tile and on the add-product dialog's OK) each
// come into view in the list of ordered items, and a dish scanned again
// brings its changed line back into view; prices up to 99999.99 are drawn
// whole on the tiles, in the ordered items, in the order view's sums and in
// the pay view's lines and amounts. "Drawn whole" is read from what was
// drawn: no ellipsis, no run cut by its element or cell.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/order/dlg_add_order_product.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/order/wnd_search_product.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/tests/layout_checks.h"
#include "cashier/tests/looks/looks_screen.h"
#include "cashier/tests/order/order_entry_fixture.h"
#include "cashier/tests/skin_walk.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/sale_env.h"
#include "data/data_manager.h"
#include "data/records/product_category.h"
#include "data/records/product_category_map.h"
#include "data/settings.h"
#include "platform/ui/theme.h"
#include "platform/win/codepage.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

POINT Centre(RECT r, HWND of) {
  ::MapWindowPoints(of, nullptr, reinterpret_cast<POINT*>(&r), 2);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

void Tap(POINT p) { LooksScreen::Server()->Input().Click(p.x, p.y); }

// The till with the touch panel as the cashier's choice and one category
// whose products are the test's dishes.
class OrderListsLooksTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    SKIP_UNLESS_SIZE(GetParam());
    env_ = std::make_unique<SaleEnv>();
    ASSERT_TRUE(env_->Ready());
    env_->Data().SetCashierSettingLong(env_->Station().cid, CASHIER_SETTING_ORDER_USE_PTP, 1);
    CProductCategory c;
    c.pcBusinessId = env_->Station().bid;
    c.pcName = L"热菜";
    c.pcIndex = 9;
    c.m_ullMask = ProductCategoryCol::kAll & ~ProductCategoryCol::id;
    ASSERT_EQ(env_->Data().AddProductCategory(c), 0u);
    category_ = c.id;
    script_.answerBoxes = false;
  }
  UINT AddDish(const std::wstring& name, int index, UINT price) {
    const std::wstring code = L"D" + std::to_wstring(index);
    const std::wstring barcode = L"69100000000" + std::to_wstring(10 + index);
    const UINT pid = env_->AddProduct(name.c_str(), code.c_str(), barcode.c_str(), price, 50);
    CProductCategoryMap m;
    m.pcmBusinessId = env_->Station().bid;
    m.pcmCategoryId = category_;
    m.pcmProductId = pid;
    m.m_ullMask = ProductCategoryMapCol::kAll & ~ProductCategoryMapCol::id;
    EXPECT_EQ(env_->Data().AddProductCategoryMap(m), 0u);
    return pid;
  }
  CDlgOrderMain& View() { return *dlg_.GetOrderView(); }
  CDlgProductTouchPanel& Panel() { return *View().GetTouchPanel(); }
  MainScript& LoggedIn() {
    return script_.TypeLogin(dlg_, L"clerk", L"1234").Until([this] {
      return dlg_.IsLoggedIn() && dlg_.GetOrderView() != nullptr && View().IsOrderOpen() &&
             Panel().GetCurrentCategory() == category_;
    });
  }
  void* Tile(UINT pid) {
    return qvsGridGetItemById(Panel().GetProductGrid(), (L"p" + std::to_wstring(pid)).c_str());
  }
  COrderProduct* Line(UINT pid) { return LineOfProduct(View().GetOrder(), pid); }
  // The line's item lies whole inside the list's client area, where the list
  // has laid it out and scrolled it.
  ::testing::AssertionResult ItemInView(UINT pid) {
    COrderProduct* line = Line(pid);
    void* handle = Panel().GetOrderedList();
    if (line == nullptr || line->viewItem == nullptr) return ::testing::AssertionFailure() << "no item";
    RECT client{}, item{};
    ::GetClientRect(qvsGetWindow(handle), &client);
    qvsGetElementClientPos(qvsListBoxGetItemElement(handle, line->viewItem), &item, nullptr, 0);
    if (!IsRectEmpty(&item) && item.top >= client.top && item.bottom <= client.bottom)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the item lies at " << item.top << ".." << item.bottom
                                         << ", the list shows " << client.top << ".." << client.bottom;
  }
  // Waits (the list lays its items out after a pass of its own) until the
  // line's item is in view; a failure when it is not within ten seconds.
  void UntilInView(UINT pid, const std::string& what) {
    script_.Until([this, pid, what, since = std::chrono::steady_clock::time_point{}]() mutable {
      if (since == std::chrono::steady_clock::time_point{}) since = std::chrono::steady_clock::now();
      ::testing::AssertionResult shown = ItemInView(pid);
      if (shown) return true;
      if (std::chrono::steady_clock::now() - since < std::chrono::seconds(10)) return false;
      ADD_FAILURE() << what << ": " << shown.message();
      return true;
    });
  }
  void Run() {
    script_.End(dlg_);
    script_.Run(dlg_);
  }

  std::unique_ptr<SaleEnv> env_;
  UINT category_ = 0;
  CPelkCashierDlg dlg_;
  MainScript script_;
};

// The add-product dialog when it is the active window.
CDlgAddOrderProduct* OpenDialog() {
  return dynamic_cast<CDlgAddOrderProduct*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

TEST_P(OrderListsLooksTest, EachTappedDishAndAChangedLineComeIntoView) {
  std::vector<UINT> dishes;
  std::vector<std::wstring> names;
  for (int i = 1; i <= 8; ++i) {
    names.push_back(L"菜" + std::to_wstring(i));
    dishes.push_back(AddDish(names.back(), i, 1000 + static_cast<UINT>(i)));
  }
  LoggedIn();
  for (size_t i = 0; i < dishes.size(); ++i) {
    const UINT pid = dishes[i];
    script_
        .Until([this, pid] { return Tile(pid) != nullptr; })
        // Tapped again while no dialog comes up: the tiles may still be laid out.
        .Until([this, pid, tapped = std::chrono::steady_clock::time_point{}]() mutable {
          if (OpenDialog() != nullptr && OpenDialog()->IsWindowVisible()) return true;
          if (std::chrono::steady_clock::now() - tapped > std::chrono::seconds(2)) {
            void* grid = Panel().GetProductGrid();
            RECT area{};
            qvsGetElementClientPos(qvsGridGetItemElement(grid, Tile(pid)), &area, nullptr, 0);
            const POINT at = Centre(area, qvsGetWindow(grid));
            LooksScreen::Server()->Input().MoveTo(at.x, at.y);
            Tap(at);
            tapped = std::chrono::steady_clock::now();
          }
          return false;
        })
        .Then([] {
          RECT ok{};
          HWND button = skin_tests::FindControl(OpenDialog()->GetSafeHwnd(), IDOK);
          ::GetClientRect(button, &ok);
          Tap(Centre(ok, button));
          return true;
        })
        .Until([this, pid] { return OpenDialog() == nullptr && Line(pid) != nullptr; });
    UntilInView(pid, "dish " + std::to_string(i + 1));
  }
  // The first dish scanned again: its line counts up and comes back into view.
  script_
      .Then([this] {
        Keep("order-eight-dishes");
        HWND edit = ::GetDlgItem(View().GetSafeHwnd(), cashier::skin_ids::dlg_order_main::kEditProduct);
        RECT r{};
        ::GetClientRect(edit, &r);
        Tap(Centre(r, edit));
        return true;
      })
      .Until([this] {
        return ::GetFocus() ==
               ::GetDlgItem(View().GetSafeHwnd(), cashier::skin_ids::dlg_order_main::kEditProduct);
      })
      .Then([] {
        LooksScreen::Server()->Input().TypeText("6910000000011");
        return true;
      })
      .Until([this, first = dishes[0]] {
        CWndSearchProduct* found = View().GetSearchPanel();
        return found != nullptr && found->IsWindowVisible() && found->GetResultCount() == 1 &&
               found->GetResultProductId(0) == first;
      })
      .Then([] {
        LooksScreen::Server()->Input().TypeText("\n");
        return true;
      })
      .Until([this, first = dishes[0]] { return Line(first) != nullptr && Line(first)->opCount == 2; });
  UntilInView(dishes[0], "the changed first dish");
  script_.Then([] {
    Keep("order-changed-line");
    return true;
  });
  Run();
}

// --- money drawn whole --------------------------------------------------------

// Prices from a cent to the largest the till shows, in fen.
const UINT kPrices[] = {1, 999, 9999, 99999, 999999, 1234567, 8888888, 9999999};

// Every money text of the pay view's grid (unit price and total) drawn
// whole inside its cell, in the grid's own font.
void ExpectGridMoneyWhole(COrderProductGrid& grid) {
  std::vector<CellText> cells;
  for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row) {
    for (int col : {2, 5}) {
      CRect cell;
      if (grid.GetCellRect(row, col, &cell)) cells.push_back({grid.GetItemText(row, col).GetString(), cell});
    }
  }
  EXPECT_EQ(cells.size(), 2 * std::size(kPrices));
  ExpectCellsWhole(
      grid.GetSafeHwnd(),
      ui::ThemeListFont(grid.GetFont() ? static_cast<HFONT>(grid.GetFont()->GetSafeHandle()) : nullptr),
      cells, CellsChecked::kAll);
}

// The skin texts of the window and its skinned children drawn whole.
void ExpectTextsWhole(HWND window, const skin_ids::SkinWindowIds& ids) {
  skin_tests::PlacedWindow placed{ids, window, LooksScreen::Size()->Name(), Repainted(window)};
  for (const skin_tests::Breach& b : skin_tests::CheckTexts(placed)) ADD_FAILURE() << b.what;
}

TEST_P(OrderListsLooksTest, PricesUpToTheLargestAreDrawnWholeOnTilesAndInThePayView) {
  std::vector<UINT> dishes;
  for (size_t i = 0; i < std::size(kPrices); ++i)
    dishes.push_back(AddDish(L"菜" + std::to_wstring(i + 1), static_cast<int>(i + 1), kPrices[i]));
  LoggedIn()
      .Until([this, dishes] {
        for (UINT pid : dishes)
          if (Tile(pid) == nullptr) return false;
        return true;
      })
      .Then([this, dishes] {
        // Every line in the order view too, as picked from the tiles.
        for (UINT pid : dishes) View().PromptAddOrderProduct(pid, 1);
        Keep("order-prices");
        ExpectTextsWhole(View().GetSafeHwnd(), skin_ids::dlg_order_main::kIds);
        return true;
      })
      .Then([this] {
        CDlgOrderPay* pay = ShowPayView(dlg_, View().GetOrder().id);
        if (pay == nullptr) return true;
        Keep("pay-prices");
        ExpectGridMoneyWhole(pay->GetGrid());
        ExpectTextsWhole(pay->GetSafeHwnd(), skin_ids::dlg_order_pay::kIds);
        return true;
      });
  Run();
}

// The largest amounts the till shows: a line at the order's bound in the
// order view, and an order stored past it before the bound in the pay view.
// Each is drawn whole inside its element, clear of its label.
TEST_P(OrderListsLooksTest, AmountsAtTheBoundAreDrawnWholeBesideTheirLabels) {
  const UINT bar = AddDish(L"金条", 1, 2147483647);
  const UINT cola = AddDish(L"可乐", 2, 1800);
  LoggedIn()
      .Then([this, bar] {
        View().PromptAddOrderProduct(bar, 1);
        EXPECT_EQ(ElementText(View().GetSafeHwnd(), skin_ids::dlg_order_main::kProductTotal),
                  L"￥21474836.47");
        Keep("order-bound");
        ExpectTextsWhole(View().GetSafeHwnd(), skin_ids::dlg_order_main::kIds);
        return true;
      })
      .Then([this, bar, cola] {
        CDlgOrderPay* pay =
            ShowPayView(dlg_, SeedPayOrder(PayOrder{{{bar, 1, 2147483647}, {cola, 1, 1800}}}));
        if (pay == nullptr) return true;
        EXPECT_EQ(ElementText(pay->GetSafeHwnd(), skin_ids::dlg_order_pay::kTotalText), L"￥21474854.47");
        Keep("pay-past-bound");
        ExpectTextsWhole(pay->GetSafeHwnd(), skin_ids::dlg_order_pay::kIds);
        // The lines' totals in the grid too.
        COrderProductGrid& grid = pay->GetGrid();
        std::vector<CellText> totals;
        for (int row = grid.GetFixedRowCount(); row < grid.GetRowCount(); ++row)
          if (CRect cell; grid.GetCellRect(row, 5, &cell))
            totals.push_back({grid.GetItemText(row, 5).GetString(), cell});
        ExpectCellsWhole(
            grid.GetSafeHwnd(),
            ui::ThemeListFont(grid.GetFont() ? static_cast<HFONT>(grid.GetFont()->GetSafeHandle()) : nullptr),
            totals, CellsChecked::kAll);
        return true;
      });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Sizes, OrderListsLooksTest, ::testing::ValuesIn(kSizes), SizeName);

}  // namespace
}  // namespace cashier::tilltest
