// The modal menu loop: TrackPopupMenu(Ex), and the menu bar and system menu
// through WM_SYSCOMMAND's default. The loop runs the thread's messages
// itself, taking the mouse and the keys for the menu (arrows, Enter, Esc,
// mnemonics) and dispatching the rest, as the frame's move loop does.
//
// Levels: the bar (when tracking started there) and then each open popup,
// deepest last. Disabled items can be highlighted but never chosen.
#include <algorithm>
#include <cwctype>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

using Guard = std::lock_guard<std::mutex>;

// A submenu overlaps its parent by this much, so the value has to equal kBorder in menu_popup.cpp,
// which is also where the rows start.
constexpr int kBorder = 3;       // the popup's frame, as menu_popup.cpp draws it
constexpr WPARAM kMsgfMenu = 2;  // MSGF_MENU

// One open menu of the chain. The highlight is not kept here but in the Menu itself, so painting
// and tracking read the same value.
struct Level {
  HMENU menu = nullptr;
  HWND window = nullptr;  // null for the bar
};

// The state of one tracking session. It lives on the stack of the function that starts the menu,
// and t_tracker points to it only while Run is working.
struct Tracker {
  HWND owner = nullptr;  // gets the notifications and the command
  UINT flags = 0;
  bool notify = true;
  bool popupCall = true;  // TrackPopupMenu (else the bar or the system menu)
  // Run ends the menu as soon as the mouse capture is no longer with this window.
  HWND capture = nullptr;
  std::vector<Level> levels;
  bool done = false;
  bool chosen = false;
  UINT command = 0;
  bool systemCommand = false;
  POINT lastPoint{0, 0};
  RECT exclude{0, 0, 0, 0};
  // The system menu opened from the caption's icon: a second press there soon
  // after is the icon's double click, which closes the window.
  RECT icon{0, 0, 0, 0};
  DWORD openedAt = 0;
};

// The innermost menu loop of this thread, or null. Run sets it and puts the outer one back, so
// nested loops unwind in order.
thread_local Tracker* t_tracker = nullptr;

// The client range stops at the middle button's double click, so wheel messages are not taken for
// the menu and get dispatched.
bool IsMouse(UINT m) {
  return (m >= WM_MOUSEMOVE && m <= WM_MBUTTONDBLCLK) || (m >= WM_NCMOUSEMOVE && m <= WM_NCMBUTTONDBLCLK);
}
// The range spans key downs, key ups, characters and dead characters, plain and system. OnKey
// swallows those it has no use for, so the focused window sees none of them.
bool IsKey(UINT m) { return m >= WM_KEYDOWN && m <= WM_SYSDEADCHAR; }
// Double clicks count as presses: the second press of a quick pair arrives as one and must not be
// lost.
bool IsDown(UINT m) {
  return m == WM_LBUTTONDOWN || m == WM_RBUTTONDOWN || m == WM_MBUTTONDOWN || m == WM_NCLBUTTONDOWN ||
         m == WM_NCRBUTTONDOWN || m == WM_NCMBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDBLCLK ||
         m == WM_NCLBUTTONDBLCLK || m == WM_NCRBUTTONDBLCLK;
}
bool IsLeftUp(UINT m) { return m == WM_LBUTTONUP || m == WM_NCLBUTTONUP; }
bool IsRightUp(UINT m) { return m == WM_RBUTTONUP || m == WM_NCRBUTTONUP; }

// Takes MenuLock itself, and the mutex is not recursive, so a caller must not hold the lock. A
// menu that no longer exists answers false.
bool IsSystemMenu(HMENU menu) {
  Guard lock(MenuLock());
  const Menu* m = FindMenuLocked(menu);
  return m != nullptr && m->system;
}

// Copies the items under the lock, so callers can send messages and open windows without holding
// it. For a menu that is gone the list is empty and *selected stays as it was, which is why
// callers start it at -1.
std::vector<MenuItem> ItemsOf(HMENU menu, int* selected = nullptr) {
  Guard lock(MenuLock());
  const Menu* m = FindMenuLocked(menu);
  if (m == nullptr) return {};
  if (selected != nullptr) *selected = m->selected;
  return m->items;
}

int SelectedOf(const Level& level) {
  int selected = -1;
  ItemsOf(level.menu, &selected);
  return selected;
}

// The send is synchronous: the owner may destroy the menu or itself, or call EndMenu, before this
// returns. Callers therefore look the menu up again afterwards, and the owner is tested on each
// call.
void Notify(Tracker& t, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (t.notify && IsWindow(t.owner)) SendMessageW(t.owner, msg, wParam, lParam);
}

// A popup is repainted at once rather than at the next WM_PAINT. The bar belongs to the window's
// frame, so it is redrawn by a WM_NCPAINT for the whole frame.
void RedrawLevel(const Level& level, HWND bar) {
  if (level.window != nullptr) {
    InvalidateRect(level.window, nullptr, FALSE);
    UpdateWindow(level.window);
  } else if (bar != nullptr) {
    SendMessageW(bar, WM_NCPAINT, 1, 0);
  }
}

