// Menus that belong to windows: the menu bar (SetMenu, a menu given at
// creation or named by the class) and the system menu's per-window copy.
// Both go with their window.
#include <unordered_map>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/windows_ui.h"

// Ties menus to windows through two maps from window to menu handle, under the same lock as the
// handle table. The maps hold handles, not pointers, so a menu destroyed elsewhere simply stops
// resolving. SetMenu and AttachMenuAtCreation fill the bar map, GetSystemMenu fills the other on
// first request, and MenusOfWindowGone destroys what both hold for a window. Menus are created and
// frames updated outside the lock, since those paths can take it themselves.
#define ERROR_CHILD_WINDOW_MENU 1436L

using namespace ui::internal;

namespace {

using Guard = std::lock_guard<std::mutex>;

// By window; guarded by MenuLock.
std::unordered_map<HWND, HMENU>& Bars() {
  static auto* m = new std::unordered_map<HWND, HMENU>;
  return *m;
}
std::unordered_map<HWND, HMENU>& SystemMenus() {
  static auto* m = new std::unordered_map<HWND, HMENU>;
  return *m;
}

bool IsChildWindow(HWND hwnd) {
  // Both tests are needed: GetParent also returns the owner of a popup window, and a WS_CHILD
  // window without a parent may still have a bar.
  return (GetWindowLongW(hwnd, GWL_STYLE) & WS_CHILD) != 0 && GetParent(hwnd) != nullptr;
}

// The frame makes room for the bar (or gives it back).
void FrameChanged(HWND hwnd) {
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

HMENU NewSystemMenu() {
  // 936 is the Windows code page for Simplified Chinese.
  const bool chinese = GetACP() == 936;
  struct Entry {
    UINT id;
    const wchar_t* english;
    const wchar_t* chinese;
  };
  static const Entry kEntries[] = {
      {SC_RESTORE, L"&Restore", L"还原(&R)"},
      {SC_MOVE, L"&Move", L"移动(&M)"},
      {SC_SIZE, L"&Size", L"大小(&S)"},
      {SC_MINIMIZE, L"Mi&nimize", L"最小化(&N)"},
      {SC_MAXIMIZE, L"Ma&ximize", L"最大化(&X)"},
      {0, nullptr, nullptr},
      {SC_CLOSE, L"&Close\tAlt+F4", L"关闭(&C)\tAlt+F4"},
  };
  HMENU menu = CreatePopupMenu();
  if (menu == nullptr) return nullptr;
  for (const Entry& e : kEntries) {
    if (e.id == 0) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else {
      AppendMenuW(menu, MF_STRING, e.id, chinese ? e.chinese : e.english);
    }
  }
  // Taken only now because CreatePopupMenu locks for itself; the handle is then resolved again to
  // mark the menu.
  Guard lock(MenuLock());
  if (Menu* m = FindMenuLocked(menu)) m->system = true;
  return menu;
}

}  // namespace

namespace ui::internal {

HMENU BarMenuOf(HWND hwnd) {
  Guard lock(MenuLock());
  auto it = Bars().find(hwnd);
  if (it == Bars().end() || FindMenuLocked(it->second) == nullptr) return nullptr;
  return it->second;
}

void AttachMenuAtCreation(HWND hwnd, HMENU menu) {
  // A menu passed at creation wins over the class's. The class's is loaded anew for each window,
  // so each can destroy its own; a failed load just leaves the window without a bar.
  if (menu == nullptr) {
    const auto name = reinterpret_cast<LPCWSTR>(GetClassLongPtrW(hwnd, GCLP_MENUNAME));
    if (name == nullptr) return;
    menu = LoadMenuW(reinterpret_cast<HINSTANCE>(GetWindowLongPtrW(hwnd, GWLP_HINSTANCE)), name);
    if (menu == nullptr) return;
  }
  Guard lock(MenuLock());
  Menu* m = FindMenuLocked(menu);
  if (m == nullptr) return;
  m->bar = hwnd;
  Bars()[hwnd] = menu;
}

void MenusOfWindowGone(HWND hwnd) {
  Guard lock(MenuLock());
  for (auto* map : {&Bars(), &SystemMenus()}) {
    auto it = map->find(hwnd);
    if (it == map->end()) continue;
    // Does nothing for a handle that no longer resolves, so a menu already destroyed is no problem
    // here.
    DestroyMenuLocked(it->second);
    map->erase(it);
  }
}

}  // namespace ui::internal

BOOL SetMenu(HWND hWnd, HMENU hMenu) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  if (IsChildWindow(hWnd)) {
    SetLastError(ERROR_CHILD_WINDOW_MENU);
    return FALSE;
  }
  {
    Guard lock(MenuLock());
    Menu* added = nullptr;
    // Checked before the old bar is detached, so a bad handle leaves the window as it was. A null
    // hMenu removes the bar.
    if (hMenu != nullptr && (added = GetMenuLocked(hMenu)) == nullptr) return FALSE;
    auto it = Bars().find(hWnd);
    if (it != Bars().end()) {
      // The old menu is detached, not destroyed: from here on it no longer goes with the window
      // and is the caller's to destroy.
      if (Menu* old = FindMenuLocked(it->second)) old->bar = nullptr;
      Bars().erase(it);
    }
    if (added != nullptr) {
      added->bar = hWnd;
      Bars()[hWnd] = hMenu;
    }
  }
  // Outside the lock, because SetWindowPos sends messages whose handlers may ask for the bar, and
  // BarMenuOf locks.
  FrameChanged(hWnd);
  return TRUE;
}

HMENU GetMenu(HWND hWnd) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return IsChildWindow(hWnd) ? nullptr : BarMenuOf(hWnd);
}

BOOL DrawMenuBar(HWND hWnd) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  // The bar's height may have changed with its items.
  FrameChanged(hWnd);
  return TRUE;
}

HMENU GetSystemMenu(HWND hWnd, BOOL bRevert) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  {
    Guard lock(MenuLock());
    auto it = SystemMenus().find(hWnd);
    // Reverting drops the window's copy; the next plain call builds a fresh one with the default
    // items.
    if (bRevert) {
      if (it != SystemMenus().end()) {
        DestroyMenuLocked(it->second);
        SystemMenus().erase(it);
      }
      return nullptr;
    }
    // An entry whose menu was destroyed falls through and is replaced below.
    if (it != SystemMenus().end() && FindMenuLocked(it->second) != nullptr) return it->second;
  }
  if ((GetWindowLongW(hWnd, GWL_STYLE) & WS_SYSMENU) == 0) return nullptr;
  HMENU menu = NewSystemMenu();
  if (menu == nullptr) return nullptr;
  Guard lock(MenuLock());
  SystemMenus()[hWnd] = menu;
  return menu;
}
