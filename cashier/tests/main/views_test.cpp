// The main panel's views: refused before log-in and without the cashier's
// right, kept and reused once made, and asked before a log-out.
#include <gtest/gtest.h>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/main/view_table.h"
#include "cashier/shell/cashier_app.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/main_test_view.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/till_env.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::main_window;

class MainViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int type = 1; type <= VIEW_COUNT; ++type) classes_[type - 1] = FindViewEntry(type)->pClass;
    ASSERT_EQ(env_.Start(), 0u);
    w_ = env_.AddWorkstation();
    for (int type : {VIEW_ORDER, VIEW_ROOM, VIEW_PRODUCT, VIEW_CUSTOMER}) {
      RegisterChildTemplate(FindViewEntry(type)->nIDTemplate);
      SetViewClass(type, RUNTIME_CLASS(CTestView));
    }
    CTestView::refuseLogout = false;
  }
  void TearDown() override {
    // The till's own views come back for the tests after these.
    for (int type = 1; type <= VIEW_COUNT; ++type) SetViewClass(type, classes_[type - 1]);
    CTestView::refuseLogout = false;
  }
  static CTestView* View(const CPelkCashierDlg& dlg, int type) {
    return static_cast<CTestView*>(dlg.FindMadeView(type));
  }

  CRuntimeClass* classes_[VIEW_COUNT] = {};
  TillEnv env_;
  TillEnv::Workstation w_{};
};

TEST_F(MainViewTest, ViewsNeedALoggedInCashierWithTheRight) {
  CPelkCashierDlg dlg;
  MainScript script;
  script
      .Then([&] {
        // Logged out: every view command is disabled (so dropped) and a view refused.
        for (int type : {VIEW_ORDER, VIEW_PRODUCT, VIEW_SYNC}) {
          EXPECT_FALSE(ProbeCommand(dlg, ViewCommandOf(type)).enabled) << type;
          dlg.SendMessage(WM_COMMAND, ViewCommandOf(type));
          EXPECT_EQ(dlg.GetView(type), nullptr) << type;
          EXPECT_EQ(dlg.FindMadeView(type), nullptr) << type;
          EXPECT_EQ(dlg.ChangeView(type), nullptr) << type;
          EXPECT_EQ(FloatMessage(), L"请先登录") << type;
        }
        EXPECT_EQ(dlg.GetCurrentView(), nullptr);
        EXPECT_EQ(View(dlg, VIEW_ORDER), nullptr);
        return true;
      })
      .TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return dlg.IsLoggedIn() != FALSE; })
      .Then([&] {
        // Logged in at a till without products and tables: those two stay refused.
        EXPECT_EQ(dlg.GetCurrentViewType(), VIEW_ORDER);
        EXPECT_TRUE(ProbeCommand(dlg, ids::kCmdViewOrder).enabled);
        EXPECT_EQ(ProbeCommand(dlg, ids::kCmdViewOrder).checked, 1);
        for (int type : {VIEW_PRODUCT, VIEW_ROOM}) {
          EXPECT_FALSE(ProbeCommand(dlg, ViewCommandOf(type)).enabled) << type;
          EXPECT_EQ(dlg.GetView(type), nullptr) << type;
          EXPECT_EQ(dlg.ChangeView(type), nullptr) << type;
          EXPECT_EQ(FloatMessage(), L"当前收银台未开启此功能") << type;
          EXPECT_EQ(dlg.GetCurrentViewType(), VIEW_ORDER) << type;
        }
        // The right given and the cashier read again: the product view opens.
        CCashier cashier;
        cashier.id = w_.cid;
        cashier.cEnableProductMan = 1;
        cashier.m_ullMask = CashierCol::cEnableProductMan;
        cashier.m_ullWhere = CashierCol::id;
        EXPECT_EQ(env_.Data().SetCashier(cashier), 0u);
        EXPECT_EQ(dlg.ReloadCashier(), 0u);
        EXPECT_TRUE(ProbeCommand(dlg, ids::kCmdViewProduct).enabled);
        dlg.SendMessage(WM_COMMAND, ids::kCmdViewProduct);
        EXPECT_EQ(dlg.GetCurrentViewType(), VIEW_PRODUCT);
        EXPECT_NE(dlg.GetCurrentView(), nullptr);
        EXPECT_EQ(dlg.GetCurrentView(), View(dlg, VIEW_PRODUCT));
        return true;
      })
      .End(dlg);
  script.Run(dlg);
}

// The view's rectangle in the window: its left and right edges on the
// window's, between the tool bar and the status bar.
bool ViewFillsPanel(CPelkCashierDlg& dlg, CWnd* view) {
  if (view == nullptr) return false;
  RECT client, rect;
  dlg.GetClientRect(&client);
  view->GetWindowRect(&rect);
  dlg.ScreenToClient(&rect);
  return rect.left == client.left && rect.right == client.right && rect.top > 0 &&
         rect.bottom < client.bottom && rect.bottom > client.bottom - 80;
}

