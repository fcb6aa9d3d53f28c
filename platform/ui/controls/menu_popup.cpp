// The "#32768" popup window: laying a menu out in columns, drawing its items
// plainly (check marks, radio bullets, submenu arrows, accelerators on the
// right, the default item bold), and owner-drawn items through their owner.
#include <algorithm>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/theme.h"
#include "platform/ui/windows_ui.h"

namespace ui::internal {
namespace {

using Guard = std::lock_guard<std::mutex>;

const wchar_t kPopupClass[] = L"#32768";
// Layout starts the rows this far in, and menu_loop.cpp places submenus by its own copy, so the
// two change together.
constexpr int kBorder = 3;       // the popup's raised frame
constexpr int kArrowWidth = 16;  // the submenu arrow's column
constexpr int kAccelGap = 16;    // between a label and its accelerator
constexpr int kSeparatorHeight = 8;

// Used for measuring and for drawing, so a label starts exactly where the layout left room for it.
int CheckColumn() { return GetSystemMetrics(SM_CXMENUCHECK) + 4; }

// An empty or reversed rectangle draws nothing. The brush belongs to the system and is not
// deleted.
void Fill(HDC dc, LONG left, LONG top, LONG right, LONG bottom, int color) {
  const RECT r{left, top, right, bottom};
  if (r.right > r.left && r.bottom > r.top) FillRect(dc, &r, GetSysColorBrush(color));
}

// Two rings, each one pixel wide, which fit in the 3 pixels of kBorder. The light sides stop short
// of the top right and bottom left corners, which the dark sides fill.
void RaisedEdge(HDC dc, const RECT& r) {
  auto edge = [dc](const RECT& e, int light, int dark) {
    Fill(dc, e.left, e.top, e.right - 1, e.top + 1, light);
    Fill(dc, e.left, e.top + 1, e.left + 1, e.bottom - 1, light);
    Fill(dc, e.left, e.bottom - 1, e.right, e.bottom, dark);
    Fill(dc, e.right - 1, e.top, e.right, e.bottom - 1, dark);
  };
  if (CurrentTheme().flat) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));  // one line round a flat popup
    return;
  }
  edge(r, COLOR_3DLIGHT, COLOR_3DDKSHADOW);
  RECT inner = r;
  InflateRect(&inner, -1, -1);
  edge(inner, COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW);
}

// A tick in the check column, or a bullet for radio items.
void DrawCheck(HDC dc, const RECT& column, bool radio, int color) {
  const int size = 7;
  const LONG x = column.left + (column.right - column.left - size) / 2;
  const LONG y = column.top + (column.bottom - column.top - size) / 2;
  if (radio) {
    HBRUSH brush = GetSysColorBrush(color);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // Without a pen the bullet is only its filled inside, with no outline in another color.
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Ellipse(dc, x + 1, y + 1, x + size, y + size);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    return;
  }
  // Each column of the tick is 3 pixels high. The short stroke goes down from y + 2 to y + 4, the
  // long one climbs from y + 5 at column 3 back to y + 2 at column 6.
  for (int i = 0; i < 3; ++i) Fill(dc, x + i, y + 2 + i, x + i + 1, y + 5 + i, color);
  for (int i = 3; i < size; ++i) Fill(dc, x + i, y + 6 - i + 2, x + i + 1, y + 9 - i + 2, color);
}

// A small triangle pointing right, in the arrow column.
void DrawArrow(HDC dc, const RECT& item, int color) {
  const LONG x = item.right - kArrowWidth + 5;
  const LONG mid = (item.top + item.bottom) / 2;
  // The columns get shorter towards the right, 7, 5, 3 and 1 pixels high, all centered on mid.
  for (int i = 0; i < 4; ++i) Fill(dc, x + i, mid - 3 + i, x + i + 1, mid + 4 - i, color);
}

// An item's sizes as LayoutPopupMenu finds them; parts that don't apply stay 0 and so never widen
// a column.
struct Measured {
  SIZE label{0, 0};
  SIZE accel{0, 0};
  SIZE owner{0, 0};  // owner-drawn: WM_MEASUREITEM's answer
};

