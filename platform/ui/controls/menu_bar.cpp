// The menu bar in a top-level window's non-client area, below the caption:
// one row of items (a bar wider than its window is cut at the right),
// owner-drawn items through WM_MEASUREITEM and WM_DRAWITEM to the window, and
// the geometry calls (GetMenuBarInfo, GetMenuItemRect, MenuItemFromPoint).
#include <algorithm>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

using Guard = std::lock_guard<std::mutex>;

constexpr int kBarPadding = 7;  // on each side of a bar item's text

// The bar's rectangle in window coordinates; false without one.
bool BarRect(HWND hwnd, RECT* bar) {
  // FrameLayoutLocked runs under StateLock. MenuLock may only be taken inside StateLock, so no
  // caller may hold MenuLock here.
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hwnd);
  if (w == nullptr) return false;
  *bar = FrameLayoutLocked(*w).menuBar;
  return !IsRectEmpty(bar);
}

// Bar items are laid out relative to the window's top-left corner, so adding this origin to their
// rectangles gives screen coordinates.
bool WindowOrigin(HWND hwnd, POINT* origin) {
  RECT r;
  if (!GetWindowRect(hwnd, &r)) return false;
  *origin = POINT{r.left, r.top};
  return true;
}

// Lays the bar out afresh, then hands back a copy of its items, so callers can draw or send
// messages without holding MenuLock. The answer is empty when there is no menu or no room for a
// bar. *menu may still be set in that case, while *selected is left alone, so callers preset it to
// -1.
std::vector<MenuItem> LaidOutBar(HWND hwnd, HMENU* menu, int* selected) {
  RECT bar;
  *menu = BarMenuOf(hwnd);
  if (*menu == nullptr || !BarRect(hwnd, &bar)) return {};
  LayoutMenuBar(hwnd, bar);
  Guard lock(MenuLock());
  const Menu* m = FindMenuLocked(*menu);
  if (m == nullptr) return {};
  if (selected != nullptr) *selected = m->selected;
  return m->items;
}

}  // namespace

// The bar is a single row that never wraps, so the width argument has no influence on the height.
int MenuBarHeight(HWND hwnd, int) { return BarMenuOf(hwnd) != nullptr ? GetSystemMetrics(SM_CYMENU) : 0; }

// Works in three steps: copies the items under MenuLock, measures the copy unlocked, then takes
// the lock again to store the rectangles. Measuring sends messages to the window, whose handler
// may itself call menu functions, and MenuLock is not recursive.
void LayoutMenuBar(HWND hwnd, const RECT& bar) {
  const HMENU menu = BarMenuOf(hwnd);
  std::vector<MenuItem> items;
  {
    Guard lock(MenuLock());
    const Menu* m = FindMenuLocked(menu);
    if (m == nullptr) return;
    items = m->items;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateMenuFont(true);
  HGDIOBJ oldFont = SelectObject(dc, font);
  LONG x = bar.left;
  for (MenuItem& it : items) {
    LONG width = 0;
    if ((it.type & MFT_OWNERDRAW) != 0) {
      // The item height is filled in with the bar's height before the owner is asked. Only the
      // width is read back, as the bar's height is already settled.
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, static_cast<UINT>(bar.bottom - bar.top), it.data};
      SendMessageW(hwnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      width = static_cast<LONG>(mis.itemWidth);
    } else if ((it.type & MFT_SEPARATOR) == 0) {
      std::wstring label;
      std::wstring accel;
      SplitMenuText(it.text, &label, &accel);
      RECT r{0, 0, 0, 0};
      // Only the label is measured: the accelerator part after the tab takes no room on the bar. A
      // label 30 pixels wide makes an item of 30 + 2 * 7 = 44.
      DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &r, DT_CALCRECT | DT_SINGLELINE);
      width = r.right - r.left + 2 * kBarPadding;
    }
    // Cuts the item at the bar's right edge. With x at 80, a width of 44 and the bar ending at
    // 100, the item gets 80 to 100, and each later item gets an empty rectangle at 100. The
    // std::max keeps a negative width from turning the rectangle inside out.
    const LONG right = std::min(x + width, bar.right);
    it.rect = RECT{x, bar.top, std::max(x, right), bar.bottom};
    x = it.rect.right;
  }
  // The font has to leave the DC before it is deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  DeleteDC(dc);
  Guard lock(MenuLock());
  // The menu may have been destroyed or edited while the lock was free, so it is looked up again,
  // and the rectangles are dropped if the number of items has changed.
  if (Menu* m = FindMenuLocked(menu); m != nullptr && m->items.size() == items.size()) {
    for (size_t i = 0; i < items.size(); ++i) m->items[i].rect = items[i].rect;
  }
}

