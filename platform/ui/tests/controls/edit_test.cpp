// The edit control as tables of keystrokes: the text, the selection and the
// EN_CHANGE / EN_MAXTEXT notices they give; clipboard keys, password and
// read-only edits, undo, lines, and appends sent from another thread.
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/edit_text.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Pump;

// One input: typed text, or a key with modifiers held.
struct Typed {
  std::wstring text;
};
// Both modifiers default to up, so Press{VK_HOME} is the bare key, while Press{VK_RIGHT, true,
// true} holds Shift and Ctrl together.
struct Press {
  WORD vk;
  bool shift = false;
  bool ctrl = false;
};
using Input = std::variant<Typed, Press>;

// Queues one input and does not pump, so the caller must pump before looking at the edit.
// Modifiers go down before the key and come up after it in reverse order; left down, they would
// change the meaning of the inputs that follow.
void Give(const Input& input) {
  if (const auto* typed = std::get_if<Typed>(&input)) {
    pelk::testing::TypeText(typed->text);
    return;
  }
  const Press& p = std::get<Press>(input);
  if (p.shift) pelk::testing::KeyDown(VK_SHIFT);
  if (p.ctrl) pelk::testing::KeyDown(VK_CONTROL);
  pelk::testing::Key(p.vk);
  if (p.ctrl) pelk::testing::KeyUp(VK_CONTROL);
  if (p.shift) pelk::testing::KeyUp(VK_SHIFT);
}

Press Ctrl(WORD vk) { return Press{vk, false, true}; }
Press Shift(WORD vk) { return Press{vk, true, false}; }

