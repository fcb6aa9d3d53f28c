// The "ListBox" control and "ComboLBox", the list a combo box drops: items
// with text and data, single, multiple or extended selection, owner drawing,
// the keyboard and mouse, and a vertical scroll bar.
#include <algorithm>
#include <cwctype>
#include <new>
#include <string>
#include <vector>

#include "platform/ui/collation.h"
#include "platform/ui/controls/combo_list.h"
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/item_press.h"
#include "platform/ui/controls/listbox.h"
#include "platform/ui/controls/scrollbar.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/input.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/screen.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"
#include "platform/ui/virtual_keys.h"
#include "platform/win/tchar.h"

namespace {

constexpr DWORD kTypeAheadMs = 1000;  // typed letters within this make one prefix
constexpr int kMaxItemHeight = 255;

// selected counts only in multiple and extended lists; a single selection lives in ListState::sel.
// height counts only with LBS_OWNERDRAWVARIABLE, where each row is measured on its own.
struct Item {
  std::wstring text;
  ULONG_PTR data = 0;
  bool selected = false;
  int height = 0;
};

// sel may be -1, but caret, anchor and top rest at 0 even in an empty list, so an index taken from
// them needs a Valid or Count check before it reaches items.
struct ListState {
  std::vector<Item> items;
  int sel = -1;  // single selection
  int caret = 0;
  int anchor = 0;
  int top = 0;
  int itemHeight = 16;
  HFONT font = nullptr;
  bool focused = false;
  // Taken from WS_VSCROLL at creation, because the system can drop that style bit while it hides a
  // bar that is not needed.
  bool wantsVScroll = false;
  bool sizing = false;
  std::wstring typed;
  DWORD typedAt = 0;
  HWND combo = nullptr;           // ComboLBox: the combo box served
  bool onBar = false;             // ComboLBox: its bar is being pressed (the capture may come and go)
  ui::controls::ItemPress press;  // where the last press landed: a double click counts only there
};

ListState* StateOf(HWND h) { return ui::controls::GetState<ListState>(h); }
LONG Style(HWND h) { return GetWindowLongW(h, GWL_STYLE); }
int Count(const ListState& s) { return static_cast<int>(s.items.size()); }
// The cast to int turns a WPARAM of -1 into a negative number, so the "no item" value that callers
// send fails here instead of passing as a huge index.
bool Valid(const ListState& s, WPARAM i) {
  return static_cast<int>(i) >= 0 && static_cast<int>(i) < Count(s);
}
bool IsMulti(HWND h) { return (Style(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }
bool IsOwnerDraw(HWND h) { return (Style(h) & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) != 0; }
bool IsVariable(HWND h) { return (Style(h) & LBS_OWNERDRAWVARIABLE) != 0; }
// Without strings an item is only its data value: insertion, search, comparison and LB_GETTEXT
// then all work on data and leave text empty.
bool HasStrings(HWND h) { return !IsOwnerDraw(h) || (Style(h) & LBS_HASSTRINGS) != 0; }

// Who owner-draw and colour messages go to: a combo box's parent for its list.
struct Owner {
  HWND window = nullptr;
  UINT type = ODT_LISTBOX;
  UINT id = 0;
  HWND item = nullptr;
};

// For a dropped list the messages name the combo box, with its type, id and window, and go to the
// combo box's parent. The list's own parent and id are used only when it stands alone.
Owner OwnerOf(HWND h, const ListState& s) {
  if (s.combo != nullptr) {
    return Owner{GetParent(s.combo), ODT_COMBOBOX, static_cast<UINT>(GetDlgCtrlID(s.combo)), s.combo};
  }
  return Owner{GetParent(h), ODT_LISTBOX, static_cast<UINT>(GetDlgCtrlID(h)), h};
}

// Selection and double-click codes need LBS_NOTIFY; the focus codes go out without it.
void Notify(HWND h, const ListState& s, int code) {
  if (s.combo != nullptr) return;  // the combo box speaks for its list
  if ((code == LBN_SELCHANGE || code == LBN_DBLCLK || code == LBN_SELCANCEL) && (Style(h) & LBS_NOTIFY) == 0)
    return;
  ui::controls::NotifyParent(h, static_cast<UINT>(code));
}

// An index outside the list falls back to the common height, so ItemRect can be asked about such a
// row without reading past items.
int HeightOf(HWND h, const ListState& s, int i) {
  return IsVariable(h) && Valid(s, static_cast<WPARAM>(i)) ? s.items[i].height : s.itemHeight;
}

int ClientHeight(HWND h) {
  RECT r{};
  GetClientRect(h, &r);
  return r.bottom - r.top;
}

// Items that fit whole from the top down (at least one).
int PageCount(HWND h, const ListState& s) {
  const int height = ClientHeight(h);
  // A client height of 100 with rows of 16 gives 6. The inner max keeps a zero height from
  // dividing, and the outer one keeps page steps from being zero.
  if (!IsVariable(h)) return std::max(1, height / std::max(1, s.itemHeight));
  int n = 0;
  for (int y = 0, i = s.top; i < Count(s) && y + HeightOf(h, s, i) <= height; y += HeightOf(h, s, i), ++i)
    ++n;
  return std::max(1, n);
}

// The greatest top that still fills the window. With variable heights it adds rows from the end
// upwards: heights 20, 30, 40 in a client of 75 take 40 and 30, and stop at 90, so the last top is
// 1.
int LastTop(HWND h, const ListState& s) {
  if (!IsVariable(h)) return std::max(0, Count(s) - PageCount(h, s));
  int y = 0;
  int i = Count(s);
  while (i > 0 && y + HeightOf(h, s, i - 1) <= ClientHeight(h)) y += HeightOf(h, s, --i);
  // When even the last row is taller than the window, i is still Count; the min then shows that
  // row instead of pointing past the end.
  return std::min(i, std::max(0, Count(s) - 1));
}

// Measures from the top row, which sits at y 0, so rows scrolled off above get negative
// coordinates. With top 3 and rows of 16, item 1 starts at -32.
RECT ItemRect(HWND h, const ListState& s, int i) {
  RECT client{};
  GetClientRect(h, &client);
  int y = 0;
  if (i >= s.top) {
    for (int k = s.top; k < i; ++k) y += HeightOf(h, s, k);
  } else {
    for (int k = i; k < s.top; ++k) y -= HeightOf(h, s, k);
  }
  return RECT{0, y, client.right, y + HeightOf(h, s, i)};
}

void UpdateScrollBar(HWND h, const ListState& s) {
  if (!s.wantsVScroll) return;
  // The range ends at Count - 1 and the page is PageCount, so the furthest thumb position is Count
  // - PageCount, which is LastTop for equal rows: 10 items with a page of 6 stop at 4.
  SCROLLINFO si{sizeof si,
                SIF_RANGE | SIF_PAGE | SIF_POS,
                0,
                std::max(0, Count(s) - 1),
                static_cast<UINT>(PageCount(h, s)),
                s.top,
                0};
  if ((Style(h) & LBS_DISABLENOSCROLL) != 0) si.fMask |= SIF_DISABLENOSCROLL;
  SetScrollInfo(h, SB_VERT, &si, TRUE);
}

void Redraw(HWND h) { InvalidateRect(h, nullptr, TRUE); }

void SetTop(HWND h, ListState& s, int top) {
  // Callers may pass a top out of range, such as a negative one from the wheel or Count from
  // SB_BOTTOM; this clamp is what keeps s.top valid for them.
  top = std::clamp(top, 0, LastTop(h, s));
  if (top == s.top) return;
  s.top = top;
  UpdateScrollBar(h, s);
  Redraw(h);
}

void EnsureVisible(HWND h, ListState& s, int i) {
  if (!Valid(s, static_cast<WPARAM>(i))) return;
  if (i < s.top) {
    SetTop(h, s, i);
    return;
  }
  // bottom becomes the first row that does not fit whole, so a row cut off at the lower edge
  // counts as not visible and is scrolled in.
  int bottom = s.top;
  for (int y = 0; bottom < Count(s) && y + HeightOf(h, s, bottom) <= ClientHeight(h); ++bottom) {
    y += HeightOf(h, s, bottom);
  }
  if (i < bottom) return;
  int top = i;
  // Walks up from i while whole rows still fit, which puts i at the bottom with the least
  // scrolling. In a client of 48 with rows of 16, item 5 gives top 3. A row taller than the client
  // becomes the top itself.
  for (int y = HeightOf(h, s, i); top > 0 && y + HeightOf(h, s, top - 1) <= ClientHeight(h);)
    y += HeightOf(h, s, --top);
  SetTop(h, s, top);
}

int MeasureHeight(HWND h, const ListState& s, int index, ULONG_PTR data) {
  const Owner o = OwnerOf(h, s);
  // The current common height goes in as the default, so an owner that leaves the structure alone
  // keeps it. The reply is clamped to 1 through kMaxItemHeight, as a zero height would break the
  // row arithmetic.
  MEASUREITEMSTRUCT mis{o.type, o.id, static_cast<UINT>(index), 0, static_cast<UINT>(s.itemHeight), data};
  if (o.window != nullptr) SendMessageW(o.window, WM_MEASUREITEM, o.id, reinterpret_cast<LPARAM>(&mis));
  return std::clamp(static_cast<int>(mis.itemHeight), 1, kMaxItemHeight);
}

// An item: the font's height, as the classic list box has it, but at least
// a row a finger picks.
int RowHeight(HFONT font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font != nullptr ? font : ui::controls::DefaultControlFont());
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  // The old font must go back before the DC is released, since the DC must not keep the caller's
  // font selected.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return std::max<int>({1, tm.tmHeight, ui::CurrentTheme().rowMinHeight});
}

// Negative when a belongs before the item at indexB. Item a is not in the list yet, so the owner
// gets -1 as its index and has to compare by the data values.
int Compare(HWND h, const ListState& s, const Item& a, int indexB) {
  const Item& b = s.items[indexB];
  if (HasStrings(h)) {
    const int c = lstrcmpiW(a.text.c_str(), b.text.c_str());
    return c < 0 ? -1 : c > 0 ? 1 : 0;
  }
  const Owner o = OwnerOf(h, s);
  COMPAREITEMSTRUCT cis{o.type, o.id, o.item, static_cast<UINT>(-1), a.data, static_cast<UINT>(indexB),
                        b.data, 0};
  return o.window == nullptr
             ? 0
             : static_cast<int>(SendMessageW(o.window, WM_COMPAREITEM, o.id, reinterpret_cast<LPARAM>(&cis)));
}

// Inserts at index (-1: the end, or the sorted place); the index or LB_ERRSPACE.
LRESULT Insert(HWND h, ListState& s, int index, LPARAM l, bool sorted) {
  Item item;
  if (HasStrings(h)) {
    const auto* text = reinterpret_cast<LPCWSTR>(l);
    item.text = text != nullptr ? text : L"";
  } else {
    item.data = static_cast<ULONG_PTR>(l);
  }
  if (sorted) {
    // Equal items are passed over, so they keep the order in which they were added. Adding "B" to
    // "a", "b" compares 1, then 0, and lands at index 2.
    index = 0;
    while (index < Count(s) && Compare(h, s, item, index) >= 0) ++index;
  } else if (index < 0) {
    index = Count(s);
  }
  try {
    s.items.insert(s.items.begin() + index, std::move(item));
  } catch (const std::bad_alloc&) {
    if (s.combo == nullptr) ui::controls::NotifyParent(h, static_cast<UINT>(LBN_ERRSPACE));
    return LB_ERRSPACE;
  }
  // Measured only after the item is in its place, since the owner is told the index as well as the
  // data.
  if (IsVariable(h)) s.items[index].height = MeasureHeight(h, s, index, s.items[index].data);
  s.press.Shifted(index);
  // The selection stays on the same item: with sel 2, an insert at 1 makes it 3. A sel of -1 is
  // below every index and stays.
  if (s.sel >= index) ++s.sel;
  // The first item put into an empty list leaves the caret at 0, on that item; without the Count
  // test it would move to 1, past the end.
  if (s.caret >= index && Count(s) > 1) ++s.caret;
  UpdateScrollBar(h, s);
  Redraw(h);
  return index;
}

// Must run while the item is still in the list, because its data goes to the owner, which may free
// what the data points to. Lists without owner drawing send nothing.
void SendDelete(HWND h, const ListState& s, int i) {
  if (!IsOwnerDraw(h)) return;
  const Owner o = OwnerOf(h, s);
  DELETEITEMSTRUCT dis{o.type, o.id, static_cast<UINT>(i), o.item, s.items[i].data};
  if (o.window != nullptr) SendMessageW(o.window, WM_DELETEITEM, o.id, reinterpret_cast<LPARAM>(&dis));
}

LRESULT Delete(HWND h, ListState& s, WPARAM w) {
  if (!Valid(s, w)) return LB_ERR;
  const int i = static_cast<int>(w);
  SendDelete(h, s, i);
  s.items.erase(s.items.begin() + i);
  s.press.Shifted(i);
  // The deleted selection becomes -1 before the next test, which -1 cannot pass. A selection
  // further down moves up by one: sel 4 becomes 3 when item 2 goes.
  if (s.sel == i) s.sel = -1;
  if (s.sel > i) --s.sel;
  if (s.caret >= Count(s)) s.caret = std::max(0, Count(s) - 1);
  // With fewer rows the old top could leave blank space below the last one, so it is pulled back
  // to the new LastTop.
  s.top = std::min(s.top, LastTop(h, s));
  UpdateScrollBar(h, s);
  Redraw(h);
  return Count(s);
}

void Reset(HWND h, ListState& s) {
  for (int i = 0; i < Count(s); ++i) SendDelete(h, s, i);
  s.items.clear();
  s.press.Lose();
  s.sel = -1;
  s.caret = s.anchor = s.top = 0;
  UpdateScrollBar(h, s);
  Redraw(h);
}

// Prefix or whole-text search from after start, wrapping; LB_ERR when none.
LRESULT Find(HWND h, const ListState& s, WPARAM start, LPARAM l, bool exact) {
  const int n = Count(s);
  if (n == 0) return LB_ERR;
  // A start of -1 or past the end begins at item 0. Otherwise the start item is tried last: with 5
  // items and start 3 the order is 4, 0, 1, 2, 3.
  const int from =
      static_cast<int>(start) < 0 || static_cast<int>(start) >= n ? 0 : static_cast<int>(start) + 1;
  const std::wstring key = HasStrings(h) && l != 0 ? reinterpret_cast<LPCWSTR>(l) : L"";
  for (int k = 0; k < n; ++k) {
    const int i = (from + k) % n;
    const Item& item = s.items[i];
    if (!HasStrings(h)) {
      // Without strings the LPARAM is the value looked for, not a pointer to text, and exact makes
      // no difference.
      if (item.data == static_cast<ULONG_PTR>(l)) return i;
      continue;
    }
    if (exact ? _wcsicmp(item.text.c_str(), key.c_str()) == 0
              : _wcsnicmp(item.text.c_str(), key.c_str(), key.size()) == 0) {
      return i;
    }
  }
  return LB_ERR;
}

void SelectOnly(ListState& s, int i) {
  for (int k = 0; k < Count(s); ++k) s.items[k].selected = k == i;
}

void SelectRange(ListState& s, int a, int b) {
  const auto [lo, hi] = std::minmax(a, b);
  // Rows outside the range are deselected, so a range that shrinks during a drag lets go of the
  // rows it leaves.
  for (int k = 0; k < Count(s); ++k) s.items[k].selected = k >= lo && k <= hi;
}

// A selection by the user: true when it changed.
bool UserSelect(HWND h, ListState& s, int i, bool shift, bool ctrl) {
  if (!Valid(s, static_cast<WPARAM>(i)) || (Style(h) & LBS_NOSEL) != 0) return false;
  const LONG style = Style(h);
  // The flags are copied first because the branches below rewrite them in place. Comparing
  // afterwards lets callers send LBN_SELCHANGE only for a real change, and not when the selected
  // item is clicked again.
  std::vector<bool> before;
  for (const Item& item : s.items) before.push_back(item.selected);
  const int oldSel = s.sel;
  s.caret = i;
  if ((style & LBS_EXTENDEDSEL) != 0) {
    if (shift) {
      // The anchor does not move, so later shifted selections pivot on the same row: anchor 4 with
      // 7 and then 2 gives 4 to 7, then 2 to 4. Shift wins when Ctrl is held too.
      SelectRange(s, s.anchor, i);
    } else if (ctrl) {
      s.items[i].selected = !s.items[i].selected;
      s.anchor = i;
    } else {
      SelectOnly(s, i);
      s.anchor = i;
    }
  } else if ((style & LBS_MULTIPLESEL) != 0) {
    s.items[i].selected = !s.items[i].selected;
  } else {
    s.sel = i;
  }
  EnsureVisible(h, s, i);
  Redraw(h);
  if (s.sel != oldSel) return true;
  for (int k = 0; k < Count(s); ++k) {
    if (before[k] != s.items[k].selected) return true;
  }
  return false;
}

// Returns the nearest usable index even when the point is outside, and reports that through
// outside. An empty list answers 0 with outside set, so callers must check before they use the
// index.
int ItemAt(HWND h, const ListState& s, POINT p, bool* outside) {
  RECT client{};
  GetClientRect(h, &client);
  *outside = !PtInRect(&client, p);
  int y = 0;
  int i = s.top;
  for (; i < Count(s); ++i) {
    const int height = HeightOf(h, s, i);
    if (p.y < y + height) break;
    y += height;
  }
  // A point above the window names the row before the top, so a drag held there scrolls up by one
  // row for each mouse move, through UserSelect and EnsureVisible.
  if (p.y < 0) i = std::max(0, s.top - 1);
  if (i >= Count(s)) {
    *outside = true;
    i = std::max(0, Count(s) - 1);
  }
  return i;
}

// A dropped list asks the combo box for its colours, and takes the default ones when it answers 0.
// The brush is only borrowed; Paint does not delete it.
HBRUSH Background(HWND h, const ListState& s, HDC dc) {
  if (s.combo != nullptr) {
    const LRESULT b =
        SendMessageW(s.combo, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h));
    if (b != 0) return reinterpret_cast<HBRUSH>(b);
    return reinterpret_cast<HBRUSH>(
        DefWindowProcW(h, WM_CTLCOLORLISTBOX, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(h)));
  }
  return ui::controls::ControlColorBrush(h, dc, WM_CTLCOLORLISTBOX);
}

bool IsSelected(HWND h, const ListState& s, int i) { return IsMulti(h) ? s.items[i].selected : s.sel == i; }

void Paint(HWND h, ListState& s) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  if (dc == nullptr) return;
  RECT client{};
  GetClientRect(h, &client);
  HGDIOBJ oldFont = SelectObject(dc, s.font != nullptr ? s.font : ui::controls::DefaultControlFont());
  HBRUSH brush = Background(h, s, dc);
  // Read after Background, because the parent may set the DC's colours while it chooses the brush.
  // Plain rows are drawn in this text colour, and both colours are put back at the end.
  const COLORREF text = GetTextColor(dc);
  const COLORREF back = GetBkColor(dc);
  FillRect(dc, &client, brush);
  const bool enabled = IsWindowEnabled(h) != FALSE;
  const Owner o = OwnerOf(h, s);
  for (int i = s.top; i < Count(s); ++i) {
    const RECT r = ItemRect(h, s, i);
    if (r.top >= client.bottom) break;
    const bool selected = IsSelected(h, s, i);
    const bool focus = s.focused && i == s.caret;
    // The owner draws the whole row, including its selection and focus marks, which it learns from
    // the state bits; none of the drawing below is done for it.
    if (IsOwnerDraw(h)) {
      DRAWITEMSTRUCT dis{o.type,
                         o.id,
                         static_cast<UINT>(i),
                         ODA_DRAWENTIRE,
                         static_cast<UINT>((selected ? ODS_SELECTED : 0) | (focus ? ODS_FOCUS : 0) |
                                           (enabled ? 0 : ODS_DISABLED)),
                         o.item,
                         dc,
                         r,
                         s.items[i].data};
      if (o.window != nullptr) SendMessageW(o.window, WM_DRAWITEM, o.id, reinterpret_cast<LPARAM>(&dis));
      continue;
    }
    if (selected) ui::FillSysColor(dc, r, COLOR_HIGHLIGHT);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, !enabled   ? GetSysColor(COLOR_GRAYTEXT)
                     : selected ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                : text);
    RECT textRect = r;
    textRect.left += 2;
    DrawTextW(
        dc, s.items[i].text.c_str(), static_cast<int>(s.items[i].text.size()), &textRect,
        DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | ((Style(h) & LBS_USETABSTOPS) != 0 ? DT_EXPANDTABS : 0));
    if (focus) DrawFocusRect(dc, &r);
  }
  // A focused list with no items has no caret row to mark, so the frame goes where the first row
  // would be.
  if (s.focused && Count(s) == 0 && !IsOwnerDraw(h)) {
    RECT r{0, 0, client.right, s.itemHeight};
    DrawFocusRect(dc, &r);
  }
  SetTextColor(dc, text);
  SetBkColor(dc, back);
  SelectObject(dc, oldFont);
  EndPaint(h, &ps);
}

