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
// Once such a dialog is on screen, what is typed goes to the field it gave the
// focus; after 取消 in a pay dialog, to the pay view's field.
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
#include "cashier/order/wnd_search_product.h"
#include "cashier/pay/dlg_order_pay.h"
#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/skin_ids/dlg_add_order_product_ids.h"
#include "cashier/skin_ids/dlg_customer_recharge_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/skin_ids/dlg_wxmicro_pay_ids.h"
#include "cashier/skin_ids/ptp_ids.h"
#include "cashier/tests/skin_walk.h"
#include "cashier/tests/support/double_tap_watch.h"
#include "cashier/tests/support/pay_orders.h"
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
namespace add_product = cashier::skin_ids::dlg_add_order_product;
namespace recharge = cashier::skin_ids::dlg_customer_recharge;
namespace order_ids = cashier::skin_ids::dlg_order_main;
namespace pay_ids = cashier::skin_ids::dlg_order_pay;
namespace wxpay = cashier::skin_ids::dlg_wxmicro_pay;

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

  // The clerk logs in, the case's view comes up and the steps wait until
  // the case's target shows; tap is where it is.
  auto& LogInAndFind(const TapCase& c, POINT& tap) {
    return script_.TypeLogin(dlg_, L"clerk", L"1234")
        .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
        .Then([this, &c] {
          if (!ShowView(c)) {
            ADD_FAILURE() << "the view did not come up";
            dlg_.EndDialog(IDABORT);
          }
          return true;
        })
        .Until([this, &c, &tap] {
          const std::optional<POINT> at = Target(c);
          if (at) tap = *at;
          return at.has_value();
        });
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
  LogInAndFind(c, tap)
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

// The windows the characters typed went to, as the queue gave them out.
std::vector<HWND> g_charsTaken;

LRESULT CALLBACK TakeChars(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code >= 0 && wParam == PM_REMOVE && msg != nullptr && msg->message == WM_CHAR && msg->wParam == L'5')
    g_charsTaken.push_back(msg->hwnd);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

std::wstring TextOf(HWND hwnd) {
  wchar_t text[64] = {};
  ::GetWindowTextW(hwnd, text, 64);
  return text;
}

// The order view's lines (not set-meal parts) and their counts.
std::vector<UINT> LineCounts(CPelkCashierDlg& dlg) {
  std::vector<UINT> counts;
  CDlgOrderMain* order = dlg.GetOrderView();
  if (order == nullptr) return counts;
  COrderProductList& lines = order->GetOrder().GetOrderProductList();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const COrderProduct* line = lines.GetNext(pos);
    if (line->opParentId == 0) counts.push_back(line->opCount);
  }
  return counts;
}

// What a cashier types once a dialog a tap opened is on screen lands in the
// field the dialog gave the focus: the add-product dialog's count (its text
// selected, so "5" makes it 5, and 确定 books 5), the recharge's amount, the
// reservation's first field. The double-tap fixture's suite (tables, tiles,
// the X screen) serves these too: they need the same openers.
class TypedOnXTest : public DoubleTapOnXTest {};

