// The month calendar and the date-time picker: values, typing, arrows and the
// drop-down calendar.
#include <algorithm>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/controls/date_controls.h"
#include "platform/ui/tests/ui_test_env.h"
#include "platform/ui/theme.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Click;
using pelk::testing::Key;
using pelk::testing::Pump;
using pelk::testing::TypeText;

// Checks the month calendar and the date-time picker by setting values through messages, sending
// keys and clicks, and reading the dates back. Date builds the inputs and Text turns a value into
// a string, so a whole date and time is compared at once. The parent window adds the codes of its
// WM_NOTIFY messages to the shared Notices list, which SetUp empties for each test and Count
// searches. Keys go to the focused window, so tests call SetFocus before typing and Pump before
// reading results.
SYSTEMTIME Date(WORD y, WORD m, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0) {
  SYSTEMTIME st{};
  st.wYear = y;
  st.wMonth = m;
  st.wDay = d;
  st.wHour = h;
  st.wMinute = mi;
  st.wSecond = s;
  return st;
}

// Writes numbers without padding, as in 2026-1-31 8:30:0, and leaves out the weekday and
// milliseconds, so those take no part in a comparison.
std::wstring Text(const SYSTEMTIME& st) {
  return std::to_wstring(st.wYear) + L"-" + std::to_wstring(st.wMonth) + L"-" + std::to_wstring(st.wDay) +
         L" " + std::to_wstring(st.wHour) + L":" + std::to_wstring(st.wMinute) + L":" +
         std::to_wstring(st.wSecond);
}

// The parent records the date-time and calendar notices.
std::vector<UINT>& Notices() {
  // Created on first use and kept for the whole run, so notices from one test would still be there
  // in the next without the clear in SetUp.
  static std::vector<UINT> notices;
  return notices;
}

LRESULT CALLBACK NoticeProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NOTIFY) Notices().push_back(reinterpret_cast<const NMHDR*>(l)->code);
  return DefWindowProcW(h, m, w, l);
}

class DateControlsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    Notices().clear();
    parent_ = TopLevel(Class(NoticeProc), WS_POPUP | WS_VISIBLE, RECT{20, 20, 420, 320});
  }
  // Checks with EXPECT because the ASSERT macros return without a value and cannot stand in a
  // function that returns a handle. A failed creation is therefore reported here and the null
  // handle goes back to the caller.
  HWND Picker(DWORD style) {
    HWND picker = CreateWindowExW(0, DATETIMEPICK_CLASSW, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10,
                                  10, 160, 24, parent_, reinterpret_cast<HMENU>(1051), nullptr, nullptr);
    EXPECT_NE(picker, nullptr);
    return picker;
  }
  // Checks the reply as well as fetching the value; callers that expect an empty picker pass
  // GDT_NONE.
  static SYSTEMTIME Get(HWND picker, LRESULT expect = GDT_VALID) {
    SYSTEMTIME st{};
    EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)), expect);
    return st;
  }
  static size_t Count(UINT code) {
    size_t n = 0;
    for (UINT c : Notices()) n += c == code ? 1 : 0;
    return n;
  }
  HWND parent_ = nullptr;
};

