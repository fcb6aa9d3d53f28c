// The engine's combo box by mouse and keys: its parts as the skin makes them,
// Down in the edit part opening the list and a click choosing, typing
// selecting, Esc and an outside press cancelling, hot tracking, and the
// drop-list without an edit part.
#include <gtest/gtest.h>

#include "skin/tests/combobox_fixture.h"

namespace combobox_test {
namespace {

using pelk::testing::Click;
using pelk::testing::Key;
using pelk::testing::MoveMouse;
using pelk::testing::Pump;
using pelk::testing::TypeText;

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

TEST_F(ComboBoxTest, TheSkinMakesAnEditPartAndAHiddenPopupList) {
  ASSERT_NE(MakeCombo(), nullptr);
  EXPECT_EQ(ClassOf(hwnd), L"QVS_COMBOBOX");
  EXPECT_EQ(combo->GetCtrlType(), 52);

  HWND edit = EditHwnd();
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(GetParent(edit), hwnd);
  EXPECT_EQ(GetDlgCtrlID(edit), 1001);
  EXPECT_TRUE(IsWindowVisible(edit));
  // The skin's "editpart" element places it: 2 pixels in, clear of the arrow.
  RECT editRect{}, box{};
  GetWindowRect(edit, &editRect);
  GetWindowRect(hwnd, &box);
  EXPECT_EQ(editRect.left - box.left, 2);
  EXPECT_EQ(editRect.top - box.top, 2);
  EXPECT_EQ(box.right - editRect.right, kArrow + 2);

  HWND list = ListHwnd();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(ClassOf(list), L"QVS_COMBOLISTBOX");
  EXPECT_EQ(combo->GetDropList()->GetCtrlType(), 53);
  EXPECT_FALSE(IsWindowVisible(list));
  EXPECT_EQ(GetWindowLongW(list, GWL_STYLE) & (WS_CHILD | WS_POPUP), WS_POPUP);
  EXPECT_NE(GetWindowLongW(list, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  EXPECT_EQ(Text(list), L"qvscombolist");
  // The skin's items are in the list, in their order.
  ASSERT_EQ(Send(CB_GETCOUNT), kItems);
  wchar_t text[32] = L"";
  EXPECT_EQ(Send(CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(text)), 6);
  EXPECT_STREQ(text, L"Cherry");

  RECT arrow{};
  int part = 0;
  EXPECT_EQ(combo->GetPartRect(&part, nullptr, L"arrow", &arrow), QVS_OK);
  EXPECT_EQ(arrow.right - arrow.left, kArrow);
}

// The box hands the focus it is given on to its edit part: the engine then
// knows the edit part, not the box, as the focused control.
TEST_F(ComboBoxTest, TheFocusGivenToTheBoxEndsInItsEditPart) {
  ASSERT_NE(MakeCombo(), nullptr);
  combo->SetPanelFocus();
  Pump();
  EXPECT_EQ(GetFocus(), EditHwnd());
  EXPECT_EQ(g_qvsWndMang.GetFocusCtrl(), static_cast<CQVSWndPxy*>(combo->GetEditPart()));
}

TEST_F(ComboBoxTest, DownInTheEditPartOpensTheListAndAClickChoosesAnItem) {
  ASSERT_NE(MakeCombo(), nullptr);
  ASSERT_TRUE(OpenFromEdit());
  DWORD bits = 0;
  combo->GetPxyStateBits(&bits);
  EXPECT_NE(bits & QVS_COMBO_STATE_DROPPED, 0u);
  Heard().clear();

  const POINT banana = ItemPoint(1);
  Click(banana.x, banana.y);
  Settle();
  EXPECT_EQ(Choices(), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELENDOK}));
  EXPECT_FALSE(Dropped());
  EXPECT_EQ(Send(CB_GETCURSEL), 1);
  EXPECT_EQ(Text(hwnd), L"Banana");
  EXPECT_EQ(Text(EditHwnd()), L"Banana");
  EXPECT_EQ(GetFocus(), EditHwnd());
  combo->GetPxyStateBits(&bits);
  EXPECT_EQ(bits & QVS_COMBO_STATE_DROPPED, 0u);
}

TEST_F(ComboBoxTest, TypingSelectsTheFirstItemContainingTheText) {
  const struct {
    const wchar_t* typed;
    int selected;
  } cases[] = {{L"e", 0}, {L"an", 1}, {L"err", 2}, {L"ate", 3}, {L"Ch", 2}};
  ASSERT_NE(MakeCombo(), nullptr);
  SetFocus(EditHwnd());
  Pump();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "typed " << std::string(c.typed, c.typed + wcslen(c.typed)));
    SetWindowTextW(hwnd, L"");  // the edit part empties without telling
    TypeText(c.typed);
    Settle();
    EXPECT_EQ(Text(EditHwnd()), c.typed);
    EXPECT_EQ(Send(CB_GETCURSEL), c.selected);
  }
  EXPECT_TRUE(Choices().empty());
}

