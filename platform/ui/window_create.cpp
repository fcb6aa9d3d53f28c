// Creating and destroying windows, in Windows' message order.
#include <algorithm>

#include "platform/ui/controls/menu_internal.h"
#include "platform/ui/creation_hook.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_internal.h"
#include "platform/ui/window_marks.h"

namespace {
// One hook per thread, so a library hooking its own creations does not see windows made by other
// threads.
thread_local ui::CreationHook t_creationHook = nullptr;
}  // namespace

// The hook stays set for every later creation on this thread, nested ones included, until it is
// replaced or cleared with null.
void ui::SetCreationHook(CreationHook hook) { t_creationHook = hook; }

namespace ui::internal {
namespace {

// Top-level windows go on top (below the topmost ones unless topmost
// themselves); children at the bottom, so that the first created is first.
void InsertIntoParentLocked(Window& parent, Window& w) {
  if (!w.IsTopLevel()) {
    parent.children.push_back(w.hwnd);
    return;
  }
  auto it = parent.children.begin();
  // The front of the list is the top of the z-order. With topmost T1 and T2 above A, a normal
  // window goes in as T1, T2, new, A, while a topmost one goes before T1.
  if ((w.exStyle & WS_EX_TOPMOST) == 0) {
    while (it != parent.children.end()) {
      WindowPtr s = FindLocked(*it);
      if (s == nullptr || (s->exStyle & WS_EX_TOPMOST) == 0) break;
      ++it;
    }
  }
  parent.children.insert(it, w.hwnd);
}

// Default placement for CW_USEDEFAULT top-level windows.
RECT DefaultRect(int x, int y, int cx, int cy) {
  // x alone decides the position and cx alone the size; y and cy are ignored when their partner is
  // CW_USEDEFAULT. On a 1920x1080 display the default size is 1440x810.
  const SIZE d = DisplaySize();
  if (x == CW_USEDEFAULT) {
    x = 0;
    y = 0;
  }
  if (cx == CW_USEDEFAULT) {
    cx = d.cx * 3 / 4;
    cy = d.cy * 3 / 4;
  }
  return RECT{x, y, x + cx, y + cy};
}

// Parent first, then children. The child list is read after the parent's WM_DESTROY, so children
// that its handler destroyed or added are accounted for. Marking the children makes a
// DestroyWindow call on one of them return at once instead of starting a second teardown.
void SendDestroy(HWND hwnd) {
  SendMessageW(hwnd, WM_DESTROY, 0, 0);
  std::vector<HWND> kids;
  {
    Lock lock(StateLock());
    if (WindowPtr w = FindLocked(hwnd)) kids = w->children;
    for (HWND k : kids) {
      if (WindowPtr c = FindLocked(k)) c->destroying = true;
    }
  }
  for (HWND k : kids) SendDestroy(k);
}

// The second pass, children before parent, in which each window is really released. It works on a
// copy of the list because each child erases itself from the parent's list.
void SendNcDestroy(HWND hwnd) {
  std::vector<HWND> kids;
  {
    Lock lock(StateLock());
    if (WindowPtr w = FindLocked(hwnd)) kids = w->children;
  }
  for (HWND k : kids) SendNcDestroy(k);
  // This reference keeps the object usable after FreeHandleLocked has made the handle invalid.
  WindowPtr w = Get(hwnd);
  if (w == nullptr) return;
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  MenusOfWindowGone(hwnd);
  if (w->IsTopLevel()) NativeWindowGone(*w);
  // The handle goes last: until then look-ups find the window, and timers, parent list and class
  // count are all settled under the same lock.
  Lock lock(StateLock());
  KillWindowTimersLocked(w->tid, hwnd);
  if (WindowPtr p = FindLocked(w->parent)) std::erase(p->children, hwnd);
  if (w->IsTopLevel() && (w->style & WS_VISIBLE) != 0) ScreenDirtyLocked(ScreenRectLocked(*w));
  if (w->cls != nullptr) --w->cls->windows;
  w->dead = true;
  w->props.clear();
  w->update.reset();
  std::shared_ptr<WindowMark> mark = std::move(w->mark);
  FreeHandleLocked(hwnd);
  lock.unlock();
  mark.reset();  // removes the file, outside the state lock
}

}  // namespace
}  // namespace ui::internal

using namespace ui::internal;