// The rectangle passed in is only used for the background; the items are placed by LaidOutBar,
// which asks for the bar's rectangle itself. Drawing works on a copy of the items because an
// owner-drawn one sends WM_DRAWITEM to the window.
void PaintMenuBar(HWND hwnd, HDC windowDc, const RECT& bar) {
  FillRect(windowDc, &bar, GetSysColorBrush(COLOR_MENU));
  HMENU menu = nullptr;
  int selected = -1;
  const std::vector<MenuItem> items = LaidOutBar(hwnd, &menu, &selected);
  for (size_t i = 0; i < items.size(); ++i) {
    // An item is lit either by menu tracking (selected) or by HiliteMenuItem, which sets the state
    // bit.
    const bool lit = static_cast<int>(i) == selected || (items[i].state & MFS_HILITE) != 0;
    DrawMenuItem(windowDc, hwnd, menu, items[i], lit, true);
  }
}

int MenuBarItemAt(HWND hwnd, POINT windowPt) {
  HMENU menu = nullptr;
  const std::vector<MenuItem> items = LaidOutBar(hwnd, &menu, nullptr);
  for (size_t i = 0; i < items.size(); ++i) {
    // PtInRect leaves out the right and bottom edges, so a point on the border of two items
    // belongs to the right-hand one only. Separators need the explicit test because an owner-drawn
    // one can have a width.
    if (PtInRect(&items[i].rect, windowPt) && (items[i].type & MFT_SEPARATOR) == 0)
      return static_cast<int>(i);
  }
  return -1;
}

}  // namespace ui::internal

using namespace ui::internal;