HWND BarWindow(const Tracker& t) { return t.popupCall ? nullptr : t.owner; }

// Moves a level's highlight; -1 clears it, and an index past the end counts as -1. Nothing is
// redrawn or sent when the highlight stays put, and clearing sends no WM_MENUSELECT. The lock ends
// before the redraw because painting a popup takes it again.
void Select(Tracker& t, size_t levelIndex, int index, bool byMouse) {
  Level& level = t.levels[levelIndex];
  MenuItem item;
  bool changed = false;
  {
    Guard lock(MenuLock());
    Menu* m = FindMenuLocked(level.menu);
    if (m == nullptr) return;
    if (index >= static_cast<int>(m->items.size())) index = -1;
    changed = m->selected != index;
    m->selected = index;
    if (index >= 0) item = m->items[static_cast<size_t>(index)];
  }
  if (!changed) return;
  RedrawLevel(level, BarWindow(t));
  if (index < 0) return;
  // Item types and states share their bit values with the MF_ flags, so they can be joined
  // directly; the mask keeps what fits the message's high word.
  UINT flags = (item.type | item.state | MF_HILITE) & 0xFFFF;
  if (item.sub != nullptr) flags |= MF_POPUP;
  if (byMouse) flags |= MF_MOUSESELECT;
  if (IsSystemMenu(level.menu)) flags |= MF_SYSMENU;
  // An item with a submenu is reported by its position, a command by its id.
  const UINT id = item.sub != nullptr ? static_cast<UINT>(index) : item.id;
  Notify(t, WM_MENUSELECT, MAKEWPARAM(id, flags), reinterpret_cast<LPARAM>(level.menu));
}

// Closes the popups from levelIndex on, deepest first.
void CloseFrom(Tracker& t, size_t levelIndex) {
  while (t.levels.size() > levelIndex) {
    // The level leaves the list before its window is destroyed and the owner told, so code run by
    // those messages never finds a half-closed level. With bar, popup and submenu open,
    // CloseFrom(t, 1) closes the submenu, then the popup, and leaves the bar.
    Level level = t.levels.back();
    t.levels.pop_back();
    {
      Guard lock(MenuLock());
      if (Menu* m = FindMenuLocked(level.menu)) m->selected = -1;
    }
    // The bar has no window to destroy and gets no WM_UNINITMENUPOPUP; it is only redrawn without
    // its highlight.
    if (level.window == nullptr) {
      RedrawLevel(level, BarWindow(t));
      continue;
    }
    DestroyWindow(level.window);
    Notify(t, WM_UNINITMENUPOPUP, reinterpret_cast<WPARAM>(level.menu),
           MAKELPARAM(0, IsSystemMenu(level.menu) ? MF_SYSMENU : 0));
  }
}

// The system menu's items follow the window's state before it opens.
void PrepareSystemMenu(HWND hwnd, HMENU menu) {
  const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
  const bool max = (style & WS_MAXIMIZE) != 0;
  const bool min = (style & WS_MINIMIZE) != 0;
  const bool noClose = (GetClassLongW(hwnd, GCL_STYLE) & CS_NOCLOSE) != 0;
  auto enable = [menu](UINT id, bool on) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
  };
  // For a maximized window Restore is enabled while Move, Size and Maximize are grayed; Minimize
  // still depends on WS_MINIMIZEBOX.
  enable(SC_RESTORE, max || min);
  enable(SC_MOVE, !max);
  enable(SC_SIZE, (style & WS_THICKFRAME) != 0 && !max && !min);
  enable(SC_MINIMIZE, (style & WS_MINIMIZEBOX) != 0 && !min);
  enable(SC_MAXIMIZE, (style & WS_MAXIMIZEBOX) != 0 && !max);
  enable(SC_CLOSE, !noClose);
}

// Keeps the popup on the work area: flipped to the other side of the anchor
// when it would leave it.
RECT Place(POINT at, SIZE size, LONG flipX, LONG flipY) {
  RECT work{0, 0, 0, 0};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  LONG x = at.x;
  LONG y = at.y;
  // Say the work area ends at 1920 and a popup 200 wide is asked for at 1850 with flipX 1653: 2050
  // is too far, so it goes to 1453 and its right edge lands on flipX.
  if (x + size.cx > work.right) x = std::max(work.left, flipX - size.cx);
  if (y + size.cy > work.bottom) y = std::max(work.top, flipY - size.cy);
  // The left and top edges win: a popup larger than the work area keeps its first items in view
  // and runs over on the right or bottom.
  x = std::max(x, work.left);
  y = std::max(y, work.top);
  return RECT{x, y, x + size.cx, y + size.cy};
}

