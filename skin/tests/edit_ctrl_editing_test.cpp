// Editing in the engine's edit window through real input on the headless
// screen: keystrokes and typed text to text, caret, selection and the
// notifications the host hears; EM_REPLACESEL; the clipboard and the edit
// commands (password and prompt boxes giving nothing away).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/controls/clipboard.h"
#include "skin/instances/pxy_records.h"
#include "skin/tests/edit_ctrl_fixture.h"

namespace edit_ctrl_test {
namespace {

// Sent as the wParam of WM_COMMAND and asked of Enabled(). Each fits in the low word, so the high
// word is zero and the edit gets a command, not a notification code.
constexpr UINT kClear = 0xE120, kCopy = 0xE122, kCut = 0xE123, kPaste = 0xE125, kSelectAll = 0xE12A,
               kUndo = 0xE12B;

// One step of input: typed text (an input-method commit), or a key with
// Shift or Ctrl held.
struct Stroke {
  // When set, Play() types this text and ignores vk and modifier.
  const wchar_t* text = nullptr;
  WORD vk = 0;
  WORD modifier = 0;
};
Stroke T(const wchar_t* text) { return Stroke{text, 0, 0}; }
Stroke K(WORD vk) { return Stroke{nullptr, vk, 0}; }
Stroke Shift(WORD vk) { return Stroke{nullptr, vk, VK_SHIFT}; }
Stroke Ctrl(WORD vk) { return Stroke{nullptr, vk, VK_CONTROL}; }

// Adds strokes, the clipboard and command states to the edit fixture. A table test calls Focused()
// per case, plays the strokes, then reads text, selection, caret and the codes heard.
class EditCtrlEditingTest : public EditCtrlTest {
 protected:
  // A case of a table ends: its edit and host go.
  void DropEdit() {
    // IsWindow is asked because a test may have had the window destroyed already, as the
    // destroying host does; hwnd then still holds the old handle.
    if (hwnd && IsWindow(hwnd)) DestroyWindow(hwnd);
    pelk::testing::Pump();
    // The object goes after its window and after the pump, so messages still queued are dealt with
    // while it exists.
    edit.reset();
    hwnd = nullptr;
    if (host && IsWindow(host)) DestroyWindow(host);
    host = nullptr;
    pelk::testing::Pump();
  }
  // A fresh edit with the text set (no notification) and the keyboard focus.
  CQVSEditCtrl* Focused(const EditSkin& skin, const wchar_t* text) {
    // Calls this class's DropEdit, which hides the base's. MakeEdit then runs the base's own,
    // which finds no edit or host left and clears Heard().
    DropEdit();
    if (MakeEdit(skin) == nullptr) return nullptr;
    // The cases count on the caret standing at the end of this text: with "ab", one Left puts it
    // at 1, and Delete at once has nothing to take.
    SetWindowTextW(hwnd, text);
    SetFocus(hwnd);
    Settle();
    // Comes after Settle(), so that counts start from the strokes and leave out what setting the
    // text and the focus caused.
    Heard().clear();
    return edit.get();
  }
  static void Play(const std::vector<Stroke>& strokes) {
    for (const Stroke& s : strokes) {
      if (s.text != nullptr) {
        pelk::testing::TypeText(s.text);
      } else {
        // The modifier is down just for this one key, so Shift(VK_LEFT) followed by K(VK_LEFT)
        // extends the selection and then ends it.
        if (s.modifier != 0) pelk::testing::KeyDown(s.modifier);
        pelk::testing::Key(s.vk);
        if (s.modifier != 0) pelk::testing::KeyUp(s.modifier);
      }
      // Pumped after each stroke, so the edit has handled one before the next arrives.
      pelk::testing::Pump();
    }
  }
  static std::wstring Clipboard() {
    std::wstring text;
    ui::GetClipboardText(nullptr, &text);
    return text;
  }
  // The enable state the edit gives a command (the "edit" menu asks it).
  bool Enabled(UINT id) {
    tagQVSCMDUI record{};
    record.nID = id;
    // Points into the record itself, so the record must stay where it is while the edit fills it
    // in.
    record.pszText = record.szText;
    edit->OnPxyUpdateCmdUI(&record);
    // Bit 0x1 set means disabled. The record starts zeroed, so a command whose flags the edit
    // leaves alone counts as enabled.
    return (record.dwFlags & 0x1) == 0;
  }
};

TEST_F(EditCtrlEditingTest, KeystrokesAndTypedTextEditTheText) {
  const char* multi = "multiline=\"true\"";
  struct Case {
    const char* name;
    std::string editInfo;
    const wchar_t* text;
    // Played from the end of the text. For "ab\r\ncd" the caret starts at (2, 1); Up takes it to
    // (2, 0), Shift+Right selects as far as (0, 1), and Delete then leaves "abcd".
    std::vector<Stroke> strokes;
    const wchar_t* expected;
    // Points are (character, line). The selection is in text order, whichever end the caret is at:
    // two Shift+Left from the end of "abcd" give start 2, end 4 and caret 2. With no selection all
    // three are equal.
    POINT selStart, selEnd, caret;
    int changes;  // EN_CHANGE heard; -1: not counted (undo tells once per record)
  } const cases[] = {
      // A space starts a new undo step: one undo takes " c", the next "ab".
      {"one undo after a b space c", "", L"", {T(L"ab c"), Ctrl('Z')}, L"ab", {2, 0}, {2, 0}, {2, 0}, -1},
      {"two undos", "", L"", {T(L"ab c"), Ctrl('Z'), Ctrl('Z')}, L"", {0, 0}, {0, 0}, {0, 0}, -1},
      {"redo after two undos",
       "",
       L"",
       {T(L"ab c"), Ctrl('Z'), Ctrl('Z'), Ctrl('Y')},
       L"ab",
       {2, 0},
       {2, 0},
       {2, 0},
       -1},
      {"typing notifies once a character", "", L"", {T(L"xyz")}, L"xyz", {3, 0}, {3, 0}, {3, 0}, 3},
      {"Chinese committed by an input method",
       "",
       L"",
       {T(L"中文输入")},
       L"中文输入",
       {4, 0},
       {4, 0},
       {4, 0},
       4},
      {"Shift+Right selects the line break, Delete joins the lines",
       multi,
       L"ab\r\ncd",
       {K(VK_UP), Shift(VK_RIGHT), K(VK_DELETE)},
       L"abcd",
       {2, 0},
       {2, 0},
       {2, 0},
       1},
      {"Backspace at the start does nothing",
       multi,
       L"ab\r\ncd",
       {K(VK_UP), K(VK_LEFT), K(VK_LEFT), K(VK_BACK)},
       L"ab\r\ncd",
       {0, 0},
       {0, 0},
       {0, 0},
       0},
      {"Backspace at a line start joins the lines",
       multi,
       L"ab\r\ncd",
       {K(VK_LEFT), K(VK_LEFT), K(VK_BACK)},
       L"abcd",
       {2, 0},
       {2, 0},
       {2, 0},
       1},
      {"Delete at the end does nothing", "", L"ab", {K(VK_DELETE)}, L"ab", {2, 0}, {2, 0}, {2, 0}, 0},
      // Down through a three-character line comes back to column 10.
      {"the caret keeps its column",
       multi,
       L"0123456789AB\r\nabc\r\n0123456789AB",
       {K(VK_UP), K(VK_UP), K(VK_LEFT), K(VK_LEFT), K(VK_DOWN), K(VK_DOWN)},
       L"0123456789AB\r\nabc\r\n0123456789AB",
       {10, 2},
       {10, 2},
       {10, 2},
       0},
      {"Left without Shift ends a selection at its start",
       "",
       L"abcd",
       {Shift(VK_LEFT), Shift(VK_LEFT), K(VK_LEFT)},
       L"abcd",
       {2, 0},
       {2, 0},
       {2, 0},
       0},
      {"Shift+Left selects backwards",
       "",
       L"abcd",
       {Shift(VK_LEFT), Shift(VK_LEFT)},
       L"abcd",
       {2, 0},
       {4, 0},
       {2, 0},
       0},
      {"typing replaces the selection", "", L"abcd", {Ctrl('A'), T(L"x")}, L"x", {1, 0}, {1, 0}, {1, 0}, 2},
      {"a number box drops a letter", "number=\"true\"", L"", {T(L"4x5")}, L"45", {2, 0}, {2, 0}, {2, 0}, 2},
      {"Enter in a box without wantreturn inserts nothing",
       multi,
       L"ab",
       {K(VK_RETURN)},
       L"ab",
       {2, 0},
       {2, 0},
       {2, 0},
       0},
      {"Enter with wantreturn breaks the line",
       "multiline=\"true\" wantreturn=\"true\"",
       L"ab",
       {K(VK_LEFT), K(VK_RETURN)},
       L"a\r\nb",
       {0, 1},
       {0, 1},
       {0, 1},
       1},
      {"Home, End, Tab and Insert do nothing",
       "",
       L"ab",
       {K(VK_LEFT), K(VK_HOME), K(VK_END), K(VK_TAB), K(VK_INSERT)},
       L"ab",
       {1, 0},
       {1, 0},
       {1, 0},
       0},
      {"a read-only box takes no typing",
       "readonly=\"true\"",
       L"ab",
       {T(L"x"), K(VK_BACK), K(VK_DELETE)},
       L"ab",
       {2, 0},
       {2, 0},
       {2, 0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Focused(EditSkin{.editInfo = c.editInfo}, c.text), nullptr);
    Play(c.strokes);
    EXPECT_EQ(Text(), c.expected);
    const auto [start, end] = Selection();
    EXPECT_EQ(start.x, c.selStart.x);
    EXPECT_EQ(start.y, c.selStart.y);
    EXPECT_EQ(end.x, c.selEnd.x);
    EXPECT_EQ(end.y, c.selEnd.y);
    EXPECT_EQ(Caret().x, c.caret.x);
    EXPECT_EQ(Caret().y, c.caret.y);
    // Typing one character over a selection counts 2, as the old text goes and the new one comes,
    // while a plain typed character counts 1.
    if (c.changes >= 0) {
      EXPECT_EQ(Count(EN_CHANGE), c.changes);
    }
  }
}

TEST_F(EditCtrlEditingTest, EnterWithoutWantReturnTellsTheParent) {
  // Breaking a line takes both attributes. With wantreturn alone the box is still a single line,
  // so Enter goes to the parent as QVS_EN_RETURN and the text stays.
  for (const char* info : {"", "multiline=\"true\"", "wantreturn=\"true\""}) {
    SCOPED_TRACE(info);
    ASSERT_NE(Focused(EditSkin{.editInfo = info}, L"ab"), nullptr);
    Play({K(VK_RETURN)});
    EXPECT_EQ(Text(), L"ab");
    EXPECT_EQ(Count(QVS_EN_RETURN), 1);
    EXPECT_EQ(Count(EN_CHANGE), 0);
  }
}

// The host's procedure destroying the edit when it hears EN_CHANGE.
WNDPROC g_hostProc = nullptr;
// The edit's window is destroyed inside its own notification, so the edit's code that sent it is
// still running and must cope when the call returns. lParam of a control's WM_COMMAND is the
// control's window.
LRESULT CALLBACK DestroyingHostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) DestroyWindow(reinterpret_cast<HWND>(lParam));
  return CallWindowProcW(g_hostProc, window, message, wParam, lParam);
}

TEST_F(EditCtrlEditingTest, AParentDestroyingTheEditOnChangeEndsTheEdit) {
  struct Case {
    const char* name;
    // Each list must lead to a change of the text, or the host never destroys the edit. Undo has a
    // step to take back because setting "ab" is one.
    std::vector<Stroke> strokes;
  } const cases[] = {
      {"typing", {T(L"x")}},       {"typing over a selection", {Shift(VK_LEFT), T(L"x")}},
      {"Enter", {K(VK_RETURN)}},   {"Delete", {K(VK_LEFT), K(VK_DELETE)}},
      {"Backspace", {K(VK_BACK)}}, {"cut", {Shift(VK_LEFT), Ctrl('X')}},
      {"paste", {Ctrl('V')}},      {"undo", {Ctrl('Z')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both attributes are needed for the Enter case: without them Enter sends QVS_EN_RETURN and no
    // EN_CHANGE.
    ASSERT_NE(Focused(EditSkin{.editInfo = "multiline=\"true\" wantreturn=\"true\""}, L"ab"), nullptr);
    ASSERT_TRUE(ui::SetClipboardText(nullptr, L"pasted"));
    // Replaced after Focused(), so that nothing heard during set-up can destroy the edit. The host
    // is new for each case, so the old procedure need not be put back.
    g_hostProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(host, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyingHostProc)));
    Play(c.strokes);
    EXPECT_FALSE(IsWindow(hwnd));
    // The fixture still owns the edit object, which outlives its window; it must have let go of
    // its buffer by then.
    EXPECT_EQ(edit->GetBuffer(), nullptr);
  }
}

TEST_F(EditCtrlEditingTest, ReplaceSelReplacesOnlyASelection) {
  struct Case {
    const char* name;
    const char* editInfo;
    const wchar_t* text;
    bool selectAll;
    const wchar_t* replacement;
    const wchar_t* expected;
    // Also the caret's expected place. "4x5" in a number box becomes "45", so the selection runs
    // from 0 to 2.
    POINT selEnd;
  } const cases[] = {
      {"no selection: nothing", "", L"abc", false, L"new", L"abc", {3, 0}},
      {"the selection replaced and the new text selected", "", L"abc", true, L"new", L"new", {3, 0}},
      {"a number box filters the replacement", "number=\"true\"", L"123", true, L"4x5", L"45", {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(Focused(EditSkin{.editInfo = c.editInfo}, c.text), nullptr);
    if (c.selectAll) Play({Ctrl('A')});
    Heard().clear();
    SendMessageW(hwnd, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(c.replacement));
    EXPECT_EQ(Text(), c.expected);
    const auto [start, end] = Selection();
    // Without a selection both ends are at the caret, 3 for "abc"; a replacement is selected from
    // where it begins.
    EXPECT_EQ(start.x, c.selectAll ? 0 : 3);
    EXPECT_EQ(end.x, c.selEnd.x);
    EXPECT_EQ(Caret().x, c.selEnd.x);
    // Asks whether a change was told, not how often, since replacing both removes and inserts.
    EXPECT_EQ(Count(EN_CHANGE) > 0, c.selectAll);
  }
}

TEST_F(EditCtrlEditingTest, ChineseTextCopiedAndPastedUnchanged) {
  ASSERT_NE(Focused(EditSkin{}, L"中文ab"), nullptr);
  Play({Ctrl('A'), Ctrl('C')});
  EXPECT_EQ(Clipboard(), L"中文ab");
  // Right first ends the selection at its end, so the paste is added after the four characters and
  // does not replace them; the caret lands at 4 + 4 = 8.
  Play({K(VK_RIGHT), Ctrl('V')});
  EXPECT_EQ(Text(), L"中文ab中文ab");
  EXPECT_EQ(Caret().x, 8);
  // The paste is one undo step.
  Play({Ctrl('Z')});
  EXPECT_EQ(Text(), L"中文ab");
}

TEST_F(EditCtrlEditingTest, CutTakesTheSelectionToTheClipboard) {
  ASSERT_NE(Focused(EditSkin{}, L"abcd"), nullptr);
  // Two steps back from the end select "cd", leaving "ab".
  Play({Shift(VK_LEFT), Shift(VK_LEFT), Ctrl('X')});
  EXPECT_EQ(Clipboard(), L"cd");
  EXPECT_EQ(Text(), L"ab");
  EXPECT_EQ(Count(EN_CHANGE), 1);
  Play({Ctrl('Z')});
  EXPECT_EQ(Text(), L"abcd");
}

TEST_F(EditCtrlEditingTest, PastedTextPassesTheNumberFilter) {
  ASSERT_NE(Focused(EditSkin{.editInfo = "number=\"true\""}, L"1"), nullptr);
  ASSERT_TRUE(ui::SetClipboardText(nullptr, L"4x5"));
  Play({Ctrl('V')});
  // The filter drops the x, and "45" goes in at the caret behind the "1".
  EXPECT_EQ(Text(), L"145");
  // Nothing left after the filter: nothing happens.
  ASSERT_TRUE(ui::SetClipboardText(nullptr, L"abc"));
  // Forgets the EN_CHANGE of the first paste, so the zero below speaks for the second alone.
  Heard().clear();
  SendMessageW(hwnd, WM_PASTE, 0, 0);
  EXPECT_EQ(Text(), L"145");
  EXPECT_EQ(Count(EN_CHANGE), 0);
}

TEST_F(EditCtrlEditingTest, APasswordBoxGivesNothingToTheClipboard) {
  ASSERT_NE(Focused(EditSkin{.editInfo = "password=\"true\""}, L"secret"), nullptr);
  // A known content to start from: a copy or cut that got through would replace it.
  ASSERT_TRUE(ui::SetClipboardText(nullptr, L"kept"));
  // The keys, the window messages and the menu commands are separate ways in, and each must be
  // refused.
  Play({Ctrl('A'), Ctrl('C'), Ctrl('X')});
  SendMessageW(hwnd, WM_COPY, 0, 0);
  SendMessageW(hwnd, WM_CUT, 0, 0);
  SendMessageW(hwnd, WM_COMMAND, kCopy, 0);
  SendMessageW(hwnd, WM_COMMAND, kCut, 0);
  EXPECT_EQ(Clipboard(), L"kept");
  EXPECT_EQ(Text(), L"secret");
  // All the text is selected here, so copy and cut are not disabled for want of a selection.
  EXPECT_FALSE(Enabled(kCopy));
  EXPECT_FALSE(Enabled(kCut));
  EXPECT_TRUE(Enabled(kPaste));
  EXPECT_TRUE(Enabled(kSelectAll));
}

TEST_F(EditCtrlEditingTest, CopyWhileThePromptShowsPutsNothing) {
  // Focused() is not used, as it would set a text and the focus, and the prompt has to be showing.
  ASSERT_NE(MakeEdit(EditSkin{.editInfo = "prompt=\"Name\""}), nullptr);
  ASSERT_TRUE(edit->IsPromptShown());
  ASSERT_TRUE(ui::SetClipboardText(nullptr, L"kept"));
  // The buffer holds the prompt while it shows, so a copy that went by the buffer alone would give
  // "Name".
  edit->SelectAll();
  SendMessageW(hwnd, WM_COPY, 0, 0);
  SendMessageW(hwnd, WM_COMMAND, kCopy, 0);
  EXPECT_EQ(Clipboard(), L"kept");
  EXPECT_FALSE(Enabled(kCopy));
  EXPECT_FALSE(Enabled(kCut));
}

TEST_F(EditCtrlEditingTest, EditCommandsAndTheirStates) {
  ASSERT_NE(Focused(EditSkin{}, L"abcd"), nullptr);
  EXPECT_FALSE(Enabled(kCopy)) << "no selection";
  EXPECT_TRUE(Enabled(kUndo)) << "the text set is the first step";
  Play({Shift(VK_LEFT), Shift(VK_LEFT)});
  EXPECT_TRUE(Enabled(kCopy));
  EXPECT_TRUE(Enabled(kCut));
  // The clear command deletes the selection only.
  SendMessageW(hwnd, WM_COMMAND, kClear, 0);
  EXPECT_EQ(Text(), L"ab");
  SendMessageW(hwnd, WM_COMMAND, kSelectAll, 0);
  const auto [start, end] = Selection();
  EXPECT_EQ(start.x, 0);
  EXPECT_EQ(end.x, 2);
  SendMessageW(hwnd, WM_COMMAND, kUndo, 0);
  // Undo takes back the clear and stops there; the text set at the start is a step of its own.
  EXPECT_EQ(Text(), L"abcd");
  // A read-only box: no paste, cut or undo; copy and select-all stay.
  ASSERT_NE(Focused(EditSkin{.editInfo = "readonly=\"true\""}, L"abcd"), nullptr);
  // With everything selected, cut can be disabled just because of read-only, and a clear that
  // worked would empty the box.
  Play({Ctrl('A')});
  EXPECT_TRUE(Enabled(kCopy));
  EXPECT_FALSE(Enabled(kCut));
  EXPECT_FALSE(Enabled(kPaste));
  EXPECT_FALSE(Enabled(kUndo));
  // Gives the paste something to insert, so the unchanged text below shows it was refused.
  ASSERT_TRUE(ui::SetClipboardText(nullptr, L"x"));
  SendMessageW(hwnd, WM_COMMAND, kPaste, 0);
  SendMessageW(hwnd, WM_COMMAND, kClear, 0);
  EXPECT_EQ(Text(), L"abcd");
}

}  // namespace
}  // namespace edit_ctrl_test