// The length excludes the terminator, so the buffer gets one element more for GetWindowTextW to
// write it, and the count that call returns then trims it off. For "abx" the length is 3, the
// buffer 4 and the final size 3 again; an empty edit gives an empty string.
std::wstring TextOf(HWND hwnd) {
  std::wstring text(static_cast<size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return text;
}

// ASSERT_TRUE leaves this helper alone when it fails: the test is marked failed but its body runs
// on.
void PutOnClipboard(const std::wstring& text) { ASSERT_TRUE(ui::SetClipboardText(nullptr, text)); }
std::wstring FromClipboard() {
  std::wstring text;
  ui::GetClipboardText(nullptr, &text);
  return text;
}

class EditTest : public UiTest {
 protected:
  // Makes a fresh parent on each call and overwrites parent_, so a test that calls it repeatedly
  // has to destroy the previous parent itself. The edit is left focused, ready for queued keys,
  // and the style given is added to WS_CHILD | WS_VISIBLE.
  HWND MakeEdit(DWORD style, const wchar_t* text = L"", RECT rc = RECT{10, 10, 210, 34}) {
    parent_ = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
    // The rectangle holds edges while the call wants a size: the default {10, 10, 210, 34} makes
    // an edit 200 wide and 24 high. For a child window the menu argument carries the control id,
    // the 5 that Notices() looks for.
    HWND edit =
        CreateWindowExW(0, L"Edit", text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top, rc.right - rc.left,
                        rc.bottom - rc.top, parent_, reinterpret_cast<HMENU>(5), nullptr, nullptr);
    EXPECT_NE(edit, nullptr);
    SetFocus(edit);
    Pump();
    // Creation and the first focus send notices too. Dropping them here makes later counts start
    // from zero.
    Log().Take();
    return edit;
  }
  // WM_COMMAND notices of the edit (id 5) seen by the parent.
  int Notices(WORD code) {
    // Counts in seen_, so TakeLog() has to run first. The id test matters because sibling edits
    // made without an id report to the same parent with id 0.
    int count = 0;
    for (const Logged& e : seen_)
      if (e.hwnd == parent_ && e.msg == WM_COMMAND && HIWORD(e.wParam) == code && LOWORD(e.wParam) == 5)
        ++count;
    return count;
  }
  // Replaces the earlier snapshot rather than adding to it.
  void TakeLog() { seen_ = Log().Take(); }

  HWND parent_ = nullptr;
  std::vector<Logged> seen_;
};

TEST_F(EditTest, KeystrokesGiveTextSelectionAndNotices) {
  // One row: how the edit is made, what is typed, and what must hold once all inputs are handled.
  struct Case {
    const char* name;
    DWORD style;
    const wchar_t* initial;
    int limit;  // EM_LIMITTEXT before typing; -1 leaves the default
    std::vector<Input> inputs;
    // A null text marks a row whose result depends on font widths; its selection and change counts
    // are then not compared.
    const wchar_t* text;
    DWORD selStart;
    DWORD selEnd;
    // Expected for EN_CHANGE and EN_UPDATE alike. Each accepted character, deletion, cut, paste,
    // undo or redo counts once; caret moves and refused input count nothing.
    int changes;
    // Negative asks for at least one EN_MAXTEXT instead of an exact number.
    int maxTexts;
  };
  // How the counts add up: typing "abc", then Home, Delete, End and Backspace is three characters
  // and two deletions, so 5. Replacing a selection is one change, so "hello" with "lo" overtyped
  // by "p" gives 5 + 1 = 6. Cutting and pasting back "cut me" gives 6 + 2 = 8. In the Enter row
  // the break is two characters but one change: 2 + 1 + 1 + 1 = 5, and Up goes from column 1 of
  // "c" to column 1 of "ab", where "x" lands.
  const Case cases[] = {
      {"Latin and Chinese", ES_AUTOHSCROLL, L"", -1, {Typed{L"ab收银"}}, L"ab收银", 4, 4, 4, 0},
      {"Home, Delete, End, Backspace",
       ES_AUTOHSCROLL,
       L"",
       -1,
       {Typed{L"abc"}, Press{VK_HOME}, Press{VK_DELETE}, Press{VK_END}, Press{VK_BACK}},
       L"b",
       1,
       1,
       5,
       0},
      {"Shift+Left selects, typing replaces",
       ES_AUTOHSCROLL,
       L"",
       -1,
       {Typed{L"hello"}, Shift(VK_LEFT), Shift(VK_LEFT), Typed{L"p"}},
       L"help",
       4,
       4,
       6,
       0},
      {"Left collapses a selection to its start",
       ES_AUTOHSCROLL,
       L"",
       -1,
       {Typed{L"abcd"}, Shift(VK_HOME), Press{VK_LEFT}, Typed{L"x"}},
       L"xabcd",
       1,
       1,
       5,
       0},
      {"Ctrl+Left and Ctrl+Shift+Right by words",
       ES_AUTOHSCROLL,
       L"",
       -1,
       {Typed{L"one two"}, Ctrl(VK_LEFT), Press{VK_RIGHT, true, true}},
       L"one two",
       4,
       7,
       7,
       0},
      {"the limit refuses what does not fit", ES_AUTOHSCROLL, L"", 3, {Typed{L"abcd"}}, L"abc", 3, 3, 3, 1},
      {"a selection makes room under the limit",
       ES_AUTOHSCROLL,
       L"",
       3,
       {Typed{L"abc"}, Shift(VK_LEFT), Typed{L"x"}},
       L"abx",
       3,
       3,
       4,
       0},
      {"numbers only", ES_NUMBER | ES_AUTOHSCROLL, L"", -1, {Typed{L"1a2-"}}, L"12", 2, 2, 2, 0},
      {"upper case", ES_UPPERCASE | ES_AUTOHSCROLL, L"", -1, {Typed{L"aBc"}}, L"ABC", 3, 3, 3, 0},
      {"lower case", ES_LOWERCASE | ES_AUTOHSCROLL, L"", -1, {Typed{L"AbC"}}, L"abc", 3, 3, 3, 0},
      {"read-only refuses typing, deleting, cutting and pasting",
       ES_READONLY | ES_AUTOHSCROLL,
       L"ro",
       -1,
       {Typed{L"x"}, Press{VK_BACK}, Press{VK_DELETE}, Ctrl('A'), Ctrl('X'), Ctrl('V')},
       L"ro",
       0,
       2,
       0,
       0},
      {"Ctrl+A then typing", ES_AUTOHSCROLL, L"old", -1, {Ctrl('A'), Typed{L"z"}}, L"z", 1, 1, 1, 0},
      {"Ctrl+Z undoes the typing at once, and again redoes it",
       ES_AUTOHSCROLL,
       L"",
       -1,
       {Typed{L"ab"}, Ctrl('Z'), Ctrl('Z')},
       L"ab",
       2,
       2,
       4,
       0},
      {"Ctrl+X then Ctrl+V puts the text back",
       ES_AUTOHSCROLL,
       L"",
       -1,
       {Typed{L"cut me"}, Ctrl('A'), Ctrl('X'), Ctrl('V')},
       L"cut me",
       6,
       6,
       8,
       0},
      {"without ES_AUTOHSCROLL the text must fit the width",
       0,
       L"",
       -1,
       {Typed{L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"}},
       nullptr,
       0,
       0,
       -1,
       -1},
      {"multi-line: Enter, Up and Home",
       ES_MULTILINE | ES_AUTOVSCROLL,
       L"",
       -1,
       {Typed{L"ab"}, Press{VK_RETURN}, Typed{L"c"}, Press{VK_UP}, Typed{L"x"}},
       L"axb\r\nc",
       2,
       2,
       5,
       0},
      {"multi-line: Backspace takes a line break whole",
       ES_MULTILINE | ES_AUTOVSCROLL,
       L"",
       -1,
       {Typed{L"a"}, Press{VK_RETURN}, Press{VK_BACK}},
       L"a",
       1,
       1,
       3,
       0},
  };
  for (const Case& c : cases) {
    HWND edit = MakeEdit(c.style, c.initial);
    // The limit goes in before any typing, as a row's text and EN_MAXTEXT count depend on it from
    // the first character.
    if (c.limit >= 0) SendMessageW(edit, EM_LIMITTEXT, static_cast<WPARAM>(c.limit), 0);
    for (const Input& input : c.inputs) {
      Give(input);
      // Each input is handled before the next is queued, so a selection made by one key is in
      // place when the next one acts on it.
      Pump();
    }
    // Taken after the last input, so the snapshot spans everything since MakeEdit emptied the log.
    TakeLog();
    DWORD start = 0;
    DWORD end = 0;
    // The positions come back through the two pointers as full DWORDs; the message's return value
    // has room for just 16 bits of each.
    SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    if (c.text != nullptr) {
      EXPECT_EQ(TextOf(edit), c.text) << c.name;
      EXPECT_EQ(start, c.selStart) << c.name;
      EXPECT_EQ(end, c.selEnd) << c.name;
      EXPECT_EQ(Notices(EN_CHANGE), c.changes) << c.name;
      EXPECT_EQ(Notices(EN_UPDATE), c.changes) << c.name;
    } else {
      // How many letters fit depends on the font, so there is an upper bound here and no exact
      // text.
      EXPECT_LT(TextOf(edit).size(), 48u) << c.name;
    }
    if (c.maxTexts < 0)
      EXPECT_GT(Notices(EN_MAXTEXT), 0) << c.name;
    else
      EXPECT_EQ(Notices(EN_MAXTEXT), c.maxTexts) << c.name;
    // Takes the child edit with it, before the next row's MakeEdit overwrites parent_ and the
    // handle is lost.
    DestroyWindow(parent_);
  }
}

// An insertion over the limit is cut to fit, not refused whole: the first one fills the edit
// exactly to the default limit. Setting 0 then reads back as PELK_EDIT_NO_LIMIT, not as 0.
TEST_F(EditTest, LimitTextZeroLiftsTheLimit) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL);
  const std::wstring big(40000, L'9');
  SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(big.c_str()));
  EXPECT_EQ(GetWindowTextLengthW(edit), PELK_EDIT_DEFAULT_LIMIT);
  SendMessageW(edit, EM_LIMITTEXT, 0, 0);
  EXPECT_EQ(SendMessageW(edit, EM_GETLIMITTEXT, 0, 0), PELK_EDIT_NO_LIMIT);
  // Selects the whole text so that the second insertion replaces the first. With the caret at the
  // end it would append, and the length would exceed 40000.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(big.c_str()));
  EXPECT_EQ(GetWindowTextLengthW(edit), 40000);
  // WM_SETTEXT is never cut by the limit.
  SendMessageW(edit, EM_LIMITTEXT, 2, 0);
  SetWindowTextW(edit, L"longer");
  EXPECT_EQ(TextOf(edit), L"longer");
}

