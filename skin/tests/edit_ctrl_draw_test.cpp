// The edit window's drawing (masked and expanded text, the centred single
// line, the selection and its line-break block, margins), its caret and its
// scrolling.
#include <string>

#include "skin/tests/edit_ctrl_fixture.h"
#include "skin/windowed/edits/edit_wnd.h"
#include "testing/ink_bounds.h"
#include "testing/ui/ui_testing.h"

namespace edit_ctrl_test {
namespace {

std::wstring Joined(const std::vector<gdi::TextRun>& runs) {
  std::wstring text;
  for (const gdi::TextRun& run : runs) text += run.text;
  return text;
}

TEST_F(EditCtrlTest, TextIsDrawnWithTabsExpandedOrMasked) {
  struct Case {
    const char* editInfo;
    const wchar_t* text;
    const wchar_t* drawn;
  } const cases[] = {
      {"", L"a\tb", L"a   b"},
      {"", L"\tab", L"    ab"},
      {"password=\"true\" passwordchar=\"\"", L"\tab", L"******"},
      {"password=\"true\" passwordchar=\"#!\"", L"a\tb", L"#####"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editInfo);
    ASSERT_NE(MakeEdit({c.editInfo}), nullptr);
    SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text));
    EXPECT_EQ(Joined(DrawnRuns()), c.drawn);
    // The password is still the text.
    EXPECT_EQ(Text(), c.text);
  }
}

// Text set from code shows on the screen whether or not the box has the
// focus (a preset amount put into an edit the cashier never clicked), also
// when the skin has a rule along the foot that changes with the focus (its
// redraw alone did not cover the text).
TEST_F(EditCtrlTest, TextSetFromCodeIsOnTheScreenWithOrWithoutTheFocus) {
  EditSkin ruled;
  ruled.elements =
      "<rect id=\"rule\" name=\"rule\" left=\"0\" top=\"default:bottom,-1\" right=\"default:right,0\" "
      "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,200,200)\"/>"
      "<rect id=\"focus\" name=\"focus\" left=\"0\" top=\"default:bottom,-2\" right=\"default:right,0\" "
      "bottom=\"default:bottom,0\" bkcolor=\"RGB(0,0,200)\" state=\"focus\"/>";
  for (const bool focused : {false, true})
    for (const bool rule : {false, true}) {
      SCOPED_TRACE(std::string(focused ? "focused" : "unfocused") + (rule ? ", ruled" : ""));
      ASSERT_NE(MakeEdit(rule ? ruled : EditSkin{}), nullptr);
      SetFocus(focused ? hwnd : host);
      Settle();
      // The text's rows, above the rule.
      const pelk::testing::PixelRect content{kBorder, kBorder, kWidth - 2 * kBorder,
                                             kHeight - 2 * kBorder - 2};
      auto ink = [&] {
        return pelk::testing::InkBounds(pelk::testing::CaptureWindowImage(hwnd), content, 0xFFFFFF);
      };
      ASSERT_TRUE(ink().Empty());
      SetWindowTextW(hwnd, L"200");
      Settle();
      const pelk::testing::PixelRect drawn = ink();
      EXPECT_FALSE(drawn.Empty());
      EXPECT_GE(drawn.width, edit->GetTextExtent(nullptr, 0, 0, 3) - 2);
    }
}

TEST_F(EditCtrlTest, ASingleLineTallerThanALineIsCentred) {
  ASSERT_NE(MakeEdit({"", "text=\"abc\""}), nullptr);
  const std::vector<gdi::TextRun> runs = DrawnRuns();
  ASSERT_EQ(runs.size(), 1u);
  const int content = kHeight - 2 * kBorder;
  const int height = edit->GetLineHeight();
  ASSERT_LT(height, content);
  EXPECT_EQ(runs[0].rect.top, kBorder + (content - height) / 2);
  // A point anywhere in the box lands on the one line.
  EXPECT_EQ(edit->ClientToText(POINT{1, 1}).y, 0);
  EXPECT_EQ(edit->ClientToText(POINT{1, content - 1}).y, 0);
}

TEST_F(EditCtrlTest, ASelectedLineBreakShowsAsABlockOnlyWhileFocused) {
  ASSERT_NE(MakeEdit({"multiline=\"true\"", "", "RGB(0,0,200)"}), nullptr);
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ab\r\ncd"));
  edit->SetSelection(POINT{0, 0}, POINT{0, 1});
  const int width = edit->GetTextExtent(nullptr, 0, 0, 2);
  const int block = edit->GetCharWidth();
  // Black is only the selection's background (the text is blue).
  auto blackRight = [&] {
    edit->InvalidateLines(0, -1);
    Settle();
    const pelk::testing::PixelRect black =
        pelk::testing::ColourBounds(pelk::testing::CaptureWindowImage(hwnd), 0x000000);
    return black.x + black.width;
  };
  SetFocus(hwnd);
  Settle();
  EXPECT_EQ(blackRight(), kBorder + width + block);
  SetFocus(host);
  Settle();
  EXPECT_EQ(blackRight(), kBorder + width);
  // The selected text stays highlighted: white on black.
  const std::vector<gdi::TextRun> runs = DrawnRuns();
  ASSERT_GE(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, L"ab");
  EXPECT_EQ(runs[0].color, RGB(255, 255, 255));
  EXPECT_EQ(runs[1].color, RGB(0, 0, 200));
}

