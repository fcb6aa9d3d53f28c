// "SysDateTimePick32": the date or time as fields the user types into or steps
// with the arrows, with a drop-down month calendar (or up-down buttons) and,
// with DTS_SHOWNONE, a check box for "no date".
#include <algorithm>
#include <string>
#include <vector>

#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/date_controls.h"
#include "platform/ui/controls/date_format.h"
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

// Answer to WM_GETDLGCODE: inside a dialog the arrow keys then step and move between fields, and
// digits and space arrive as WM_CHAR, instead of being used for dialog navigation.
constexpr LRESULT kWantArrowsAndChars = 0x0001 | 0x0080;  // DLGC_WANTARROWS | DLGC_WANTCHARS
constexpr int kCheckSize = 13;
// On the drop-down calendar: the picker it belongs to.
const wchar_t kPickerProperty[] = L"PelkDropDownPicker";

// State of one picker window, attached in WM_NCCREATE and detached in WM_NCDESTROY. While none is
// true, value still holds the last date, so checking the box again brings that date back.
struct Picker {
  SYSTEMTIME value{};
  bool none = false;  // DTS_SHOWNONE unchecked
  std::vector<DateFormatPart> parts;
  bool customFormat = false;
  size_t field = 0;    // index into parts of the current field
  // While not empty, it is painted in place of the field's value. TypeDigit commits it at four
  // digits for a year and two for other fields, so std::stoi cannot overflow on it.
  std::wstring typed;  // digits typed into the current field so far
  HFONT font = nullptr;
  HFONT calendarFont = nullptr;
  // Indexed by the MCSC_ constants. Colours are kept here because the calendar exists only while
  // dropped down; OpenCalendar passes on those marked in calendarColorSet.
  COLORREF calendarColors[6]{};
  bool calendarColorSet[6]{};
  // GDTR_MIN and GDTR_MAX bits. rangeMin and rangeMax count only while their bit is set.
  DWORD rangeFlags = 0;
  SYSTEMTIME rangeMin{};
  SYSTEMTIME rangeMax{};
  HWND calendar = nullptr;  // the drop-down, while shown
  // The calendar's own window procedure while DropDownProc stands in for it; null until
  // OpenCalendar has made the exchange.
  WNDPROC calendarProc = nullptr;
};

DWORD StyleOf(HWND hwnd) { return static_cast<DWORD>(::GetWindowLongPtrW(hwnd, GWL_STYLE)); }

// The whole mask is compared because DTS_TIMEFORMAT (0x0009) contains the DTS_UPDOWN bit (0x0001):
// a plain non-zero test would take a date picker with up-down buttons for a time picker.
bool IsTimeStyle(DWORD style) { return (style & DTS_TIMEFORMAT) == DTS_TIMEFORMAT; }

std::wstring DefaultPattern(DWORD style) {
  if (IsTimeStyle(style)) return L"H:mm:ss";
  if ((style & DTS_LONGDATEFORMAT) != 0) return L"yyyy'年'M'月'd'日'";
  return L"yyyy/M/d";
}

bool HasUpDown(DWORD style) { return (style & DTS_UPDOWN) != 0; }

// Skips leading literal text. With no editable part it gives 0, which is why StepField and
// TypeDigit still test the current part for Literal.
size_t FirstField(const Picker& p) {
  for (size_t i = 0; i < p.parts.size(); ++i) {
    if (p.parts[i].field != DateField::Literal) return i;
  }
  return 0;
}

// The field index and the typed digits refer to the old parts, so both are reset whenever the
// parts are replaced.
void UseFormat(Picker& p, const std::wstring& pattern) {
  p.parts = ParseDateFormat(pattern);
  p.field = FirstField(p);
  p.typed.clear();
}

// Both bounds are inclusive and compared with the time of day, so a date equal to the maximum's
// but later in the day is out of range.
bool InRange(const Picker& p, const SYSTEMTIME& st) {
  if ((p.rangeFlags & GDTR_MIN) != 0 && CompareDateTime(st, p.rangeMin) < 0) return false;
  if ((p.rangeFlags & GDTR_MAX) != 0 && CompareDateTime(st, p.rangeMax) > 0) return false;
  return true;
}