TEST_F(EditTest, PasswordShowsStarsAndKeepsItsTextOffTheClipboard) {
  HWND edit = MakeEdit(ES_PASSWORD | ES_AUTOHSCROLL);
  EXPECT_EQ(SendMessageW(edit, EM_GETPASSWORDCHAR, 0, 0), L'*');
  EXPECT_NE(GetPropW(edit, L"PelkNoTextInput"), nullptr);  // the input method stays off
  pelk::testing::TypeText(L"s3cret");
  Pump();
  // A marker put there after the typing: if any of the copies or cuts below got through, the
  // clipboard would no longer hold it.
  PutOnClipboard(L"keep");
  // Ctrl+A comes first so that copy and cut have a selection to work on; with none they would do
  // nothing and prove nothing. Shift+Delete is the older cut key. The unchanged text at the end
  // shows that no cut deleted anything either.
  for (const Input& input : std::vector<Input>{Ctrl('A'), Ctrl('C'), Ctrl('X'), Shift(VK_DELETE)}) {
    Give(input);
    Pump();
  }
  // The same two commands as messages, which do not pass through the key handling.
  SendMessageW(edit, WM_COPY, 0, 0);
  SendMessageW(edit, WM_CUT, 0, 0);
  EXPECT_EQ(FromClipboard(), L"keep");
  EXPECT_EQ(TextOf(edit), L"s3cret");

  // The journal records the text runs drawn while it is on, so the edit is invalidated and pumped
  // to force a full repaint. No run may contain the real text, and one must be exactly six stars,
  // a star for each typed character.
  gdi::EnableDrawJournal(true);
  InvalidateRect(edit, nullptr, TRUE);
  Pump();
  bool stars = false;
  for (const gdi::TextRun& run : gdi::TakeDrawJournal()) {
    EXPECT_EQ(run.text.find(L"s3cret"), std::wstring::npos);
    if (run.text == L"******") stars = true;
  }
  // Switched off again so that later tests do not go on recording.
  gdi::EnableDrawJournal(false);
  EXPECT_TRUE(stars);

  // Without a password character the edit is an ordinary one again.
  SendMessageW(edit, EM_SETPASSWORDCHAR, 0, 0);
  EXPECT_EQ(GetPropW(edit, L"PelkNoTextInput"), nullptr);
  // The same select and copy as before, now expected to succeed, which ties the earlier refusal to
  // the password character.
  SendMessageW(edit, EM_SETSEL, 0, -1);
  SendMessageW(edit, WM_COPY, 0, 0);
  EXPECT_EQ(FromClipboard(), L"s3cret");
}