BOOL GetMenuBarInfo(HWND hwnd, LONG idObject, LONG idItem, PMENUBARINFO pmbi) {
  if (pmbi == nullptr || pmbi->cbSize != sizeof(MENUBARINFO) || idItem < 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  POINT origin;
  if (!IsWindow(hwnd) || !WindowOrigin(hwnd, &origin)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  HMENU menu = nullptr;
  int selected = -1;
  std::vector<MenuItem> items;
  RECT whole{};
  HWND open = nullptr;
  switch (idObject) {
    case OBJID_MENU:
      items = LaidOutBar(hwnd, &menu, &selected);
      if (menu == nullptr || !BarRect(hwnd, &whole)) return FALSE;
      break;
    case OBJID_SYSMENU: {
      menu = GetSystemMenu(hwnd, FALSE);
      if (menu == nullptr) return FALSE;
      // StateLock is taken only after GetSystemMenu has returned, and is released at the end of
      // this case.
      Lock lock(StateLock());
      WindowPtr w = FindLocked(hwnd);
      if (w == nullptr) return FALSE;
      whole = FrameLayoutLocked(*w).sysIcon;
      break;
    }
    case OBJID_CLIENT: {
      menu = reinterpret_cast<HMENU>(SendMessageW(hwnd, MN_GETHMENU, 0, 0));
      Guard lock(MenuLock());
      const Menu* m = FindMenuLocked(menu);
      if (m == nullptr) return FALSE;
      items = m->items;
      selected = m->selected;
      whole = RECT{0, 0, 0, 0};
      break;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
  // Fetched here rather than inside the case because no window function may be called while
  // MenuLock is held.
  if (idObject == OBJID_CLIENT) GetClientRect(hwnd, &whole);
  {
    Guard lock(MenuLock());
    if (selected >= 0 && static_cast<size_t>(selected) < items.size()) {
      // The submenu's window is null unless its popup is open, so hwndMenu stays null for an item
      // that is merely highlighted.
      if (const Menu* sub = FindMenuLocked(items[static_cast<size_t>(selected)].sub)) open = sub->window;
    }
  }
  RECT r = whole;
  if (idItem > 0) {
    if (static_cast<size_t>(idItem) > items.size()) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return FALSE;
    }
    r = items[static_cast<size_t>(idItem - 1)].rect;
  }
  OffsetRect(&r, origin.x, origin.y);
  pmbi->rcBar = r;
  pmbi->hMenu = menu;
  pmbi->hwndMenu = open;
  pmbi->fBarFocused = selected >= 0 ? TRUE : FALSE;
  pmbi->fFocused = idItem > 0 && selected == idItem - 1 ? TRUE : FALSE;
  return TRUE;
}

BOOL GetMenuItemRect(HWND hWnd, HMENU hMenu, UINT uItem, LPRECT lprcItem) {
  if (lprcItem == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // An open popup window takes precedence. Only without one is hMenu tried as hWnd's bar, and the
  // lock is released first because LaidOutBar takes it again.
  HWND frame = nullptr;
  {
    Guard lock(MenuLock());
    const Menu* m = GetMenuLocked(hMenu);
    if (m == nullptr) return FALSE;
    frame = m->window;
  }
  POINT origin{0, 0};
  std::vector<MenuItem> items;
  if (frame == nullptr && hWnd != nullptr && BarMenuOf(hWnd) == hMenu) {
    HMENU bar = nullptr;
    items = LaidOutBar(hWnd, &bar, nullptr);
    frame = hWnd;
  } else {
    Guard lock(MenuLock());
    if (const Menu* m = FindMenuLocked(hMenu)) items = m->items;
  }
  // A menu that is neither open nor on hWnd's bar has no frame and fails here, even though its
  // items were copied.
  if (frame == nullptr || uItem >= items.size() || !WindowOrigin(frame, &origin)) return FALSE;
  *lprcItem = items[uItem].rect;
  OffsetRect(lprcItem, origin.x, origin.y);
  return TRUE;
}

int MenuItemFromPoint(HWND hWnd, HMENU hMenu, POINT ptScreen) {
  // A bad handle gives a count of -1, so the loop is skipped and the answer is -1.
  const int count = GetMenuItemCount(hMenu);
  for (int i = 0; i < count; ++i) {
    RECT r;
    if (GetMenuItemRect(hWnd, hMenu, static_cast<UINT>(i), &r) && PtInRect(&r, ptScreen)) return i;
  }
  return -1;
}

BOOL HiliteMenuItem(HWND hWnd, HMENU hMenu, UINT uIDHiliteItem, UINT uHilite) {
  {
    Guard lock(MenuLock());
    Menu* m = GetMenuLocked(hMenu);
    if (m == nullptr) return FALSE;
    MenuItem* it = FindItemLocked(*m, uIDHiliteItem, (uHilite & MF_BYPOSITION) != 0);
    if (it == nullptr) return FALSE;
    // MF_HILITE and MFS_HILITE are the same bit, so the caller's flag goes straight into the
    // state; without it the highlight is cleared.
    it->state = (it->state & ~MFS_HILITE) | (uHilite & MF_HILITE);
  }
  // Sent after the lock is released, since painting the bar takes MenuLock. A wParam of 1 asks for
  // the whole frame to be repainted.
  if (hWnd != nullptr && BarMenuOf(hWnd) == hMenu) SendMessageW(hWnd, WM_NCPAINT, 1, 0);
  return TRUE;
}