// Geometry: check box, text area, and the buttons: the drop-down, or the
// up-down pair side by side (down, then up), so that each keeps the full
// height of the control and is a fingertip wide.
struct PickerLayout {
  RECT check{};
  RECT text{};
  RECT button{};  // the drop-down, or both up-down buttons
  RECT down{};
  RECT up{};
};

// With a 200 by 24 client and 17-pixel scroll bars, the drop-down button spans x 183 to 200 and
// the text 2 to 183. With up-down buttons, up spans 183 to 200, down 166 to 183, and the text ends
// at 166.
PickerLayout MakeLayout(HWND hwnd) {
  RECT client{};
  ::GetClientRect(hwnd, &client);
  PickerLayout l;
  const int buttonW = ::GetSystemMetrics(SM_CXVSCROLL);
  if (HasUpDown(StyleOf(hwnd))) {
    l.up = RECT{client.right - buttonW, client.top, client.right, client.bottom};
    l.down = RECT{l.up.left - buttonW, client.top, l.up.left, client.bottom};
    l.button = RECT{l.down.left, client.top, client.right, client.bottom};
  } else {
    l.button = RECT{client.right - buttonW, client.top, client.right, client.bottom};
  }
  l.text = RECT{client.left + 2, client.top, l.button.left, client.bottom};
  if ((StyleOf(hwnd) & DTS_SHOWNONE) != 0) {
    // Centres the box: in a client 24 high, (24 - 13) / 2 gives top 5 and bottom 18. The box spans
    // x 2 to 15, which moves the start of the text to 17.
    const LONG top = (client.bottom - kCheckSize) / 2;
    l.check = RECT{client.left + 2, top, client.left + 2 + kCheckSize, top + kCheckSize};
    l.text.left = l.check.right + 2;
  }
  return l;
}

// The text at least at the theme's list size, as lists draw: a dialog's
// small default font is hard to read on a till.
HFONT PickerFont(const Picker& p) { return ui::ThemeListFont(p.font ? p.font : DefaultControlFont()); }

// Each part's rectangle, as drawn.
std::vector<RECT> PartRects(HWND hwnd, const Picker& p, HDC dc) {
  // Painting and hit testing both use these rectangles, so a click lands on the field seen there.
  // There is one per part, literals included, with the same index as p.parts.
  const PickerLayout l = MakeLayout(hwnd);
  std::vector<RECT> rects;
  LONG x = l.text.left + 1;
  HGDIOBJ old = ::SelectObject(dc, PickerFont(p));
  for (const DateFormatPart& part : p.parts) {
    // Measured from the stored value, not from the digits being typed, so a partly typed field
    // does not itself change the layout.
    const std::wstring text = FormatDatePart(part, p.value);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
    rects.push_back(RECT{x, l.text.top + 2, x + size.cx, l.text.bottom - 2});
    x += size.cx;
  }
  ::SelectObject(dc, old);
  return rects;
}

// With GDT_NONE the structure still carries the last date, so the flag decides whether st means
// anything.
void NotifyChange(HWND hwnd, const Picker& p) {
  NMDATETIMECHANGE change{};
  change.dwFlags = p.none ? GDT_NONE : GDT_VALID;
  change.st = p.value;
  SendNotify(hwnd, &change.nmhdr, DTN_DATETIMECHANGE);
}

// Takes a new value from the user: kept when valid and in range, then shown and
// told to the parent.
void ChangeValue(HWND hwnd, Picker& p, const SYSTEMTIME& next) {
  // A refused value leaves everything as it was and sends no notification.
  if (!IsValidSystemTime(next) || !InRange(p, next)) return;
  // An unchecked picker counts as changed even if the date is the same, because taking a value
  // checks it again. The state is updated before the parent is told, so a DTM_GETSYSTEMTIME sent
  // from its handler reads the new value.
  const bool changed = CompareDateTime(next, p.value) != 0 || p.none;
  p.value = next;
  p.none = false;
  ::InvalidateRect(hwnd, nullptr, TRUE);
  if (changed) NotifyChange(hwnd, p);
}

// Ends typing into the current field: the digits become its value if valid.
void CommitTyped(HWND hwnd, Picker& p) {
  if (p.typed.empty()) return;
  const int value = std::stoi(p.typed);
  // Emptied before ChangeValue, whose notification runs parent code: if that moves the focus,
  // WM_KILLFOCUS calls this function again and must find nothing left to commit.
  p.typed.clear();
  SYSTEMTIME next = p.value;
  if (SetFieldValue(p.parts[p.field].field, value, next)) ChangeValue(hwnd, p, next);
  ::InvalidateRect(hwnd, nullptr, TRUE);
}