TEST_F(EditCtrlTest, TransparentMarginTakesTheScrollBarColour) {
  ASSERT_NE(MakeEdit({"marginleft=\"6\"", "transparent=\"true\" text=\"x\""}), nullptr);
  edit->InvalidateLines(0, -1);
  Settle();
  const pelk::testing::ScreenImage image = pelk::testing::CaptureWindowImage(hwnd);
  const COLORREF system = GetSysColor(COLOR_SCROLLBAR);
  const uint32_t rgb = (GetRValue(system) << 16) | (GetGValue(system) << 8) | GetBValue(system);
  EXPECT_EQ(image.Pixel(kBorder + 2, kHeight / 2), rgb);
}

TEST_F(EditCtrlTest, ScrollingToTheBottomLeavesTheLastPageAndAOneLineTail) {
  ASSERT_NE(MakeEdit({"multiline=\"true\""}), nullptr);
  std::wstring text;
  for (int i = 0; i < 20; ++i) text += L"line" + std::to_wstring(i) + L"\r\n";
  text += L"end";
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
  Settle();
  const int screen = edit->GetScreenLines();
  ASSERT_GT(screen, 0);
  ASSERT_LT(screen, 21);
  // The caret at the end pulled the view down to show it on the last row.
  EXPECT_EQ(edit->GetTopLine(), 21 - screen);
  EXPECT_TRUE(edit->HasVScroll());

  edit->OnPxyScroll(1, SB_TOP, 0);
  EXPECT_EQ(edit->GetTopLine(), 0);
  edit->OnPxyScroll(1, SB_LINEDOWN, 0);
  EXPECT_EQ(edit->GetTopLine(), 1);
  edit->OnPxyScroll(1, SB_BOTTOM, 0);
  EXPECT_EQ(edit->GetTopLine(), 21 - screen + 1);
  const std::vector<gdi::TextRun> runs = DrawnRuns();
  ASSERT_FALSE(runs.empty());
  EXPECT_EQ(runs[0].text, L"line" + std::to_wstring(21 - screen + 1));

  // Short text needs no bar and shows from the top.
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"one"));
  Settle();
  EXPECT_EQ(edit->GetTopLine(), 0);
  EXPECT_FALSE(edit->HasVScroll());
}

TEST_F(EditCtrlTest, ALongSingleLineScrollsToShowTheCaret) {
  ASSERT_NE(MakeEdit(), nullptr);
  const std::wstring text(60, L'x');
  // Set while the box is not typed in, the text shows from its start.
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>((text + L"END").c_str()));
  Settle();
  EXPECT_EQ(edit->GetFirstVisibleChar(), 0);
  // Set while the user types in it, it scrolls to show the caret at its end.
  SetFocus(hwnd);
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>((text + L"END").c_str()));
  Settle();
  EXPECT_GT(edit->GetFirstVisibleChar(), 0);
  EXPECT_FALSE(edit->HasHScroll());
  const std::vector<gdi::TextRun> runs = DrawnRuns();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_LE(runs[0].rect.right, kWidth - kBorder + edit->GetCharWidth());
  // Drawn from the first visible character on: what is scrolled off is not drawn.
  EXPECT_EQ(runs[0].text, (text + L"END").substr(static_cast<size_t>(edit->GetFirstVisibleChar())));
}

TEST_F(EditCtrlTest, TheCaretStandsBesideTheLastCharacterWhileFocused) {
  ASSERT_NE(MakeEdit({"multiline=\"true\""}), nullptr);
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"ab\r\nxyz"));
  SetFocus(hwnd);
  Settle();
  const std::vector<gdi::TextRun> runs = DrawnRuns();
  ASSERT_EQ(runs.size(), 2u);
  POINT caret{};
  ASSERT_TRUE(GetCaretPos(&caret));
  EXPECT_EQ(caret.x, runs[1].rect.right);
  EXPECT_EQ(caret.y, runs[1].rect.top);
  POINT at{};
  EXPECT_TRUE(edit->TextToClient(POINT{3, 1}, &at));
  EXPECT_EQ(at.x, caret.x);
  // Back from content pixels to the position: a character counts once wholly passed.
  const int line1 = edit->GetLineHeight() + 1;
  EXPECT_EQ(edit->ClientToText(POINT{at.x - kBorder, line1}).x, 3);
  EXPECT_EQ(edit->ClientToText(POINT{edit->GetCharWidth() - 1, line1}).x, 0);
  EXPECT_EQ(edit->ClientToText(POINT{edit->GetCharWidth(), line1}).x, 1);
  EXPECT_EQ(edit->ClientToText(POINT{500, line1}).x, 3);
}

}  // namespace
}  // namespace edit_ctrl_test