// A dialog's small font (12 pixels) still shows the date at the list size,
// as lists and grids draw.
TEST_F(DateControlsTest, ADialogsSmallFontDrawsAtTheListSize) {
  HWND picker = Picker(DTS_SHORTDATEFORMAT);
  LOGFONTW small{};
  // A negative height asks for characters 12 pixels high, without the internal leading that a
  // positive height includes.
  small.lfHeight = -12;
  // Copies at most LF_FACESIZE - 1 characters; the zeroed structure supplies the terminator for a
  // name that long.
  wcsncpy(small.lfFaceName, ui::CurrentTheme().fontFace.c_str(), LF_FACESIZE - 1);
  HFONT font = CreateFontIndirectW(&small);
  SendMessageW(picker, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  SYSTEMTIME date = Date(2026, 12, 16);
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
  Pump();
  gdi::EnableDrawJournal(true);
  // Throws away what the journal already holds, so that runs has the text of the forced repaint
  // below.
  gdi::TakeDrawJournal();
  // RDW_UPDATENOW paints before the call returns, so the journal can be taken on the next line.
  RedrawWindow(picker, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  const std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  HDC measure = CreateCompatibleDC(nullptr);
  // Measures the same four digits in the theme's list font on a memory DC, which gives the width
  // the picker has to reach.
  SelectObject(measure, ui::GetThemeFont(ui::ThemeFont::List));
  SIZE year{};
  GetTextExtentPoint32W(measure, L"2026", 4, &year);
  DeleteDC(measure);
  const auto run =
      std::find_if(runs.begin(), runs.end(), [](const gdi::TextRun& t) { return t.text == L"2026"; });
  ASSERT_NE(run, runs.end());
  // One pixel of slack for rounding between measuring and drawing.
  EXPECT_GE(run->rect.right - run->rect.left, year.cx - 1);
  // The picker goes before the font: WM_SETFONT does not hand over ownership, and a font must not
  // be deleted while a control still uses it.
  DestroyWindow(picker);
  DeleteObject(font);
}

TEST_F(DateControlsTest, SystemTimeRoundTrips) {
  HWND picker = Picker(DTS_SHORTDATEFORMAT);
  // Weekdays count from Sunday as 0, so Thursday 29 February 2024 is 4. The inputs leave
  // wDayOfWeek at 0, so the picker has to work it out. Refused rows do not check that column.
  const struct {
    SYSTEMTIME in;
    BOOL accepted;
    WORD dayOfWeek;
  } cases[] = {
      {Date(2024, 2, 29, 13, 5, 9), TRUE, 4},  // leap day, time of day kept
      {Date(2023, 2, 29), FALSE, 0},
      {Date(2026, 12, 31, 23, 59, 59), TRUE, 4},
      {Date(2027, 1, 1), TRUE, 5},
      {Date(1601, 1, 1), TRUE, 1},
      {Date(2026, 13, 1), FALSE, 0},
      {Date(2026, 4, 31), FALSE, 0},
      {Date(2026, 6, 1, 24), FALSE, 0},
  };
  for (const auto& c : cases) {
    // Taken before each attempt, because a refused date must leave the old one whole: after
    // 2023-2-29 is refused the picker still reads 2024-2-29 13:5:9.
    const SYSTEMTIME before = Get(picker);
    EXPECT_EQ(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&c.in)), c.accepted)
        << Text(c.in);
    const SYSTEMTIME after = Get(picker);
    EXPECT_EQ(Text(after), Text(c.accepted ? c.in : before));
    if (c.accepted) {
      EXPECT_EQ(after.wDayOfWeek, c.dayOfWeek) << Text(c.in);
    }
  }
  EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_NONE, 0));  // only with DTS_SHOWNONE
  // Without a structure to fill, the reply is GDT_ERROR.
  EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR);
  EXPECT_TRUE(Notices().empty());  // values set by the program are not notices

  HWND optional = Picker(DTS_SHOWNONE);
  EXPECT_TRUE(SendMessageW(optional, DTM_SETSYSTEMTIME, GDT_NONE, 0));
  Get(optional, GDT_NONE);
}