// Goes to the nearest field in the given direction, passing over literals, and stays put at either
// end. If the parts are year, "/", month, "/", day, a step right from index 0 lands on 2.
void MoveField(HWND hwnd, Picker& p, int direction) {
  CommitTyped(hwnd, p);
  for (size_t i = p.field;;) {
    // Tested before the subtraction, since i is unsigned and 0 - 1 would become a huge index.
    if (direction < 0 && i == 0) return;
    i = direction < 0 ? i - 1 : i + 1;
    if (i >= p.parts.size()) return;
    if (p.parts[i].field != DateField::Literal) {
      p.field = i;
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return;
    }
  }
}

// Up and down step the current field, wrapping inside its range.
void StepField(HWND hwnd, Picker& p, int delta) {
  // Pending digits are applied first, so the step counts from what the user has just typed, such
  // as a year that is not yet in value.
  CommitTyped(hwnd, p);
  const DateField field = p.parts[p.field].field;
  if (field == DateField::Literal) return;
  const int lo = FieldMinimum(field);
  // The upper limit is asked for together with the current value, so it can depend on the date
  // shown.
  const int hi = FieldMaximum(field, p.value);
  int value = FieldValue(field, p.value) + delta;
  // Passing one end continues at the other: with limits 0 and 59, 59 + 1 gives 0 and 0 - 1 gives
  // 59.
  if (value > hi) value = lo;
  if (value < lo) value = hi;
  SYSTEMTIME next = p.value;
  if (SetFieldValue(field, value, next)) ChangeValue(hwnd, p, next);
}

// Collects digits for the current field and moves to the next field once no more can follow.
// Fields other than the year also take effect while still incomplete.
void TypeDigit(HWND hwnd, Picker& p, wchar_t digit) {
  const DateField field = p.parts[p.field].field;
  if (field == DateField::Literal || field == DateField::AmPm) return;
  p.typed.push_back(digit);
  const int value = std::stoi(p.typed);
  const int maxDigits = field == DateField::Year ? 4 : 2;
  ::InvalidateRect(hwnd, nullptr, TRUE);
  // A field is done when it is full or no further digit could keep it in range.
  if (static_cast<int>(p.typed.size()) >= maxDigits || value * 10 > FieldMaximum(field, p.value)) {
    CommitTyped(hwnd, p);
    MoveField(hwnd, p, 1);
  } else if (field != DateField::Year) {
    SYSTEMTIME next = p.value;
    if (SetFieldValue(field, value, next)) ChangeValue(hwnd, p, next);
  }
}

// Destroys the drop-down with its own procedure back in place, so it frees
// its state.
void DestroyCalendar(Picker& p) {
  HWND calendar = p.calendar;
  // Cleared first, so code that runs during the destruction sees no open calendar and
  // CloseCalendar returns at once.
  p.calendar = nullptr;
  // Null when the parent closes the calendar while handling DTN_DROPDOWN, which is sent before the
  // procedure is exchanged; there is then nothing to put back.
  if (p.calendarProc != nullptr) {
    ::SetWindowLongPtrW(calendar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(p.calendarProc));
    p.calendarProc = nullptr;
  }
  ::RemovePropW(calendar, kPickerProperty);
  ::DestroyWindow(calendar);
}

// Closes the calendar at the user's or the parent's request, tells the parent and takes the focus
// back. A call with no calendar open does nothing.
void CloseCalendar(HWND hwnd, Picker& p) {
  if (p.calendar == nullptr) return;
  DestroyCalendar(p);
  NMHDR hdr{};
  SendNotify(hwnd, &hdr, DTN_CLOSEUP);
  // The parent may have destroyed the picker while handling DTN_CLOSEUP, so the handle is checked
  // before it gets the focus.
  if (::IsWindow(hwnd)) ::SetFocus(hwnd);
}

HWND PickerOfCalendar(HWND calendar) { return static_cast<HWND>(::GetPropW(calendar, kPickerProperty)); }

