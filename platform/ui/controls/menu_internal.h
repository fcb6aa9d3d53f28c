// Internal: the menu table and the seams the window layer's frame, creation
// and destruction call.
//
// MenuLock guards every menu. It may be taken while StateLock is held, never
// the other way round: code holding MenuLock calls no window function.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/ui/controls/menu.h"

#define ERROR_POPUP_ALREADY_ACTIVE 1446L
#define ERROR_MENU_ITEM_NOT_FOUND 1456L

namespace ui::internal {

struct MenuItem {
  UINT type = MFT_STRING;
  UINT state = 0;
  UINT id = 0;
  HMENU sub = nullptr;
  HBITMAP checked = nullptr;
  HBITMAP unchecked = nullptr;
  HBITMAP bitmap = nullptr;
  ULONG_PTR data = 0;
  std::wstring text;
  RECT rect{};  // laid out: popup client or bar coordinates
};

struct Menu {
  HMENU handle = nullptr;
  bool popup = false;           // CreatePopupMenu (a bar menu otherwise)
  bool system = false;          // a window's system menu
  std::vector<MenuItem> items;  // in position order
  HWND window = nullptr;        // the "#32768" window showing it, while open
  HWND bar = nullptr;           // the window whose menu bar it is
  int selected = -1;            // the highlighted item while tracked
};

std::mutex& MenuLock();
// The live menu behind the handle, or null (no error set).
Menu* FindMenuLocked(HMENU handle);
// As FindMenuLocked, setting ERROR_INVALID_MENU_HANDLE when there is none.
Menu* GetMenuLocked(HMENU handle);
// The item by position or by command (searched in submenus too); *owner gets
// the menu holding it. Null when there is none.
MenuItem* FindItemLocked(Menu& menu, UINT item, bool byPosition, Menu** owner = nullptr,
                         int* position = nullptr);
// Destroys the menu and its submenus (lock held).
void DestroyMenuLocked(HMENU handle);

// Text helpers: the mnemonic letter (upper case; 0 when none) and the label
// and accelerator parts around the tab.
wchar_t MenuMnemonic(const std::wstring& text);
void SplitMenuText(const std::wstring& text, std::wstring* label, std::wstring* accelerator);

// The theme's body font for menus (on the bar no taller than the bar holds);
// the caller deletes it.
HFONT CreateMenuFont(bool onBar = false);

// The popup window (menu_popup.cpp): lays the menu out, sending
// WM_MEASUREITEM to owner for owner-drawn items; answers the window size.
SIZE LayoutPopupMenu(HMENU menu, HWND owner);
// Creates the "#32768" window for the menu at the screen position (not shown).
HWND CreatePopupWindow(HMENU menu, HWND owner, RECT screenRect);
// Draws one menu item (text, check, arrow, selection) or sends WM_DRAWITEM to
// owner for an owner-drawn one; bar items are drawn flat.
void DrawMenuItem(HDC dc, HWND owner, HMENU menu, const MenuItem& item, bool selected, bool onBar);

// The menu bar (menu_bar.cpp). Heights and rectangles are window coordinates.
HMENU BarMenuOf(HWND hwnd);
// The bar's height for a window of this width (0 without a menu); takes MenuLock.
int MenuBarHeight(HWND hwnd, int width);
// Lays the bar's items out in the bar rectangle (window coordinates).
void LayoutMenuBar(HWND hwnd, const RECT& bar);
// Paints the bar on the window DC (WM_NCPAINT).
void PaintMenuBar(HWND hwnd, HDC windowDc, const RECT& bar);
// The bar item under the window point, or -1.
int MenuBarItemAt(HWND hwnd, POINT windowPt);

// Window life: a top-level window's menu given at creation (or its class's),
// and everything a window owns going with it.
void AttachMenuAtCreation(HWND hwnd, HMENU menu);
void MenusOfWindowGone(HWND hwnd);

// The modal loop (menu_loop.cpp), through WM_SYSCOMMAND's default.
// SC_MOUSEMENU: a press on the bar (HTMENU) or the system icon (HTSYSMENU).
void TrackMenuBarFromMouse(HWND hwnd, LONG hit, POINT screenPt);
// SC_KEYMENU: Alt or F10 alone (key 0), or Alt with a letter.
void TrackMenuBarFromKey(HWND hwnd, wchar_t key);
// DefWindowProcW's WM_SYSKEYDOWN, WM_SYSKEYUP and WM_SYSCHAR: Alt or F10
// pressed and let go alone, or Alt with a letter, asks the top-level window
// for SC_KEYMENU; Alt+F4 for SC_CLOSE.
LRESULT MenuKeyDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

}  // namespace ui::internal
