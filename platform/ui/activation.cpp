// Activation and keyboard focus, the window-state half: the messages
// WM_NCACTIVATE, WM_ACTIVATE, WM_ACTIVATEAPP, WM_KILLFOCUS and WM_SETFOCUS in
// Windows' order. One active window and one focus for the process (the screen
// has one keyboard); GetActiveWindow and GetFocus answer the calling thread's.
#include "platform/ui/input.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

HWND g_active = nullptr;  // guarded by StateLock
HWND g_focus = nullptr;   // guarded by StateLock

void SendActivateApp(DWORD tid, BOOL active, DWORD otherTid) {
  std::vector<HWND> tops;
  {
    Lock lock(StateLock());
    for (HWND h : FindLocked(DesktopHandle())->children) {
      WindowPtr w = FindLocked(h);
      if (w != nullptr && w->tid == tid) tops.push_back(h);
    }
  }
  for (HWND h : tops)
    SendMessageW(h, WM_ACTIVATEAPP, static_cast<WPARAM>(active), static_cast<LPARAM>(otherTid));
}

// The window to activate when `gone` stops being active: its owner, else the
// topmost other visible, enabled top-level window of the same thread.
HWND SuccessorLocked(const Window& gone) {
  if (WindowPtr o = FindLocked(gone.owner)) {
    if (IsVisibleLocked(*o) && (o->style & (WS_DISABLED | WS_MINIMIZE)) == 0) return o->hwnd;
  }
  for (HWND h : FindLocked(DesktopHandle())->children) {
    WindowPtr w = FindLocked(h);
    if (w == nullptr || w.get() == &gone || w->tid != gone.tid || w->messageOnly || w->destroying) continue;
    if ((w->style & (WS_VISIBLE | WS_DISABLED | WS_MINIMIZE)) != WS_VISIBLE) continue;
    if ((w->exStyle & (WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE)) != 0) continue;
    return h;
  }
  return nullptr;
}

// askScreen: also ask the window system for its input focus; not when the
// activation follows the window system's own report of the focus, which
// would answer the request with focus reports of its own.
HWND Activate(HWND hwnd, bool askScreen) {
  HWND old;
  {
    Lock lock(StateLock());
    old = g_active;
    if (old == hwnd) return old;
    if (FindLocked(old) == nullptr) old = nullptr;
    g_active = hwnd;
    // The root of the owner chain remembers it for GetLastActivePopup.
    if (WindowPtr root = FindLocked(hwnd)) {
      while (WindowPtr owner = FindLocked(root->owner)) root = owner;
      root->lastActivePopup = hwnd;
    }
  }
  const DWORD oldTid = ThreadOfWindow(old);
  const DWORD newTid = ThreadOfWindow(hwnd);
  if (old != nullptr) {
    SendMessageW(old, WM_NCACTIVATE, FALSE, reinterpret_cast<LPARAM>(hwnd));
    SendMessageW(old, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, IsIconic(old) ? 1 : 0),
                 reinterpret_cast<LPARAM>(hwnd));
  }
  if (oldTid != newTid) {
    if (old != nullptr) SendActivateApp(oldTid, FALSE, newTid);
    if (hwnd != nullptr) SendActivateApp(newTid, TRUE, oldTid);
  }
  if (hwnd != nullptr) {
    {
      // The active window comes to the top of its band (without position messages).
      Lock lock(StateLock());
      if (WindowPtr w = FindLocked(hwnd); w != nullptr && ZOrderLocked(*w, HWND_TOP) && IsVisibleLocked(*w)) {
        ScreenDirtyLocked(ScreenRectLocked(*w));
      }
    }
    SendMessageW(hwnd, WM_NCACTIVATE, TRUE, reinterpret_cast<LPARAM>(old));
    SendMessageW(hwnd, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, IsIconic(hwnd) ? 1 : 0),
                 reinterpret_cast<LPARAM>(old));
    if (askScreen) RaiseOnScreen(hwnd);
  }
  // The focus stays only inside the active window.
  HWND focus;
  {
    Lock lock(StateLock());
    focus = g_focus;
    WindowPtr f = FindLocked(focus);
    const bool inside = f != nullptr && hwnd != nullptr && TopLevelLocked(*f)->hwnd == hwnd;
    if (inside || focus == nullptr) focus = nullptr;
  }
  if (focus != nullptr) SetFocus(nullptr);
  return old;
}

}  // namespace

HWND EnabledPopupLocked(HWND owner, bool shownOnly) {
  WindowPtr o = FindLocked(owner);
  if (o == nullptr) return nullptr;
  for (HWND h : FindLocked(DesktopHandle())->children) {
    WindowPtr w = FindLocked(h);
    if (w == nullptr || w == o || w->tid != o->tid || w->messageOnly || w->destroying) continue;
    if ((w->style & WS_DISABLED) != 0 || (w->exStyle & WS_EX_NOACTIVATE) != 0) continue;
    if (shownOnly && !IsVisibleLocked(*w)) continue;
    // Menus and tool tips float over their owner without taking its input.
    if (w->cls != nullptr && (w->cls->name == L"#32768" || w->cls->name == L"tooltips_class32")) continue;
    for (WindowPtr up = FindLocked(w->owner); up != nullptr; up = FindLocked(up->owner)) {
      if (up == o) return h;
    }
  }
  return nullptr;
}

HWND BringUpEnabledPopup(HWND top) {
  HWND popup;
  {
    Lock lock(StateLock());
    popup = EnabledPopupLocked(top, true);
  }
  if (popup == nullptr) return nullptr;
  if (ThreadOfWindow(popup) != GetCurrentThreadId()) {
    SetForegroundWindow(popup);
  } else if (GetActiveWindow() != popup) {
    SetActiveWindow(popup);
  } else {
    // Active already: a window manager may have raised the owner over it.
    RaiseOnScreen(popup);
  }
  return popup;
}