// The result is not clamped, and -1 has two meanings: a key that does not move the caret, or a
// step up from row 0. KeyDown tells them apart by the key.
int KeyTarget(HWND h, const ListState& s, WPARAM vk) {
  const int page = PageCount(h, s);
  switch (vk) {
    case VK_UP: return s.caret - 1;
    case VK_DOWN: return s.caret + 1;
    // One row less than a page, so a row of the old view stays in sight: a page of 6 moves by 5.
    // The max keeps a one-row page moving.
    case VK_PRIOR: return s.caret - std::max(1, page - 1);
    case VK_NEXT: return s.caret + std::max(1, page - 1);
    case VK_HOME: return 0;
    case VK_END: return Count(s) - 1;
    default: return -1;
  }
}

// target is an item index, not a distance, and may lie outside the list; it is clamped here. In
// lists other than multiple ones the selection normally follows the caret, which is also why Shift
// is read here.
void MoveCaretBy(HWND h, ListState& s, int target) {
  if (Count(s) == 0) return;
  target = std::clamp(target, 0, Count(s) - 1);
  const bool shift = GetKeyState(VK_SHIFT) < 0;
  const bool ctrl = GetKeyState(VK_CONTROL) < 0;
  if ((Style(h) & LBS_MULTIPLESEL) != 0 || ((Style(h) & LBS_EXTENDEDSEL) != 0 && ctrl && !shift)) {
    s.caret = target;  // the caret moves alone
    EnsureVisible(h, s, target);
    Redraw(h);
    return;
  }
  if (UserSelect(h, s, target, shift, false)) Notify(h, s, LBN_SELCHANGE);
}