TEST_F(MainViewTest, ViewsAreKeptAndAChangeToTheCurrentViewChangesNothing) {
  SetViewClass(VIEW_SUMMARY, RUNTIME_CLASS(CNotAView));
  SetViewClass(VIEW_SYNC, nullptr);
  CPelkCashierDlg dlg;
  MainScript script;
  script.TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return dlg.IsLoggedIn() != FALSE; })
      .Then([&] {
        CTestView* order = View(dlg, VIEW_ORDER);
        EXPECT_NE(order, nullptr);
        if (order == nullptr) return true;
        EXPECT_EQ(order->logins, 1);
        EXPECT_EQ(order->activations, 1);
        // The current view again: no activation either way.
        EXPECT_EQ(dlg.ChangeView(VIEW_ORDER), order);
        EXPECT_EQ(order->activations, 1);
        EXPECT_EQ(order->deactivations, 0);
        // Another view and back: the first is kept, told, and shown again.
        CDlgMainPanel* customer = dlg.ChangeView(VIEW_CUSTOMER);
        EXPECT_NE(customer, nullptr);
        EXPECT_EQ(order->deactivations, 1);
        EXPECT_FALSE(order->IsWindowVisible());
        EXPECT_EQ(dlg.ChangeView(VIEW_ORDER), order);
        EXPECT_EQ(order->activations, 2);
        EXPECT_TRUE(order->IsWindowVisible());
        EXPECT_EQ(View(dlg, VIEW_CUSTOMER), customer);
        // A row whose class is no view; a row without a class.
        EXPECT_EQ(dlg.GetView(VIEW_SUMMARY), nullptr);
        EXPECT_EQ(dlg.GetView(VIEW_SYNC), nullptr);
        EXPECT_TRUE(env_.Logged(L"create view failed:type=9, IDD=155"));
        return true;
      })
      .Then([&] {
        // The view fills the panel below the tool bar, inside the window, and
        // follows the window when it changes size.
        EXPECT_TRUE(ViewFillsPanel(dlg, View(dlg, VIEW_ORDER)));
        RECT window;
        dlg.GetWindowRect(&window);
        dlg.MoveWindow(window.left, window.top, 900, 700);
        return true;
      })
      .Until([&] { return ViewFillsPanel(dlg, View(dlg, VIEW_ORDER)); })
      .End(dlg);
  script.Run(dlg);
}

TEST_F(MainViewTest, ALogOutAViewRefusesKeepsTheCashierAndTheMessageServerSession) {
  CPelkCashierDlg dlg;
  MainScript script;
  auto msvrLogouts = [&] {
    int n = 0;
    for (const LogLine& line : env_.Log()) n += line.function == L"CPelkCashierDlg::MsvrLogout";
    return n;
  };
  script.TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return dlg.IsLoggedIn() != FALSE; })
      .Then([&] {
        CTestView::refuseLogout = true;
        dlg.PostMessage(WM_COMMAND, ids::kCmdLogout);
        return true;
      })
      .Until([&] { return script.boxes == 1; })
      .Then([&] {
        EXPECT_TRUE(script.BoxShown(L"当前无法退出！"));
        EXPECT_TRUE(dlg.IsLoggedIn());
        EXPECT_TRUE(ElementVisible(dlg.GetSafeHwnd(), ids::kOnline));
        EXPECT_EQ(msvrLogouts(), 0);
        CTestView::refuseLogout = false;
        dlg.PostMessage(WM_COMMAND, ids::kCmdLogout);
        return true;
      })
      .Until([&] { return dlg.IsLoggedIn() == FALSE; })
      .Then([&] {
        EXPECT_EQ(msvrLogouts(), 1);
        EXPECT_EQ(dlg.GetCurrentView(), nullptr);
        EXPECT_FALSE(View(dlg, VIEW_ORDER)->IsWindowVisible());
        EXPECT_TRUE(ElementVisible(dlg.GetSafeHwnd(), ids::kOffline));
        EXPECT_FALSE(ElementVisible(dlg.GetSafeHwnd(), ids::kOnline));
        return true;
      })
      .End(dlg);
  script.Run(dlg);
  EXPECT_EQ(script.boxes, 1);
}

// The view base runs the update handlers of a popup menu before it opens,
// down into its submenus.
TEST_F(MainViewTest, PopupMenusOfAViewAreUpdatedWithTheirSubmenus) {
  CPelkCashierDlg dlg;
  MainScript script;
  UINT top = 0, nested = 0;
  script.TypeLogin(dlg, L"clerk", L"1234")
      .Until([&] { return View(dlg, VIEW_ORDER) != nullptr; })
      .Then([&] {
        CMenu popup, sub;
        popup.CreatePopupMenu();
        sub.CreatePopupMenu();
        sub.AppendMenu(MF_STRING, CTestView::kViewOnlyCommand, L"nested");
        popup.AppendMenu(MF_STRING, CTestView::kViewOnlyCommand, L"top");
        popup.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.GetSafeHmenu()), L"more");
        View(dlg, VIEW_ORDER)
            ->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup.GetSafeHmenu()), 0);
        top = popup.GetMenuState(0, MF_BYPOSITION);
        nested = sub.GetMenuState(0, MF_BYPOSITION);
        sub.Detach();
        return true;
      })
      .End(dlg);
  script.Run(dlg);
  for (UINT state : {top, nested}) {
    EXPECT_TRUE(state & MF_GRAYED) << state;
    EXPECT_TRUE(state & MF_CHECKED) << state;
  }
}

}  // namespace
}  // namespace cashier::tilltest