// DT_CALCRECT measures without drawing. Empty text gives 0, which the layout takes to mean that no
// accelerator needs room.
SIZE TextSize(HDC dc, const std::wstring& text) {
  if (text.empty()) return SIZE{0, 0};
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r, DT_CALCRECT | DT_SINGLELINE);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

// Allocated by CreatePopupWindow, kept in the window's user data and freed by PopupProc at
// WM_NCDESTROY.
struct PopupData {
  HMENU menu = nullptr;
  HWND owner = nullptr;
};

// Null until WM_NCCREATE has stored the pointer, and again once WM_NCDESTROY has cleared it.
PopupData* DataOf(HWND hwnd) { return reinterpret_cast<PopupData*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

void PaintPopup(HWND hwnd, const PopupData& data) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc == nullptr) return;
  RECT client;
  GetClientRect(hwnd, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_MENU));
  RaisedEdge(dc, client);
  // The items are copied under the lock and drawn after it, because an owner-drawn item sends a
  // message to the owner, who may call menu functions that need the same lock.
  std::vector<MenuItem> items;
  int selected = -1;
  {
    Guard lock(MenuLock());
    if (const Menu* m = FindMenuLocked(data.menu)) {
      items = m->items;
      selected = m->selected;
    }
  }
  for (size_t i = 0; i < items.size(); ++i) {
    DrawMenuItem(dc, data.owner, data.menu, items[i], static_cast<int>(i) == selected, false);
  }
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK PopupProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  PopupData* data = DataOf(hwnd);
  // Some messages arrive before WM_NCCREATE, and they get the default handling.
  if (data == nullptr) return DefWindowProcW(hwnd, msg, wParam, lParam);
  switch (msg) {
    case WM_PAINT: PaintPopup(hwnd, *data); return 0;
    // WM_PAINT fills the whole client area, so erasing first would only flicker.
    case WM_ERASEBKGND: return 1;
    // A click on the menu must not take activation from the owner's window.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case MN_GETHMENU: return reinterpret_cast<LRESULT>(data->menu);
    case WM_NCDESTROY: {
      {
        Guard lock(MenuLock());
        // Cleared only if the menu still names this window; it may have been given a newer popup
        // since.
        if (Menu* m = FindMenuLocked(data->menu); m != nullptr && m->window == hwnd) m->window = nullptr;
      }
      // Cleared before the delete, so that no later message finds a dangling pointer.
      SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      delete data;
      break;
    }
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Called for each popup, but registers only once. If the class appears between the query and the
// registration, ERROR_CLASS_ALREADY_EXISTS counts as success too.
bool RegisterPopupClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof(wc);
  if (GetClassInfoExW(nullptr, kPopupClass, &wc)) return true;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof(wc);
  wc.style = CS_SAVEBITS | CS_DBLCLKS;
  wc.lpfnWndProc = &PopupProc;
  wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_MENU + 1));
  wc.lpszClassName = kPopupClass;
  return RegisterClassExW(&wc) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

}  // namespace

