// A popup menu on a real X screen: a right click on a skinned window makes
// its owner track a menu resource at the click; the menu shows as a window
// of its own at that point, and an XTest click on its second item reaches
// the owner as WM_COMMAND with that item's command id.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
//
#include "skin/instances/pxy_records.h"
#include "skin/tests/own_window.h"
#include "skin/windowed/menus/menu_wnd.h"
#include "skin/windowed/menus/menu_wnd_item.h"

namespace {

constexpr uint32_t kMenuBack = 0xE6E6E6;  // RGB(230,230,230): the menu's border
constexpr uint32_t kItemBack = 0xFAFAFA;  // RGB(250,250,250): an item

const char kMenuWindows[] =
    "<window name=\"menu\" type=\"menu\"><property bkcolor=\"RGB(230,230,230)\" borderleft=\"2\" "
    "bordertop=\"2\" borderright=\"2\" borderbottom=\"2\"/><menuinfo itemwidth=\"120\" itemheight=\"20\"/>"
    "<group id=\"item\" name=\"item\" template=\"true\" window=\"mi\" left=\"0\" top=\"0\"/></window>"
    "<window name=\"mi\"><property bkcolor=\"RGB(250,250,250)\"/></window>";
const char kMenuSections[] =
    "<dsmenu><menu id=\"pop\"><menuitem id=\"a\" text=\"A\" command=\"301\"/>"
    "<menuitem id=\"b\" text=\"B\" command=\"302\"/><menuitem id=\"c\" text=\"C\" "
    "command=\"303\"/></menu></dsmenu>";

CQVSSet* g_set = nullptr;
std::vector<WPARAM> g_commands;

// Tracks the menu at the right button's release, as a host's context menu does.
INT_PTR CALLBACK OwnerDialog(HWND dlg, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_RBUTTONUP) {
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    ClientToScreen(dlg, &at);
    g_qvsWndMang.TrackPopupMenu(g_set, L"pop", nullptr, 0, at.x, at.y, dlg, nullptr);
    return TRUE;
  }
  if (msg == WM_NOTIFY && static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code) == QVS_NM_UPDATECMDUI) {
    reinterpret_cast<tagQVSNMCMDUI*>(lParam)->bEnable = 1;
    SetWindowLongPtrW(dlg, DWLP_MSGRESULT, 1);
    return TRUE;
  }
  if (msg == WM_COMMAND) {
    g_commands.push_back(wParam);
    return TRUE;
  }
  return FALSE;
}

class MenuCtrlXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  std::string MoreWindows() const override { return kMenuWindows; }
  std::string MoreSections() const override { return kMenuSections; }

  void SetUp() override {
    SkinnedDialogXvfbFixture::SetUp();
    g_set = set;
    g_commands.clear();
  }
  void TearDown() override {
    SkinnedDialogXvfbFixture::TearDown();
    g_set = nullptr;
  }
};

TEST_P(MenuCtrlXvfbTest, RightClickOpensAMenuWhoseItemReachesTheOwner) {
  ui::DialogTemplateBuilder builder(WS_POPUP | WS_SYSMENU, RECT{0, 0, 100, 80}, L"Owner");
  builder.Font(9, L"MS Shell Dlg");
  const std::vector<BYTE> bytes = builder.Bytes();
  dlg = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATEW>(bytes.data()), nullptr,
                                   OwnerDialog, 0);
  ASSERT_NE(dlg, nullptr);
  CQVSWndPxy* control = nullptr;
  ASSERT_EQ(
      g_qvsWndMang.__SkinWindow(g_set, dlg, nullptr, L"dlg", 55, nullptr, FALSE, FALSE, nullptr, &control),
      QVS_OK);
  SetWindowPos(dlg, nullptr, 100, 100, 300, 240, SWP_NOZORDER | SWP_SHOWWINDOW);

  // On screen first: a click made before would never reach the dialog.
  ASSERT_TRUE(ShowsInk(RECT{100, 100, 400, 340}));
  const POINT click{160, 150};
  Input().Click(click.x, click.y, 3);
  HWND menu = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    menu = skin_test::FindOwnWindow(L"QVS_MENU");
    return menu != nullptr && IsWindowVisible(menu);
  })) << "the menu window";
  RECT placed{};
  GetWindowRect(menu, &placed);
  EXPECT_EQ(placed.left, click.x);
  EXPECT_EQ(placed.top, click.y);
  EXPECT_EQ(placed.right - placed.left, 124);
  EXPECT_EQ(placed.bottom - placed.top, 64);
  // On the X screen: the menu's border at its corner, the second item inside.
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    return shot.Pixel(click.x + 1, click.y + 1) == kMenuBack &&
           shot.Pixel(click.x + 60, click.y + 32) == kItemBack;
  })) << "the menu drawn at the click";

  Input().Click(click.x + 60, click.y + 2 + 20 + 10);
  EXPECT_TRUE(RunUntil([&] { return !g_commands.empty() && !IsWindow(menu); })) << "the choice";
  EXPECT_EQ(g_commands, std::vector<WPARAM>{302});
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuCtrlXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
