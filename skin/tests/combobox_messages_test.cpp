// The combo box's CB_* messages: the answers and the text they leave, item
// data as wide as a pointer, adding, inserting, deleting and emptying, and a
// combo box whose drop-down could not be made.
#include <gtest/gtest.h>

#include <string>

#include "skin/tests/combobox_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace combobox_test {
namespace {

// Messages are sent straight to the combo box window, and the answers are compared with the text,
// items and data they leave behind. Most tests use the four items of the fixture's skin, at
// indices 0 to 3, so 4 is the first index past the end. Answers of CB_ERR are -1, the same value
// that as an index means no selection or a search from the start. The last test takes the
// drop-down away and expects the list messages to fail without touching the box.
LPARAM Str(const wchar_t* text) { return reinterpret_cast<LPARAM>(text); }

// CB_SETCURSEL puts the item's text in the box, but CB_SELECTSTRING leaves the string searched
// for: "err" selects Cherry, index 2, and the box reads "err". Its search takes in the start index
// itself, since "a" from 3 answers 3, Date. Exact search wants the whole text but ignores case.
TEST_F(ComboBoxTest, MessagesAnswerAndSetTheTextAsTheListFindsItems) {
  // Created before the combo box so that what the messages log can be searched at the end.
  LogCapture log(folder);
  ASSERT_NE(MakeCombo(), nullptr);
  const struct {
    const char* name;
    UINT message;
    WPARAM wParam;
    const wchar_t* text;  // lParam
    LRESULT answer;
    const wchar_t* after;  // the window text afterwards; null: untouched
  } cases[] = {
      {"set a valid index", CB_SETCURSEL, 1, nullptr, 0, L"Banana"},
      {"set -1 clears", CB_SETCURSEL, static_cast<WPARAM>(-1), nullptr, CB_ERR, L""},
      {"set past the end clears", CB_SETCURSEL, 4, nullptr, CB_ERR, L""},
      {"select anywhere in a text", CB_SELECTSTRING, static_cast<WPARAM>(-1), L"err", 2, L"err"},
      {"select wraps from the start", CB_SELECTSTRING, 3, L"a", 3, L"a"},
      {"select an unknown string", CB_SELECTSTRING, 0, L"zz", CB_ERR, nullptr},
      {"select the empty string", CB_SELECTSTRING, 0, L"", CB_ERR, nullptr},
      {"find a part", CB_FINDSTRING, static_cast<WPARAM>(-1), L"an", 1, nullptr},
      {"find an unknown string", CB_FINDSTRING, static_cast<WPARAM>(-1), L"zz", CB_ERR, nullptr},
      {"find exact, any case", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), L"cherry", 2, nullptr},
      {"find exact, a part only", CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), L"Cher", CB_ERR, nullptr},
      {"text length", CB_GETLBTEXTLEN, 0, nullptr, 5, nullptr},
      {"text length past the end", CB_GETLBTEXTLEN, 9, nullptr, CB_ERR, nullptr},
      {"item height", CB_GETITEMHEIGHT, 0, nullptr, kRow, nullptr},
      {"item height at the count", CB_GETITEMHEIGHT, kItems, nullptr, 0, nullptr},
      {"item height past the count", CB_GETITEMHEIGHT, kItems + 1, nullptr, CB_ERR, nullptr},
      {"item height at -1", CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), nullptr, CB_ERR, nullptr},
      {"item data past the end", CB_GETITEMDATA, 9, nullptr, CB_ERR, nullptr},
      {"item data at -1", CB_SETITEMDATA, static_cast<WPARAM>(-1), nullptr, CB_ERR, nullptr},
      {"top index", CB_GETTOPINDEX, 0, nullptr, 0, nullptr},
      {"count", CB_GETCOUNT, 0, nullptr, kItems, nullptr},
      {"limit text", CB_LIMITTEXT, 5, nullptr, 0, nullptr},
      {"dropped state", CB_GETDROPPEDSTATE, 0, nullptr, 0, nullptr},
      {"cue banner", CB_SETCUEBANNER, 0, L"pick", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One box serves all the rows, so its text is reset each time; a row with a null `after` must
    // leave "start" in place.
    SetWindowTextW(hwnd, L"start");
    EXPECT_EQ(Send(c.message, c.wParam, Str(c.text)), c.answer);
    const std::wstring after = c.after != nullptr ? c.after : L"start";
    EXPECT_EQ(Text(hwnd), after);
    // The edit part is a window of its own and has to show the same text as the box.
    EXPECT_EQ(Text(EditHwnd()), after);
  }
  // Left by a row that looked for "zz", which is in none of the items.
  EXPECT_NE(log.Text().find("string not find:zz"), std::string::npos);
  // Selected by the program: the parent heard nothing.
  EXPECT_TRUE(Heard().empty());
}