// Steps away from an index, wrapping round and skipping separators; grayed items do count. The
// starting item is tried last, so a lone selectable item finds itself. With four items, a
// separator at 2, from 1 and step 1, the answer is 3. From -1 with step 1 the search begins at
// item 0.
int FirstSelectable(const std::vector<MenuItem>& items, int from, int step) {
  const int n = static_cast<int>(items.size());
  if (n == 0) return -1;
  int i = from;
  for (int k = 0; k < n; ++k) {
    // The remainder of a negative number is negative in C++, hence the second one: from 0, step -1
    // and n 4 give -1, then 3.
    i = ((i + step) % n + n) % n;
    if ((items[static_cast<size_t>(i)].type & MFT_SEPARATOR) == 0) return i;
  }
  return -1;
}

// Opens a popup for menu: at a point (the first level of TrackPopupMenu), or
// for the selected item of the deepest level.
bool OpenPopup(Tracker& t, HMENU menu, int parentIndex, RECT anchor, bool below, bool selectFirst) {
  const bool system = IsSystemMenu(menu);
  if (system) PrepareSystemMenu(t.owner, menu);
  // The owner may fill or change the menu in answer to this, so it has to come before the layout.
  Notify(t, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(parentIndex, system ? 1 : 0));
  // The handler may also have destroyed the menu or called EndMenu; then no window is made.
  if (!IsMenu(menu) || t.done) return false;
  // Besides giving the window its size, the layout stores each item's rectangle, which painting
  // and hit testing rely on.
  const SIZE size = LayoutPopupMenu(menu, t.owner);
  RECT rc;
  // A bar item's popup hangs under it. If there is no room it flips to end at the item's top, or
  // to line up with its right edge.
  if (below) {
    rc = Place(POINT{anchor.left, anchor.bottom}, size, anchor.right, anchor.top);
  } else {
    // A submenu opens beside its item, its frame moved out of the way. For an item at left 103,
    // top 203, right 303 it opens at (300, 200); its first row starts 3 lower, at 203, level with
    // the item.
    rc = Place(POINT{anchor.right - kBorder, anchor.top - kBorder}, size, anchor.left + kBorder,
               anchor.bottom + kBorder);
  }
  HWND window = CreatePopupWindow(menu, t.owner, rc);
  if (window == nullptr) return false;
  {
    Guard lock(MenuLock());
    // A highlight left in the menu from earlier would otherwise show in the first paint.
    if (Menu* m = FindMenuLocked(menu)) m->selected = -1;
  }
  // Select finds the level by its index, so the level has to be in the list before the first item
  // is highlighted.
  t.levels.push_back(Level{menu, window});
  // Shown without activation, so the owner stays the active window.
  ShowWindow(window, SW_SHOWNA);
  UpdateWindow(window);
  if (selectFirst) Select(t, t.levels.size() - 1, FirstSelectable(ItemsOf(menu), -1, 1), false);
  return true;
}

// The screen rectangle of item index of a level.
RECT ItemScreenRect(const Tracker& t, const Level& level, int index) {
  const std::vector<MenuItem> items = ItemsOf(level.menu);
  if (index < 0 || static_cast<size_t>(index) >= items.size()) return RECT{};
  // Item rectangles are relative to the top left corner of the popup window, or of the owner's
  // whole window for the bar.
  RECT r = items[static_cast<size_t>(index)].rect;
  RECT window{};
  GetWindowRect(level.window != nullptr ? level.window : BarWindow(t), &window);
  OffsetRect(&r, window.left, window.top);
  return r;
}

// Opens the submenu of the selected item of the level, unless open already.
void OpenSelected(Tracker& t, size_t levelIndex, bool selectFirst) {
  // A copy, since CloseFrom and OpenPopup change t.levels and a reference into it might dangle.
  const Level level = t.levels[levelIndex];
  int selected = -1;
  const std::vector<MenuItem> items = ItemsOf(level.menu, &selected);
  if (selected < 0 || items[static_cast<size_t>(selected)].sub == nullptr) return;
  const MenuItem& item = items[static_cast<size_t>(selected)];
  if ((item.state & MFS_GRAYED) != 0) return;
  // Reopening the submenu that is already up would make it flicker and send its notifications
  // again.
  if (t.levels.size() > levelIndex + 1 && t.levels[levelIndex + 1].menu == item.sub) return;
  CloseFrom(t, levelIndex + 1);
  OpenPopup(t, item.sub, selected, ItemScreenRect(t, level, selected), level.window == nullptr, selectFirst);
}

// Only raises the flag. The windows stay up until the current handler returns and Run closes them.
void End(Tracker& t) { t.done = true; }

// Grayed items, separators and items with a submenu are ignored, and the menu stays open. The
// level's kind is noted now because Deliver, which picks between WM_SYSCOMMAND and WM_COMMAND,
// runs after the levels are gone.
void Choose(Tracker& t, const Level& level, const MenuItem& item) {
  if ((item.state & MFS_GRAYED) != 0 || (item.type & MFT_SEPARATOR) != 0 || item.sub != nullptr) return;
  t.chosen = true;
  t.command = item.id;
  t.systemCommand = IsSystemMenu(level.menu);
  End(t);
}