// Both edits paste the same clipboard text. The single-line one keeps the two characters before
// the break and drops the rest; the multi-line one keeps everything, break included.
TEST_F(EditTest, PasteIntoSingleLineStopsAtTheLineBreak) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL);
  PutOnClipboard(L"收银\r\nsecond");
  SendMessageW(edit, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(edit), L"收银");
  // Neither visible nor focused: WM_PASTE is sent straight to it, so it needs no keyboard input.
  HWND multi = CreateWindowExW(0, L"Edit", L"", WS_CHILD | ES_MULTILINE, 0, 40, 200, 80, parent_, nullptr,
                               nullptr, nullptr);
  SendMessageW(multi, WM_PASTE, 0, 0);
  EXPECT_EQ(TextOf(multi), L"收银\r\nsecond");
}

TEST_F(EditTest, LinesOfAMultiLineEdit) {
  HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, L"first\r\n\r\n第三行", RECT{10, 10, 210, 110});
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), 3);
  const struct {
    int line;
    int index;
    int length;
    const wchar_t* text;
  } lines[] = {{0, 0, 5, L"first"}, {1, 7, 0, L""}, {2, 9, 3, L"第三行"}, {3, -1, 0, L""}};
  for (const auto& l : lines) {
    EXPECT_EQ(SendMessageW(edit, EM_LINEINDEX, static_cast<WPARAM>(l.line), 0), l.index) << l.line;
    // The missing line's -1 is not passed on, since these messages give that value a meaning of
    // its own.
    if (l.index >= 0) {
      EXPECT_EQ(SendMessageW(edit, EM_LINELENGTH, static_cast<WPARAM>(l.index), 0), l.length) << l.line;
      EXPECT_EQ(SendMessageW(edit, EM_LINEFROMCHAR, static_cast<WPARAM>(l.index), 0), l.line) << l.line;
    }
    wchar_t buffer[16] = {};
    const WORD room = 16;  // EM_GETLINE reads the room from the buffer's first word
    // Copies just the bytes of a WORD, whatever the width of wchar_t, into the start of the
    // buffer.
    std::memcpy(buffer, &room, sizeof room);
    const LRESULT copied =
        SendMessageW(edit, EM_GETLINE, static_cast<WPARAM>(l.line), reinterpret_cast<LPARAM>(buffer));
    // Built from the returned count, as EM_GETLINE does not promise a terminator. For the missing
    // line the count is 0 and the string empty, even if the buffer still holds the room value.
    EXPECT_EQ(std::wstring(buffer, static_cast<size_t>(copied)), l.text) << l.line;
  }
  // The mouse puts the caret where it is pressed and drags a selection.
  const LRESULT second = SendMessageW(edit, EM_POSFROMCHAR, 9, 0);
  // EM_POSFROMCHAR gives the top left corner of character 9, the first of the third line. A nudge
  // of 1 and 2 pixels puts the press inside that character, near enough to its left edge for the
  // caret to go before it.
  POINT from{GET_X_LPARAM(second) + 1, GET_Y_LPARAM(second) + 2};
  // Must be worked out before the conversions below, while from is still in client coordinates.
  // 200 to the right lies past the edge of the 200-wide edit, so the edit sees this move only
  // through its mouse capture, and the selection runs to the line's end, 9 + 3 = 12.
  POINT to{from.x + 200, from.y};
  ClientToScreen(edit, &from);
  ClientToScreen(edit, &to);
  pelk::testing::MoveMouse(from.x, from.y);
  pelk::testing::MouseButton(1, true);  // the capture it takes holds for the move sent with it
  pelk::testing::MoveMouse(to.x, to.y);
  pelk::testing::MouseButton(1, false);
  Pump();
  DWORD start = 0;
  DWORD end = 0;
  SendMessageW(edit, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 9u);
  EXPECT_EQ(end, 12u);
}

