// The till's own windows as a cashier sees them on a real X screen (a private
// Xvfb, the composed "sdl-screen" a kiosk runs), at the till's two screen
// sizes: the pay view with its lines grid and the change question after a
// cash sale, the order list, the table view's right-click menu and the
// open-table dialog with its date and time pickers. Each picture is kept as
// "till-<window>-<width>x<height>.png" in PELK_SCREENSHOT_DIR, and what
// matters in it is checked: the question centred on its owner with
// finger-sized buttons, list texts whole where their column holds them, menu
// rows a finger high, pickers flat.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/room/dlg_room_guests.h"
#include "cashier/room/dlg_room_main.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/tests/looks/looks_screen.h"
#include "cashier/tests/room/room_dialog_fixture.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/order_list_env.h"
#include "cashier/tests/support/pay_orders.h"
#include "cashier/tests/support/sale_env.h"
#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/commctrl.h"
#include "platform/ui/controls/menu.h"
#include "platform/ui/screen.h"
#include "platform/ui/theme.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

using namespace std::chrono_literals;
using pelk::testing::PixelRect;
using pelk::testing::ScreenImage;

uint32_t Rgb(COLORREF c) {
  return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 | GetBValue(c);
}

PixelRect ToPixels(const RECT& r) { return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// A control drawn flat: none of the classic 3-D edge colours (shadow, dark
// shadow, light face) anywhere in it.
void ExpectFlat(const ScreenImage& screen, HWND control) {
  RECT r{};
  ::GetWindowRect(control, &r);
  const ui::Theme classic = ui::ClassicTheme();
  const uint32_t edges[] = {Rgb(classic.line), Rgb(classic.face), Rgb(RGB(64, 64, 64))};
  int bevel = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      bevel += std::find(std::begin(edges), std::end(edges), screen.Pixel(x, y)) != std::end(edges);
  EXPECT_EQ(bevel, 0) << "pixels of a 3-D edge";
}

// --- The pay view and the change question --------------------------------

namespace pay_ids = cashier::skin_ids::dlg_order_pay;

class PayLooksTest : public ::testing::TestWithParam<ScreenSize> {
 protected:
  void SetUp() override {
    SKIP_UNLESS_SIZE(GetParam());
    env_ = std::make_unique<SaleEnv>();
    ASSERT_TRUE(env_->Ready());
    script_.answerBoxes = false;
  }

  std::unique_ptr<SaleEnv> env_;
  CPelkCashierDlg dlg_;
  MainScript script_;
  CDlgOrderPay* view_ = nullptr;
};

TEST_P(PayLooksTest, PayViewGridAndTheChangeQuestion) {
  const UINT fish = env_->AddProduct(L"鱼香肉丝（大份）", L"Y01", L"6900000000099", 3600, 20);
  const SaleCatalogue& c = env_->Catalogue();
  HWND box = nullptr;
  script_.TypeLogin(dlg_, L"clerk", L"1234")
      .Until([&] { return dlg_.IsLoggedIn() != FALSE; })
      .Then([&] {
        const UINT oid = SeedPayOrder(PayOrder{{{c.cola, 2, 300}, {fish, 12, 3600}, {c.kungPao, 1, 2800}}});
        view_ = ShowPayView(dlg_, oid);
        if (view_ == nullptr) dlg_.EndDialog(IDABORT);
        return true;
      })
      .Then([&] {
        Keep("pay-view");
        COrderProductGrid& grid = view_->GetGrid();
        std::vector<CellText> cells;
        for (int r = 0; r < grid.GetRowCount(); ++r) {
          for (int col = 0; col < grid.GetColumnCount(); ++col) {
            CRect cell;
            if (grid.GetCellRect(r, col, &cell))
              cells.push_back({grid.GetItemText(r, col).GetString(), cell});
          }
        }
        ExpectCellsWhole(
            grid.GetSafeHwnd(),
            ui::ThemeListFont(grid.GetFont() ? static_cast<HFONT>(grid.GetFont()->GetSafeHandle()) : nullptr),
            cells, CellsChecked::kWhereTheyFit);
        // The cash that leaves change, then Enter: the question comes up.
        view_->SetDlgItemText(pay_ids::kEditReceived, L"500.00");
        view_->SendMessage(
            WM_COMMAND, MAKEWPARAM(pay_ids::kEditReceived, EN_CHANGE),
            reinterpret_cast<LPARAM>(::GetDlgItem(view_->GetSafeHwnd(), pay_ids::kEditReceived)));
        ::SetFocus(::GetDlgItem(view_->GetSafeHwnd(), pay_ids::kEditReceived));
        pelk::testing::Key(VK_RETURN);
        return true;
      })
      .Until([&] {
        HWND active = ::GetActiveWindow();
        if (active == nullptr || active == dlg_.GetSafeHwnd() || !::IsWindowVisible(active)) return false;
        box = active;
        return true;
      })
      .Then([&] {
        const ScreenImage screen = Keep("change-question");
        const ui::Theme& theme = ui::CurrentTheme();
        const std::vector<std::wstring> texts = pelk::testing::DrawnTexts(box);
        EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                               [](const std::wstring& t) { return t.rfind(L"已经找零给顾客", 0) == 0; }),
                  texts.end());
        // Centred on its owner within a few pixels.
        RECT around{}, own{};
        HWND owner = ::GetWindow(box, GW_OWNER);
        EXPECT_NE(owner, nullptr);
        ::GetWindowRect(owner != nullptr ? owner : dlg_.GetSafeHwnd(), &around);
        ::GetWindowRect(box, &own);
        EXPECT_LE(std::abs((own.left + own.right) - (around.left + around.right)) / 2, 3);
        EXPECT_LE(std::abs((own.top + own.bottom) - (around.top + around.bottom)) / 2, 3);
        // The default button in the theme's blue, a finger's size.
        const PixelRect area = ToPixels(own);
        const PixelRect button = pelk::testing::ColourBounds(
            screen.Crop(area.x, area.y, area.x + area.width, area.y + area.height), Rgb(theme.accent));
        EXPECT_GE(button.width, theme.buttonMinWidth);
        EXPECT_GE(button.height, theme.buttonMinHeight);
        pelk::testing::AnswerMessageBox(box);
        return true;
      })
      .Until([&] { return view_->GetPayState() == CDlgOrderPay::PAY_DONE; })
      .End(dlg_);
  script_.Run(dlg_);
}

