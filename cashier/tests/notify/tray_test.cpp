// The tray icon on a private session bus with a stand-in desktop: the main
// window's log-in and log-out change the icon's tip, image and balloon, the
// desktop's Activate brings a minimised or hidden main window back, and its
// ContextMenu leaves the window as it is.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/tests/support/main_window_driver.h"
#include "cashier/tests/support/notify_env.h"

namespace cashier::tilltest {
namespace {

// The tips the tests wait for. The online one is also the text expected in the log-in balloon.
constexpr char kOffline[] = "未登录 - 澄溪云收银系统";
constexpr char kOnline[] = "已登录 - 工号E01";

// A GVariant held until the end of the scope.
using Held = std::unique_ptr<GVariant, decltype(&g_variant_unref)>;

class TrayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { NotifyEnv::Get().PutDesktop(true); }
  static void TearDownTestSuite() { NotifyEnv::Get().RemoveDesktop(); }
  void SetUp() override {
    ASSERT_TRUE(NotifyEnv::Get().Ready());
    ASSERT_NE(Desktop(), nullptr);
    NotifyEnv::Get().Till().TakeLog();
  }

  static tray_test::FakeDesktop* Desktop() { return NotifyEnv::Get().Desktop(); }
  // The name registered last, or an empty string while there is no icon.
  static std::string Item() {
    const auto names = Desktop()->Registered();
    return names.empty() ? std::string() : names.back();
  }
  // Asked repeatedly while the window is starting, so a missing icon gives a text that matches
  // neither tip and the wait goes on.
  static std::string Tip() { return Item().empty() ? "<no icon>" : Desktop()->ItemTip(Item()); }
  // The result may hold null, so callers test it before g_variant_equal, which needs two real
  // values.
  static Held Pixmap() { return Held(Desktop()->ItemProperty(Item(), "IconPixmap"), &g_variant_unref); }
  // Until the window is up and its icon shows the tip.
  MainScript& Opened() {
    return script_.Until([] { return Tip() == kOffline; });
  }
  // Looks for the till's own log line of a tray click, which shows that the desktop's call has
  // arrived there.
  bool Heard(int code) {
    return NotifyEnv::Get().Till().Logged(L"tray click:code=" + std::to_wstring(code) + L",task=1");
  }
  void Run() {
    // The ending is added to the script before the window runs.
    script_.End(dlg_);
    script_.Run(dlg_);
  }

  CPelkCashierDlg dlg_;
  MainScript script_;
};

TEST_F(TrayTest, LogInAndLogOutChangeTheTipTheImageAndTheBalloon) {
  // Declared outside the steps because the first one fills it and two later ones compare with it.
  Held offline(nullptr, &g_variant_unref);
  Opened()
      .Then([&] {
        offline = Pixmap();
        EXPECT_NE(offline, nullptr);
        EXPECT_EQ(Desktop()->Registered().size(), 1u);
        return true;
      })
      .TypeLogin(dlg_, L"clerk", L"1234")
      .Until([&] { return dlg_.IsLoggedIn() && Tip() == kOnline; })
      .Then([&] {
        Held online = Pixmap();
        EXPECT_TRUE(online != nullptr && offline != nullptr && !g_variant_equal(online.get(), offline.get()))
            << "the online image";
        // The newest notification is the one checked, after making sure there is one.
        const auto notes = Desktop()->Notifications();
        EXPECT_TRUE(!notes.empty() && notes.back().summary == "澄溪云收银系统" &&
                    notes.back().body == kOnline);
        return true;
      })
      .Then([&] { return dlg_.Logout() != FALSE; })
      .Until([&] { return Tip() == kOffline; })
      .Then([&] {
        Held again = Pixmap();
        EXPECT_TRUE(again != nullptr && offline != nullptr && g_variant_equal(again.get(), offline.get()));
        // Still one registration after log-in and log-out: the icon is changed in place, not
        // removed and added again.
        EXPECT_EQ(Desktop()->Registered().size(), 1u) << "the same icon all along";
        return true;
      });
  Run();
}

TEST_F(TrayTest, ActivateBringsTheMainWindowBackAndTheContextMenuLeavesItBe) {
  // The window has not been run yet, so the address of its handle is kept and each step reads the
  // current value through it.
  const HWND* main = &dlg_.m_hWnd;
  Opened()
      .Then([&] {
        ::ShowWindow(*main, SW_MINIMIZE);
        EXPECT_TRUE(Desktop()->CallItem(Item(), "ContextMenu", 5, 5));
        return true;
      })
      .Until([&] { return Heard(-408); })
      .Then([&] {
        // Checked only after the log shows the click. Any sooner, the window would still be
        // minimised simply because the call had not been handled.
        EXPECT_TRUE(::IsIconic(*main)) << "the context menu does not restore";
        EXPECT_TRUE(Desktop()->CallItem(Item(), "Activate", 5, 5));
        return true;
      })
      .Until([&] { return !::IsIconic(*main) && ::IsWindowVisible(*main); })
      .Then([&] {
        ::ShowWindow(*main, SW_HIDE);
        // Hidden is a separate case from minimised: this time Activate has to make the window
        // visible again, and the last wait ends once it is.
        EXPECT_TRUE(Desktop()->CallItem(Item(), "Activate", 5, 5));
        return true;
      })
      .Until([&] { return ::IsWindowVisible(*main) != FALSE; });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