// The level under the screen point, deepest first; its item index in *index.
int LevelAt(const Tracker& t, POINT pt, int* index) {
  // Deepest first matters because a submenu lies over part of its parent.
  for (size_t i = t.levels.size(); i-- > 0;) {
    const Level& level = t.levels[i];
    RECT window{};
    if (level.window != nullptr) {
      GetWindowRect(level.window, &window);
      if (!PtInRect(&window, pt)) continue;
      *index = -1;
      // A point on the frame or on a separator still belongs to the popup: the level is returned
      // with index -1, so a press there does not count as outside.
      const std::vector<MenuItem> items = ItemsOf(level.menu);
      const POINT local{pt.x - window.left, pt.y - window.top};
      for (size_t k = 0; k < items.size(); ++k) {
        if (PtInRect(&items[k].rect, local) && (items[k].type & MFT_SEPARATOR) == 0)
          *index = static_cast<int>(k);
      }
      return static_cast<int>(i);
    }
    // The bar counts only where it has an item; the rest of the owner's window is outside the
    // menu.
    const HWND bar = BarWindow(t);
    if (bar == nullptr || !GetWindowRect(bar, &window)) continue;
    const int item = MenuBarItemAt(bar, POINT{pt.x - window.left, pt.y - window.top});
    if (item >= 0) {
      *index = item;
      return static_cast<int>(i);
    }
  }
  return -1;
}

// Moves shift the highlight and open submenus, presses open or close, and releases choose. The
// position comes from msg.pt, which is in screen coordinates for client and nonclient messages
// alike.
void OnMouse(Tracker& t, const MSG& msg) {
  const POINT pt = msg.pt;
  int index = -1;
  const int at = LevelAt(t, pt, &index);
  const bool moved = pt.x != t.lastPoint.x || pt.y != t.lastPoint.y;
  t.lastPoint = pt;
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE) {
    // Windows also sends mouse moves when the pointer has not moved, for instance after a window
    // appears under it. Acting on those would undo a selection made by the keyboard.
    if (!moved) return;
    if (at < 0) {
      // Off the menus: the deepest popup lets its highlight go unless it leads on.
      const size_t deepest = t.levels.size() - 1;
      if (t.levels[deepest].window != nullptr) Select(t, deepest, -1, true);
      return;
    }
    if (index < 0) return;
    const auto level = static_cast<size_t>(at);
    const bool onBar = t.levels[level].window == nullptr;
    const bool popupOpen = t.levels.size() > level + 1;
    // Staying on the same item changes nothing if its popup is open or it is on the bar. In a
    // popup with nothing open beyond it, the code goes on and tries to open the submenu.
    if (SelectedOf(t.levels[level]) == index && (popupOpen || onBar)) return;
    // Until a popup is open, moving along the bar only highlights.
    if (onBar && !popupOpen) {
      Select(t, level, index, true);
      return;
    }
    // The order is fixed: the old submenu closes, then the highlight moves, and OpenSelected opens
    // whatever is highlighted by then.
    CloseFrom(t, level + 1);
    Select(t, level, index, true);
    OpenSelected(t, level, false);
    return;
  }
  if (IsDown(msg.message)) {
    if (at < 0) {
      End(t);  // a press outside closes the menu and goes no further
      // The icon's rectangle is empty unless the mouse opened the system menu, and no point lies
      // in an empty one. The unsigned difference also holds when the tick count wraps: opened at
      // 0xFFFFFFF0 and pressed at 0x10 makes 32 ms.
      if (PtInRect(&t.icon, pt) && msg.time - t.openedAt <= GetDoubleClickTime()) {
        // Posted, not sent, so that this loop has finished before the window begins to close.
        PostMessageW(t.owner, WM_SYSCOMMAND, SC_CLOSE, MAKELPARAM(pt.x, pt.y));
      }
      return;
    }
    const auto level = static_cast<size_t>(at);
    if (index < 0) return;
    if (t.levels[level].window == nullptr && SelectedOf(t.levels[level]) == index && t.levels.size() > 1) {
      End(t);  // the open bar item pressed again
      return;
    }
    if (SelectedOf(t.levels[level]) == index && t.levels.size() > level + 1) return;  // open already
    // A press only highlights the item and opens its submenu; a plain command waits for the
    // button's release.
    CloseFrom(t, level + 1);
    Select(t, level, index, true);
    OpenSelected(t, level, false);
    return;
  }
  // The right button chooses only with TPM_RIGHTBUTTON. The bar and the system menu run with no
  // flags, so there it takes the left one.
  const bool release = IsLeftUp(msg.message) || (IsRightUp(msg.message) && (t.flags & TPM_RIGHTBUTTON) != 0);
  // A release outside the menus is ignored, so letting go of the click that opened the menu does
  // not end it.
  if (!release || at < 0 || index < 0) return;
  // A command on the bar itself is chosen by its release too.
  const Level& level = t.levels[static_cast<size_t>(at)];
  const std::vector<MenuItem> items = ItemsOf(level.menu);
  if (static_cast<size_t>(index) < items.size()) Choose(t, level, items[static_cast<size_t>(index)]);
}

