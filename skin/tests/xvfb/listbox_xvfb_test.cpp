// The engine's list box on a real X screen: an XTest click on its second
// item selects it, and the host hears the selection change and the click.
#include <gtest/gtest.h>

#include <string>
#include <vector>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/host_window_class.h"
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
//
#include "skin/tests/listbox_skin_xml.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "skin/windowed/lists/listbox_wnd_item.h"

namespace {

// Codes of the WM_NOTIFY messages HostProc received, in order of arrival. It is global because a
// window procedure carries no fixture pointer, so SetUp empties it before each test.
std::vector<int> g_heard;

LRESULT CALLBACK HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NOTIFY) {
    g_heard.push_back(static_cast<int>(reinterpret_cast<NMHDR*>(lParam)->code));
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

class ListBoxXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  // The base SetUp calls this while it writes the skin document, so the list box skin is in the
  // set before the test creates the list.
  std::string MoreWindows() const override { return listbox_test::ListBoxSkinWindows(1); }

  void SetUp() override {
    SkinnedDialogXvfbFixture::SetUp();
    g_heard.clear();
    skin_test::RegisterHostClass(L"QVS_XVFBLISTBOXHOST", HostProc);
  }
  void TearDown() override {
    // The list's window goes before its object and before the host it notifies, and all of them
    // before the base TearDown shuts the engine down.
    if (list && list->GetHwnd() && IsWindow(list->GetHwnd())) DestroyWindow(list->GetHwnd());
    list.reset();
    if (host && IsWindow(host)) DestroyWindow(host);
    SkinnedDialogXvfbFixture::TearDown();
  }

  std::unique_ptr<CQVSListBox> list;
  HWND host = nullptr;
};

TEST_P(ListBoxXvfbTest, AClickOnAnItemSelectsIt) {
  // Created without WS_VISIBLE and never shown: it only receives the list's notifications.
  host = CreateWindowExW(0, L"QVS_XVFBLISTBOXHOST", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  list = std::make_unique<CQVSListBox>(set);
  const RECT rect{100, 100, 300, 220};
  ASSERT_EQ(list->Create(set, L"lb", L"lb", L"", WS_POPUP | WS_VISIBLE, 0, &rect, nullptr, nullptr), QVS_OK);
  list->SetNotifyWnd(host);
  CQVSItemListCore& items = list->Items();
  ASSERT_TRUE(RunUntil([&] { return items.HasVisibleRange(); })) << "the items laid out";

  // A copy of the item's rectangle, turned from skin to screen coordinates because the click is
  // aimed at the screen.
  RECT area = items.ItemAt(1)->Area();
  list->SkinToScreen(&area);
  Input().Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return list->GetSelected() == items.ItemAt(1); })) << "the click";
  EXPECT_EQ(SendMessageW(list->GetHwnd(), LB_GETCURSEL, 0, 0), 1);
  // Waiting for at least two lets a surplus notification fail the exact comparison below, which
  // also checks the order.
  ASSERT_TRUE(RunUntil([&] { return g_heard.size() >= 2; }));
  EXPECT_EQ(g_heard, (std::vector<int>{QVS_LVN_SELCHANGED, QVS_LVN_CLICK}));
}

INSTANTIATE_TEST_SUITE_P(Screens, ListBoxXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
