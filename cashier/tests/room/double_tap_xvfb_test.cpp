// Double taps on a button and on a tile of the till that open a dialog under
// the finger, on a real X screen: the dialog opens and nothing in it is
// pressed. On the member view's recharge button the first tap opens the
// dialog and the second comes as it shows, before the screen shows it (its
// cash button would at once ask for an amount); on a free table's tile a
// double tap opens the reservation and the finger taps once more as it shows;
// a product tile of the order view's touch panel opens the add-product dialog
// with the product's options. A double tap whose second tap comes 80 to 250 ms
// after the first, when the dialog may be on screen already, presses nothing
// in it either.
// At the till's screen sizes the other dialogs of the member and pay
// views open centred, away from the buttons that open them.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "cashier/main/view_table.h"
#include "cashier/member/dlg_customer_main.h"
#include "cashier/order/dlg_order_main.h"
#include "cashier/order/dlg_product_touch_panel.h"
#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/skin_ids/ptp_ids.h"
#include "cashier/tests/skin_walk.h"
#include "cashier/tests/support/double_tap_watch.h"
#include "cashier/tests/support/room_env.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "data/records/product_category.h"
#include "data/records/product_category_map.h"
#include "data/settings.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/program_xvfb.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::tilltest {
namespace {

namespace info = cashier::skin_ids::customer_info;
namespace ptp = cashier::skin_ids::ptp;

constexpr int kFreeTableTile = 0;
constexpr int kProductTile = -1;

struct TapCase {
  const char* name;
  int view;
  int command;  // the button tapped is the shown element sending it, or one of the tiles above
  int taps;     // taps at once, before the last one
  int gapMs;    // the last tap this long after the ones at once; 0: as the dialog shows
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class DoubleTapOnXTest : public RoomViewTest, public ::testing::WithParamInterface<TapCase> {
 protected:
  static void SetUpTestSuite() {
    RoomViewTest::SetUpTestSuite();
    if (s_env == nullptr || !s_env->Ready() || pelk::testing::ProgramXvfb() == nullptr) return;
    CCashier cashier;
    cashier.id = s_env->Station().cid;
    cashier.cEnableRecharge = 1;
    cashier.m_ullMask = CashierCol::cEnableRecharge;
    cashier.m_ullWhere = CashierCol::id;
    EXPECT_EQ(s_env->Data().SetCashier(cashier), 0u);
    // Enough tables and product tiles that one stands in the middle of the
    // view, where dialogs open; the order view shows the touch panel.
    for (int i = 1; i <= 30; ++i) {
      const std::wstring name = L"C" + std::to_wstring(i);
      tables().push_back(s_env->AddTable(s_env->Station().sid, name.c_str(), 0, 4));
    }
    CDataManager& data = s_env->Data();
    data.SetCashierSettingLong(s_env->Station().cid, CASHIER_SETTING_ORDER_USE_PTP, 1);
    CProductCategory dishes;
    dishes.pcBusinessId = s_env->Station().bid;
    dishes.pcName = L"热菜";
    dishes.m_ullMask = ProductCategoryCol::kAll & ~ProductCategoryCol::id;
    EXPECT_EQ(data.AddProductCategory(dishes), 0u);
    for (int i = 1; i <= 40; ++i) {
      const std::wstring name = L"菜" + std::to_wstring(i), code = L"D" + std::to_wstring(i);
      CProductCategoryMap map;
      map.pcmBusinessId = s_env->Station().bid;
      map.pcmCategoryId = dishes.id;
      map.pcmProductId = s_env->AddProduct(name.c_str(), code.c_str(), code.c_str(), 1800, 50);
      map.pcmIndex = i;
      map.m_ullMask = ProductCategoryMapCol::kAll & ~ProductCategoryMapCol::id;
      EXPECT_EQ(data.AddProductCategoryMap(map), 0u);
      products().push_back(map.pcmProductId);
      // Options to choose in the add-product dialog, whose tiles stand where the finger may be.
      s_env->AddAttribute(map.pcmProductId, L"temperature", L"温度",
                          {{L"常温", 0}, {L"加冰", 0}, {L"热饮", 0}});
    }
    OpenXScreen();
  }
  static std::vector<UINT>& tables() {
    static std::vector<UINT> ids;
    return ids;
  }
  static std::vector<UINT>& products() {
    static std::vector<UINT> ids;
    return ids;
  }
  static void TearDownTestSuite() {
    tables().clear();
    products().clear();
    CloseXScreen();
    RoomViewTest::TearDownTestSuite();
  }
  void SetUp() override {
    if (pelk::testing::ProgramXvfb() == nullptr)
      GTEST_SKIP() << pelk::testing::XvfbServer::kProgram << " is not installed";
    RoomViewTest::SetUp();
    // The dialog is the steps' business, not a box to answer.
    script_.answerBoxes = false;
    pelk::testing::ProgramXvfb()->Input().MoveTo(1023, 767);
  }

  bool ShowView(const TapCase& c) {
    CDlgMainPanel* view = dlg_.ChangeView(c.view);
    if (auto* members = dynamic_cast<CDlgCustomerMain*>(view)) return members->FindMember(L"M0001") == 0;
    return view != nullptr;
  }

  // The centre of a product tile of the touch panel on the screen, if it shows.
  std::optional<POINT> ProductTileCentre(UINT pid) {
    CDlgOrderMain* order = dlg_.GetOrderView();
    CDlgProductTouchPanel* panel = order != nullptr ? order->GetTouchPanel() : nullptr;
    if (panel == nullptr || panel->GetProductGrid() == nullptr) return std::nullopt;
    const std::wstring name = L"p" + std::to_wstring(pid);
    void* tile = qvsGridGetItemById(panel->GetProductGrid(), name.c_str());
    RECT rect{};
    if (tile == nullptr ||
        qvsGetElementClientPos(qvsGridGetItemElement(panel->GetProductGrid(), tile), &rect, nullptr, 0) !=
            0 ||
        IsRectEmpty(&rect))
      return std::nullopt;
    POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    ::ClientToScreen(::GetDlgItem(panel->GetSafeHwnd(), ptp::kGridProducts), &centre);
    return centre;
  }

  // Where the case taps, once it shows.
  std::optional<POINT> Target(const TapCase& c) {
    if (c.command == kFreeTableTile || c.command == kProductTile) {
      // The grids lay their tiles out on a timer of the virtual clock.
      pelk::testing::Pump();
      pelk::testing::Advance(60);
      pelk::testing::Pump();
      RECT main{};
      ::GetWindowRect(dlg_.GetSafeHwnd(), &main);
      const POINT middle{(main.left + main.right) / 2, (main.top + main.bottom) / 2};
      std::optional<POINT> nearest;
      auto distance = [&](POINT p) { return std::abs(p.x - middle.x) + std::abs(p.y - middle.y); };
      auto consider = [&](std::optional<POINT> at) {
        if (at && (!nearest || distance(*at) < distance(*nearest))) nearest = at;
      };
      if (c.command == kFreeTableTile) {
        for (UINT rid : tables()) consider(TileCentre(rid));
      } else {
        for (UINT pid : products()) consider(ProductTileCentre(pid));
      }
      return nearest;
    }
    std::optional<POINT> at;
    skin_tests::ForEachShownElement(dlg_.GetSafeHwnd(), [&](const skin_tests::ShownElement& e) {
      if (!at && skin_tests::CommandOf(e.instance) == c.command && !IsRectEmpty(&e.screen))
        at = POINT{(e.screen.left + e.screen.right) / 2, (e.screen.top + e.screen.bottom) / 2};
    });
    return at;
  }
};

TEST_P(DoubleTapOnXTest, TheDialogOpensAndNothingInItIsPressed) {
  const TapCase& c = GetParam();
  POINT tap{};
  HWND dialog = nullptr;
  std::optional<DoubleTapWatch> watch;
  std::chrono::steady_clock::time_point settled, lastDue;
  script_.TypeLogin(dlg_, L"clerk", L"1234")
      .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
      .Then([&] {
        if (!ShowView(c)) {
          ADD_FAILURE() << "the view did not come up";
          dlg_.EndDialog(IDABORT);
        }
        return true;
      })
      .Until([&] {
        const std::optional<POINT> at = Target(c);
        if (at) tap = *at;
        return at.has_value();
      })
      .Then([&] {
        watch.emplace(dlg_.GetSafeHwnd());
        watch->Taps(tap, c.taps, c.gapMs == 0);
        lastDue = std::chrono::steady_clock::now() + std::chrono::milliseconds(c.gapMs);
        return true;
      })
      .Until([&] {
        if (c.gapMs == 0 || std::chrono::steady_clock::now() < lastDue) return c.gapMs == 0;
        watch->TapAgain();
        return true;
      })
      .Until([&] {
        dialog = watch->ShownDialog();
        settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        return dialog != nullptr;
      })
      // Anything late (a tap gone astray) comes in this while.
      .Until([&] { return std::chrono::steady_clock::now() > settled; })
      .Then([&] {
        pelk::testing::ProgramXvfb()->Screenshot().SaveShot(std::string("double-tap-") + c.name + ".png");
        watch->ExpectUntouchedAndClose(dialog);
        return true;
      })
      .Until([&] { return !::IsWindow(dialog) || !::IsWindowVisible(dialog); });
  Run();
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, DoubleTapOnXTest,
    ::testing::Values(TapCase{"MemberRecharge", VIEW_CUSTOMER, info::kCmdRecharge, 1, 0},
                      TapCase{"FreeTableTile", VIEW_ROOM, kFreeTableTile, 2, 0},
                      TapCase{"ProductTile", VIEW_ORDER, kProductTile, 2, 0},
                      TapCase{"MemberRecharge80ms", VIEW_CUSTOMER, info::kCmdRecharge, 1, 80},
                      TapCase{"MemberRecharge150ms", VIEW_CUSTOMER, info::kCmdRecharge, 1, 150},
                      TapCase{"MemberRecharge250ms", VIEW_CUSTOMER, info::kCmdRecharge, 1, 250},
                      TapCase{"ProductTile80ms", VIEW_ORDER, kProductTile, 1, 80},
                      TapCase{"ProductTile150ms", VIEW_ORDER, kProductTile, 1, 150},
                      TapCase{"ProductTile250ms", VIEW_ORDER, kProductTile, 1, 250},
                      TapCase{"FreeTableTile80ms", VIEW_ROOM, kFreeTableTile, 1, 80},
                      TapCase{"FreeTableTile150ms", VIEW_ROOM, kFreeTableTile, 1, 150},
                      TapCase{"FreeTableTile250ms", VIEW_ROOM, kFreeTableTile, 1, 250}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace cashier::tilltest