// The bar's item moves by step; an open popup follows it.
void MoveOnBar(Tracker& t, int step) {
  // Read before CloseFrom, which removes the very levels this looks at.
  const bool popupOpen = t.levels.size() > 1;
  CloseFrom(t, 1);
  const std::vector<MenuItem> items = ItemsOf(t.levels[0].menu);
  const int next = FirstSelectable(items, SelectedOf(t.levels[0]), step);
  Select(t, 0, next, false);
  // If the new item has no submenu nothing opens, and from then on the arrows only move the
  // highlight until a popup is opened again.
  if (popupOpen) OpenSelected(t, 0, true);
}

// Matches the letter in the deepest level only. One match is carried out, several are stepped
// through, and with none the owner is asked by WM_MENUCHAR.
void OnMnemonic(Tracker& t, wchar_t ch) {
  const size_t deepest = t.levels.size() - 1;
  const Level level = t.levels[deepest];
  int selected = -1;
  const std::vector<MenuItem> items = ItemsOf(level.menu, &selected);
  const auto letter = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(ch)));
  std::vector<int> matches;
  for (size_t i = 0; i < items.size(); ++i) {
    // Owner-drawn items are left out, so a letter meant for them reaches the owner through
    // WM_MENUCHAR.
    if ((items[i].type & (MFT_SEPARATOR | MFT_OWNERDRAW)) == 0 && MenuMnemonic(items[i].text) == letter)
      matches.push_back(static_cast<int>(i));
  }
  int target = -1;
  bool execute = false;
  if (matches.empty()) {
    const UINT kind = level.window != nullptr ? MF_POPUP : 0;
    const LRESULT answer =
        t.notify && IsWindow(t.owner)
            ? SendMessageW(t.owner, WM_MENUCHAR, MAKEWPARAM(ch, kind), reinterpret_cast<LPARAM>(level.menu))
            : 0;
    // The high word says what to do and the low word names an item by position. An answer of 0,
    // also used when the owner cannot be asked, ends in the default case and leaves the menu as it
    // is.
    switch (HIWORD(answer)) {
      case MNC_CLOSE: End(t); return;
      case MNC_EXECUTE: execute = true; [[fallthrough]];
      case MNC_SELECT: target = LOWORD(answer); break;
      default: return;
    }
    // The position came from the owner and is used as an index below, so it has to be inside the
    // list.
    if (target >= static_cast<int>(items.size())) return;
  } else if (matches.size() == 1) {
    target = matches[0];
    execute = true;
  } else {
    // The matches are in ascending order, so this finds the next one after the highlight and
    // wraps. With matches 1, 4 and 6, a highlight on 4 goes to 6, and one on 6 goes back to 1.
    auto next = std::upper_bound(matches.begin(), matches.end(), selected);
    target = next != matches.end() ? *next : matches[0];
  }
  CloseFrom(t, deepest + 1);
  Select(t, deepest, target, false);
  if (!execute) return;
  if (items[static_cast<size_t>(target)].sub != nullptr) {
    OpenSelected(t, deepest, true);
  } else {
    Choose(t, level, items[static_cast<size_t>(target)]);
  }
}