INSTANTIATE_TEST_SUITE_P(Sizes, PayLooksTest, ::testing::ValuesIn(kSizes), SizeName);

// --- The order list --------------------------------------------------------

class OrderListLooksTest : public OrderListTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    SKIP_UNLESS_SIZE(GetParam());
    OrderListTest::SetUp();
  }
};

TEST_P(OrderListLooksTest, ListTextsShowWholeAtTheirColumnWidths) {
  Shown().Then([&] {
    Keep("order-list");
    CXListCtrl& list = View().GetList();
    HWND hwnd = list.GetSafeHwnd();
    const int columns = static_cast<int>(::SendMessageW(
        reinterpret_cast<HWND>(::SendMessageW(hwnd, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0));
    std::vector<CellText> cells;
    RECT client{};
    ::GetClientRect(hwnd, &client);
    for (int r = 0; r < list.GetItemCount(); ++r) {
      for (int col = 0; col < columns; ++col) {
        RECT cell{LVIR_BOUNDS, col, 0, 0};
        ::SendMessageW(hwnd, LVM_GETSUBITEMRECT, r, reinterpret_cast<LPARAM>(&cell));
        cell.right = cell.left + static_cast<int>(::SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, col, 0));
        // The cells in sight (the list scrolls the rest).
        if (cell.right <= client.right && cell.bottom <= client.bottom)
          cells.push_back({list.GetItemText(r, col).GetString(), cell});
      }
    }
    ExpectCellsWhole(hwnd, ui::ThemeListFont(reinterpret_cast<HFONT>(::SendMessageW(hwnd, WM_GETFONT, 0, 0))),
                     cells, CellsChecked::kWhereTheyFit);
    // The time range's pickers, flat.
    const ScreenImage screen = XScreen();
    for (int id : {1009, 1027}) {
      SCOPED_TRACE(id);
      HWND picker = ::GetDlgItem(View().GetSafeHwnd(), id);
      if (picker == nullptr || !::IsWindowVisible(picker)) continue;
      ExpectFlat(screen, picker);
    }
    return true;
  });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Sizes, OrderListLooksTest, ::testing::ValuesIn(kSizes), SizeName);

// --- The table view: its right-click menu and the open-table dialog --------

class TableLooksTest : public roomtest::RoomDialogTest, public ::testing::WithParamInterface<ScreenSize> {
 protected:
  void SetUp() override {
    SKIP_UNLESS_SIZE(GetParam());
    roomtest::RoomDialogTest::SetUp();
  }
};

TEST_P(TableLooksTest, RightClickMenuRowsAndTheOpenTableDialog) {
  CRoom room;
  CDlgRoomOpen open(&room, nullptr);
  roomtest::ModalRun run(open);
  // The right click again while no menu comes up: the tiles may still be laid out.
  std::chrono::steady_clock::time_point clicked{};
  Shown()
      .Then([&] {
        SelectRoom(View(), Tables().a1);
        return true;
      })
      .Until([&] {
        HWND menu = ::FindWindowW(L"#32768", nullptr);
        if (menu != nullptr && ::IsWindowVisible(menu)) return true;
        if (std::chrono::steady_clock::now() - clicked > 1s) {
          const POINT at = TileCentre(Tables().a1);
          pelk::testing::MoveMouse(at.x, at.y);
          pelk::testing::Click(at.x, at.y, 3);
          clicked = std::chrono::steady_clock::now();
        }
        return false;
      })
      .Then([&] {
        Keep("table-menu");
        HWND menu = ::FindWindowW(L"#32768", nullptr);
        HMENU popup = reinterpret_cast<HMENU>(::SendMessageW(menu, MN_GETHMENU, 0, 0));
        const ui::Theme& theme = ui::CurrentTheme();
        int rows = 0;
        for (int i = 0, n = ::GetMenuItemCount(popup); i < n; ++i) {
          if ((::GetMenuState(popup, i, MF_BYPOSITION) & MF_SEPARATOR) != 0) continue;
          RECT row{};
          EXPECT_TRUE(::GetMenuItemRect(nullptr, popup, i, &row)) << i;
          EXPECT_GE(row.bottom - row.top, theme.bodyPx + theme.rowPadding) << i;
          ++rows;
        }
        EXPECT_GT(rows, 5);
        pelk::testing::Key(VK_ESCAPE);
        return true;
      })
      .Until([] {
        HWND menu = ::FindWindowW(L"#32768", nullptr);
        return menu == nullptr || !::IsWindowVisible(menu);
      })
      .Then([&] {
        room = Env().ReadRoom(Tables().a2);
        return true;
      })
      .Then(run.Open())
      .Then(run.Shown())
      .Then([&] {
        const ScreenImage screen = Keep("open-table");
        for (int id : {1051, 1052}) {
          SCOPED_TRACE(id);
          HWND picker = ::GetDlgItem(run.hwnd(), id);
          if (picker == nullptr) {
            ADD_FAILURE() << "no picker";
            continue;
          }
          ExpectFlat(screen, picker);
        }
        ::PostMessageW(run.hwnd(), WM_COMMAND, IDCANCEL, 0);
        return true;
      })
      .Until(run.Ended());
  Run();
}

INSTANTIATE_TEST_SUITE_P(Sizes, TableLooksTest, ::testing::ValuesIn(kSizes), SizeName);

}  // namespace
}  // namespace cashier::tilltest