TEST_P(TypedOnXTest, TextTypedOnceTheDialogShowsLandsInItsField) {
  const TapCase& c = GetParam();
  // The field the dialog gives the focus; 0: the first of its fields, which
  // takes no plain text (the reservation's date).
  const int field = c.command == kProductTile     ? add_product::kEditCount
                    : c.command == kFreeTableTile ? 0
                                                  : recharge::kEditAmount;
  POINT tap{};
  HWND dialog = nullptr;
  HWND focus = nullptr;
  HHOOK charHook = nullptr;
  std::optional<DoubleTapWatch> watch;
  std::chrono::steady_clock::time_point settled;
  LogInAndFind(c, tap)
      .Then([&] {
        watch.emplace(dlg_.GetSafeHwnd());
        watch->Taps(tap, c.taps, false);
        return true;
      })
      .Until([&] {
        dialog = watch->ShownDialog();
        settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
        return dialog != nullptr;
      })
      // As a cashier does: the dialog looked at, then the count typed.
      .Until([&] { return std::chrono::steady_clock::now() > settled; })
      .Then([&] {
        focus = ::GetFocus();
        EXPECT_EQ(::GetActiveWindow(), dialog) << "the dialog is not the active window";
        if (field != 0) {
          EXPECT_EQ(focus, ::GetDlgItem(dialog, field)) << "the focus is not in the dialog's field";
        } else {
          EXPECT_TRUE(::GetParent(focus) == dialog && ::IsWindowVisible(focus))
              << "the focus is not in a field of the dialog on screen";
        }
        g_charsTaken.clear();
        charHook = SetWindowsHookExW(WH_GETMESSAGE, &TakeChars, nullptr, GetCurrentThreadId());
        pelk::testing::ProgramXvfb()->Input().TypeText("5");
        settled = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        return true;
      })
      .Until([&] { return !g_charsTaken.empty() || std::chrono::steady_clock::now() > settled; })
      .Then([&] {
        // What the screen shows of it comes a moment later.
        settled = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        return true;
      })
      .Until([&] { return std::chrono::steady_clock::now() > settled; })
      .Then([&] {
        UnhookWindowsHookEx(charHook);
        pelk::testing::ProgramXvfb()->Screenshot().SaveShot(std::string("typed-") + c.name + ".png");
        EXPECT_EQ(g_charsTaken, std::vector<HWND>{focus}) << "the character did not reach the focus";
        if (field != 0) {
          EXPECT_EQ(TextOf(::GetDlgItem(dialog, field)), L"5");
        }
        if (c.command == kProductTile) {
          // The product's option, then 确定: the line takes the count typed.
          pelk::testing::XTestInput& x = pelk::testing::ProgramXvfb()->Input();
          if (const std::optional<RECT> option =
                  skin_tests::ShownPath(dialog, L"propline/temperature/propvals/temperature.常温")) {
            x.Click((option->left + option->right) / 2, (option->top + option->bottom) / 2);
          }
          RECT ok{};
          ::GetWindowRect(::GetDlgItem(dialog, add_product::kBtnOk), &ok);
          x.Click((ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
        } else if (auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog))) {
          dlg->EndDialog(IDCANCEL);
        }
        settled = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        return true;
      })
      .Until([&] {
        const bool gone = !::IsWindow(dialog) || !::IsWindowVisible(dialog);
        if (!gone && std::chrono::steady_clock::now() > settled) {
          ADD_FAILURE() << "the dialog did not close";
          if (auto* dlg = dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(dialog))) dlg->EndDialog(IDCANCEL);
        }
        return gone;
      })
      .Then([&] {
        if (c.command == kProductTile) {
          EXPECT_EQ(LineCounts(dlg_), std::vector<UINT>{5});
        }
        return true;
      });
  Run();
}

INSTANTIATE_TEST_SUITE_P(Openers, TypedOnXTest,
                         ::testing::Values(TapCase{"ProductTile", VIEW_ORDER, kProductTile, 1, 0},
                                           TapCase{"MemberRecharge", VIEW_CUSTOMER, info::kCmdRecharge, 1, 0},
                                           TapCase{"FreeTableTile", VIEW_ROOM, kFreeTableTile, 2, 0}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                           return std::string(info.param.name);
                         });

// After 取消 in the WeChat pay dialog the keys go where the pay view put its
// focus (the received amount), and nothing of the order view under it (its
// product field, its search list) takes them or shows over it.
class PayDialogClosedOnXTest : public DoubleTapOnXTest {};