// Keys act on the deepest level. Characters are the ones TranslateMessage made from key downs in
// Run.
void OnKey(Tracker& t, const MSG& msg) {
  if (msg.message == WM_CHAR || msg.message == WM_SYSCHAR) {
    // Characters below the space, such as those of Enter and Esc, were already handled as key
    // downs.
    if (msg.wParam > L' ' || msg.wParam == L' ') OnMnemonic(t, static_cast<wchar_t>(msg.wParam));
    return;
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return;
  const size_t deepest = t.levels.size() - 1;
  const Level level = t.levels[deepest];
  const bool onBar = level.window == nullptr;
  const bool hasBar = t.levels[0].window == nullptr;
  int selected = -1;
  const std::vector<MenuItem> items = ItemsOf(level.menu, &selected);
  switch (msg.wParam) {
    case VK_UP:
    case VK_DOWN:
      if (onBar) {
        OpenSelected(t, deepest, true);
      } else {
        // With no highlight, Up starts from 0 so that one step back wraps to the last item: of
        // five items it gives 4, where starting from -1 would give 3.
        Select(t, deepest,
               FirstSelectable(items, selected < 0 && msg.wParam == VK_UP ? 0 : selected,
                               msg.wParam == VK_UP ? -1 : 1),
               false);
      }
      return;
    case VK_RIGHT:
      // Right enters a submenu if the item has one; otherwise it moves to the next bar item, from
      // however deep. Without a bar it does nothing.
      if (!onBar && selected >= 0 && items[static_cast<size_t>(selected)].sub != nullptr) {
        OpenSelected(t, deepest, true);
      } else if (hasBar) {
        MoveOnBar(t, 1);
      }
      return;
    case VK_LEFT:
      // The popup directly under the bar is level 1, and there Left moves along the bar; from
      // level 2 on it closes one submenu. Without a bar, level 0 is the first popup and Left
      // leaves it open.
      if (!onBar && deepest > (hasBar ? 1u : 0u)) {
        CloseFrom(t, deepest);
      } else if (hasBar) {
        MoveOnBar(t, -1);
      }
      return;
    case VK_RETURN:
      if (selected < 0) return;
      if (items[static_cast<size_t>(selected)].sub != nullptr) {
        OpenSelected(t, deepest, true);
      } else {
        Choose(t, level, items[static_cast<size_t>(selected)]);
      }
      return;
    case VK_ESCAPE:
      // Esc goes back one level at a time, so from a bar's popup it returns to the bar with the
      // item still highlighted.
      if (deepest == 0) {
        End(t);
      } else {
        CloseFrom(t, deepest);
      }
      return;
    case VK_MENU:
    case VK_F10: End(t); return;
    default: return;
  }
}

// Runs the loop until the menu ends; answers the chosen command (0: none).
UINT Run(Tracker& t) {
  Tracker* outer = t_tracker;
  t_tracker = &t;
  SetCapture(t.capture);
  // The starting point for OnMouse's test, so a mouse at rest does not take the highlight when the
  // menu opens.
  GetCursorPos(&t.lastPoint);
  bool idleSent = false;
  while (!t.done) {
    // Tested before each message: if another window took the capture, the menu ends with nothing
    // chosen.
    if (GetCapture() != t.capture) break;
    MSG msg;
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (!idleSent && !t.levels.empty()) {
        // The owner hears of idleness once per quiet spell. The queue is then looked at again
        // before waiting, since the handler may have taken time or posted something.
        idleSent = true;
        Notify(t, WM_ENTERIDLE, kMsgfMenu, reinterpret_cast<LPARAM>(t.levels.back().window));
        continue;
      }
      WaitMessage();
      continue;
    }
    idleSent = false;
    if (msg.message == WM_QUIT) {
      // The quit message was removed here, so it is posted again for the message loop outside.
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    if (IsMouse(msg.message)) {
      OnMouse(t, msg);
    } else if (IsKey(msg.message)) {
      // Posts the WM_CHAR or WM_SYSCHAR that comes round later as a mnemonic.
      if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) TranslateMessage(&msg);
      OnKey(t, msg);
    } else {
      DispatchMessageW(&msg);
    }
  }
  // Also reached by break, when the flag is not yet set; with it set, OpenPopup refuses to open
  // anything while the levels close.
  t.done = true;
  CloseFrom(t, 0);
  if (GetCapture() == t.capture) ReleaseCapture();
  // Flags of 0xFFFF with no menu handle tell the owner that the menu has closed.
  Notify(t, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  Notify(t, WM_EXITMENULOOP, t.popupCall ? TRUE : FALSE, 0);
  // Restored after the last notifications, so a handler of theirs that starts another menu is
  // still refused unless it passes TPM_RECURSE.
  t_tracker = outer;
  return t.chosen ? t.command : 0;
}

// Runs after Run has closed everything. The command is posted, so it is handled by a later message
// loop; with TPM_RETURNCMD it is only returned to the caller.
void Deliver(const Tracker& t, POINT pt) {
  if (!t.chosen || (t.flags & TPM_RETURNCMD) != 0) return;
  if (t.systemCommand) {
    PostMessageW(t.owner, WM_SYSCOMMAND, t.command, MAKELPARAM(pt.x, pt.y));
  } else {
    PostMessageW(t.owner, WM_COMMAND, MAKEWPARAM(t.command, 0), 0);
  }
}

// Refuses a second menu on the thread unless TPM_RECURSE is given, and an owner of another thread,
// since capture and message queue belong to the thread. The reason is left in the last error.
bool CanStart(HWND owner, UINT flags) {
  if (t_tracker != nullptr && (flags & TPM_RECURSE) == 0) {
    SetLastError(ERROR_POPUP_ALREADY_ACTIVE);
    return false;
  }
  if (!IsWindow(owner)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return false;
  }
  if (GetWindowThreadProcessId(owner, nullptr) != GetCurrentThreadId()) {
    SetLastError(ERROR_WINDOW_OF_OTHER_THREAD);
    return false;
  }
  return true;
}

// The bar or the system menu, for a top-level window.
void TrackWindowMenu(HWND hwnd, HMENU start, int barItem, bool keyboard, bool openPopup) {
  if (!CanStart(hwnd, 0)) return;
  Tracker t;
  t.owner = hwnd;
  t.popupCall = false;
  t.capture = hwnd;
  // The owner may change the menu in these two calls, so items are read only afterwards. Whichever
  // way this function ends from here on, WM_EXITMENULOOP follows.
  Notify(t, WM_ENTERMENULOOP, FALSE, 0);
  Notify(t, WM_INITMENU, reinterpret_cast<WPARAM>(start), 0);
  if (!IsMenu(start)) {
    Notify(t, WM_EXITMENULOOP, FALSE, 0);
    return;
  }
  if (IsSystemMenu(start)) {
    // Below the caption's icon, as its own popup.
    RECT window{};
    GetWindowRect(hwnd, &window);
    // Stands in as the anchor, the window's corner, if the window is not found below.
    RECT anchor{window.left, window.top, window.left, window.top};
    {
      // Held only to read the frame's layout and released before OpenPopup, which sends messages.
      Lock lock(StateLock());
      if (WindowPtr w = FindLocked(hwnd)) {
        const FrameLayout f = FrameLayoutLocked(*w);
        // A window without an icon gets its menu at the caption's left end.
        const RECT& at = IsRectEmpty(&f.sysIcon) ? f.caption : f.sysIcon;
        anchor =
            RECT{window.left + at.left, window.top + at.top, window.left + at.left, window.top + at.bottom};
        if (!keyboard) {
          t.icon = f.sysIcon;
          OffsetRect(&t.icon, window.left, window.top);
          t.openedAt = static_cast<DWORD>(GetMessageTime());
        }
      }
    }
    t.capture = hwnd;
    SetCapture(hwnd);
    if (!OpenPopup(t, start, 0, anchor, true, keyboard)) {
      if (GetCapture() == hwnd) ReleaseCapture();
      Notify(t, WM_EXITMENULOOP, FALSE, 0);
      return;
    }
  } else {
    // A level without a window is what marks the bar everywhere in the loop.
    t.levels.push_back(Level{start, nullptr});
    // The highlight comes first because OpenSelected opens the highlighted item.
    Select(t, 0, barItem, !keyboard);
    if (openPopup) OpenSelected(t, 0, keyboard);
  }
  POINT pt;
  GetCursorPos(&pt);
  Run(t);
  Deliver(t, pt);
}

}  // namespace