// Measures a copy of the items, places them in columns, writes the rectangles back to the menu and
// returns the window's size. It has to run before the popup is painted, since DrawMenuItem skips
// items with an empty rectangle.
SIZE LayoutPopupMenu(HMENU menu, HWND owner) {
  std::vector<MenuItem> items;
  {
    Guard lock(MenuLock());
    const Menu* m = FindMenuLocked(menu);
    if (m == nullptr) return SIZE{0, 0};
    items = m->items;
  }
  HDC dc = CreateCompatibleDC(nullptr);
  HFONT font = CreateMenuFont();
  HGDIOBJ oldFont = SelectObject(dc, font);
  const int textHeight = TextSize(dc, L"Ag").cy;
  std::vector<Measured> sizes(items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const MenuItem& it = items[i];
    if ((it.type & MFT_OWNERDRAW) != 0) {
      // The width of 0 and the system's menu height stand if there is no owner or it leaves the
      // structure alone.
      MEASUREITEMSTRUCT mis{ODT_MENU, 0, it.id, 0, static_cast<UINT>(GetSystemMetrics(SM_CYMENU)), it.data};
      if (owner != nullptr) SendMessageW(owner, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis));
      sizes[i].owner = SIZE{static_cast<LONG>(mis.itemWidth), static_cast<LONG>(mis.itemHeight)};
    } else if ((it.type & MFT_SEPARATOR) == 0) {
      std::wstring label;
      std::wstring accel;
      SplitMenuText(it.text, &label, &accel);
      sizes[i].label = TextSize(dc, label);
      sizes[i].accel = TextSize(dc, accel);
    }
  }
  // The font has to leave the DC before it can be deleted.
  SelectObject(dc, oldFont);
  DeleteObject(font);
  DeleteDC(dc);

  // Columns start at items with a break; each is as wide as its widest item.
  // Rows the theme's padding taller than their text: a finger's size on the flat look.
  const int rowHeight = std::max(GetSystemMetrics(SM_CYMENU),
                                 textHeight + (CurrentTheme().flat ? CurrentTheme().rowPadding : 4));
  LONG x = kBorder;
  LONG height = 0;
  size_t start = 0;
  while (start < items.size()) {
    // Starting one further on means that a break on the column's own first item is not seen again,
    // and that each round takes at least one item.
    size_t end = start + 1;
    while (end < items.size() && (items[end].type & (MFT_MENUBREAK | MFT_MENUBARBREAK)) == 0) ++end;
    LONG label = 0;
    LONG accel = 0;
    LONG ownerWidth = 0;
    for (size_t i = start; i < end; ++i) {
      label = std::max(label, sizes[i].label.cx);
      accel = std::max(accel, sizes[i].accel.cx);
      ownerWidth = std::max(ownerWidth, sizes[i].owner.cx);
    }
    // The flat look keeps a column at least a wide button's width, for a finger.
    const LONG least = CurrentTheme().flat ? CurrentTheme().buttonMinWidth + 24 : 0;
    // With a check column of 17, a label of 60 and an accelerator of 40, the width is 17 + 60 + 16
    // + 40 + 16 = 149. Without an accelerator its gap goes too, leaving 93.
    const LONG width =
        std::max<LONG>({CheckColumn() + label + (accel > 0 ? kAccelGap + accel : 0) + kArrowWidth,
                        CheckColumn() + ownerWidth, least});
    LONG y = kBorder;
    for (size_t i = start; i < end; ++i) {
      const MenuItem& it = items[i];
      LONG h = rowHeight;
      if ((it.type & MFT_OWNERDRAW) != 0) {
        h = sizes[i].owner.cy;
      } else if ((it.type & MFT_SEPARATOR) != 0) {
        h = kSeparatorHeight;
      }
      items[i].rect = RECT{x, y, x + width, y + h};
      y += h;
    }
    height = std::max(height, y);
    x += width;
    start = end;
  }
  {
    Guard lock(MenuLock());
    // The lock was free while the owner measured, so the menu may have changed; if the number of
    // items differs, the rectangles are dropped.
    if (Menu* m = FindMenuLocked(menu); m != nullptr && m->items.size() == items.size()) {
      for (size_t i = 0; i < items.size(); ++i) m->items[i].rect = items[i].rect;
    }
  }
  // An empty menu still gets a small visible box.
  if (items.empty()) return SIZE{2 * kBorder + CheckColumn(), 2 * kBorder + rowHeight / 2};
  // x and height already include the frame on the left and top. One column 100 wide with three
  // rows of 20 gives 103 and 63, so the window is 106 by 66.
  return SIZE{x + kBorder, height + kBorder};
}

// The rectangle is in screen coordinates and sized by LayoutPopupMenu. The window is created
// hidden; the caller shows it.
HWND CreatePopupWindow(HMENU menu, HWND owner, RECT screenRect) {
  if (!RegisterPopupClass()) return nullptr;
  auto* data = new PopupData{menu, owner};
  HWND hwnd = CreateWindowExW(WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, kPopupClass, L"",
                              WS_POPUP | WS_CLIPSIBLINGS, screenRect.left, screenRect.top,
                              screenRect.right - screenRect.left, screenRect.bottom - screenRect.top, owner,
                              nullptr, nullptr, data);
  if (hwnd == nullptr) {
    delete data;
    return nullptr;
  }
  // Taken only after the window exists, because PopupProc locks the same mutex and creation calls
  // it on this thread.
  Guard lock(MenuLock());
  if (Menu* m = FindMenuLocked(menu)) m->window = hwnd;
  return hwnd;
}