TEST_P(PayDialogClosedOnXTest, ADigitTypedGoesToThePayViewsField) {
  const TapCase& c = GetParam();
  CCashier cashier;
  cashier.id = s_env->Station().cid;
  cashier.cEnableWxpay = 1;
  cashier.m_ullMask = CashierCol::cEnableWxpay;
  cashier.m_ullWhere = CashierCol::id;
  ASSERT_EQ(s_env->Data().SetCashier(cashier), 0u);
  POINT tap{};
  HWND dialog = nullptr;
  CDlgOrderPay* pay = nullptr;
  std::optional<DoubleTapWatch> watch;
  std::chrono::steady_clock::time_point due;
  auto pastDue = [&](const char* what) {
    if (std::chrono::steady_clock::now() < due) return false;
    ADD_FAILURE() << what;
    return true;
  };
  HWND received = nullptr;
  script_.TypeLogin(dlg_, L"clerk", L"1234")
      .Until([this] { return dlg_.IsLoggedIn() != FALSE; })
      .Then([&] {
        // The order view first, as a sale goes; then its order in the pay view.
        if (dlg_.ChangeView(VIEW_ORDER) != nullptr)
          pay = ShowPayView(dlg_, SeedPayOrder({{{products()[0], 1, 0}}}));
        if (pay == nullptr) dlg_.EndDialog(IDABORT);
        return true;
      })
      .Until([&] {
        const std::optional<POINT> at = Target(c);
        if (at) tap = *at;
        return at.has_value();
      })
      .Then([&] {
        watch.emplace(dlg_.GetSafeHwnd());
        watch->Taps(tap, 1, false);
        due = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        return true;
      })
      .Until([&] {
        dialog = watch->ShownDialog();
        return dialog != nullptr || pastDue("the pay dialog did not open");
      })
      .Then([&] {
        due = std::chrono::steady_clock::now() + std::chrono::milliseconds(700);
        return true;
      })
      .Until([&] { return std::chrono::steady_clock::now() > due; })
      .Then([&] {
        RECT cancel{};
        ::GetWindowRect(::GetDlgItem(dialog, wxpay::kCancel), &cancel);
        pelk::testing::ProgramXvfb()->Input().Click((cancel.left + cancel.right) / 2,
                                                    (cancel.top + cancel.bottom) / 2);
        due = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        return true;
      })
      .Until([&] {
        const bool back =
            (!::IsWindow(dialog) || !::IsWindowVisible(dialog)) && ::GetActiveWindow() == dlg_.GetSafeHwnd();
        return back || pastDue("the pay dialog did not close");
      })
      .Then([&] {
        received = ::GetDlgItem(pay->GetSafeHwnd(), pay_ids::kEditReceived);
        EXPECT_EQ(::GetFocus(), received) << "the focus is not the pay view's";
        ::SetWindowTextW(received, L"");
        pelk::testing::ProgramXvfb()->Input().TypeText("7");
        due = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        return true;
      })
      .Until([&] {
        HWND product = ::GetDlgItem(dlg_.GetOrderView()->GetSafeHwnd(), order_ids::kEditProduct);
        return !TextOf(received).empty() || !TextOf(product).empty() ||
               std::chrono::steady_clock::now() > due;
      })
      .Then([&] {
        // Anything the key brought up shows by now.
        due = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
        return true;
      })
      .Until([&] { return std::chrono::steady_clock::now() > due; })
      .Then([&] {
        pelk::testing::ProgramXvfb()->Screenshot().SaveShot("typed-after-pay-dialog.png");
        EXPECT_EQ(TextOf(received), L"7");
        CDlgOrderMain* order = dlg_.GetOrderView();
        EXPECT_EQ(TextOf(::GetDlgItem(order->GetSafeHwnd(), order_ids::kEditProduct)), L"")
            << "the key went to the order view under the pay view";
        CWndSearchProduct* search = order->GetSearchPanel();
        EXPECT_TRUE(search == nullptr || search->GetSafeHwnd() == nullptr || !search->IsWindowVisible())
            << "the order view's search list shows over the pay view";
        return true;
      });
  Run();
}

INSTANTIATE_TEST_SUITE_P(PayView, PayDialogClosedOnXTest,
                         ::testing::Values(TapCase{"WeixinPay", VIEW_ORDER, pay_ids::kCmdWeixinPay, 1, 0}),
                         [](const ::testing::TestParamInfo<TapCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace cashier::tilltest
