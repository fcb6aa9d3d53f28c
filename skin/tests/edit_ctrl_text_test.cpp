// The edit window's making, its text in and out through the edit messages,
// the number filter, margins, lines, the dialog code and the prompt.
#include <algorithm>
#include <cstring>
#include <string>

#include "skin/tests/edit_ctrl_fixture.h"
#include "skin/windowed/edits/edit_wnd.h"

namespace edit_ctrl_test {
namespace {

// Sends edit messages to a live edit window and checks the answers, the buffer, the drawn runs and
// the notifications heard by the parent. MakeEdit builds the window from skin attributes and gives
// the fixture its edit and hwnd, so it comes first in a case, and loops call it again for a fresh
// edit. Text() gives what a caller gets and BufferText() what the buffer holds; the two differ
// while a prompt is shown.
TEST_F(EditCtrlTest, AQvsEditWindowSkinnedByTheManagerGetsAnEditWithItsInitialText) {
  ASSERT_NE(MakeEdit({"", "text=\"Hello\""}), nullptr);
  EXPECT_EQ(Text(), L"Hello");
  EXPECT_EQ(TextLength(), 5);
  wchar_t cls[32] = {};
  GetClassNameW(hwnd, cls, 32);
  EXPECT_STREQ(cls, L"QVS_EDIT");
  EXPECT_EQ(edit->GetCtrlType(), 57);

  // A window of the class skinned from outside gets the engine's edit.
  HWND other = CreateWindowExW(0, L"QVS_EDIT", L"", WS_CHILD | WS_VISIBLE, 0, 100, 100, 24, host, nullptr,
                               nullptr, nullptr);
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(Skin(other, FALSE, L"edit", 57), QVS_OK);
  // Skin() leaves the object it made in the fixture's control, and the cast proves it is the
  // engine's edit.
  auto* made = dynamic_cast<CQVSEditCtrl*>(control);
  ASSERT_NE(made, nullptr);
  // The window was created with an empty title, so the 5 characters come from the skin's text
  // "Hello".
  EXPECT_EQ(SendMessageW(other, WM_GETTEXTLENGTH, 0, 0), 5);
  DestroyWindow(other);
}

TEST_F(EditCtrlTest, SetTextKeepsWhatTheModeAllowsAndTellsNoChange) {
  struct Case {
    const char* editInfo;
    const wchar_t* text;
    const wchar_t* stored;
    int lines;
  } const cases[] = {
      {"number=\"true\"", L"12a.b-3", L"12.-3", 1},
      {"number=\"true\"", L"+-..9x", L"+-..9", 1},
      {"", L"12a.b-3", L"12a.b-3", 1},
      {"", L"a\r\nb", L"ab", 1},  // a single line drops the breaks
      {"multiline=\"true\"", L"a\r\nb\r\n", L"a\r\nb\r\n", 3},
  };
  // The number filter works by character and not by number syntax: "12a.b-3" loses a and b but
  // keeps the minus in the middle, and "+-..9x" loses just the x.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.editInfo);
    ASSERT_NE(MakeEdit({c.editInfo}), nullptr);
    EXPECT_EQ(SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(c.text)), 0);
    EXPECT_EQ(Text(), c.stored);
    EXPECT_EQ(TextLength(), static_cast<LRESULT>(std::wstring(c.stored).size()));
    // The text "a\r\nb\r\n" counts 3 lines, because the closing break opens an empty one.
    EXPECT_EQ(SendMessageW(hwnd, EM_GETLINECOUNT, 0, 0), c.lines);
    EXPECT_EQ(Count(EN_CHANGE), 0);
    // The caret and an empty selection stand at the end of the text.
    const int last = edit->GetBuffer()->GetLineCount() - 1;
    EXPECT_EQ(Caret().y, last);
    EXPECT_EQ(Caret().x, edit->GetLineLength(last));
  }
}

TEST_F(EditCtrlTest, TheTextPropertyReplacesTheTextWithoutNotifying) {
  ASSERT_NE(MakeEdit({"", "text=\"old\""}), nullptr);
  ASSERT_EQ(edit->SetSkinProp(L"text", L"new"), QVS_OK);
  Settle();
  EXPECT_EQ(Text(), L"new");
  EXPECT_EQ(Count(EN_CHANGE), 0);
}