// The drop-down calendar closes on Esc and when it loses the focus.
LRESULT CALLBACK DropDownProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The picker is found through the window property, as this procedure has no state of its own.
  HWND picker = PickerOfCalendar(hwnd);
  Picker* p = picker ? GetState<Picker>(picker) : nullptr;
  if (p == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  // Read before CloseCalendar can run, because that resets the field to null.
  const WNDPROC original = p->calendarProc;
  if ((msg == WM_KEYDOWN && wParam == VK_ESCAPE) || (msg == WM_KILLFOCUS && p->calendar == hwnd)) {
    if (p->calendar == hwnd) {
      // This destroys the calendar window, so the message must not be passed on to the original
      // procedure afterwards.
      CloseCalendar(picker, *p);
      return 0;
    }
  }
  return ::CallWindowProcW(original, hwnd, msg, wParam, lParam);
}

void OpenCalendar(HWND hwnd, Picker& p) {
  if (p.calendar != nullptr || IsTimeStyle(StyleOf(hwnd))) return;
  // Committed before the calendar is made, so that it opens on the date just typed.
  CommitTyped(hwnd, p);
  RECT window{};
  ::GetWindowRect(hwnd, &window);
  // A popup placed in screen coordinates at the picker's lower left corner, so it can reach beyond
  // the parent's client area. The 10 by 10 size is temporary; the real one is set once the
  // calendar can be measured.
  HWND calendar = ::CreateWindowExW(WS_EX_TOOLWINDOW, MONTHCAL_CLASSW, L"", WS_POPUP | WS_BORDER, window.left,
                                    window.bottom, 10, 10, hwnd, nullptr, nullptr, nullptr);
  if (calendar == nullptr) return;
  // Stored before DTN_DROPDOWN is sent, so the parent's handler can already get the calendar with
  // DTM_GETMONTHCAL or close it with DTM_CLOSEMONTHCAL.
  p.calendar = calendar;
  ::SetPropW(calendar, kPickerProperty, hwnd);
  // Directs the calendar's notifications to the picker, whose WM_NOTIFY case takes the chosen
  // date.
  SetMonthCalendarNotifyWindow(calendar, hwnd);
  if (p.calendarFont) ::SendMessageW(calendar, WM_SETFONT, reinterpret_cast<WPARAM>(p.calendarFont), FALSE);
  for (int i = 0; i < 6; ++i) {
    if (p.calendarColorSet[i]) ::SendMessageW(calendar, MCM_SETCOLOR, i, p.calendarColors[i]);
  }
  if (p.rangeFlags != 0) {
    SYSTEMTIME range[2] = {p.rangeMin, p.rangeMax};
    ::SendMessageW(calendar, MCM_SETRANGE, p.rangeFlags, reinterpret_cast<LPARAM>(range));
  }
  SYSTEMTIME shown = p.value;
  ::SendMessageW(calendar, MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&shown));
  NMHDR hdr{};
  SendNotify(hwnd, &hdr, DTN_DROPDOWN);
  if (p.calendar != calendar) return;  // the parent closed it
  // Measured after the font is set and the parent has had its turn, as either can alter the space
  // needed. The borders are added for both sides: with a border of 1, a need of 220 by 160 makes a
  // window of 222 by 162.
  const RECT need = MonthCalendarMinimumRect(calendar);
  const int border = 2 * ::GetSystemMetrics(SM_CXBORDER);
  ::SetWindowPos(calendar, HWND_TOPMOST, window.left, window.bottom, need.right + border,
                 need.bottom + border, SWP_NOACTIVATE);
  // Exchanged before the calendar takes the focus, so DropDownProc is in place to see Esc and the
  // later loss of focus.
  p.calendarProc = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(calendar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DropDownProc)));
  ::ShowWindow(calendar, SW_SHOW);
  ::SetFocus(calendar);
}

