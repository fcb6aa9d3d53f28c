// "SysMonthCal32": one month at a time, a title with the month and the two
// month buttons, the day names, six weeks of days and the today line.
#include <algorithm>
#include <array>
#include <string>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/date_controls.h"
#include "platform/ui/controls/date_math.h"
#include "platform/ui/controls/month_calendar_internal.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/virtual_keys.h"

namespace ui::controls {
namespace {

// Runs a calendar window in which one day is selected and its month is shown. Each window has its
// own Calendar, attached at WM_NCCREATE and handed by CalendarProc to the paint, mouse and key
// helpers. No geometry is stored: Paint and HitTest both get it from MakeLayout and the dates from
// CellDate, so what is drawn and what is clicked agree. Mouse and keys change the date through
// Select, which applies the range and notifies; MCM_SETCURSEL sets it directly and sends nothing.
constexpr LRESULT kWantArrows = 0x0001;  // DLGC_WANTARROWS
// Sunday first, so DayOfWeek's numbering (0 Sunday) indexes it directly.
const wchar_t kDayNames[] = L"日一二三四五六";

struct Calendar {
  SYSTEMTIME selection{};
  SYSTEMTIME today{};
  bool todaySet = false;  // else the clock's date
  // The shown month follows the selection: each place that sets selection sets these two with it.
  // Nothing scrolls the view alone.
  int shownYear = 0;
  int shownMonth = 0;
  // Indexed by the MCSC_ constants, from MCSC_BACKGROUND to MCSC_TRAILINGTEXT; the list in
  // WM_NCCREATE must keep that order.
  std::array<COLORREF, 6> colors{};
  int firstDay = 6;  // Windows numbering: 0 Monday .. 6 Sunday
  DWORD rangeFlags = 0;
  SYSTEMTIME rangeMin{};
  SYSTEMTIME rangeMax{};
  HFONT font = nullptr;
  HWND notify = nullptr;  // else the parent
};

// The clock is read at each call, so a repaint after midnight marks the new day without any
// message.
SYSTEMTIME Today(const Calendar& c) {
  if (c.todaySet) return c.today;
  SYSTEMTIME now{};
  ::GetLocalTime(&now);
  return now;
}

// Clears the time and works out the weekday again, so a wrong wDayOfWeek from a caller is not
// kept.
SYSTEMTIME DateOnly(const SYSTEMTIME& st) {
  SYSTEMTIME d{};
  d.wYear = st.wYear;
  d.wMonth = st.wMonth;
  d.wDay = st.wDay;
  d.wDayOfWeek = static_cast<WORD>(DayOfWeek(st.wYear, st.wMonth, st.wDay));
  return d;
}

// Both ends are inclusive, and an end whose flag is not set does not limit anything.
bool InRange(const Calendar& c, const SYSTEMTIME& st) {
  if ((c.rangeFlags & GDTR_MIN) != 0 && CompareDate(st, c.rangeMin) < 0) return false;
  if ((c.rangeFlags & GDTR_MAX) != 0 && CompareDate(st, c.rangeMax) > 0) return false;
  return true;
}

// Where everything is, from the font and the client size.
struct Layout {
  int cellW = 0;
  int cellH = 0;
  RECT title{};
  RECT prev{};
  RECT next{};
  RECT names{};
  RECT days{};  // 7 x 6 cells
  RECT todayLine{};
};

Layout MakeLayout(HWND hwnd, const Calendar& c, HDC dc) {
  // The control's font must be selected before measuring, as every size below comes from it.
  HGDIOBJ old = ::SelectObject(dc, c.font ? c.font : DefaultControlFont());
  TEXTMETRICW tm{};
  ::GetTextMetricsW(dc, &tm);
  SIZE digits{};
  ::GetTextExtentPoint32W(dc, L"00", 2, &digits);
  SIZE name{};
  ::GetTextExtentPoint32W(dc, kDayNames, 1, &name);
  ::SelectObject(dc, old);
  // Days, month buttons and the today line are what a finger picks: each at
  // least the theme's least row; the day names only need their text.
  const int touch = CurrentTheme().rowMinHeight;
  const int textH = tm.tmHeight + 4;
  Layout l;
  // With digits 16 wide, a day name 14 and a least row of 24, a cell is max(16 + 10, 24) = 26 wide
  // and the grid 182.
  l.cellW = std::max<int>(std::max(digits.cx, name.cx) + 10, touch);
  l.cellH = std::max(textH, touch);
  const int width = 7 * l.cellW;
  RECT client{};
  ::GetClientRect(hwnd, &client);
  // Centres the grid: a client 200 wide and a grid of 182 leave 9 on the left. In a window too
  // narrow the margin stays 2 and the grid runs off the right side.
  const LONG left = std::max<LONG>(2, (client.right - width) / 2);
  const int titleH = std::max<int>(tm.tmHeight + 10, touch);
  l.title = RECT{left, 2, left + width, 2 + titleH};
  // The buttons are as wide as the title is high, and lie inside the title's rectangle.
  l.prev = RECT{l.title.left, l.title.top, l.title.left + titleH, l.title.bottom};
  l.next = RECT{l.title.right - titleH, l.title.top, l.title.right, l.title.bottom};
  l.names = RECT{left, l.title.bottom + 2, left + width, l.title.bottom + 2 + textH};
  l.days = RECT{left, l.names.bottom + 2, left + width, l.names.bottom + 2 + 6 * l.cellH};
  const bool showToday = (::GetWindowLongPtrW(hwnd, GWL_STYLE) & MCS_NOTODAY) == 0;
  // With MCS_NOTODAY the line has no height, so no point hits it and Paint skips it, while its
  // bottom still marks the end of the content.
  l.todayLine = RECT{left, l.days.bottom, left + width, l.days.bottom + (showToday ? l.cellH + 2 : 0)};
  return l;
}

// For callers outside WM_PAINT, which have no device context at hand.
Layout MakeLayout(HWND hwnd, const Calendar& c) {
  HDC dc = ::GetDC(hwnd);
  Layout l = MakeLayout(hwnd, c, dc);
  ::ReleaseDC(hwnd, dc);
  return l;
}

// The date in grid cell (row, column) of the shown month.
SYSTEMTIME CellDate(const Calendar& c, int row, int column) {
  // Turns Windows numbering into DayOfWeek's: 6 (Sunday) becomes 0, 0 (Monday) becomes 1.
  const int startColumnDay = (c.firstDay + 1) % 7;  // 0 Sunday
  const int firstWeekday = DayOfWeek(c.shownYear, c.shownMonth, 1);
  // The number of cells before the 1st. If the 1st is a Wednesday (3) and weeks start on Sunday
  // (0), it is 3. Adding 7 keeps it from going negative: a Sunday with weeks from Monday gives (0
  // - 1 + 7) % 7 = 6.
  int lead = (firstWeekday - startColumnDay + 7) % 7;
  // The 1st then opens the second row. Six rows still hold the longest month: 7 + 31 = 38 of 42
  // cells.
  if (lead == 0) lead = 7;  // always show some days of the month before
  SYSTEMTIME d{};
  d.wYear = static_cast<WORD>(c.shownYear);
  d.wMonth = static_cast<WORD>(c.shownMonth);
  d.wDay = 1;
  // Cells before the 1st pass a negative count and so land in the month before.
  AddDays(d, row * 7 + column - lead);
  return d;
}

std::wstring TitleText(const Calendar& c) {
  return std::to_wstring(c.shownYear) + L"年" + std::to_wstring(c.shownMonth) + L"月";
}

std::wstring TodayText(const SYSTEMTIME& t) {
  return L"今天: " + std::to_wstring(t.wYear) + L"/" + std::to_wstring(t.wMonth) + L"/" +
         std::to_wstring(t.wDay);
}

void DrawArrowGlyph(HDC dc, const RECT& r, bool left, COLORREF color) {
  const LONG cx = (r.left + r.right) / 2;
  const LONG cy = (r.top + r.bottom) / 2;
  // For a button 24 high h is 6: the triangle is 12 tall and, pointing left, runs from cx - 4 to
  // cx + 3.
  const int h = std::max<int>(3, (r.bottom - r.top) / 4);
  POINT p[3];
  if (left) {
    p[0] = {cx + h / 2, cy - h};
    p[1] = {cx + h / 2, cy + h};
    p[2] = {cx - h / 2 - 1, cy};
  } else {
    p[0] = {cx - h / 2, cy - h};
    p[1] = {cx - h / 2, cy + h};
    p[2] = {cx + h / 2 + 1, cy};
  }
  FillPolygonColor(dc, p, 3, color);
}

// Takes the rectangle by value, so a caller's cell is never changed by the drawing.
void DrawTextIn(HDC dc, const std::wstring& text, RECT r, COLORREF color, UINT align) {
  ::SetTextColor(dc, color);
  ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              align | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void Paint(HWND hwnd, Calendar& c) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  const Layout l = MakeLayout(hwnd, c, dc);
  RECT client{};
  ::GetClientRect(hwnd, &client);
  // Covers the whole client area, which is why WM_ERASEBKGND can answer 1 without drawing.
  FillColor(dc, client, c.colors[MCSC_BACKGROUND]);
  RECT month{l.names.left, l.names.top, l.names.right, l.todayLine.bottom};
  FillColor(dc, month, c.colors[MCSC_MONTHBK]);
  HGDIOBJ oldFont = ::SelectObject(dc, c.font ? c.font : DefaultControlFont());
  ::SetBkMode(dc, TRANSPARENT);

  FillColor(dc, l.title, c.colors[MCSC_TITLEBK]);
  DrawTextIn(dc, TitleText(c), l.title, c.colors[MCSC_TITLETEXT], DT_CENTER);
  DrawArrowGlyph(dc, l.prev, true, c.colors[MCSC_TITLETEXT]);
  DrawArrowGlyph(dc, l.next, false, c.colors[MCSC_TITLETEXT]);

  const int startColumnDay = (c.firstDay + 1) % 7;
  for (int column = 0; column < 7; ++column) {
    RECT cell{l.names.left + column * l.cellW, l.names.top, l.names.left + (column + 1) * l.cellW,
              l.names.bottom};
    // The index wraps round the week: with Monday first, column 6 gives (1 + 6) % 7 = 0, Sunday.
    DrawTextIn(dc, std::wstring(1, kDayNames[(startColumnDay + column) % 7]), cell, c.colors[MCSC_TITLEBK],
               DT_CENTER);
  }
  RECT rule{l.names.left + 4, l.names.bottom, l.names.right - 4, l.names.bottom + 1};
  ::FillRect(dc, &rule, ::GetSysColorBrush(COLOR_GRAYTEXT));

  // Read once for the whole pass, so the framed day and the today line agree even at midnight.
  const SYSTEMTIME today = Today(c);
  const bool circleToday = (::GetWindowLongPtrW(hwnd, GWL_STYLE) & MCS_NOTODAYCIRCLE) == 0;
  for (int row = 0; row < 6; ++row) {
    for (int column = 0; column < 7; ++column) {
      const SYSTEMTIME d = CellDate(c, row, column);
      RECT cell{l.days.left + column * l.cellW, l.days.top + row * l.cellH,
                l.days.left + (column + 1) * l.cellW, l.days.top + (row + 1) * l.cellH};
      // Later choices override earlier ones: month or trailing colour, then grey when out of
      // range, then the selection's colour.
      COLORREF ink = d.wMonth == c.shownMonth ? c.colors[MCSC_TEXT] : c.colors[MCSC_TRAILINGTEXT];
      if (!InRange(c, d)) ink = ::GetSysColor(COLOR_GRAYTEXT);
      if (CompareDate(d, c.selection) == 0) {
        // One pixel smaller on each side, which leaves the edge free for today's frame, drawn
        // after it.
        RECT mark = cell;
        ::InflateRect(&mark, -1, -1);
        FillColor(dc, mark, c.colors[MCSC_TITLEBK]);
        ink = c.colors[MCSC_TITLETEXT];
      }
      if (circleToday && CompareDate(d, today) == 0) {
        HBRUSH red = ::CreateSolidBrush(RGB(255, 0, 0));
        ::FrameRect(dc, &cell, red);
        ::DeleteObject(red);
      }
      DrawTextIn(dc, std::to_wstring(d.wDay), cell, ink, DT_CENTER);
    }
  }
  if (l.todayLine.bottom > l.todayLine.top) {
    RECT text = l.todayLine;
    text.left += 6;
    DrawTextIn(dc, TodayText(today), text, c.colors[MCSC_TEXT], DT_LEFT);
  }
  ::SelectObject(dc, oldFont);
  ::EndPaint(hwnd, &ps);
}

// Writes date only for a day cell or the today line; for any other result the caller's value stays
// as it was.
UINT HitTest(HWND hwnd, const Calendar& c, POINT pt, SYSTEMTIME* date) {
  const Layout l = MakeLayout(hwnd, c);
  // The buttons come before the title because they lie within it.
  if (::PtInRect(&l.prev, pt)) return MCHT_TITLEBTNPREV;
  if (::PtInRect(&l.next, pt)) return MCHT_TITLEBTNNEXT;
  if (::PtInRect(&l.title, pt)) return MCHT_TITLE;
  if (::PtInRect(&l.days, pt)) {
    // PtInRect leaves out the right and bottom edges, so row stays in 0..5 and column in 0..6.
    const int row = (pt.y - l.days.top) / l.cellH;
    const int column = (pt.x - l.days.left) / l.cellW;
    const SYSTEMTIME d = CellDate(c, row, column);
    if (date) *date = d;
    if (d.wMonth == c.shownMonth) return MCHT_CALENDARDATE;
    // Counts months across the year's end: with January 2024 shown (24289), a day in December 2023
    // (24288) is the month before.
    return (d.wYear * 12 + d.wMonth < c.shownYear * 12 + c.shownMonth) ? MCHT_CALENDARDATEPREV
                                                                       : MCHT_CALENDARDATENEXT;
  }
  if (::PtInRect(&l.todayLine, pt)) {
    if (date) *date = DateOnly(Today(c));
    return MCHT_TODAYLINK;
  }
  if (::PtInRect(&l.names, pt)) return MCHT_CALENDAR;
  return MCHT_NOWHERE;
}

// With one selected day, the start and the end of the reported range are the same.
void Notify(HWND hwnd, const Calendar& c, UINT code) {
  NMSELCHANGE change{};
  change.stSelStart = c.selection;
  change.stSelEnd = c.selection;
  SendNotify(hwnd, &change.nmhdr, code, c.notify);
}

// Moves the selection (keeping its time of day) and shows its month; tells the
// parent when it changed.
void Select(HWND hwnd, Calendar& c, SYSTEMTIME date) {
  // A date out of range is dropped silently: no move, no repaint, no notification.
  if (!InRange(c, date)) return;
  SYSTEMTIME next = c.selection;
  next.wYear = date.wYear;
  next.wMonth = date.wMonth;
  next.wDay = date.wDay;
  next.wDayOfWeek = static_cast<WORD>(DayOfWeek(date.wYear, date.wMonth, date.wDay));
  const bool changed = CompareDate(next, c.selection) != 0;
  c.selection = next;
  c.shownYear = next.wYear;
  c.shownMonth = next.wMonth;
  ::InvalidateRect(hwnd, nullptr, TRUE);
  // Sent last, so a handler that asks for the selection already gets the new date.
  if (changed) Notify(hwnd, c, MCN_SELCHANGE);
}

// Moves by months when months is not 0, else by days. When the date arithmetic fails, the
// selection stays.
void Step(HWND hwnd, Calendar& c, int days, int months) {
  SYSTEMTIME d = c.selection;
  const bool ok = months != 0 ? AddMonths(d, months) : AddDays(d, days);
  if (ok) Select(hwnd, c, d);
}

LRESULT OnKey(HWND hwnd, Calendar& c, WPARAM key) {
  switch (key) {
    case VK_LEFT: Step(hwnd, c, -1, 0); break;
    case VK_RIGHT: Step(hwnd, c, 1, 0); break;
    case VK_UP: Step(hwnd, c, -7, 0); break;
    case VK_DOWN: Step(hwnd, c, 7, 0); break;
    case VK_PRIOR: Step(hwnd, c, 0, -1); break;
    case VK_NEXT: Step(hwnd, c, 0, 1); break;
    // From the 15th this is -14, to the 1st; on the 1st it is 0, and Select sends no change.
    case VK_HOME: Step(hwnd, c, 1 - c.selection.wDay, 0); break;
    case VK_END:
      // From the 15th of a month with 31 days this adds 16.
      Step(hwnd, c, DaysInMonth(c.selection.wYear, c.selection.wMonth) - c.selection.wDay, 0);
      break;
    case VK_RETURN: Notify(hwnd, c, MCN_SELECT); break;
    default: break;
  }
  return 0;
}

LRESULT OnButtonDown(HWND hwnd, Calendar& c, POINT pt) {
  SYSTEMTIME date{};
  switch (HitTest(hwnd, c, pt, &date)) {
    // The month buttons move the selection itself, so a step to a date out of range does not
    // change the shown month either.
    case MCHT_TITLEBTNPREV: Step(hwnd, c, 0, -1); break;
    case MCHT_TITLEBTNNEXT: Step(hwnd, c, 0, 1); break;
    case MCHT_CALENDARDATE:
    case MCHT_CALENDARDATEPREV:
    case MCHT_CALENDARDATENEXT:
    case MCHT_TODAYLINK:
      // Select would ignore such a date without saying so, and MCN_SELECT would then report a
      // choice that was not made.
      if (!InRange(c, date)) break;
      Select(hwnd, c, date);
      // Sent even when the clicked day was already selected; if it changed, MCN_SELCHANGE has gone
      // out first.
      Notify(hwnd, c, MCN_SELECT);
      break;
    default: break;
  }
  return 0;
}

LRESULT CALLBACK CalendarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Calendar* c = GetState<Calendar>(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      c = AttachState(hwnd, new Calendar);
      // The title, day names and chosen day in the selection's colours: the
      // classic caption's, and the accent where a flat caption is as pale as
      // the month (day names drawn in it would not show).
      c->colors = {::GetSysColor(COLOR_WINDOW),    ::GetSysColor(COLOR_WINDOWTEXT),
                   ::GetSysColor(COLOR_HIGHLIGHT), ::GetSysColor(COLOR_HIGHLIGHTTEXT),
                   ::GetSysColor(COLOR_WINDOW),    ::GetSysColor(COLOR_GRAYTEXT)};
      c->selection = DateOnly(Today(*c));
      c->shownYear = c->selection.wYear;
      c->shownMonth = c->selection.wMonth;
      break;
    }
    // Returns at once, since c must not be used after the state is detached.
    case WM_NCDESTROY: DetachState<Calendar>(hwnd); return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    default: break;
  }
  // Windows can send messages before WM_NCCREATE, when there is no state yet.
  if (c == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: Paint(hwnd, *c); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      c->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(c->font);
    // Without this a dialog would take the arrow keys to move between its controls.
    case WM_GETDLGCODE: return kWantArrows;
    case WM_LBUTTONDOWN:
      // Only a child window takes the focus; a calendar shown as a popup leaves it where it was.
      if (::GetFocus() != hwnd && (::GetWindowLongPtrW(hwnd, GWL_STYLE) & WS_CHILD) != 0) ::SetFocus(hwnd);
      return OnButtonDown(hwnd, *c, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
    case WM_KEYDOWN: return OnKey(hwnd, *c, wParam);
    case MCM_GETCURSEL:
      if (lParam == 0) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = c->selection;
      return TRUE;
    case MCM_SETCURSEL: {
      const auto* st = reinterpret_cast<const SYSTEMTIME*>(lParam);
      if (st == nullptr) return FALSE;
      SYSTEMTIME date = *st;
      // The check and the range test look at the date alone; the selection then takes the caller's
      // time of day too.
      date.wHour = date.wMinute = date.wSecond = date.wMilliseconds = 0;
      if (!IsValidSystemTime(date) || !InRange(*c, date)) return FALSE;
      c->selection = *st;
      c->selection.wDayOfWeek = static_cast<WORD>(DayOfWeek(st->wYear, st->wMonth, st->wDay));
      c->shownYear = st->wYear;
      c->shownMonth = st->wMonth;
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case MCM_SETCOLOR: {
      // WPARAM is unsigned, so this one test also keeps negative values out of the array.
      if (wParam > MCSC_TRAILINGTEXT) return static_cast<LRESULT>(-1);
      const COLORREF old = c->colors[wParam];
      c->colors[wParam] = static_cast<COLORREF>(lParam);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case MCM_GETCOLOR: return wParam > MCSC_TRAILINGTEXT ? static_cast<LRESULT>(-1) : c->colors[wParam];
    case MCM_SETTODAY:
      // A null pointer goes back to following the clock.
      c->todaySet = lParam != 0;
      if (lParam != 0) c->today = DateOnly(*reinterpret_cast<const SYSTEMTIME*>(lParam));
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case MCM_GETTODAY:
      if (lParam == 0) return FALSE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = DateOnly(Today(*c));
      return TRUE;
    case MCM_SETFIRSTDAYOFWEEK: {
      const int old = c->firstDay;
      // Other values leave the first day as it was; the answer is the old one either way.
      if (lParam >= 0 && lParam <= 6) c->firstDay = static_cast<int>(lParam);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return old;
    }
    case MCM_GETFIRSTDAYOFWEEK: return c->firstDay;
    case MCM_SETRANGE: {
      const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
      // A null range clears both limits. Below, an entry is read only when its flag is set, so the
      // caller may leave the other one unset.
      c->rangeFlags = range ? static_cast<DWORD>(wParam) & (GDTR_MIN | GDTR_MAX) : 0;
      if ((c->rangeFlags & GDTR_MIN) != 0) c->rangeMin = DateOnly(range[0]);
      if ((c->rangeFlags & GDTR_MAX) != 0) c->rangeMax = DateOnly(range[1]);
      return TRUE;
    }
    case MCM_GETRANGE: {
      auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (range) {
        range[0] = c->rangeMin;
        range[1] = c->rangeMax;
      }
      // The flags tell which of the two dates count; one whose flag is clear may be zero or left
      // from an earlier range.
      return c->rangeFlags;
    }
    case MCM_GETMINREQRECT: {
      auto* rect = reinterpret_cast<RECT*>(lParam);
      if (rect == nullptr) return FALSE;
      *rect = MonthCalendarMinimumRect(hwnd);
      return TRUE;
    }
    case MCM_HITTEST: {
      auto* info = reinterpret_cast<MCHITTESTINFO*>(lParam);
      if (info == nullptr) return MCHT_NOWHERE;
      // Cleared first, so a hit off the dates reports an all-zero date.
      info->st = SYSTEMTIME{};
      info->uHit = HitTest(hwnd, *c, info->pt, &info->st);
      return info->uHit;
    }
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

WNDCLASSEXW CalendarClass() {
  WNDCLASSEXW wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = CalendarProc;
  wc.cbWndExtra = sizeof(void*);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = MONTHCAL_CLASSW;
  return wc;
}

}  // namespace

void SetMonthCalendarNotifyWindow(HWND calendar, HWND target) {
  if (Calendar* c = GetState<Calendar>(calendar)) c->notify = target;
}

RECT MonthCalendarMinimumRect(HWND calendar) {
  Calendar* c = GetState<Calendar>(calendar);
  if (c == nullptr) return RECT{};
  const Layout l = MakeLayout(calendar, *c);
  // Takes the title's width rather than its right edge, since the grid may be centred in a wider
  // window. The 4 is a margin of 2 on each side: a grid of 182 needs 186, and at that size
  // MakeLayout puts left at exactly 2.
  return RECT{0, 0, l.title.right - l.title.left + 4, l.todayLine.bottom + 2};
}

}  // namespace ui::controls

PELK_SYSTEM_CLASS(month_calendar, ui::controls::CalendarClass)