TEST_F(EditCtrlTest, GetLineCopiesAtMostTheCallersCapacity) {
  ASSERT_NE(MakeEdit({"multiline=\"true\""}), nullptr);
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abcdefg\r\nxy"));
  struct Case {
    int line;
    WORD capacity;
    LRESULT copied;
    const wchar_t* text;
  } const cases[] = {
      {0, 4, 4, L"abcd"}, {1, 4, 2, L"xy"}, {0, 0, 0, L""}, {2, 4, 0, L""},  // no such line
  };
  for (const Case& c : cases) {
    wchar_t buffer[8];
    std::fill(std::begin(buffer), std::end(buffer), L'#');
    // EM_GETLINE takes the capacity from the first WORD of the caller's buffer, so it has to be
    // written after the fill and before the message.
    std::memcpy(buffer, &c.capacity, sizeof c.capacity);
    const LRESULT copied =
        SendMessageW(hwnd, EM_GETLINE, static_cast<WPARAM>(c.line), reinterpret_cast<LPARAM>(buffer));
    EXPECT_EQ(copied, c.copied) << c.line << "," << c.capacity;
    // The string is built from the returned count because no terminator is written; the max keeps
    // a negative result from turning into a huge size.
    EXPECT_EQ(std::wstring(buffer, static_cast<size_t>(std::max<LRESULT>(copied, 0))), c.text);
    // With capacity 4 the mark at index 4 must survive. With capacity 0 the first character was
    // overwritten by the capacity itself, so index 1 is checked instead.
    EXPECT_EQ(buffer[c.capacity > 0 ? c.capacity : 1], L'#') << "nothing written past the capacity";
  }
}

TEST_F(EditCtrlTest, SetMarginsMovesTheTextRight) {
  ASSERT_NE(MakeEdit({"", "text=\"abc\""}), nullptr);
  const std::vector<gdi::TextRun> before = DrawnRuns();
  ASSERT_EQ(before.size(), 1u);
  EXPECT_EQ(before[0].rect.left, kBorder);
  // The low word is the left margin and the high word the right one; the flags in wParam choose
  // which of them count.
  SendMessageW(hwnd, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(3, 5));
  EXPECT_EQ(edit->GetMarginLeft(), 3);
  EXPECT_EQ(edit->GetMarginRight(), 5);
  const std::vector<gdi::TextRun> after = DrawnRuns();
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(after[0].rect.left, kBorder + 3);
  // One side only.
  SendMessageW(hwnd, EM_SETMARGINS, EC_RIGHTMARGIN, MAKELPARAM(9, 7));
  // The low word 9 is ignored without EC_LEFTMARGIN, so the left margin stays 3 from the call
  // before.
  EXPECT_EQ(edit->GetMarginLeft(), 3);
  EXPECT_EQ(edit->GetMarginRight(), 7);
}

TEST_F(EditCtrlTest, DialogCodeAndModifyFlag) {
  struct Case {
    const char* editInfo;
    LRESULT code;
  } const cases[] = {
      {"", 0x89},
      {"wantreturn=\"true\"", 0x89},
      {"multiline=\"true\"", 0x89},
      {"multiline=\"true\" wantreturn=\"true\"", 0x8D},
  };
  // The answer changes when multiline and wantreturn are both set: 0x8D is 0x89 plus
  // DLGC_WANTALLKEYS (0x04), which keeps Enter from going to the dialog's default button.
  for (const Case& c : cases) {
    ASSERT_NE(MakeEdit({c.editInfo}), nullptr);
    EXPECT_EQ(SendMessageW(hwnd, WM_GETDLGCODE, 0, 0), c.code) << c.editInfo;
  }
  ASSERT_NE(MakeEdit(), nullptr);
  SendMessageW(hwnd, EM_SETMODIFY, TRUE, 0);
  EXPECT_EQ(SendMessageW(hwnd, EM_GETMODIFY, 0, 0), TRUE);
  SendMessageW(hwnd, EM_SETMODIFY, FALSE, 0);
  EXPECT_EQ(SendMessageW(hwnd, EM_GETMODIFY, 0, 0), FALSE);
  SendMessageW(hwnd, EM_SETREADONLY, TRUE, 0);
  EXPECT_TRUE(edit->IsReadOnly());
}

