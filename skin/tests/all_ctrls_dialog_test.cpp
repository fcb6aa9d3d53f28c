// One skinned dialog holding every kind of the engine's control windows made
// by its elements: push button, check box, two radio groups, a link, an
// editable and a drop-list combo box, a grid and a list control with its
// header. The dialog is the recording parent; each kind is driven by real
// clicks and its parent hears it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/ui/controls/button.h"
#include "platform/ui/controls/combobox.h"
#include "skin/tests/button_fixture.h"
#include "skin/tests/combobox_fixture.h"
#include "skin/tests/grid_ctrl_fixture.h"
#include "skin/tests/list_ctrl_skin_xml.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/edits/combobox_wnd.h"
#include "skin/windowed/lists/list_records.h"
#include "testing/ui/ui_input.h"

namespace {

constexpr int kComboId = 120, kDropListId = 121, kGridId = 130, kListId = 140;

std::string At(int left, int top, int width, int height) {
  return " left=\"" + std::to_string(left) + "\" top=\"" + std::to_string(top) + "\" width=\"" +
         std::to_string(width) + "\" height=\"" + std::to_string(height) + "\"";
}

skinned_dialog::DialogSkinDesc AllKindsDesc() {
  const std::string columns =
      "<column id=\"name\" text=\"Name\" textelement=\"text\" width=\"100\"/>"
      "<column id=\"qty\" text=\"Qty\" textelement=\"text\" width=\"60\"/>";
  std::string rows;
  for (const char* name : {"Tea", "Rice", "Soup"})
    rows += std::string("<listitem id=\"") + name + "\"><column id=\"name\" text=\"" + name +
            "\" textelement=\"text\"/><column id=\"qty\" text=\"1\" textelement=\"text\"/></listitem>";
  skinned_dialog::DialogSkinDesc desc;
  desc.moreWindows = button_test::ButtonSkinWindows() + combobox_test::ComboBoxSkinWindows() +
                     grid_test::GridSkinWindows(0, grid_test::kCells) +
                     list_ctrl_test::ListCtrlSkinWindows("report", "", columns, rows);
  desc.elements =
      button_test::ButtonElements() + button_test::LinkElement({}) +
      "<combobox id=\"fruit\" name=\"fruit\" window=\"cb\" create=\"true\" wndid=\"120\"" + At(180, 10, 200, 24) +
      "/><combobox id=\"fruitdd\" name=\"fruitdd\" window=\"cbdd\" create=\"true\" wndid=\"121\"" +
      At(180, 50, 200, 24) + "/><grid id=\"tiles\" name=\"tiles\" window=\"gd\" create=\"true\" wndid=\"130\"" +
      At(10, 170, 300, 200) + "/><listview id=\"orders\" name=\"orders\" window=\"lv\" create=\"true\" wndid=\"140\"" +
      At(320, 170, 300, 200) + "/>";
  return desc;
}

class AllCtrlsDialogTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  void SetUp() override {
    SkinnedDialogTest::SetUp();
    dlg = SkinnedDialog(AllKindsDesc(), WS_POPUP | WS_VISIBLE, RECT{0, 0, 440, 300});
    ASSERT_NE(dlg, nullptr);
    Settle();
    skinned_dialog::Record() = skinned_dialog::DialogRecord{};
  }

  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }

  // A real click at a point of a window's client area (its middle by default).
  void ClickAt(HWND window, int x = -1, int y = -1) {
    RECT client{};
    GetClientRect(window, &client);
    POINT point{x >= 0 ? x : client.right / 2, y >= 0 ? y : client.bottom / 2};
    ClientToScreen(window, &point);
    pelk::testing::Click(point.x, point.y);
    Settle();
    // Two clicks at one place in a row would make a double click.
    pelk::testing::Advance(GetDoubleClickTime() + 1);
  }

  static bool HeardCommand(int id, UINT code) {
    for (WPARAM command : skinned_dialog::Record().commands)
      if (LOWORD(command) == id && HIWORD(command) == code) return true;
    return false;
  }
  static bool HeardNotice(int id, int code) {
    for (const auto& notice : skinned_dialog::Record().notices)
      if (notice.first == static_cast<UINT_PTR>(id) && notice.second == code) return true;
    return false;
  }

  HWND dlg = nullptr;
};

TEST_F(AllCtrlsDialogTest, EveryElementMakesItsKindOfWindow) {
  HWND list = GetDlgItem(dlg, kListId);
  const struct {
    HWND window;
    const wchar_t* className;
  } cases[] = {
      {GetDlgItem(dlg, button_test::kPushId), L"QVS_BUTTON"},  {GetDlgItem(dlg, button_test::kCheckId), L"QVS_BUTTON"},
      {GetDlgItem(dlg, button_test::kRadioB2), L"QVS_BUTTON"}, {GetDlgItem(dlg, button_test::kLinkId), L"QVS_BUTTON"},
      {GetDlgItem(dlg, kComboId), L"QVS_COMBOBOX"},            {GetDlgItem(dlg, kDropListId), L"QVS_COMBOBOX"},
      {GetDlgItem(dlg, kGridId), L"QVS_GRID"},                 {list, L"QVS_LISTCTRL"},
      {FindWindowExW(list, nullptr, L"QVS_HEADER", nullptr), L"QVS_HEADER"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(std::wstring(c.className)));
    ASSERT_NE(c.window, nullptr);
    wchar_t name[32] = L"";
    GetClassNameW(c.window, name, 32);
    EXPECT_STREQ(name, c.className);
    EXPECT_NE(g_qvsWndMang.FindPxy(c.window), nullptr);
  }
}

TEST_F(AllCtrlsDialogTest, TheParentHearsEachKindUnderRealClicks) {
  // The check box: clicked and checked.
  HWND check = GetDlgItem(dlg, button_test::kCheckId);
  ClickAt(check);
  EXPECT_TRUE(HeardCommand(button_test::kCheckId, BN_CLICKED));
  EXPECT_EQ(SendMessageW(check, BM_GETCHECK, 0, 0), BST_CHECKED);

  // The drop-list opens on a click and a click on its second row chooses it.
  HWND dropList = GetDlgItem(dlg, kDropListId);
  auto* combo = dynamic_cast<CQVSComboBox*>(g_qvsWndMang.FindPxy(dropList));
  ASSERT_NE(combo, nullptr);
  ClickAt(dropList);
  HWND popup = combo->GetDropList()->GetHwnd();
  ASSERT_TRUE(IsWindowVisible(popup));
  RECT row = combo->GetDropList()->Items().ItemAt(1)->Area();
  combo->GetDropList()->SkinToClient(&row);
  ClickAt(popup, (row.left + row.right) / 2, (row.top + row.bottom) / 2);
  EXPECT_FALSE(IsWindowVisible(popup));
  EXPECT_TRUE(HeardCommand(kDropListId, CBN_SELENDOK));
  EXPECT_EQ(SendMessageW(dropList, CB_GETCURSEL, 0, 0), 1);

  // A grid tile and a list-control row: selected and clicked, told by WM_NOTIFY.
  ClickAt(GetDlgItem(dlg, kGridId), 20, 15);
  EXPECT_TRUE(HeardNotice(kGridId, QVS_LVN_SELCHANGED));
  EXPECT_TRUE(HeardNotice(kGridId, NM_CLICK));
  ClickAt(GetDlgItem(dlg, kListId), 50, 34);
  EXPECT_TRUE(HeardNotice(kListId, QVS_LVN_SELCHANGED));
  EXPECT_TRUE(HeardNotice(kListId, NM_CLICK));
}

}  // namespace