void Paint(HWND hwnd, Picker& p) {
  PAINTSTRUCT ps;
  HDC dc = ::BeginPaint(hwnd, &ps);
  const DWORD style = StyleOf(hwnd);
  const bool enabled = ::IsWindowEnabled(hwnd) != FALSE;
  const bool focused = ::GetFocus() == hwnd;
  RECT client{};
  ::GetClientRect(hwnd, &client);
  // Fills the whole client area, because WM_ERASEBKGND reports the background as done without
  // drawing it.
  FillSysColor(dc, client, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  const PickerLayout l = MakeLayout(hwnd);
  if ((style & DTS_SHOWNONE) != 0) {
    RECT check = l.check;
    ::DrawFrameControl(dc, &check, DFC_BUTTON, DFCS_BUTTONCHECK | (p.none ? 0 : DFCS_CHECKED));
  }
  const std::vector<RECT> rects = PartRects(hwnd, p, dc);
  HGDIOBJ oldFont = ::SelectObject(dc, PickerFont(p));
  ::SetBkMode(dc, TRANSPARENT);
  const bool grey = !enabled || p.none;
  for (size_t i = 0; i < p.parts.size(); ++i) {
    std::wstring text = FormatDatePart(p.parts[i], p.value);
    // The digits typed so far replace the field's text but are drawn in the rectangle measured for
    // the stored value.
    if (i == p.field && !p.typed.empty()) text = p.typed;
    RECT r = rects[i];
    // The highlight marks where keys will act, so it needs the focus and a checked date, and
    // literals do not get it.
    const bool current = focused && !p.none && i == p.field && p.parts[i].field != DateField::Literal;
    if (current) {
      FillSysColor(dc, r, COLOR_HIGHLIGHT);
      ::SetTextColor(dc, ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    } else {
      ::SetTextColor(dc, ::GetSysColor(grey ? COLOR_GRAYTEXT : COLOR_WINDOWTEXT));
    }
    ::DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
                DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  }
  ::SelectObject(dc, oldFont);
  RECT button = l.button;
  const UINT inactive = enabled ? 0 : DFCS_INACTIVE;
  if (HasUpDown(style)) {
    RECT up = l.up;
    RECT down = l.down;
    ::DrawFrameControl(dc, &up, DFC_SCROLL, DFCS_SCROLLUP | inactive);
    ::DrawFrameControl(dc, &down, DFC_SCROLL, DFCS_SCROLLDOWN | inactive);
  } else {
    ::DrawFrameControl(dc, &button, DFC_SCROLL,
                       DFCS_SCROLLCOMBOBOX | inactive | (p.calendar != nullptr ? DFCS_PUSHED : 0));
  }
  ::EndPaint(hwnd, &ps);
}

void OnButtonDown(HWND hwnd, Picker& p, POINT pt) {
  if (::GetFocus() != hwnd) ::SetFocus(hwnd);
  const PickerLayout l = MakeLayout(hwnd);
  const DWORD style = StyleOf(hwnd);
  if ((style & DTS_SHOWNONE) != 0 && ::PtInRect(&l.check, pt)) {
    // The date itself is left alone, so a second click brings it back. The parent is told of both
    // changes.
    p.none = !p.none;
    ::InvalidateRect(hwnd, nullptr, TRUE);
    NotifyChange(hwnd, p);
    return;
  }
  if (::PtInRect(&l.button, pt)) {
    if (HasUpDown(style)) {
      // The button rectangle consists of the two halves side by side, so a point that is not in up
      // is in down.
      StepField(hwnd, p, ::PtInRect(&l.up, pt) ? 1 : -1);
    } else if (p.calendar != nullptr) {
      CloseCalendar(hwnd, p);
    } else {
      OpenCalendar(hwnd, p);
    }
    return;
  }
  HDC dc = ::GetDC(hwnd);
  const std::vector<RECT> rects = PartRects(hwnd, p, dc);
  ::ReleaseDC(hwnd, dc);
  for (size_t i = 0; i < rects.size(); ++i) {
    // Only x is compared, so a click above or below the characters still selects the field. The
    // right edge is excluded, so neighbouring parts cannot both match; a click on a literal
    // changes nothing.
    if (p.parts[i].field != DateField::Literal && pt.x >= rects[i].left && pt.x < rects[i].right) {
      // Must come before p.field changes, since CommitTyped writes the digits into the field that
      // p.field names.
      CommitTyped(hwnd, p);
      p.field = i;
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return;
    }
  }
}

LRESULT OnKeyDown(HWND hwnd, Picker& p, WPARAM key) {
  switch (key) {
    case VK_LEFT: MoveField(hwnd, p, -1); break;
    case VK_RIGHT: MoveField(hwnd, p, 1); break;
    case VK_UP: StepField(hwnd, p, 1); break;
    case VK_DOWN: StepField(hwnd, p, -1); break;
    case VK_HOME:
    case VK_END: {
      const DateField field = p.parts[p.field].field;
      SYSTEMTIME next = p.value;
      CommitTyped(hwnd, p);
      // Home and End set the current field to its lowest or highest value; they do not move
      // between fields.
      if (SetFieldValue(field, key == VK_HOME ? FieldMinimum(field) : FieldMaximum(field, next), next)) {
        ChangeValue(hwnd, p, next);
      }
      break;
    }
    case VK_F4: OpenCalendar(hwnd, p); break;
    default: break;
  }
  return 0;
}

// Sets the date on behalf of the program, so unlike ChangeValue it sends no DTN_DATETIMECHANGE,
// and it moves an out-of-range date to a bound instead of refusing it.
LRESULT OnSetSystemTime(HWND hwnd, Picker& p, WPARAM flag, const SYSTEMTIME* st) {
  if (static_cast<int>(flag) == GDT_NONE) {
    // Without the check box there is no way to show "no date", so the request fails.
    if ((StyleOf(hwnd) & DTS_SHOWNONE) == 0) return FALSE;
    p.none = true;
  } else {
    if (st == nullptr || !IsValidSystemTime(*st)) return FALSE;
    SYSTEMTIME value = *st;
    // The caller's day of week is ignored and worked out from the date, which has to be validated
    // first.
    value.wDayOfWeek = static_cast<WORD>(DayOfWeek(value.wYear, value.wMonth, value.wDay));
    // Out of range is brought to the nearest bound.
    if ((p.rangeFlags & GDTR_MIN) != 0 && CompareDateTime(value, p.rangeMin) < 0) value = p.rangeMin;
    if ((p.rangeFlags & GDTR_MAX) != 0 && CompareDateTime(value, p.rangeMax) > 0) value = p.rangeMax;
    p.value = value;
    p.none = false;
  }
  // Digits still pending would otherwise be committed over the new date at the next loss of focus.
  p.typed.clear();
  ::InvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

LRESULT CALLBACK PickerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Picker* p = GetState<Picker>(hwnd);
  switch (msg) {
    case WM_NCCREATE: {
      p = AttachState(hwnd, new Picker);
      ::GetLocalTime(&p->value);
      p->value.wMilliseconds = 0;
      UseFormat(*p, DefaultPattern(reinterpret_cast<const CREATESTRUCTW*>(lParam)->style));
      // Leaves the first switch only: the second one hands WM_NCCREATE to DefWindowProcW, whose
      // result decides whether creation goes on.
      break;
    }
    case WM_NCDESTROY:
      // Done while the state still exists, because the calendar's own procedure is restored from
      // it. The parent gets no DTN_CLOSEUP here.
      if (p && p->calendar) DestroyCalendar(*p);
      DetachState<Picker>(hwnd);
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    default: break;
  }
  if (p == nullptr) return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: Paint(hwnd, *p); return 0;
    case WM_ERASEBKGND: return 1;
    case WM_STYLECHANGED:
      // A pattern set with DTM_SETFORMATW outlasts style changes; otherwise the new style chooses
      // the default one.
      if (!p->customFormat) UseFormat(*p, DefaultPattern(StyleOf(hwnd)));
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_SETFONT:
      p->font = reinterpret_cast<HFONT>(wParam);
      if (LOWORD(lParam) != 0) ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(p->font);
    case WM_GETDLGCODE: return kWantArrowsAndChars;
    case WM_SETFOCUS:
    case WM_ENABLE: ::InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case WM_KILLFOCUS:
      // Applies a half-finished entry when the user leaves, so the parent does not read an
      // outdated value.
      CommitTyped(hwnd, *p);
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return 0;
    case WM_LBUTTONDOWN:
    // The class has CS_DBLCLKS, so the second of two quick clicks arrives as this message.
    // Treating it as a plain press lets rapid clicks on the up-down buttons each make a step.
    case WM_LBUTTONDBLCLK:
      OnButtonDown(hwnd, *p, POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN: return OnKeyDown(hwnd, *p, wParam);
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN) {
        OpenCalendar(hwnd, *p);
        return 0;
      }
      return ::DefWindowProcW(hwnd, msg, wParam, lParam);
    case WM_CHAR:
      // Digits are ignored while the date is unchecked, whereas the arrow keys still step it and
      // thereby check it again.
      if (wParam >= L'0' && wParam <= L'9' && !p->none) TypeDigit(hwnd, *p, static_cast<wchar_t>(wParam));
      if (wParam == L' ' && (StyleOf(hwnd) & DTS_SHOWNONE) != 0) {
        p->none = !p->none;
        ::InvalidateRect(hwnd, nullptr, TRUE);
        NotifyChange(hwnd, *p);
      }
      return 0;
    case WM_NOTIFY: {
      const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
      if (hdr != nullptr && hdr->hwndFrom == p->calendar && hdr->code == MCN_SELECT) {
        const auto* select = reinterpret_cast<const NMSELECT*>(lParam);
        // Starts from the current value and replaces only year, month and day, so the time of day
        // survives a choice in the calendar.
        SYSTEMTIME next = p->value;
        next.wYear = select->stSelStart.wYear;
        next.wMonth = select->stSelStart.wMonth;
        next.wDay = select->stSelStart.wDay;
        CloseCalendar(hwnd, *p);
        ChangeValue(hwnd, *p, next);
      }
      return 0;
    }
    case DTM_GETSYSTEMTIME:
      if (lParam == 0) return GDT_ERROR;
      // The caller's buffer is left unwritten in this case.
      if (p->none) return GDT_NONE;
      *reinterpret_cast<SYSTEMTIME*>(lParam) = p->value;
      return GDT_VALID;
    case DTM_SETSYSTEMTIME:
      return OnSetSystemTime(hwnd, *p, wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_SETRANGE: {
      const auto* range = reinterpret_cast<const SYSTEMTIME*>(lParam);
      // A null range removes both bounds. Each bound is read only if its flag is set, so the
      // caller may leave the other element unfilled.
      p->rangeFlags = range ? static_cast<DWORD>(wParam) & (GDTR_MIN | GDTR_MAX) : 0;
      if ((p->rangeFlags & GDTR_MIN) != 0) p->rangeMin = range[0];
      if ((p->rangeFlags & GDTR_MAX) != 0) p->rangeMax = range[1];
      return TRUE;
    }
    case DTM_GETRANGE: {
      auto* range = reinterpret_cast<SYSTEMTIME*>(lParam);
      if (range) {
        range[0] = p->rangeMin;
        range[1] = p->rangeMax;
      }
      return p->rangeFlags;
    }
    case DTM_SETFORMATW: {
      const auto* pattern = reinterpret_cast<const wchar_t*>(lParam);
      // A null pattern returns to the style's default and lets later style changes choose the
      // format again.
      p->customFormat = pattern != nullptr;
      UseFormat(*p, pattern ? std::wstring(pattern) : DefaultPattern(StyleOf(hwnd)));
      ::InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case DTM_SETMCCOLOR: {
      // wParam is unsigned, so this one test keeps the index within the six colour entries.
      if (wParam > MCSC_TRAILINGTEXT) return static_cast<LRESULT>(-1);
      const COLORREF old = p->calendarColorSet[wParam] ? p->calendarColors[wParam] : 0;
      p->calendarColors[wParam] = static_cast<COLORREF>(lParam);
      p->calendarColorSet[wParam] = true;
      // An open calendar is updated at once; otherwise the stored colour is applied at the next
      // opening.
      if (p->calendar) ::SendMessageW(p->calendar, MCM_SETCOLOR, wParam, lParam);
      return old;
    }
    case DTM_GETMCCOLOR:
      if (wParam > MCSC_TRAILINGTEXT) return static_cast<LRESULT>(-1);
      return p->calendarColors[wParam];
    case DTM_GETMONTHCAL: return reinterpret_cast<LRESULT>(p->calendar);
    case DTM_CLOSEMONTHCAL: CloseCalendar(hwnd, *p); return 0;
    case DTM_SETMCFONT:
      p->calendarFont = reinterpret_cast<HFONT>(wParam);
      if (p->calendar) ::SendMessageW(p->calendar, WM_SETFONT, wParam, lParam);
      return 0;
    case DTM_GETMCFONT: return reinterpret_cast<LRESULT>(p->calendarFont);
    default: return ::DefWindowProcW(hwnd, msg, wParam, lParam);
  }
}

WNDCLASSEXW PickerClass() {
  WNDCLASSEXW wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = PickerProc;
  wc.cbWndExtra = sizeof(void*);
  wc.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wc.lpszClassName = DATETIMEPICK_CLASSW;
  return wc;
}

}  // namespace
}  // namespace ui::controls

PELK_SYSTEM_CLASS(datetime_picker, ui::controls::PickerClass)