HWND ActiveWindowLocked() { return FindLocked(g_active) != nullptr ? g_active : nullptr; }
HWND FocusWindowLocked() { return FindLocked(g_focus) != nullptr ? g_focus : nullptr; }

void WindowGoneFromView(HWND hwnd) {
  HWND next = nullptr;
  HWND heir = nullptr;
  bool wasActive;
  bool focusInside = false;
  {
    Lock lock(StateLock());
    WindowPtr w = FindLocked(hwnd);
    if (w == nullptr) return;
    wasActive = g_active == hwnd;
    if (wasActive) next = SuccessorLocked(*w);
    for (WindowPtr f = FindLocked(g_focus); f != nullptr; f = FindLocked(f->parent)) {
      if (f == w) focusInside = true;
      if (f->IsTopLevel()) break;
    }
    // A child hidden or destroyed with the focus (a layout hiding a control
    // to place it, a list making its rows anew on a click) hands it to its
    // parent, a dialog on to its control: the active window must not be left
    // without a focus, or its keys come as system keys and are lost.
    if (focusInside && !wasActive && !w->IsTopLevel()) {
      WindowPtr parent = FindLocked(w->parent);
      if (parent != nullptr && !parent->destroying) heir = parent->hwnd;
    }
  }
  if (focusInside && !wasActive && (heir == nullptr || SetFocus(heir) == nullptr)) SetFocus(nullptr);
  if (wasActive) {
    Activate(next, true);
    if (next == nullptr) SetFocus(nullptr);
  }
}

}  // namespace ui::internal

using namespace ui::internal;

namespace {

// The top-level window of hWnd, when the calling thread may activate it.
bool ActivatableTop(HWND* hWnd) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(*hWnd);
  if (w == nullptr) return false;
  w = TopLevelLocked(*w);
  if (w->tid != GetCurrentThreadId() || w->messageOnly) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  *hWnd = w->hwnd;
  return true;
}

// A disabled window with an enabled window it owns on screen is not
// activated: that window is, as a click on the owner does.
bool AnswersThroughPopup(HWND top) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(top);
  return w != nullptr && (w->style & WS_DISABLED) != 0 && EnabledPopupLocked(top, true) != nullptr;
}

}  // namespace

void ui::internal::ActivateFromScreen(HWND hwnd) {
  if (hwnd != nullptr && !ActivatableTop(&hwnd)) return;
  if (hwnd != nullptr && AnswersThroughPopup(hwnd)) {
    BringUpEnabledPopup(hwnd);
    return;
  }
  Activate(hwnd, false);
}

HWND SetActiveWindow(HWND hWnd) {
  HWND prev;
  {
    Lock lock(StateLock());
    prev = ActiveWindowLocked();
  }
  if (hWnd != nullptr && !ActivatableTop(&hWnd)) return nullptr;
  if (hWnd != nullptr && AnswersThroughPopup(hWnd)) {
    BringUpEnabledPopup(hWnd);
    return prev;
  }
  Activate(hWnd, true);
  return prev;
}

HWND GetActiveWindow() {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(ActiveWindowLocked());
  return w != nullptr && w->tid == GetCurrentThreadId() ? w->hwnd : nullptr;
}

BOOL SetForegroundWindow(HWND hWnd) {
  if (!IsWindow(hWnd)) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return FALSE;
  }
  WindowPtr w = Get(hWnd);
  if (w->tid != GetCurrentThreadId()) {
    return static_cast<BOOL>(RunOnWindowThread(hWnd, [hWnd] {
      return static_cast<LRESULT>(SetActiveWindow(hWnd) != nullptr || GetActiveWindow() == hWnd);
    }));
  }
  SetActiveWindow(hWnd);
  return GetActiveWindow() == GetAncestor(hWnd, GA_ROOT) ? TRUE : FALSE;
}

HWND GetForegroundWindow() {
  Lock lock(StateLock());
  return ActiveWindowLocked();
}

HWND SetFocus(HWND hWnd) {
  HWND old;
  HWND top = nullptr;
  {
    Lock lock(StateLock());
    old = FocusWindowLocked();
    if (hWnd != nullptr) {
      WindowPtr w = GetLocked(hWnd);
      if (w == nullptr) return nullptr;
      if (w->tid != GetCurrentThreadId()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
      }
      for (WindowPtr a = w; a != nullptr; a = FindLocked(a->parent)) {
        if ((a->style & (WS_DISABLED | WS_MINIMIZE)) != 0) return nullptr;
        if (a->IsTopLevel()) break;
      }
      top = TopLevelLocked(*w)->hwnd;
      if (top == ActiveWindowLocked()) top = nullptr;
    }
    if (old == hWnd && top == nullptr) return old;
  }
  if (top != nullptr) {
    Activate(top, true);  // may move the focus itself (WM_ACTIVATE's default)
    Lock lock(StateLock());
    old = FocusWindowLocked();
    if (old == hWnd) return old;
  }
  {
    Lock lock(StateLock());
    g_focus = hWnd;
  }
  if (old != nullptr) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hWnd), 0);
  if (hWnd != nullptr) SendMessageW(hWnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
  return old;
}

HWND GetFocus() {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(FocusWindowLocked());
  return w != nullptr && w->tid == GetCurrentThreadId() ? w->hwnd : nullptr;
}

BOOL FlashWindow(HWND hWnd, BOOL) { return IsWindow(hWnd) ? FALSE : FALSE; }