TEST_F(DateControlsTest, TypedFieldsAndArrows) {
  HWND picker = Picker(DTS_SHORTDATEFORMAT);
  const SYSTEMTIME start = Date(2026, 1, 31, 8, 30);
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
  SetFocus(picker);
  Pump();
  // Steps continue from one another; in each the keys go first, then the typed text. Two presses
  // of Down from day 1 give 29 and then 28, as 2024 is a leap year. The last step moves from year
  // to month to day, where "4" gives day 4 and "5" replaces it.
  const struct {
    std::vector<WORD> keys;
    std::wstring typed;
    std::wstring expect;
  } steps[] = {
      {{}, L"2024", L"2024-1-31 8:30:0"},      // year done after four digits, on to the month
      {{}, L"2", L"2024-2-29 8:30:0"},         // February cuts the day; "2" may go on ("12")
      {{VK_RIGHT}, L"", L"2024-2-29 8:30:0"},  // on to the day
      {{VK_UP}, L"", L"2024-2-1 8:30:0"},      // the last day wraps to the first
      {{VK_DOWN, VK_DOWN}, L"", L"2024-2-28 8:30:0"},
      {{VK_LEFT, VK_LEFT}, L"", L"2024-2-28 8:30:0"},  // back to the year
      {{VK_DOWN}, L"", L"2023-2-28 8:30:0"},
      {{VK_RIGHT, VK_RIGHT}, L"45", L"2023-2-5 8:30:0"},  // "4" is a whole day (40 is none), "5" starts again
  };
  for (const auto& s : steps) {
    for (WORD k : s.keys) Key(k);
    if (!s.typed.empty()) TypeText(s.typed);
    Pump();
    EXPECT_EQ(Text(Get(picker)), s.expect);
  }
  EXPECT_GE(Count(DTN_DATETIMECHANGE), 6u);
  // Typing and arrows must send no other notice, such as one for the drop-down.
  for (UINT c : Notices()) EXPECT_EQ(c, DTN_DATETIMECHANGE);
}

TEST_F(DateControlsTest, TimeFieldsStepAndWrap) {
  HWND picker = Picker(DTS_TIMEFORMAT);
  const SYSTEMTIME start = Date(2026, 5, 1, 23, 59, 58);
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
  SetFocus(picker);
  // No Left or Right comes before this key, so the hour is the field selected when the picker gets
  // the focus.
  Key(VK_UP);  // hour 23 wraps to 0, the date stays
  Key(VK_RIGHT);
  TypeText(L"7");  // minute 7 (70 is past 59): done at once
  Key(VK_UP);      // second 58 -> 59
  Pump();
  EXPECT_EQ(Text(Get(picker)), L"2026-5-1 0:7:59");
  Key(VK_F4);  // time pickers have no calendar
  Pump();
  EXPECT_EQ(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0), 0);
}

TEST_F(DateControlsTest, DropDownCalendarPicksADate) {
  HWND picker = Picker(DTS_SHORTDATEFORMAT);
  const SYSTEMTIME start = Date(2026, 12, 12, 9, 15);
  SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
  RECT r{};
  GetWindowRect(picker, &r);
  Click(r.right - 4, (r.top + r.bottom) / 2);  // the drop-down button
  Pump();
  auto calendar = reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
  ASSERT_NE(calendar, nullptr);
  // FindWindowW searches top-level windows, so the calendar is a window of its own and not a child
  // that the parent would clip.
  EXPECT_EQ(FindWindowW(MONTHCAL_CLASSW, nullptr), calendar);
  EXPECT_EQ(Count(DTN_DROPDOWN), 1u);
  EXPECT_TRUE(IsWindowVisible(calendar));

  // Find the 25th by hit testing, and click it.
  RECT area{};
  GetClientRect(calendar, &area);
  // A negative x means not found yet; it also keeps both loops going and is what the assertion
  // below tests.
  POINT target{-1, -1};
  for (int y = 0; y < area.bottom && target.x < 0; y += 2) {
    for (int x = 0; x < area.right && target.x < 0; x += 2) {
      MCHITTESTINFO hit{sizeof hit, {x, y}, 0, {}};
      // Days of neighbouring months shown in the grid have hit codes of their own, so a match is
      // the 25th of the month on display.
      if (SendMessageW(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)) == MCHT_CALENDARDATE &&
          hit.st.wDay == 25) {
        // The scan meets the cell at its upper left corner; three pixels further in keeps the
        // click off the edge.
        target = {x + 3, y + 3};
      }
    }
  }
  ASSERT_GE(target.x, 0);
  // The hit test works in client coordinates, Click in screen coordinates.
  ClientToScreen(calendar, &target);
  Click(target.x, target.y);
  Pump();
  // The calendar is destroyed after a pick, not just hidden, so the old handle must not be used
  // again.
  EXPECT_FALSE(IsWindow(calendar));
  EXPECT_EQ(Text(Get(picker)), L"2026-12-25 9:15:0");  // the time of day stays
  EXPECT_EQ(Count(DTN_CLOSEUP), 1u);
  EXPECT_EQ(Count(DTN_DATETIMECHANGE), 1u);

  // By keyboard: Alt+Down opens, arrows move, Enter picks; Esc leaves it.
  SetFocus(picker);
  // Held down around the arrow so that Down opens the calendar; without Alt it would step the
  // selected field.
  pelk::testing::KeyDown(VK_MENU);
  Key(VK_DOWN);
  pelk::testing::KeyUp(VK_MENU);
  Pump();
  calendar = reinterpret_cast<HWND>(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0));
  ASSERT_NE(calendar, nullptr);
  Key(VK_DOWN);  // a week on: 1 January
  Key(VK_RETURN);
  Pump();
  EXPECT_EQ(Text(Get(picker)), L"2027-1-1 9:15:0");
  Key(VK_F4);
  Pump();
  ASSERT_NE(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0), 0);
  // Moves the calendar's selection to 31 December, which Esc must then throw away.
  Key(VK_LEFT);
  Key(VK_ESCAPE);
  Pump();
  EXPECT_EQ(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0), 0);
  EXPECT_EQ(Text(Get(picker)), L"2027-1-1 9:15:0");
  EXPECT_EQ(GetFocus(), picker);
}