// A press on the caption's icon opens the system menu; otherwise the bar item under the point is
// opened, and a press on no item does nothing.
void TrackMenuBarFromMouse(HWND hwnd, LONG hit, POINT screenPt) {
  if (hit == HTSYSMENU) {
    if (HMENU system = GetSystemMenu(hwnd, FALSE)) TrackWindowMenu(hwnd, system, -1, false, true);
    return;
  }
  HMENU bar = BarMenuOf(hwnd);
  RECT window{};
  if (bar == nullptr || !GetWindowRect(hwnd, &window)) return;
  const int item = MenuBarItemAt(hwnd, POINT{screenPt.x - window.left, screenPt.y - window.top});
  if (item >= 0) TrackWindowMenu(hwnd, bar, item, false, true);
}

// A space opens the system menu, 0 only highlights the bar's first item, and a letter opens the
// first bar item with that mnemonic. A letter that fits none beeps.
void TrackMenuBarFromKey(HWND hwnd, wchar_t key) {
  if (key == L' ') {
    if (HMENU system = GetSystemMenu(hwnd, FALSE)) TrackWindowMenu(hwnd, system, -1, true, true);
    return;
  }
  HMENU bar = BarMenuOf(hwnd);
  if (bar == nullptr) return;
  const std::vector<MenuItem> items = ItemsOf(bar);
  if (key == 0) {
    TrackWindowMenu(hwnd, bar, FirstSelectable(items, -1, 1), true, false);
    return;
  }
  const auto letter = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(key)));
  for (size_t i = 0; i < items.size(); ++i) {
    if (MenuMnemonic(items[i].text) == letter) {
      TrackWindowMenu(hwnd, bar, static_cast<int>(i), true, true);
      return;
    }
  }
  MessageBeep(0);
}