// The window is set up under the state lock, then its messages are sent with the lock released, so
// that handlers can call back into these functions. Any handler may destroy the window, hence the
// repeated IsWindow checks; the local w keeps the object readable meanwhile.
HWND CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                     int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance,
                     LPVOID lpParam) {
  ThreadState& me = CurrentThread();
  const HWND desktop = DesktopHandle();
  auto w = std::make_shared<Window>();
  {
    Lock lock(StateLock());
    w->cls = FindClassLocked(lpClassName);
    if (w->cls == nullptr) {
      SetLastError(ERROR_CANNOT_FIND_WND_CLASS);
      return nullptr;
    }
    // HWND_MESSAGE is a marker and not a window, so it is not looked up. Such a window gets the
    // desktop as parent but is left out of its child list.
    const bool messageOnly = hWndParent == HWND_MESSAGE;
    WindowPtr parent;
    if (hWndParent != nullptr && !messageOnly) {
      parent = GetLocked(hWndParent);
      if (parent == nullptr) return nullptr;
    } else if ((dwStyle & WS_CHILD) != 0 && !messageOnly) {
      SetLastError(ERROR_TLW_WITH_WSCHILD);
      return nullptr;
    }
    // WS_CHILD with the desktop as parent still makes a top-level window.
    const bool child = (dwStyle & WS_CHILD) != 0 && parent != nullptr && parent->hwnd != desktop;
    w->tid = me.tid;
    // A copy, so later changes to the class procedure leave this window alone.
    w->proc = w->cls->proc;
    w->style = dwStyle;
    w->exStyle = dwExStyle;
    w->messageOnly = messageOnly;
    w->instance = hInstance;
    w->extra.assign(static_cast<size_t>(w->cls->wndExtra), 0);
    if (child) {
      w->parent = parent->hwnd;
      w->id = reinterpret_cast<UINT_PTR>(hMenu);
      const int x = X == CW_USEDEFAULT ? 0 : X;
      const int y = X == CW_USEDEFAULT ? 0 : Y;
      const int cx = nWidth == CW_USEDEFAULT ? 0 : nWidth;
      const int cy = nWidth == CW_USEDEFAULT ? 0 : nHeight;
      w->rect = RECT{x, y, x + std::max(cx, 0), y + std::max(cy, 0)};
    } else {
      w->parent = desktop;
      // An owner must be top-level: if a control inside a dialog is passed, the dialog becomes the
      // owner.
      if (parent != nullptr && parent->hwnd != desktop) w->owner = TopLevelLocked(*parent)->hwnd;
      w->rect = DefaultRect(X, Y, std::max(nWidth, 0), std::max(nHeight, 0));
      // CW_USEDEFAULT is the most negative int, so the max above has turned it into 0; the
      // rectangle is computed again with the marker intact. The height is then ignored.
      if (nWidth == CW_USEDEFAULT) w->rect = DefaultRect(X, Y, CW_USEDEFAULT, 0);
    }
    // Provisional, the whole window, until WM_NCCALCSIZE is answered.
    w->client = RECT{0, 0, w->rect.right - w->rect.left, w->rect.bottom - w->rect.top};
    w->style &= ~WS_VISIBLE;  // shown below, after WM_CREATE
    if (AllocHandleLocked(w) == nullptr) {
      SetLastError(ERROR_NOT_ENOUGH_MEMORY);
      return nullptr;
    }
    ++w->cls->windows;
    if (WindowPtr p = FindLocked(w->parent); p != nullptr && !messageOnly) InsertIntoParentLocked(*p, *w);
  }
  const HWND hwnd = w->hwnd;
  // A class library takes the window before its first message.
  if (ui::CreationHook hook = t_creationHook) hook(hwnd);
  // A top-level window's hMenu is its menu bar.
  if (w->IsTopLevel() && !w->messageOnly) AttachMenuAtCreation(hwnd, hMenu);
  // Handlers get the resolved position and size rather than CW_USEDEFAULT, and the style as
  // passed, WS_VISIBLE included. lpParam is how the creator hands its own data to WM_NCCREATE and
  // WM_CREATE.
  CREATESTRUCTW cs{lpParam,
                   hInstance,
                   hMenu,
                   hWndParent,
                   static_cast<int>(w->rect.bottom - w->rect.top),
                   static_cast<int>(w->rect.right - w->rect.left),
                   static_cast<int>(w->rect.top),
                   static_cast<int>(w->rect.left),
                   static_cast<LONG>(dwStyle),
                   lpWindowName,
                   lpClassName,
                   dwExStyle};

  if (w->IsTopLevel()) {
    MINMAXINFO mmi{};
    const SIZE d = DisplaySize();
    mmi.ptMaxSize = POINT{d.cx, d.cy};
    mmi.ptMaxTrackSize = POINT{d.cx + 12, d.cy + 12};
    mmi.ptMinTrackSize = POINT{0, 0};
    SendMessageW(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    // Only sizable windows are held to the limits the handler left in mmi.
    if ((dwStyle & WS_THICKFRAME) != 0) {
      Lock lock(StateLock());
      const LONG cx =
          std::clamp<LONG>(w->rect.right - w->rect.left, mmi.ptMinTrackSize.x, mmi.ptMaxTrackSize.x);
      const LONG cy =
          std::clamp<LONG>(w->rect.bottom - w->rect.top, mmi.ptMinTrackSize.y, mmi.ptMaxTrackSize.y);
      w->rect.right = w->rect.left + cx;
      w->rect.bottom = w->rect.top + cy;
    }
  }
  // A refused window skips DestroyWindow, so it gets WM_NCDESTROY but no WM_DESTROY.
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    SendNcDestroy(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  RECT rc;
  {
    Lock lock(StateLock());
    rc = w->rect;
  }
  SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&rc));
  {
    Lock lock(StateLock());
    // The handler has shrunk rc to the client area; it is stored relative to the window. A window
    // at left 100 with rc.left 108 gets client.left 8. The two checks below keep a window smaller
    // than its frame from having a negative client size.
    w->client =
        RECT{rc.left - w->rect.left, rc.top - w->rect.top, rc.right - w->rect.left, rc.bottom - w->rect.top};
    if (w->client.right < w->client.left) w->client.right = w->client.left;
    if (w->client.bottom < w->client.top) w->client.bottom = w->client.top;
  }
  // The error is set after DestroyWindow, whose handlers might otherwise overwrite it.
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  if (!IsWindow(hwnd)) return nullptr;
  MarkWindow(hwnd);
  RECT client;
  POINT origin;
  {
    Lock lock(StateLock());
    client = w->client;
    origin = POINT{w->rect.left + client.left, w->rect.top + client.top};
  }
  SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED,
               MAKELPARAM(client.right - client.left, client.bottom - client.top));
  SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x, origin.y));
  if (!w->IsTopLevel() && (dwExStyle & WS_EX_NOPARENTNOTIFY) == 0) {
    SendMessageW(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_CREATE, static_cast<WORD>(w->id)),
                 reinterpret_cast<LPARAM>(hwnd));
  }
  if (!IsWindow(hwnd)) return nullptr;
  // Tests the argument, since WS_VISIBLE was removed from w->style above.
  if ((dwStyle & WS_VISIBLE) != 0) {
    ShowWindow(hwnd, (dwExStyle & WS_EX_NOACTIVATE) != 0 ? SW_SHOWNA : SW_SHOW);
  }
  return IsWindow(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hWnd) {
  WindowPtr w;
  {
    Lock lock(StateLock());
    w = GetLocked(hWnd);
    if (w == nullptr) return FALSE;
    if (w->tid != GetCurrentThreadId() || w->hwnd == DesktopHandle()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // A nested call, say from the window's own WM_DESTROY handler, succeeds without doing
    // anything.
    if (w->destroying) return TRUE;
    w->destroying = true;
  }
  if (!w->IsTopLevel() && (w->exStyle & WS_EX_NOPARENTNOTIFY) == 0) {
    SendMessageW(w->parent, WM_PARENTNOTIFY, MAKEWPARAM(WM_DESTROY, static_cast<WORD>(w->id)),
                 reinterpret_cast<LPARAM>(hWnd));
  }
  bool visible;
  {
    Lock lock(StateLock());
    visible = (w->style & WS_VISIBLE) != 0;
  }
  if (visible) {
    SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  WindowGoneFromView(hWnd);
  // Owned windows go first.
  for (;;) {
    // Searches afresh on each pass, because destroying one owned window runs handlers that may
    // destroy or create others.
    HWND owned = nullptr;
    {
      Lock lock(StateLock());
      for (const WindowPtr& o : AllWindowsLocked()) {
        if (o->owner == hWnd && !o->destroying) {
          owned = o->hwnd;
          break;
        }
      }
    }
    if (owned == nullptr) break;
    // Without clearing the owner, the next pass would find the same window again and the loop
    // would not end.
    if (!DestroyWindow(owned)) {
      Lock lock(StateLock());
      if (WindowPtr o = FindLocked(owned)) o->owner = nullptr;  // another thread's: let it go
    }
  }
  // All windows of the subtree get WM_DESTROY while their handles are still valid; only then does
  // the second pass release them.
  SendDestroy(hWnd);
  SendNcDestroy(hWnd);
  return TRUE;
}

BOOL IsWindow(HWND hWnd) {
  {
    Lock lock(StateLock());
    if (FindLocked(hWnd) != nullptr) return TRUE;
  }
  return IsLiveForeignWindow(hWnd) ? TRUE : FALSE;
}

// ShowWindow reports whether the window was visible before, not success, so for a hidden window
// IsWindow gives the answer.
BOOL CloseWindow(HWND hWnd) { return ShowWindow(hWnd, SW_MINIMIZE) || IsWindow(hWnd); }