void KeyDown(HWND h, ListState& s, WPARAM vk) {
  if ((Style(h) & LBS_WANTKEYBOARDINPUT) != 0 && GetParent(h) != nullptr) {
    const LRESULT r =
        SendMessageW(GetParent(h), WM_VKEYTOITEM, MAKEWPARAM(vk, s.caret), reinterpret_cast<LPARAM>(h));
    // The parent's answer -2 means it has dealt with the key, 0 or more is the item to go to, and
    // -1 falls through to the normal handling.
    if (r == -2) return;
    if (r >= 0) {
      MoveCaretBy(h, s, static_cast<int>(r));
      return;
    }
  }
  if (vk == VK_SPACE && (Style(h) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0 &&
      Valid(s, static_cast<WPARAM>(s.caret))) {
    // Passing Ctrl for an extended list makes Space toggle the caret's row and keep the others; a
    // plain selection would clear them.
    if (UserSelect(h, s, s.caret, false, (Style(h) & LBS_EXTENDEDSEL) != 0)) Notify(h, s, LBN_SELCHANGE);
    return;
  }
  int target = KeyTarget(h, s, vk);
  // With nothing selected the first arrow selects the caret's own item.
  if (!IsMulti(h) && s.sel < 0 && (vk == VK_UP || vk == VK_DOWN)) target = s.caret;
  // VK_UP and VK_PRIOR are let through with -1, since that is a real target just above row 0,
  // which MoveCaretBy turns into 0.
  if (target != -1 || vk == VK_UP || vk == VK_PRIOR) MoveCaretBy(h, s, target);
}

void Char(HWND h, ListState& s, wchar_t c) {
  if (c < L' ') return;
  if (!HasStrings(h)) {
    if ((Style(h) & LBS_WANTKEYBOARDINPUT) != 0 && GetParent(h) != nullptr) {
      const LRESULT r =
          SendMessageW(GetParent(h), WM_CHARTOITEM, MAKEWPARAM(c, s.caret), reinterpret_cast<LPARAM>(h));
      if (r >= 0) MoveCaretBy(h, s, static_cast<int>(r));
    }
    return;
  }
  const DWORD now = ui::ClockNow();
  // The unsigned difference stays right when the clock wraps around past zero.
  if (now - s.typedAt > kTypeAheadMs) s.typed.clear();
  s.typedAt = now;
  s.typed.push_back(c);
  // A new prefix looks from the next item; a longer one may stay put.
  const WPARAM from = s.typed.size() == 1 ? static_cast<WPARAM>(s.caret) : static_cast<WPARAM>(s.caret - 1);
  const LRESULT found = Find(h, s, from, reinterpret_cast<LPARAM>(s.typed.c_str()), false);
  if (found != LB_ERR) MoveCaretBy(h, s, static_cast<int>(found));
}

void MouseDown(HWND h, ListState& s, LPARAM l, WPARAM keys, bool dbl) {
  bool outside = false;
  const int i = ItemAt(h, s, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, &outside);
  // -1 stands for a press on no item, so the nearest row that ItemAt offers is not selected by a
  // click in the blank space.
  const int under = outside || Count(s) == 0 ? -1 : i;
  using ui::controls::SecondPress;
  const SecondPress second =
      dbl ? s.press.SecondAt(under, [&](int k) { return ItemRect(h, s, k); }) : SecondPress::kOtherItem;
  if (second == SecondPress::kNothing) return;
  if (s.combo == nullptr) SetFocus(h);
  const ui::controls::ItemPlace place{under, under >= 0 ? ItemRect(h, s, under) : RECT{}};
  s.press.Land(under >= 0 ? &place : nullptr);
  if (under < 0) return;
  // The capture is what MouseMove tests for a drag. Multiple lists do not take it, because there
  // each click toggles one row and a drag has no meaning.
  if (!IsMulti(h) || (Style(h) & LBS_EXTENDEDSEL) != 0) SetCapture(h);
  // The selection is reported before the double click, so a parent that handles LBN_DBLCLK has
  // already heard of a changed selection.
  if (UserSelect(h, s, i, (keys & MK_SHIFT) != 0, (keys & MK_CONTROL) != 0)) Notify(h, s, LBN_SELCHANGE);
  if (second == SecondPress::kSameItem) Notify(h, s, LBN_DBLCLK);
}

void MouseMove(HWND h, ListState& s, LPARAM l) {
  const bool tracking = GetCapture() == h;
  if (!tracking || Count(s) == 0) return;
  bool outside = false;
  const POINT p{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  const int i = ItemAt(h, s, p, &outside);
  if (s.combo != nullptr) {
    if (outside) return;
    // The row under the mouse becomes the selection without any notice; the choice is made only
    // when the button is released, in ComboListMouse.
    if (i != s.sel) {
      s.sel = s.caret = i;
      Redraw(h);
    }
    return;
  }
  if ((Style(h) & LBS_MULTIPLESEL) != 0) return;
  const bool extended = (Style(h) & LBS_EXTENDEDSEL) != 0;
  // Extended lists pass Shift, so a drag selects from the anchor that the press set. Points
  // outside are not refused here, which lets the drag scroll the list.
  if (UserSelect(h, s, i, extended, false)) Notify(h, s, LBN_SELCHANGE);
}

// The combo box's list: every click comes here while it holds the capture.
LRESULT ComboListMouse(HWND h, ListState& s, UINT m, LPARAM l) {
  // Under capture even presses over the scroll bar or another window arrive with this list's
  // client coordinates, so they are turned into screen ones for the window test and the hit test.
  POINT screen{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
  ClientToScreen(h, &screen);
  RECT window{};
  GetWindowRect(h, &window);
  if (m == WM_LBUTTONDOWN && !PtInRect(&window, screen)) {
    SendMessageW(s.combo, ui::controls::kComboListCancel, 0, 0);
    return 0;
  }
  const LRESULT hit = SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(screen.x, screen.y));
  if (m == WM_LBUTTONDOWN && hit == HTVSCROLL) {
    // Through the list's own procedure, so one that subclasses the list
    // (and draws its bars) gets the press; the bar's loop takes the capture
    // for a while, which does not close the list.
    s.onBar = true;
    SendMessageW(h, WM_NCLBUTTONDOWN, HTVSCROLL, MAKELPARAM(screen.x, screen.y));
    // The bar's loop handles other messages, and one of them may destroy the list; s would then be
    // gone, so the window is checked before s is touched.
    if (!IsWindow(h)) return 0;
    s.onBar = false;
    // The bar's loop has ended the list's capture, and without a new one a click outside would no
    // longer arrive here to close the list.
    SetCapture(h);
    return 0;
  }
  bool outside = false;
  const int i = ItemAt(h, s, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, &outside);
  // An item is picked on release and only over the client area, so letting go over the scroll bar
  // or below the last row leaves the list open.
  if (m == WM_LBUTTONUP && !outside && hit == HTCLIENT && Count(s) > 0) {
    SendMessageW(s.combo, ui::controls::kComboListPicked, static_cast<WPARAM>(i), 0);
  }
  return 0;
}

LRESULT SetSel(HWND h, ListState& s, WPARAM select, LPARAM index) {
  if (!IsMulti(h)) return LB_ERR;
  if (static_cast<int>(index) == -1) {
    // An index of -1 sets or clears every row and leaves caret and anchor alone; a single row
    // moves both, so a later shifted selection starts there.
    for (Item& item : s.items) item.selected = select != FALSE;
  } else {
    if (!Valid(s, static_cast<WPARAM>(index))) return LB_ERR;
    s.items[index].selected = select != FALSE;
    s.caret = s.anchor = static_cast<int>(index);
  }
  Redraw(h);
  return LB_OKAY;
}

LRESULT SetCurSel(HWND h, ListState& s, WPARAM w) {
  if (IsMulti(h)) return LB_ERR;
  if (static_cast<int>(w) == -1) {
    s.sel = -1;
    Redraw(h);
    return LB_ERR;  // as documented: -1 clears and answers LB_ERR
  }
  if (!Valid(s, w)) return LB_ERR;
  s.sel = s.caret = static_cast<int>(w);
  // A selection set by message scrolls into view but sends no LBN_SELCHANGE, which is kept for
  // changes made by the user.
  EnsureVisible(h, s, s.sel);
  Redraw(h);
  return s.sel;
}

// Trims the window so no row is cut off: a client height of 100 with rows of 16 loses 4. A window
// lower than one row is left as it is, as trimming would bring its client height to 0.
void AdjustIntegralHeight(HWND h, ListState& s) {
  if ((Style(h) & LBS_NOINTEGRALHEIGHT) != 0 || IsVariable(h) || s.combo != nullptr || s.sizing) return;
  const int height = ClientHeight(h);
  const int extra = height % std::max(1, s.itemHeight);
  if (extra == 0 || height < s.itemHeight) return;
  RECT r{};
  GetWindowRect(h, &r);
  // SetWindowPos sends WM_SIZE before it returns, and that comes back to this function; the flag
  // makes the inner call do nothing.
  s.sizing = true;
  SetWindowPos(h, nullptr, 0, 0, r.right - r.left, r.bottom - r.top - extra,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  s.sizing = false;
}

LRESULT Message(HWND h, ListState& s, UINT m, WPARAM w, LPARAM l) {
  switch (m) {
    case LB_ADDSTRING: return Insert(h, s, -1, l, (Style(h) & LBS_SORT) != 0);
    case LB_INSERTSTRING:
      // Count itself is allowed and appends, as -1 does. The sorted flag is false below, so the
      // given place is used even with LBS_SORT.
      if (static_cast<int>(w) < -1 || static_cast<int>(w) > Count(s)) return LB_ERR;
      return Insert(h, s, static_cast<int>(w), l, false);
    case LB_DELETESTRING: return Delete(h, s, w);
    case LB_RESETCONTENT: Reset(h, s); return LB_OKAY;
    case LB_GETCOUNT: return Count(s);
    case LB_GETTEXT: {
      if (!Valid(s, w) || l == 0) return LB_ERR;
      if (!HasStrings(h)) {
        *reinterpret_cast<ULONG_PTR*>(l) = s.items[w].data;
        return sizeof(ULONG_PTR);
      }
      const std::wstring& text = s.items[w].text;
      // No buffer size comes with the message, so the caller must provide LB_GETTEXTLEN plus one
      // characters, the extra one for the terminating null.
      std::copy(text.begin(), text.end(), reinterpret_cast<LPWSTR>(l));
      reinterpret_cast<LPWSTR>(l)[text.size()] = L'\0';
      return static_cast<LRESULT>(text.size());
    }
    case LB_GETTEXTLEN:
      if (!Valid(s, w)) return LB_ERR;
      return HasStrings(h) ? static_cast<LRESULT>(s.items[w].text.size())
                           : static_cast<LRESULT>(sizeof(ULONG_PTR));
    case LB_SETCURSEL: return SetCurSel(h, s, w);
    case LB_GETCURSEL:
      // A multiple list has no single selection, so the caret row is given instead.
      if (IsMulti(h)) return Count(s) == 0 ? LB_ERR : s.caret;
      return s.sel;
    case LB_SETSEL: return SetSel(h, s, w, l);
    case LB_GETSEL: return Valid(s, w) ? (IsSelected(h, s, static_cast<int>(w)) ? 1 : 0) : LB_ERR;
    case LB_GETSELCOUNT:
      if (!IsMulti(h)) return LB_ERR;
      return std::count_if(s.items.begin(), s.items.end(), [](const Item& i) { return i.selected; });
    case LB_GETSELITEMS: {
      if (!IsMulti(h) || l == 0) return LB_ERR;
      auto* out = reinterpret_cast<int*>(l);
      int n = 0;
      // w is the room in the caller's array; with more rows selected than that, the first ones in
      // list order are returned.
      for (int i = 0; i < Count(s) && n < static_cast<int>(w); ++i) {
        if (s.items[i].selected) out[n++] = i;
      }
      return n;
    }
    case LB_FINDSTRING: return Find(h, s, w, l, false);
    case LB_FINDSTRINGEXACT: return Find(h, s, w, l, true);
    case LB_SELECTSTRING: {
      if (IsMulti(h)) return LB_ERR;
      const LRESULT found = Find(h, s, w, l, false);
      if (found != LB_ERR) SetCurSel(h, s, static_cast<WPARAM>(found));
      return found;
    }
    case LB_SETITEMDATA:
      if (!Valid(s, w)) return LB_ERR;
      s.items[w].data = static_cast<ULONG_PTR>(l);
      return TRUE;
    case LB_GETITEMDATA: return Valid(s, w) ? static_cast<LRESULT>(s.items[w].data) : LB_ERR;
    case LB_SETITEMHEIGHT: {
      const int height = LOWORD(l);
      if (height <= 0 || height > kMaxItemHeight) return LB_ERR;
      // With variable heights w names the row to change; otherwise it is ignored and the height
      // applies to all rows.
      if (IsVariable(h)) {
        if (!Valid(s, w)) return LB_ERR;
        s.items[w].height = height;
      } else {
        s.itemHeight = height;
      }
      // Lower rows let more of them fit, so the old top may now be too far down.
      s.top = std::min(s.top, LastTop(h, s));
      UpdateScrollBar(h, s);
      Redraw(h);
      return LB_OKAY;
    }
    case LB_GETITEMHEIGHT:
      if (IsVariable(h)) return Valid(s, w) ? s.items[w].height : LB_ERR;
      return s.itemHeight;
    case LB_SETTOPINDEX:
      // Index 0 is accepted in an empty list, where no index is valid, so going to the start
      // always works.
      if (!Valid(s, w) && !(w == 0 && Count(s) == 0)) return LB_ERR;
      SetTop(h, s, static_cast<int>(w));
      return LB_OKAY;
    case LB_GETTOPINDEX: return s.top;
    case LB_GETITEMRECT:
      if (!Valid(s, w) || l == 0) return LB_ERR;
      *reinterpret_cast<RECT*>(l) = ItemRect(h, s, static_cast<int>(w));
      return LB_OKAY;
    case LB_ITEMFROMPOINT: {
      bool outside = false;
      const int i = ItemAt(h, s, POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)}, &outside);
      return MAKELRESULT(static_cast<WORD>(i), outside ? 1 : 0);
    }
    case LB_SETCARETINDEX:
      if (!Valid(s, w)) return LB_ERR;
      s.caret = static_cast<int>(w);
      if (LOWORD(l) == FALSE) EnsureVisible(h, s, s.caret);
      Redraw(h);
      return LB_OKAY;
    case LB_GETCARETINDEX: return Count(s) == 0 ? 0 : s.caret;
    case LB_SETANCHORINDEX:
      if (!Valid(s, w)) return LB_ERR;
      s.anchor = static_cast<int>(w);
      return LB_OKAY;
    case LB_GETANCHORINDEX: return s.anchor;
    default: return DefWindowProcW(h, m, w, l);
  }
}

LRESULT CALLBACK ListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_NCCREATE) {
    // The state has to exist before the default handling, which may send further messages.
    // Messages that come earlier, such as WM_GETMINMAXINFO, find no state and go to DefWindowProcW
    // below.
    auto* s = ui::controls::AttachState(h, new ListState);
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(l);
    s->wantsVScroll = (cs->style & WS_VSCROLL) != 0;
    s->itemHeight = RowHeight(nullptr);
    return DefWindowProcW(h, m, w, l);
  }
  if (m == WM_NCDESTROY) {
    ui::controls::DetachState<ListState>(h);
    return DefWindowProcW(h, m, w, l);
  }
  ListState* s = StateOf(h);
  if (s == nullptr) return DefWindowProcW(h, m, w, l);
  switch (m) {
    case WM_CREATE:
      // The owner is asked once, here, for the height of all rows, and before the trimming that
      // depends on it. Variable rows are measured one by one in Insert.
      if ((Style(h) & LBS_OWNERDRAWFIXED) != 0) s->itemHeight = MeasureHeight(h, *s, 0, 0);
      AdjustIntegralHeight(h, *s);
      UpdateScrollBar(h, *s);
      return 0;
    case WM_DESTROY:
      // Owners get WM_DELETEITEM while the window still exists; the state itself lasts until
      // WM_NCDESTROY.
      for (int i = 0; i < Count(*s); ++i) SendDelete(h, *s, i);
      s->items.clear();
      return 0;
    case WM_SIZE:
      AdjustIntegralHeight(h, *s);
      s->top = std::min(s->top, LastTop(h, *s));
      UpdateScrollBar(h, *s);
      return 0;
    case WM_PAINT: Paint(h, *s); return 0;
    // Paint fills the whole client area itself, so erasing first would only add flicker.
    case WM_ERASEBKGND: return 1;
    case WM_SETFONT:
      s->font = reinterpret_cast<HFONT>(w);
      // Owner-drawn rows keep the height the owner gave, whatever the font.
      if (!IsOwnerDraw(h)) s->itemHeight = RowHeight(s->font);
      UpdateScrollBar(h, *s);
      if (LOWORD(l) != 0) Redraw(h);
      return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(s->font);
    case WM_SETFOCUS:
      s->focused = true;
      Redraw(h);
      Notify(h, *s, LBN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      s->focused = false;
      Redraw(h);
      Notify(h, *s, LBN_KILLFOCUS);
      return 0;
    case WM_ENABLE: Redraw(h); return 0;
    case WM_GETDLGCODE: return 0x0001 | 0x0080;  // the arrow keys and characters
    case WM_KEYDOWN: KeyDown(h, *s, w); return 0;
    case WM_CHAR: Char(h, *s, static_cast<wchar_t>(w)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      // The second press of a double click counts as a plain press in a dropped list, where only
      // the release picks an item.
      if (s->combo != nullptr) return ComboListMouse(h, *s, WM_LBUTTONDOWN, l);
      MouseDown(h, *s, l, w, m == WM_LBUTTONDBLCLK);
      return 0;
    case WM_MOUSEMOVE: MouseMove(h, *s, l); return 0;
    case WM_LBUTTONUP:
      if (s->combo != nullptr) return ComboListMouse(h, *s, m, l);
      if (GetCapture() == h) ReleaseCapture();
      return 0;
    case WM_CAPTURECHANGED:
      // Losing the capture to another window closes the dropped list. Presses on its own bar, the
      // list taking the capture again and a list already hidden are left out.
      if (s->combo != nullptr && !s->onBar && reinterpret_cast<HWND>(l) != h && IsWindowVisible(h)) {
        SendMessageW(s->combo, ui::controls::kComboListCancel, 0, 0);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      // A click in the dropped list must not activate it, so the window that holds the combo box
      // stays active.
      if (s->combo != nullptr) return MA_NOACTIVATE;
      break;
    // One wheel notch moves three rows: a delta of 240 gives 2 * 3, so the top goes up by 6.
    case WM_MOUSEWHEEL: SetTop(h, *s, s->top - GET_WHEEL_DELTA_WPARAM(w) / WHEEL_DELTA * 3); return 0;
    case WM_VSCROLL: {
      const int page = PageCount(h, *s);
      switch (LOWORD(w)) {
        case SB_LINEUP: SetTop(h, *s, s->top - 1); break;
        case SB_LINEDOWN: SetTop(h, *s, s->top + 1); break;
        case SB_PAGEUP: SetTop(h, *s, s->top - page); break;
        case SB_PAGEDOWN: SetTop(h, *s, s->top + page); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: SetTop(h, *s, HIWORD(w)); break;
        case SB_TOP: SetTop(h, *s, 0); break;
        case SB_BOTTOM: SetTop(h, *s, Count(*s)); break;
        default: break;
      }
      return 0;
    }
    default: break;
  }
  return Message(h, *s, m, w, l);
}

LRESULT CALLBACK ComboListProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  const LRESULT r = ListProc(h, m, w, l);
  if (m == WM_NCCREATE) {
    const auto* cs = reinterpret_cast<const CREATESTRUCTW*>(l);
    // The creation parameter carries the combo box's window. It is stored once ListProc has
    // attached the state and before WM_CREATE, which already needs it to measure rows and to skip
    // the height trimming.
    if (ListState* s = StateOf(h)) s->combo = static_cast<HWND>(cs->lpCreateParams);
  }
  return r;
}

WNDCLASSEXW ListBoxClass() {
  WNDCLASSEXW wc{};
  // Without CS_DBLCLKS the system sends no WM_LBUTTONDBLCLK, and LBN_DBLCLK would never go out.
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = ListProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = L"ListBox";
  return wc;
}

WNDCLASSEXW ComboListClass() {
  WNDCLASSEXW wc = ListBoxClass();
  // CS_SAVEBITS lets the system keep the screen under the short-lived list and put it back when
  // the list closes.
  wc.style |= CS_SAVEBITS;
  wc.lpfnWndProc = ComboListProc;
  wc.lpszClassName = L"ComboLBox";
  return wc;
}

}  // namespace

PELK_SYSTEM_CLASS(listbox, ListBoxClass)
PELK_SYSTEM_CLASS(combo_lbox, ComboListClass)