// The menu key acts on its release, and only if no other system key came between. Alt down sets
// alone, Alt+X clears it, so letting go of Alt then opens nothing.
LRESULT MenuKeyDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  constexpr LPARAM kAltHeld = LPARAM{1} << 29;
  constexpr LPARAM kWasDown = LPARAM{1} << 30;
  thread_local bool alone = false;  // the menu key went down with no other key since
  HWND root = GetAncestor(hwnd, GA_ROOT);
  if (root == nullptr) return 0;
  switch (msg) {
    case WM_SYSKEYDOWN:
      if (wParam == VK_MENU || wParam == VK_F10) {
        // Auto-repeat of a held menu key must not set the flag again after another key has cleared
        // it.
        if ((lParam & kWasDown) == 0) alone = true;
        return 0;
      }
      alone = false;
      // Alt+F4 closes the top-level window as its close box does.
      if (wParam == VK_F4 && (lParam & kAltHeld) != 0 && (GetClassLongW(root, GCL_STYLE) & CS_NOCLOSE) == 0) {
        PostMessageW(root, WM_SYSCOMMAND, SC_CLOSE, 0);
      }
      return 0;
    case WM_SYSKEYUP:
      if ((wParam == VK_MENU || wParam == VK_F10) && alone) {
        alone = false;
        SendMessageW(root, WM_SYSCOMMAND, SC_KEYMENU, 0);
      }
      return 0;
    case WM_SYSCHAR:
      alone = false;
      // Alt with Enter, Esc or Tab is no mnemonic and goes no further.
      if ((lParam & kAltHeld) == 0 || wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_TAB)
        return 0;
      SendMessageW(root, WM_SYSCOMMAND, SC_KEYMENU, wParam);
      return 0;
    default: return 0;
  }
}

}  // namespace ui::internal

using namespace ui::internal;

// Opens the first popup and does not return until the menu is closed. With TPM_RETURNCMD the
// result is the command's id, 0 for none; otherwise it is TRUE even when nothing was chosen.
BOOL TrackPopupMenuEx(HMENU hMenu, UINT uFlags, int x, int y, HWND hwnd, LPTPMPARAMS lptpm) {
  if (!IsMenu(hMenu)) {
    SetLastError(ERROR_INVALID_MENU_HANDLE);
    return FALSE;
  }
  if (!CanStart(hwnd, uFlags)) return FALSE;
  Tracker t;
  t.owner = hwnd;
  t.flags = uFlags;
  t.notify = (uFlags & TPM_NONOTIFY) == 0;
  t.capture = hwnd;
  // The exclusion rectangle is read only if the caller's structure says it is large enough to hold
  // one.
  if (lptpm != nullptr && lptpm->cbSize >= sizeof(TPMPARAMS)) t.exclude = lptpm->rcExclude;
  Notify(t, WM_ENTERMENULOOP, TRUE, 0);
  Notify(t, WM_INITMENU, reinterpret_cast<WPARAM>(hMenu), 0);
  // The popup's place follows the alignment flags; it opens at the point.
  const bool system = IsSystemMenu(hMenu);
  if (system) PrepareSystemMenu(hwnd, hMenu);
  Notify(t, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hMenu), MAKELPARAM(0, system ? 1 : 0));
  if (!IsMenu(hMenu)) {
    Notify(t, WM_EXITMENULOOP, TRUE, 0);
    return FALSE;
  }
  const SIZE size = LayoutPopupMenu(hMenu, hwnd);
  LONG left = x;
  LONG top = y;
  // For x 500 and a width of 200 the left edge is 400 when centered, 300 when right aligned, and
  // 500 otherwise.
  if ((uFlags & TPM_CENTERALIGN) != 0) left -= size.cx / 2;
  if ((uFlags & TPM_RIGHTALIGN) != 0) left -= size.cx;
  if ((uFlags & TPM_VCENTERALIGN) != 0) top -= size.cy / 2;
  if ((uFlags & TPM_BOTTOMALIGN) != 0) top -= size.cy;
  RECT rc = Place(POINT{left, top}, size, x, y);
  if (!IsRectEmpty(&t.exclude)) {
    RECT overlap;
    // A popup that touches the excluded rectangle moves down to start at its bottom: from top 90
    // with the bottom at 120 it shifts by 30.
    if (IntersectRect(&overlap, &rc, &t.exclude)) OffsetRect(&rc, 0, t.exclude.bottom - rc.top);
  }
  HWND window = CreatePopupWindow(hMenu, hwnd, rc);
  if (window == nullptr) {
    Notify(t, WM_EXITMENULOOP, TRUE, 0);
    return FALSE;
  }
  {
    Guard lock(MenuLock());
    if (Menu* m = FindMenuLocked(hMenu)) m->selected = -1;
  }
  t.levels.push_back(Level{hMenu, window});
  ShowWindow(window, SW_SHOWNA);
  UpdateWindow(window);
  POINT pt;
  GetCursorPos(&pt);
  const UINT command = Run(t);
  Deliver(t, pt);
  if ((uFlags & TPM_RETURNCMD) != 0) return static_cast<BOOL>(command);
  return TRUE;
}

// The reserved number and the rectangle are ignored.
BOOL TrackPopupMenu(HMENU hMenu, UINT uFlags, int x, int y, int, HWND hWnd, const RECT*) {
  return TrackPopupMenuEx(hMenu, uFlags, x, y, hWnd, nullptr);
}

// Ends this thread's innermost menu and answers FALSE when none is running. The loop may be
// blocked in WaitMessage, where the flag alone would go unseen.
BOOL EndMenu() {
  if (t_tracker == nullptr) return FALSE;
  t_tracker->done = true;
  PostMessageW(t_tracker->owner, WM_NULL, 0, 0);  // wakes the loop
  return TRUE;
}