TEST_F(EditCtrlTest, SetSelSelectsAllOrNothing) {
  ASSERT_NE(MakeEdit({"", "text=\"abcdef\""}), nullptr);
  SendMessageW(hwnd, EM_SETSEL, 2, 5);
  // A partial range such as 2 to 5 ends as an empty selection, so cases that need part of the text
  // selected call SetSelection instead.
  EXPECT_EQ(Selection().first.x, Selection().second.x);
  SendMessageW(hwnd, EM_SETSEL, 0, -1);
  EXPECT_EQ(Selection().first.x, 0);
  EXPECT_EQ(Selection().second.x, 6);
}

TEST_F(EditCtrlTest, ClearDeletesTheSelectionOnlyWhenEditable) {
  ASSERT_NE(MakeEdit({"multiline=\"true\""}), nullptr);
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"abc\r\ndef"));
  // Points are column then line: this runs from after the a to after the d, so "bc", the break and
  // "d" go and "aef" stays.
  edit->SetSelection(POINT{1, 0}, POINT{1, 1});
  SendMessageW(hwnd, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(), L"aef");
  EXPECT_EQ(Count(EN_CHANGE), 1);

  SendMessageW(hwnd, WM_CLEAR, 0, 0);  // no selection left: nothing
  EXPECT_EQ(Text(), L"aef");
  // Everything is selected again first, so that the read-only state is what stops the next
  // WM_CLEAR and not a missing selection.
  SendMessageW(hwnd, EM_SETSEL, 0, -1);
  SendMessageW(hwnd, EM_SETREADONLY, TRUE, 0);
  SendMessageW(hwnd, WM_CLEAR, 0, 0);
  EXPECT_EQ(Text(), L"aef");
  // The count is still 1, so neither the clear without a selection nor the refused one notified
  // the parent.
  EXPECT_EQ(Count(EN_CHANGE), 1);
}

// --- the prompt ---

TEST_F(EditCtrlTest, PromptShowsInTheEmptyUnfocusedBoxAndIsNeverItsText) {
  ASSERT_NE(MakeEdit({"multiline=\"true\" prompt=\"a\\nb\" promptfont=\"promptfont\""}), nullptr);
  EXPECT_TRUE(edit->IsPromptShown());
  // The skin's backslash and n become a line break, and the prompt lies in the buffer itself; the
  // text messages have to hide it.
  EXPECT_EQ(BufferText(), L"a\r\nb");
  EXPECT_EQ(Text(), L"");
  EXPECT_EQ(TextLength(), 0);
  const std::vector<gdi::TextRun> runs = DrawnRuns();
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_EQ(runs[0].text, L"a");
  EXPECT_EQ(runs[1].text, L"b");
  EXPECT_EQ(runs[0].color, RGB(0, 0, 200));  // the prompt font's colour

  // Focus takes it out without EN_CHANGE; leaving the box empty brings it back.
  SetFocus(hwnd);
  Settle();
  EXPECT_FALSE(edit->IsPromptShown());
  EXPECT_EQ(BufferText(), L"");
  // Comparing the whole list also rules out other recorded codes, not just EN_CHANGE.
  EXPECT_EQ(Heard(), (std::vector<UINT>{EN_SETFOCUS}));
  SetFocus(host);
  Settle();
  EXPECT_TRUE(edit->IsPromptShown());
  EXPECT_EQ(Heard(), (std::vector<UINT>{EN_SETFOCUS, EN_KILLFOCUS}));
  // It went in and out without undo records.
  EXPECT_EQ(SendMessageW(hwnd, EM_CANUNDO, 0, 0), FALSE);

  // Text set while it shows replaces it.
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"x"));
  EXPECT_FALSE(edit->IsPromptShown());
  EXPECT_EQ(BufferText(), L"x");
  SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
  // The host has the focus here, so emptying the text brings the prompt back at once, without a
  // focus change.
  EXPECT_TRUE(edit->IsPromptShown());
}

TEST_F(EditCtrlTest, AReadOnlyBoxNeverShowsThePrompt) {
  ASSERT_NE(MakeEdit({"readonly=\"true\" prompt=\"p\""}), nullptr);
  EXPECT_FALSE(edit->IsPromptShown());
  // Losing the focus is what brings the prompt back in an editable box, so the read-only box is
  // taken through the same round.
  SetFocus(hwnd);
  SetFocus(host);
  Settle();
  EXPECT_FALSE(edit->IsPromptShown());
  EXPECT_EQ(BufferText(), L"");
}

}  // namespace
}  // namespace edit_ctrl_test
