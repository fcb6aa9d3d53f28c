// Selecting in the engine's edit window with real mouse input on the
// headless screen: drags by character, double clicks and drags by word,
// presses in the left margin by line, the auto-scroll timer on the virtual
// clock, and the "edit" popup menu of the right button.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "skin/tests/edit_ctrl_fixture.h"
#include "skin/tests/menu_ctrl_fixture.h"
#include "skin/tests/own_window.h"

namespace edit_ctrl_test {
namespace {

constexpr int kMargin = 12;

class EditCtrlMouseTest : public EditCtrlTest {
 protected:
  void TearDown() override {
    // A case that stopped half-way leaves no button down for the next one.
    if (GetAsyncKeyState(VK_LBUTTON) < 0) Release();
    EditCtrlTest::TearDown();
  }
  CQVSEditCtrl* WithText(const EditSkin& skin, const wchar_t* text) {
    if (MakeEdit(skin) == nullptr) return nullptr;
    SetWindowTextW(hwnd, text);
    Settle();
    // The next press is no double click of an earlier one.
    pelk::testing::Advance(1000);
    return edit.get();
  }
  // The screen point over the left quarter of the character at the position
  // (column -1: the left margin of its line), half a line down.
  POINT At(POINT position) {
    POINT skin{};
    edit->TextToClient(POINT{std::max<LONG>(0, position.x), position.y}, &skin);
    const int quarter = std::max(1, edit->GetCharWidth() / 4);
    RECT r{skin.x + quarter, skin.y + edit->GetLineHeight() / 2, 0, 0};
    if (position.x < 0) r.left = skin.x - kMargin / 2;
    r.right = r.left;
    r.bottom = r.top;
    edit->SkinToScreen(&r);
    return POINT{r.left, r.top};
  }
  static void Press(POINT p) {
    pelk::testing::MoveMouse(p.x, p.y);
    pelk::testing::MouseButton(1, true);
    pelk::testing::Pump();
  }
  static void MoveTo(POINT p) {
    pelk::testing::MoveMouse(p.x, p.y);
    pelk::testing::Pump();
  }
  static void Release() {
    pelk::testing::MouseButton(1, false);
    pelk::testing::Pump();
  }
  static void DoubleClick(POINT p) {
    pelk::testing::Click(p.x, p.y);
    pelk::testing::Click(p.x, p.y);
    pelk::testing::Pump();
  }
  void ExpectSelection(POINT start, POINT end, const char* what) {
    const auto [s, e] = Selection();
    EXPECT_EQ(s.x, start.x) << what;
    EXPECT_EQ(s.y, start.y) << what;
    EXPECT_EQ(e.x, end.x) << what;
    EXPECT_EQ(e.y, end.y) << what;
  }
};

TEST_F(EditCtrlMouseTest, ADragSelectsByCharacter) {
  ASSERT_NE(WithText(EditSkin{}, L"hello world"), nullptr);
  Press(At({1, 0}));
  EXPECT_TRUE(edit->IsFocused()) << "a press takes the focus";
  MoveTo(At({4, 0}));
  ExpectSelection({1, 0}, {4, 0}, "while dragging");
  MoveTo(At({8, 0}));
  Release();
  ExpectSelection({1, 0}, {8, 0}, "after the release");
  EXPECT_EQ(Caret().x, 8);
  // Backwards: the anchor stays where the press was.
  Press(At({6, 0}));
  MoveTo(At({2, 0}));
  Release();
  ExpectSelection({2, 0}, {6, 0}, "a drag to the left");
  EXPECT_EQ(Caret().x, 2);
}

TEST_F(EditCtrlMouseTest, ADoubleClickSelectsTheWordUnderThePointer) {
  struct Case {
    const wchar_t* text;
    int at;
    int start, end;
  } const cases[] = {
      {L"中文字 abc", 1, 0, 3},  // a run of Chinese is one word
      {L"a.b", 0, 0, 1},          // the point ends a word
      {L"one two_2 x", 5, 4, 9},  // digits and the underscore belong to it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.at);
    ASSERT_NE(WithText(EditSkin{}, c.text), nullptr);
    DoubleClick(At({c.at, 0}));
    ExpectSelection({c.start, 0}, {c.end, 0}, "the word");
    EXPECT_EQ(Caret().x, c.end);
  }
}

TEST_F(EditCtrlMouseTest, DraggingAfterADoubleClickSelectsWholeWords) {
  ASSERT_NE(WithText(EditSkin{}, L"one two three four"), nullptr);
  const POINT two = At({5, 0});
  pelk::testing::Click(two.x, two.y);
  Press(two);  // the second press: a double click
  ExpectSelection({4, 0}, {7, 0}, "the double click");
  MoveTo(At({10, 0}));
  ExpectSelection({4, 0}, {13, 0}, "into the next word");
  Release();
  ExpectSelection({4, 0}, {13, 0}, "after the release");
}

TEST_F(EditCtrlMouseTest, APressInTheLeftMarginSelectsLines) {
  const EditSkin skin{.editInfo = "multiline=\"true\" marginleft=\"" + std::to_string(kMargin) + "\"",
                      .height = 120};
  ASSERT_NE(WithText(skin, L"aa\r\nbb\r\ncc\r\ndd"), nullptr);
  Press(At({-1, 1}));
  ExpectSelection({0, 1}, {0, 2}, "the press");
  MoveTo(At({-1, 2}));
  ExpectSelection({0, 1}, {0, 3}, "down one line");
  MoveTo(At({-1, 0}));
  ExpectSelection({0, 0}, {0, 2}, "up above the anchor");
  Release();
  ExpectSelection({0, 0}, {0, 2}, "after the release");
  // The last line runs to the end of the text; Ctrl selects everything.
  Press(At({-1, 3}));
  Release();
  ExpectSelection({0, 3}, {2, 3}, "the last line");
  pelk::testing::KeyDown(VK_CONTROL);
  Press(At({-1, 1}));
  Release();
  pelk::testing::KeyUp(VK_CONTROL);
  ExpectSelection({0, 0}, {2, 3}, "Ctrl: everything");
}

TEST_F(EditCtrlMouseTest, TheIBeamStandsOverTheTextOnly) {
  const EditSkin skin{.editInfo = "multiline=\"true\" marginleft=\"" + std::to_string(kMargin) + "\""};
  ASSERT_NE(WithText(skin, L"abcdef"), nullptr);
  HCURSOR ibeam = LoadCursorW(nullptr, IDC_IBEAM);
  MoveTo(At({2, 0}));
  EXPECT_EQ(GetCursor(), ibeam) << "over the text";
  MoveTo(At({-1, 0}));
  EXPECT_NE(GetCursor(), ibeam) << "in the margin";
  // Over the selection the cursor stays what it was.
  edit->SelectAll();
  MoveTo(At({3, 0}));
  EXPECT_NE(GetCursor(), ibeam) << "over the selection";
}

TEST_F(EditCtrlMouseTest, TheTimerScrollsAMouseSelectionBelowTheView) {
  std::wstring text;
  for (int i = 0; i < 30; ++i) text += L"line " + std::to_wstring(i) + L"\r\n";
  ASSERT_NE(WithText(EditSkin{.editInfo = "multiline=\"true\""}, text.c_str()), nullptr);
  edit->ScrollToLine(0);
  Settle();
  const int shown = edit->GetScreenLines();
  ASSERT_GT(shown, 0);
  ASSERT_EQ(edit->GetTopLine(), 0);
  Press(At({0, 0}));
  // Well below the edit: three lines a step.
  RECT window{};
  GetWindowRect(hwnd, &window);
  MoveTo(POINT{window.left + 20, window.bottom + 3 * edit->GetLineHeight()});
  EXPECT_EQ(edit->GetTopLine(), 0) << "moving does not scroll";
  pelk::testing::Advance(100);
  EXPECT_EQ(edit->GetTopLine(), 3);
  pelk::testing::Advance(200);
  EXPECT_EQ(edit->GetTopLine(), 9);
  const auto [start, end] = Selection();
  EXPECT_EQ(start.y, 0);
  EXPECT_GE(end.y, 9 + shown - 1) << "the selection follows below the view";
  Release();
  // Released: the caret is brought into view and the timer stops.
  const int top = edit->GetTopLine();
  EXPECT_GE(Caret().y, top);
  EXPECT_LT(Caret().y, top + shown);
  pelk::testing::Advance(500);
  EXPECT_EQ(edit->GetTopLine(), top);
}

TEST_F(EditCtrlMouseTest, RightButtonReleaseShowsTheEditMenu) {
  skinned_dialog::DialogSkinDesc desc;
  desc.moreWindows = EditSkinWindows(EditSkin{}) + menu_ctrl_test::MenuSkinWindows();
  desc.moreSections = EditFontSection() +
                      "<dsmenu><menu id=\"edit\"><menuitem id=\"all\" text=\"Select all\" command=\"57642\"/>"
                      "</menu></dsmenu>";
  ASSERT_NE(LoadDialogSkin(desc), nullptr);
  host = CreateWindowExW(0, kHostClass, L"", WS_POPUP | WS_VISIBLE, 50, 50, 400, 300, nullptr, nullptr, nullptr,
                         nullptr);
  edit = std::make_unique<CQVSEditCtrl>(set);
  const RECT rect{10, 10, 10 + kWidth, 10 + kHeight};
  ASSERT_EQ(edit->Create(set, L"edit", L"edit", L"", WS_CHILD | WS_VISIBLE, 0, &rect, host,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId))),
            QVS_OK);
  hwnd = edit->GetHwnd();
  SetWindowTextW(hwnd, L"abc");
  Settle();
  ASSERT_EQ(skin_test::FindOwnWindow(L"QVS_MENU"), nullptr);

  const POINT p = At({1, 0});
  pelk::testing::Click(p.x, p.y, 3);
  pelk::testing::Pump();
  HWND menu = skin_test::FindOwnWindow(L"QVS_MENU");
  ASSERT_NE(menu, nullptr) << "the release shows the menu";
  EXPECT_TRUE(IsWindowVisible(menu));
  ASSERT_FALSE(Heard().empty());
  EXPECT_EQ(Heard().front(), static_cast<UINT>(EN_SETFOCUS)) << "the press gives the edit the focus";
  EXPECT_EQ(std::count(Heard().begin(), Heard().end(), static_cast<UINT>(EN_SETFOCUS)), 1)
      << "and the parent hears it once";
  // Its command comes back to the edit as its own.
  RECT item{};
  GetWindowRect(menu, &item);
  pelk::testing::Click(item.left + 20, item.top + menu_ctrl_test::kBorder + menu_ctrl_test::kItemHeight / 2);
  pelk::testing::Pump();
  const auto [start, end] = Selection();
  EXPECT_EQ(start.x, 0);
  EXPECT_EQ(end.x, 3);
}

}  // namespace
}  // namespace edit_ctrl_test