TEST_F(EditTest, MarginsModifyFlagAndReadOnlySwitch) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL, L"abc");
  // The left margin travels in the low word and the right one in the high word. The left 7 then
  // has to show up both in the formatting rectangle and as the x of the first character.
  SendMessageW(edit, EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELPARAM(7, 9));
  EXPECT_EQ(SendMessageW(edit, EM_GETMARGINS, 0, 0), MAKELRESULT(7, 9));
  RECT format;
  SendMessageW(edit, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&format));
  EXPECT_EQ(format.left, 7);
  EXPECT_EQ(GET_X_LPARAM(SendMessageW(edit, EM_POSFROMCHAR, 0, 0)), 7);

  // Text given at creation does not count as a modification. Typing sets the flag, and replacing
  // the text with SetWindowTextW clears it.
  EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
  pelk::testing::TypeText(L"d");
  Pump();
  EXPECT_TRUE(SendMessageW(edit, EM_GETMODIFY, 0, 0));
  SetWindowTextW(edit, L"new");
  EXPECT_FALSE(SendMessageW(edit, EM_GETMODIFY, 0, 0));

  SendMessageW(edit, EM_SETREADONLY, TRUE, 0);
  EXPECT_NE(GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);
  pelk::testing::TypeText(L"x");
  Pump();
  EXPECT_EQ(TextOf(edit), L"new");
  EXPECT_FALSE(SendMessageW(edit, EM_UNDO, 0, 0));
  // EM_REPLACESEL still writes into a read-only edit.
  SendMessageW(edit, EM_SETSEL, 3, 3);
  SendMessageW(edit, EM_REPLACESEL, 0, reinterpret_cast<LPARAM>(L"!"));
  EXPECT_EQ(TextOf(edit), L"new!");
}