// Draws one item for the popup or the bar. The rectangle comes from an earlier layout; an item
// without one is skipped.
void DrawMenuItem(HDC dc, HWND owner, HMENU menu, const MenuItem& item, bool selected, bool onBar) {
  const RECT& r = item.rect;
  if (IsRectEmpty(&r)) return;
  const bool grayed = (item.state & MFS_GRAYED) != 0;
  if ((item.type & MFT_OWNERDRAW) != 0) {
    DRAWITEMSTRUCT dis{};
    dis.CtlType = ODT_MENU;
    dis.itemID = item.id;
    dis.itemAction = ODA_DRAWENTIRE;
    // A grayed item is reported as both grayed and disabled.
    dis.itemState = (selected ? ODS_SELECTED : 0) | (grayed ? ODS_GRAYED | ODS_DISABLED : 0) |
                    ((item.state & MFS_CHECKED) != 0 ? ODS_CHECKED : 0) |
                    ((item.state & MFS_DEFAULT) != 0 ? ODS_DEFAULT : 0);
    // For menus this field carries the menu's handle rather than a window.
    dis.hwndItem = reinterpret_cast<HWND>(menu);
    dis.hDC = dc;
    dis.rcItem = r;
    dis.itemData = item.data;
    if (owner != nullptr) SendMessageW(owner, WM_DRAWITEM, 0, reinterpret_cast<LPARAM>(&dis));
    return;
  }
  if ((item.type & MFT_SEPARATOR) != 0) {
    if (onBar) return;
    Fill(dc, r.left, r.top, r.right, r.bottom, COLOR_MENU);
    // In a row from 100 to 108 the dark line is at 103 and the light one right below at 104; the
    // flat look has only the dark one.
    const LONG mid = (r.top + r.bottom) / 2 - 1;
    Fill(dc, r.left + 1, mid, r.right - 1, mid + 1, COLOR_BTNSHADOW);
    if (!CurrentTheme().flat) Fill(dc, r.left + 1, mid + 1, r.right - 1, mid + 2, COLOR_BTNHIGHLIGHT);
    return;
  }
  // Filling the background first also wipes out an earlier highlight.
  Fill(dc, r.left, r.top, r.right, r.bottom, selected ? COLOR_HIGHLIGHT : COLOR_MENU);
  // Grayed wins over selected: a disabled item under the highlight keeps its gray text.
  const int textColor = grayed ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
  HFONT font = CreateMenuFont(onBar);
  if ((item.state & MFS_DEFAULT) != 0 && !onBar) {
    // The default item's font is the menu font rebuilt in bold; the plain one is deleted here, so
    // one font remains to free at the end.
    LOGFONTW lf{};
    GetObjectW(font, sizeof lf, &lf);
    lf.lfWeight = FW_BOLD;
    DeleteObject(font);
    font = CreateFontIndirectW(&lf);
  }
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, GetSysColor(textColor));
  std::wstring label;
  std::wstring accel;
  SplitMenuText(item.text, &label, &accel);
  if (onBar) {
    RECT text = r;
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  } else {
    if ((item.state & MFS_CHECKED) != 0) {
      const RECT column{r.left, r.top, r.left + CheckColumn(), r.bottom};
      DrawCheck(dc, column, (item.type & MFT_RADIOCHECK) != 0, textColor);
    }
    // Label and accelerator share this rectangle, one at the left and one at the right. The layout
    // made the column wide enough to keep them apart.
    RECT text{r.left + CheckColumn(), r.top, r.right - kArrowWidth, r.bottom};
    DrawTextW(dc, label.c_str(), static_cast<int>(label.size()), &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (!accel.empty()) {
      // An ampersand in the accelerator is drawn as it is, while in the label it marks the
      // mnemonic.
      DrawTextW(dc, accel.c_str(), static_cast<int>(accel.size()), &text,
                DT_SINGLELINE | DT_VCENTER | DT_RIGHT | DT_NOPREFIX);
    }
    if (item.sub != nullptr) DrawArrow(dc, r, textColor);
  }
  SelectObject(dc, oldFont);
  DeleteObject(font);
}

}  // namespace ui::internal