TEST_F(DateControlsTest, CalendarColoursRangeAndKeys) {
  HWND calendar = CreateWindowExW(0, MONTHCAL_CLASSW, L"", WS_CHILD | WS_VISIBLE, 10, 10, 240, 200, parent_,
                                  nullptr, nullptr, nullptr);
  ASSERT_NE(calendar, nullptr);
  // The reply is the colour in use before, here the system highlight colour.
  EXPECT_EQ(SendMessageW(calendar, MCM_SETCOLOR, MCSC_TITLEBK, RGB(1, 2, 3)),
            static_cast<LRESULT>(GetSysColor(COLOR_HIGHLIGHT)));
  EXPECT_EQ(SendMessageW(calendar, MCM_GETCOLOR, MCSC_TITLEBK, 0), static_cast<LRESULT>(RGB(1, 2, 3)));
  // Colour indexes run from 0 to 5, so 6 is refused with -1.
  EXPECT_EQ(SendMessageW(calendar, MCM_SETCOLOR, 6, 0), -1);

  // The first element is the earliest date and the second the latest, both allowed; the two flags
  // say that both are set.
  SYSTEMTIME range[2] = {Date(2026, 1, 10), Date(2026, 3, 31)};
  SendMessageW(calendar, MCM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
  // One day before the earliest date.
  const SYSTEMTIME outside = Date(2026, 1, 9);
  EXPECT_FALSE(SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&outside)));
  const SYSTEMTIME jan31 = Date(2026, 1, 31);
  EXPECT_TRUE(SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&jan31)));
  SetFocus(calendar);
  // The day cut to 28 in February stays 28 in March and does not go back to 31. 28 April lies past
  // 31 March, so the third key changes nothing. Up takes a week off: 1 March becomes 22 February.
  const struct {
    WORD key;
    std::wstring expect;
  } keys[] = {
      {VK_NEXT, L"2026-2-28 0:0:0"},                                 // a month on, cut to February's length
      {VK_NEXT, L"2026-3-28 0:0:0"}, {VK_NEXT, L"2026-3-28 0:0:0"},  // April is past the range
      {VK_HOME, L"2026-3-1 0:0:0"},  {VK_UP, L"2026-2-22 0:0:0"},
  };
  for (const auto& k : keys) {
    Key(k.key);
    Pump();
    SYSTEMTIME st{};
    SendMessageW(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&st));
    EXPECT_EQ(Text(st), k.expect);
  }
  // Five keys, of which one was stopped by the range. Setting the date with MCM_SETCURSEL adds no
  // notice either.
  EXPECT_EQ(Count(MCN_SELCHANGE), 4u);
  RECT need{};
  ASSERT_TRUE(SendMessageW(calendar, MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(&need)));
  EXPECT_GT(need.right, 100);
  EXPECT_GT(need.bottom, 100);
}

}  // namespace
}  // namespace ui_test