TEST_F(ComboBoxTest, ItemDataIsPointerSized) {
  ASSERT_NE(MakeCombo(), nullptr);
  // Needs 41 bits; cut to 32 it would come back as 0x456789AB.
  const auto wide = static_cast<LPARAM>(0x123456789AB);
  EXPECT_EQ(Send(CB_SETITEMDATA, 0, -1), 0);
  EXPECT_EQ(Send(CB_SETITEMDATA, 1, wide), 0);
  // An item whose data is -1 and an absent item answer alike, all bits set.
  EXPECT_EQ(Send(CB_GETITEMDATA, 0), static_cast<LRESULT>(-1));
  EXPECT_EQ(Send(CB_GETITEMDATA, 1), wide);
  EXPECT_EQ(Send(CB_GETITEMDATA, kItems), static_cast<LRESULT>(-1));
}

TEST_F(ComboBoxTest, ItemsAreAddedInsertedDeletedAndEmptied) {
  ASSERT_NE(MakeCombo(), nullptr);
  wchar_t text[32] = L"";
  // The answer is the new item's index: after four items, 4.
  EXPECT_EQ(Send(CB_ADDSTRING, 0, Str(L"Elder")), kItems);
  // The list is now Acai, Apple, Banana, Cherry, Date, Elder. Inserting at 9 is beyond its end and
  // must add nothing.
  EXPECT_EQ(Send(CB_INSERTSTRING, 0, Str(L"Acai")), 0);
  EXPECT_EQ(Send(CB_INSERTSTRING, 9, Str(L"Fig")), CB_ERR);
  EXPECT_EQ(Send(CB_GETLBTEXT, 0, Str(text)), 4);
  EXPECT_STREQ(text, L"Acai");
  // Apple goes and five items stay, which moves Banana up to index 1 for the read below.
  EXPECT_EQ(Send(CB_DELETESTRING, 1), kItems + 1);  // the count left
  EXPECT_EQ(Send(CB_DELETESTRING, 9), CB_ERR);
  EXPECT_EQ(Send(CB_GETLBTEXT, 1, Str(text)), 6);
  EXPECT_STREQ(text, L"Banana");

  // Gives the reset a selection and a text to clear; without this the last two checks would prove
  // little.
  EXPECT_EQ(Send(CB_SETCURSEL, 1), 0);
  EXPECT_EQ(Send(CB_RESETCONTENT), 0);
  EXPECT_EQ(Send(CB_GETCOUNT), 0);
  EXPECT_EQ(Send(CB_GETCURSEL), CB_ERR);
  EXPECT_EQ(Text(EditHwnd()), L"");
}

TEST_F(ComboBoxTest, WithoutADropDownTheListMessagesAnswerCbErr) {
  LogCapture log(folder);
  // The skin defines no window called "nolist", so making the list fails while the box itself is
  // still created.
  ASSERT_NE(MakeCombo(L"cb", "list=\"nolist\""), nullptr);
  EXPECT_EQ(combo->GetDropList(), nullptr);
  EXPECT_EQ(combo->GetEditPart(), nullptr);  // the edit part goes with it
  EXPECT_NE(log.Text().find("create combolistbox failed:"), std::string::npos);
  const UINT messages[] = {CB_ADDSTRING,   CB_INSERTSTRING,    CB_DELETESTRING, CB_RESETCONTENT, CB_GETCOUNT,
                           CB_GETCURSEL,   CB_SETCURSEL,       CB_SELECTSTRING, CB_FINDSTRING,   CB_FINDSTRINGEXACT,
                           CB_GETLBTEXT,   CB_GETLBTEXTLEN,    CB_GETITEMDATA,  CB_SETITEMDATA,  CB_GETITEMHEIGHT,
                           CB_GETTOPINDEX};
  // A real buffer, because some of these messages read a string through lParam and others write
  // one. With index 0 as well, the arguments are plausible and the error comes from the absent
  // list.
  wchar_t buffer[32] = L"x";
  // CB_SETCURSEL and CB_RESETCONTENT change the text when there is a list, so this shows that they
  // stop before doing so here.
  SetWindowTextW(hwnd, L"kept");
  for (UINT message : messages) {
    SCOPED_TRACE(message);
    EXPECT_EQ(Send(message, 0, Str(buffer)), CB_ERR);
  }
  EXPECT_EQ(Text(hwnd), L"kept");
  // Opening has nothing to show.
  Send(WM_KEYDOWN, VK_DOWN, 0);
  // The key went to the box itself, as there is no edit part to receive it.
  EXPECT_FALSE(combo->IsDropped());
}

}  // namespace
}  // namespace combobox_test