TEST_F(ComboBoxTest, EscAndAPressOutsideCloseTheList) {
  ASSERT_NE(MakeCombo(), nullptr);
  for (const bool byEsc : {true, false}) {
    SCOPED_TRACE(byEsc ? "Esc" : "press outside");
    Heard().clear();
    ASSERT_TRUE(OpenFromEdit());
    if (byEsc)
      Key(VK_ESCAPE);
    else
      Click(kHostLeft + 300, kHostTop + 250);
    Settle();
    EXPECT_FALSE(Dropped());
    EXPECT_EQ(Choices(), std::vector<UINT>{CBN_SELENDCANCEL});
    EXPECT_EQ(Send(CB_GETCURSEL), -1);
    EXPECT_EQ(GetFocus(), EditHwnd());
  }
}

TEST_F(ComboBoxTest, TheMouseOverTheOpenListTracksItsItemsSilently) {
  ASSERT_NE(MakeCombo(), nullptr);
  ASSERT_TRUE(OpenFromEdit());
  Heard().clear();
  const POINT cherry = ItemPoint(2);
  MoveMouse(cherry.x, cherry.y);
  Settle();
  EXPECT_EQ(combo->GetDropList()->GetItemIndex(combo->GetDropList()->GetSelected()), 2);
  EXPECT_TRUE(Choices().empty());
  EXPECT_EQ(Text(hwnd), L"");
}

TEST_F(ComboBoxTest, ADropListOpensOnAClickAndChoosesWithTheKeys) {
  ASSERT_NE(MakeCombo(L"cbdd"), nullptr);
  EXPECT_EQ(combo->GetEditPart(), nullptr);
  RECT box{};
  GetWindowRect(hwnd, &box);
  Click(box.left + 10, box.top + 10);
  Settle();
  ASSERT_TRUE(Dropped());
  EXPECT_EQ(GetFocus(), ListHwnd());
  Heard().clear();

  Key(VK_DOWN);
  Key(VK_DOWN);
  Settle();
  EXPECT_EQ(Text(hwnd), L"Banana");
  Key(VK_RETURN);
  Settle();
  EXPECT_FALSE(Dropped());
  EXPECT_EQ(Choices(), (std::vector<UINT>{CBN_SELCHANGE, CBN_SELCHANGE, CBN_SELENDOK}));
  EXPECT_EQ(Send(CB_GETCURSEL), 1);
  // Without an edit part the box has the focus back.
  EXPECT_EQ(GetFocus(), hwnd);
}

}  // namespace
}  // namespace combobox_test

namespace combobox_test {
namespace {

TEST_F(ComboBoxTest, ADialogsControlElementsMakeComboBoxesOfBothKinds) {
  skinned_dialog::DialogSkinDesc desc;
  desc.moreWindows = ComboBoxSkinWindows();
  desc.elements = ComboBoxElements();
  HWND dlg = SkinnedDialog(desc, WS_POPUP | WS_VISIBLE, RECT{10, 10, 200, 120});
  ASSERT_NE(dlg, nullptr);
  Settle();
  const struct {
    int id;
    bool withEdit;
  } cases[] = {{120, true}, {121, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    HWND box = GetDlgItem(dlg, c.id);
    ASSERT_NE(box, nullptr);
    auto* made = dynamic_cast<CQVSComboBox*>(g_qvsWndMang.FindPxy(box));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetEditPart() != nullptr, c.withEdit);
    EXPECT_EQ(SendMessageW(box, CB_GETCOUNT, 0, 0), kItems);
    EXPECT_EQ(SendMessageW(box, CB_SETCURSEL, 3, 0), 0);
    wchar_t text[32] = L"";
    GetWindowTextW(box, text, 32);
    EXPECT_STREQ(text, L"Date");
  }
}

}  // namespace
}  // namespace combobox_test