TEST_F(EditTest, FocusNoticesAndWideCharacters) {
  HWND edit = MakeEdit(ES_AUTOHSCROLL);
  // Made without an id, so its own focus notices reach the parent under id 0 and stay out of the
  // counts.
  HWND other = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE, 0, 50, 50, 20, parent_, nullptr,
                               nullptr, nullptr);
  SetFocus(other);
  SetFocus(edit);
  TakeLog();
  EXPECT_EQ(Notices(EN_KILLFOCUS), 1);
  EXPECT_EQ(Notices(EN_SETFOCUS), 1);
  // UNICODE_NOCHAR is a query whether WM_UNICHAR is supported; the answer is TRUE and no character
  // is inserted, as the final text shows.
  EXPECT_EQ(SendMessageW(edit, WM_UNICHAR, UNICODE_NOCHAR, 0), TRUE);
  SendMessageW(edit, WM_UNICHAR, 0x1F600, 0);  // outside the BMP: one wchar_t here
  SendMessageW(edit, WM_CHAR, L'价', 0);
  EXPECT_EQ(TextOf(edit), std::wstring(1, static_cast<wchar_t>(0x1F600)) + L"价");
}

TEST_F(EditTest, TextTypedRightAfterAClickReachesTheClickedEdit) {
  HWND first = MakeEdit(ES_AUTOHSCROLL);
  HWND second = CreateWindowExW(0, L"Edit", L"", WS_CHILD | WS_VISIBLE | WS_BORDER, 0, 60, 120, 24, parent_,
                                nullptr, nullptr, nullptr);
  // The first edit holds the focus when the input is queued, so keys sent to the focus of that
  // moment would land in the wrong edit and fail the last check.
  SetFocus(first);
  Pump();
  RECT r;
  GetWindowRect(second, &r);
  // Both are queued before either is read: the keys follow the focus the click gives.
  pelk::testing::Click((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  pelk::testing::TypeText(L"42");
  Pump();
  EXPECT_EQ(GetFocus(), second);
  EXPECT_EQ(TextOf(second), L"42");
  EXPECT_EQ(TextOf(first), L"");
}

TEST_F(EditTest, AppendsSentFromAnotherThread) {
  HWND edit = MakeEdit(ES_MULTILINE | ES_AUTOVSCROLL, L"", RECT{10, 10, 210, 110});
  constexpr int kLines = 50;
  std::atomic<bool> done{false};
  // SendMessageW from this thread waits until the thread that owns the edit handles the message.
  // Each append therefore needs the pumping loop below.
  std::thread writer([&] {
    for (int i = 0; i < kLines; ++i) {
      const std::wstring line = L"行 " + std::to_wstring(i) + L"\r\n";
      const int length = GetWindowTextLengthW(edit);
      // Length, selection and replacement are three separate messages. The length is still the end
      // of the text when it is used because nothing else changes the edit meanwhile.
      SendMessageW(edit, EM_SETSEL, static_cast<WPARAM>(length), length);
      // FALSE makes the replacement not undoable, which the EM_CANUNDO check at the end relies on.
      SendMessageW(edit, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(line.c_str()));
    }
    done = true;
  });
  // Joining before done is set would deadlock: the writer would wait for this thread to answer a
  // message while this thread waited for the writer.
  while (!done) {
    Pump();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  writer.join();
  Pump();
  TakeLog();
  std::wstring expected;
  for (int i = 0; i < kLines; ++i) expected += L"行 " + std::to_wstring(i) + L"\r\n";
  EXPECT_EQ(TextOf(edit), expected);
  // One change per append; moving the selection adds none.
  EXPECT_EQ(Notices(EN_CHANGE), kLines);
  EXPECT_EQ(SendMessageW(edit, EM_GETLINECOUNT, 0, 0), kLines + 1);
  // The caret's line is in view.
  EXPECT_GT(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
  EXPECT_FALSE(SendMessageW(edit, EM_CANUNDO, 0, 0));
}

}  // namespace
}  // namespace ui_test
