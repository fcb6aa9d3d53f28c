// Window geometry: SetWindowPos and ShowWindow with their messages, z-order,
// rectangles, coordinate mapping and hit testing.
#include <algorithm>

#include "platform/ui/input.h"
#include "platform/ui/input_internal.h"
#include "platform/ui/metrics.h"
#include "platform/ui/nonclient.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

// A window whose tid is 0 counts as belonging to whichever thread asks, so calls on it run
// directly.
bool OnOtherThread(const Window& w) { return w.tid != 0 && w.tid != GetCurrentThreadId(); }

// Tells the parent (in its window coordinates) that a child's old place needs painting.
void ExposeInParentLocked(Window& w, const RECT& oldRect, const RECT* newRect) {
  WindowPtr p = FindLocked(w.parent);
  // Top-level windows are left out because SetWindowPos reports their old and new places through
  // ScreenDirtyLocked instead.
  if (p == nullptr || w.IsTopLevel()) return;
  Region r = RectRegion(oldRect);
  // With a new place given, just the part of the old one it no longer covers is exposed: old x 0
  // to 100 and new x 20 to 120 leave the strip 0 to 20. Null, for a hidden child, exposes the
  // whole old rectangle.
  if (newRect != nullptr) {
    Region n = RectRegion(*newRect);
    cairo_region_subtract(r.get(), n.get());
  }
  // Child rectangles count from the parent's client area, so the region is shifted by the client
  // origin to get the parent's window coordinates.
  cairo_region_translate(r.get(), p->client.left, p->client.top);
  InvalidateLocked(*p, r.get(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace

namespace {

// A window stays above the top-level window that owns it (directly or
// through other owned windows): those below `owner` in the top-level list
// move to just above it, keeping their order. True when any moved.
bool KeepOwnedAboveLocked(std::vector<HWND>& list, const Window& owner) {
  auto self = std::find(list.begin(), list.end(), owner.hwnd);
  if (self == list.end()) return false;
  std::vector<HWND> owned;
  // The list runs front to back, so entries after the owner are the ones beneath it. Owned windows
  // already above it stay where they are.
  for (auto it = self + 1; it != list.end(); ++it) {
    WindowPtr o = FindLocked(*it);
    if (o == nullptr) continue;
    // Climbs the owner links so that a window owned through another owned window is found as well.
    for (WindowPtr up = FindLocked(o->owner); up != nullptr; up = FindLocked(up->owner)) {
      if (up.get() == &owner) {
        owned.push_back(*it);
        break;
      }
    }
  }
  if (owned.empty()) return false;
  // The erasures shift the owner's position and invalidate `self`, hence the second search. With
  // O1 and O2 owned by W, [A, W, O1, B, O2] becomes [A, O1, O2, W, B].
  for (HWND h : owned) list.erase(std::find(list.begin(), list.end(), h));
  list.insert(std::find(list.begin(), list.end(), owner.hwnd), owned.begin(), owned.end());
  return true;
}

}  // namespace

// Moves w within its parent's list; true when its place changed.
bool ZOrderLocked(Window& w, HWND after) {
  WindowPtr p = FindLocked(w.parent);
  if (p == nullptr) return false;
  std::vector<HWND>& list = p->children;
  // The old index is taken while w is still listed and compared with its index after reinsertion.
  // In [A, B, C], putting B after A erases it, inserts it at 1 again and so reports no change.
  const auto oldPos = std::find(list.begin(), list.end(), w.hwnd) - list.begin();
  std::erase(list, w.hwnd);
  const bool top = w.IsTopLevel();
  // Finds the end of the leading run of topmost windows. This relies on topmost windows being kept
  // together at the front of the list.
  auto afterTopmost = [&] {
    auto it = list.begin();
    while (it != list.end()) {
      WindowPtr s = FindLocked(*it);
      if (s == nullptr || (s->exStyle & WS_EX_TOPMOST) == 0) break;
      ++it;
    }
    return it;
  };
  auto pos = list.begin();
  // The position stays at the very front. A child window is moved there too, but the topmost style
  // is set on top-level windows alone.
  if (after == HWND_TOPMOST) {
    if (top) w.exStyle |= WS_EX_TOPMOST;
  } else if (after == HWND_NOTOPMOST) {
    if (top) w.exStyle &= ~WS_EX_TOPMOST;
    pos = top ? afterTopmost() : list.begin();
  } else if (after == HWND_TOP) {
    // A topmost window may go to the very front; an ordinary top-level one stops just below the
    // topmost run.
    pos = top && (w.exStyle & WS_EX_TOPMOST) == 0 ? afterTopmost() : list.begin();
  } else if (after == HWND_BOTTOM) {
    // The style has to go, or a topmost window would sit behind ordinary ones and break the
    // leading run that afterTopmost counts on.
    if (top) w.exStyle &= ~WS_EX_TOPMOST;
    pos = list.end();
  } else {
    auto it = std::find(list.begin(), list.end(), after);
    // A handle that is not in the list puts w at the front. The max below then keeps an ordinary
    // top-level window from landing inside the topmost run.
    pos = it == list.end() ? list.begin() : it + 1;
    if (top && (w.exStyle & WS_EX_TOPMOST) == 0) pos = std::max(pos, afterTopmost());
  }
  pos = list.insert(pos, w.hwnd);
  // Worked out before the next call, which may edit the list and invalidate `pos`.
  bool changed = pos - list.begin() != oldPos;
  // The call stands left of the || so that it runs even when `changed` is already true.
  if (top) changed = KeepOwnedAboveLocked(list, w) || changed;
  return changed;
}

// Returns the frame's width on each side, not a rectangle with a position. One frame style counts,
// the sizing frame before the dialog frame before the plain border; the edge styles then add to
// it. A border of b with a caption and a vertical scroll bar gives left b, top b + caption height,
// right b + bar width, bottom b.
RECT NonClientInsets(DWORD style, DWORD exStyle) {
  RECT in{0, 0, 0, 0};
  int border = 0;
  if ((style & WS_THICKFRAME) != 0) {
    border = GetSystemMetrics(SM_CXFRAME);
  } else if ((style & WS_DLGFRAME) != 0 || (exStyle & WS_EX_DLGMODALFRAME) != 0) {
    border = GetSystemMetrics(SM_CXDLGFRAME);
  } else if ((style & WS_BORDER) != 0) {
    border = GetSystemMetrics(SM_CXBORDER);
  }
  if ((exStyle & WS_EX_CLIENTEDGE) != 0) border += GetSystemMetrics(SM_CXEDGE);
  if ((exStyle & WS_EX_STATICEDGE) != 0) border += GetSystemMetrics(SM_CXBORDER);
  in = RECT{border, border, border, border};
  // WS_CAPTION is WS_BORDER and WS_DLGFRAME together, so the whole mask is compared. A plain
  // non-zero test would give a caption to a window that has just a border.
  if ((style & WS_CAPTION) == WS_CAPTION) {
    in.top += GetSystemMetrics((exStyle & WS_EX_TOOLWINDOW) != 0 ? SM_CYSMCAPTION : SM_CYCAPTION);
  }
  if ((style & WS_VSCROLL) != 0) in.right += GetSystemMetrics(SM_CXVSCROLL);
  if ((style & WS_HSCROLL) != 0) in.bottom += GetSystemMetrics(SM_CYHSCROLL);
  return in;
}

namespace {

// The deepest window under pt among list (screen coordinates), or null. A
// disabled top-level window (the owner of a modal dialog) answers HTERROR for
// itself and all it holds: nothing inside it gets the mouse.
HWND HitTestList(const std::vector<HWND>& list, POINT pt, int* hit) {
  // The list is in z-order from the front, so the first window that accepts the point wins and
  // those behind it are not asked.
  for (HWND h : list) {
    std::vector<HWND> kids;
    bool inside = false;
    bool disabledTop = false;
    {
      // The lock covers only the reading of state. Children are copied out because the recursion
      // and the WM_NCHITTEST below run without it, and a window procedure may change the list
      // meanwhile.
      Lock lock(StateLock());
      WindowPtr w = FindLocked(h);
      if (w == nullptr || (w->style & WS_VISIBLE) == 0 || (w->style & WS_MINIMIZE) != 0) continue;
      // A disabled child is passed over, so the point falls to a sibling behind it or to the
      // parent.
      if (!w->IsTopLevel() && (w->style & WS_DISABLED) != 0) continue;
      // A layered, transparent top-level window lets the mouse through (drag images).
      constexpr DWORD kClickThrough = WS_EX_LAYERED | WS_EX_TRANSPARENT;
      if (w->IsTopLevel() && (w->exStyle & kClickThrough) == kClickThrough) continue;
      const RECT r = ScreenRectLocked(*w);
      inside = PtInRect(&r, pt) != FALSE;
      if (inside && w->windowRgn != nullptr) {
        // The window region is in window coordinates, so the window's screen origin is taken off
        // the point.
        inside = cairo_region_contains_point(w->windowRgn.get(), pt.x - r.left, pt.y - r.top);
      }
      if (!inside) continue;
      disabledTop = w->IsTopLevel() && (w->style & WS_DISABLED) != 0;
      const POINT c = ScreenOriginLocked(*w, true);
      const RECT cr{c.x, c.y, c.x + w->client.right - w->client.left, c.y + w->client.bottom - w->client.top};
      // Children are considered just inside the client area. A point on the frame leaves `kids`
      // empty and goes to the window itself.
      if (PtInRect(&cr, pt) && !disabledTop) kids = w->children;
    }
    if (disabledTop) {
      if (hit != nullptr) *hit = HTERROR;
      return h;
    }
    // Children are tried before their parent. When one is found, the inner call has already stored
    // its hit code.
    if (HWND child = HitTestList(kids, pt, hit)) return child;
    const int code = static_cast<int>(SendMessageW(h, WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y)));
    // A transparent answer moves on to the next window in this list. If none is left, null goes
    // back to the caller's level, where the parent is asked in turn.
    if (code == HTTRANSPARENT) continue;
    if (hit != nullptr) *hit = code;
    return h;
  }
  return nullptr;
}

}  // namespace

HWND HitTest(POINT screenPt, int* hit) {
  std::vector<HWND> tops;
  {
    Lock lock(StateLock());
    tops = FindLocked(DesktopHandle())->children;
  }
  // Set beforehand because HitTestList leaves the code alone when it finds no window.
  if (hit != nullptr) *hit = HTNOWHERE;
  return HitTestList(tops, screenPt, hit);
}

}  // namespace ui::internal

using namespace ui::internal;

// Works in stages: WM_WINDOWPOSCHANGING may edit the request, WM_NCCALCSIZE settles the client
// area, the new state is stored and areas invalidated under the lock, then native window and
// activation follow, and WM_WINDOWPOSCHANGED reports the outcome. The lock is not held while
// messages are sent, so the handle is looked up again afterwards in case a handler destroyed the
// window.
BOOL SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags) {
  WindowPtr w = Get(hWnd);
  if (w == nullptr) return FALSE;
  if (w->hwnd == DesktopHandle()) {
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
  }
  // The whole call is repeated on the window's own thread, so its messages and state changes
  // happen there, and that call's result is returned.
  if (OnOtherThread(*w)) {
    return static_cast<BOOL>(RunOnWindowThread(hWnd, [=] {
      return static_cast<LRESULT>(SetWindowPos(hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags));
    }));
  }
  const bool top = w->IsTopLevel();
  {
    Lock lock(StateLock());
    // Tested before any message goes out, so a show that cannot succeed leaves the window as it
    // was. The lock is dropped first because EnsureScreenForShow is called without it.
    const bool showing = (uFlags & SWP_SHOWWINDOW) != 0 && (w->style & WS_VISIBLE) == 0;
    lock.unlock();
    if (showing && top && !w->messageOnly && !EnsureScreenForShow()) return FALSE;
    if (showing && w->messageOnly) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
  }
  WINDOWPOS wp{hWnd, hWndInsertAfter, X, Y, cx, cy, uFlags};
  if ((uFlags & SWP_NOSENDCHANGING) == 0)
    SendMessageW(hWnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
  // Flags, position and size are read back from wp because the handler may have changed them.
  UINT flags = wp.flags;
  RECT oldRect;
  RECT newRect;
  RECT oldClient;
  bool wasVisible;
  {
    Lock lock(StateLock());
    if (FindLocked(hWnd) == nullptr) return FALSE;
    oldRect = w->rect;
    oldClient = w->client;
    wasVisible = IsVisibleLocked(*w);
    newRect = oldRect;
    // The move shifts the rectangle whole; the size is then measured from its new corner, with
    // negative sizes taken as 0. {10, 10, 110, 60} with X 30, Y 10, cx 50, cy -5 becomes {30, 10,
    // 80, 10}.
    if ((flags & SWP_NOMOVE) == 0) OffsetRect(&newRect, wp.x - oldRect.left, wp.y - oldRect.top);
    if ((flags & SWP_NOSIZE) == 0) {
      newRect.right = newRect.left + std::max(wp.cx, 0);
      newRect.bottom = newRect.top + std::max(wp.cy, 0);
    }
  }
  // Compares the results rather than the flags, so a request for the place or size the window
  // already has counts as no change.
  const bool moved = newRect.left != oldRect.left || newRect.top != oldRect.top;
  const bool sized = newRect.right - newRect.left != oldRect.right - oldRect.left ||
                     newRect.bottom - newRect.top != oldRect.bottom - oldRect.top;
  RECT newClient = oldClient;
  if (sized || (flags & SWP_FRAMECHANGED) != 0) {
    // The handler gets the new window rectangle, the old one and the old client area, all in
    // parent coordinates, and shrinks the first to the new client area.
    NCCALCSIZE_PARAMS ncp{};
    ncp.rgrc[0] = newRect;
    ncp.rgrc[1] = oldRect;
    ncp.rgrc[2] = RECT{oldRect.left + oldClient.left, oldRect.top + oldClient.top,
                       oldRect.left + oldClient.right, oldRect.top + oldClient.bottom};
    ncp.lppos = &wp;
    SendMessageW(hWnd, WM_NCCALCSIZE, TRUE, reinterpret_cast<LPARAM>(&ncp));
    const RECT& c = ncp.rgrc[0];
    // The client area is stored relative to the window's corner, and max keeps its size from going
    // negative. Window {100, 50, 300, 250} with client {104, 76, 296, 246} stores {4, 26, 196,
    // 196}.
    newClient = RECT{c.left - newRect.left, c.top - newRect.top, std::max(c.right, c.left) - newRect.left,
                     std::max(c.bottom, c.top) - newRect.top};
  }
  bool nowVisible;
  bool zChanged = false;
  {
    Lock lock(StateLock());
    if (FindLocked(hWnd) == nullptr) return FALSE;
    // Must be read before w->rect is overwritten; the old place is marked dirty with it further
    // down.
    const RECT oldScreen = ScreenRectLocked(*w);
    w->rect = newRect;
    w->client = newClient;
    if ((flags & SWP_NOZORDER) == 0) zChanged = ZOrderLocked(*w, hWndInsertAfter);
    if ((flags & SWP_SHOWWINDOW) != 0 && (w->style & WS_VISIBLE) == 0) {
      w->style |= WS_VISIBLE;
      NoteShownLocked(*w);
    }
    if ((flags & SWP_HIDEWINDOW) != 0) w->style &= ~WS_VISIBLE;
    nowVisible = IsVisibleLocked(*w);
    if ((flags & SWP_NOREDRAW) == 0) {
      // Becoming visible, moving or a changed frame repaints the window with its children. The
      // cases after it handle less and are reached just when none of these hold.
      if (nowVisible && (!wasVisible || (flags & SWP_FRAMECHANGED) != 0 || moved)) {
        InvalidateLocked(*w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      } else if (nowVisible && sized) {
        // On a plain resize the class styles decide. CS_HREDRAW asks for a full repaint when the
        // client width changes, CS_VREDRAW when its height does.
        const UINT cs = w->cls != nullptr ? w->cls->style : 0;
        const bool whole =
            ((cs & CS_HREDRAW) != 0 &&
             newClient.right - newClient.left != oldClient.right - oldClient.left) ||
            ((cs & CS_VREDRAW) != 0 && newClient.bottom - newClient.top != oldClient.bottom - oldClient.top);
        if (whole) {
          InvalidateLocked(*w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
        } else {
          // Otherwise just the newly gained client area is painted: a client growing from 100 to
          // 120 wide adds a strip of 20. The frame is redrawn separately because its edges have
          // moved.
          Region r = RectRegion(newClient);
          Region old = RectRegion(oldClient);
          cairo_region_subtract(r.get(), old.get());
          InvalidateLocked(*w, r.get(), RDW_INVALIDATE | RDW_ERASE);
          InvalidateLocked(*w, nullptr, RDW_FRAME | RDW_NOCHILDREN);
        }
      } else if (nowVisible && zChanged && !top) {
        InvalidateLocked(*w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
      }
      // The parent must repaint what a moved, resized or hidden child uncovers. After hiding there
      // is no new place to subtract, hence the null.
      if (!top && wasVisible && (moved || sized || !nowVisible)) {
        ExposeInParentLocked(*w, oldRect, nowVisible ? &newRect : nullptr);
      }
    }
    // Both the old and the new area are marked, so whatever shows where the window used to be is
    // refreshed as well.
    if (top && (wasVisible || nowVisible)) {
      ScreenDirtyLocked(oldScreen);
      ScreenDirtyLocked(ScreenRectLocked(*w));
      if (sized) BackingLocked(*w);
    }
  }
  // From here on the state lock is released; activation, raising and the final message all run
  // without it.
  if (top && !w->messageOnly && (wasVisible || nowVisible)) {
    const bool activate = nowVisible && (flags & SWP_NOACTIVATE) == 0;
    NativeWindowChanged(*w, nowVisible, activate);
  }
  // Showing or raising a top-level window activates it unless asked not to.
  if (top && nowVisible && !w->messageOnly && (flags & SWP_NOACTIVATE) == 0 &&
      ((flags & SWP_SHOWWINDOW) != 0 || zChanged) && (w->exStyle & WS_EX_NOACTIVATE) == 0) {
    SetActiveWindow(hWnd);
  }
  // Raised on screen too, with the windows it owns over it.
  if (top && zChanged && nowVisible && !w->messageOnly &&
      (hWndInsertAfter == HWND_TOP || hWndInsertAfter == HWND_TOPMOST)) {
    RaiseNative(hWnd, false);
  }
  if (wasVisible && !nowVisible) WindowGoneFromView(hWnd);
  // Reports what really happened: the final rectangle, with SWP_NOMOVE or SWP_NOSIZE added where
  // nothing changed. The message is sent even when the call changed nothing.
  wp.x = newRect.left;
  wp.y = newRect.top;
  wp.cx = newRect.right - newRect.left;
  wp.cy = newRect.bottom - newRect.top;
  wp.flags = flags;
  if (!moved) wp.flags |= SWP_NOMOVE;
  if (!sized) wp.flags |= SWP_NOSIZE;
  SendMessageW(hWnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  return TRUE;
}

BOOL MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint) {
  // The null insert-after handle is ignored because of SWP_NOZORDER.
  return SetWindowPos(hWnd, nullptr, X, Y, nWidth, nHeight,
                      SWP_NOZORDER | SWP_NOACTIVATE | (bRepaint ? 0 : SWP_NOREDRAW));
}

// Without SWP_NOACTIVATE, a visible top-level window whose place changes is activated too, unless
// it has WS_EX_NOACTIVATE.
BOOL BringWindowToTop(HWND hWnd) { return SetWindowPos(hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

// Returns whether the window was visible before, not whether the call worked: showing a hidden
// window gives FALSE, and so does a failure. Each case sends WM_SHOWWINDOW if visibility changes
// and leaves the actual change to SetWindowPos.
BOOL ShowWindow(HWND hWnd, int nCmdShow) {
  WindowPtr w = Get(hWnd);
  if (w == nullptr) return FALSE;
  if (OnOtherThread(*w)) {
    return static_cast<BOOL>(
        RunOnWindowThread(hWnd, [=] { return static_cast<LRESULT>(ShowWindow(hWnd, nCmdShow)); }));
  }
  bool wasVisible;
  DWORD style;
  {
    Lock lock(StateLock());
    style = w->style;
    // This is the window's own style bit, whereas SetWindowPos judges by IsVisibleLocked.
    wasVisible = (style & WS_VISIBLE) != 0;
  }
  const bool top = w->IsTopLevel();
  const UINT keep = SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER;
  switch (nCmdShow) {
    case SW_HIDE:
      if (!wasVisible) return FALSE;
      SendMessageW(hWnd, WM_SHOWWINDOW, FALSE, 0);
      SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOACTIVATE | keep);
      return TRUE;
    case SW_MINIMIZE:
    case SW_SHOWMINIMIZED:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE: {
      // Checked before the styles change, so a failure leaves the window in its former state.
      if (!wasVisible && top && !EnsureScreenForShow()) return FALSE;
      {
        Lock lock(StateLock());
        // The rectangle is saved only from the normal state. A window at {10, 10, 200, 150} that
        // is maximised and then minimised keeps that rectangle for its restore, not the maximised
        // one.
        if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) w->normalRect = w->rect;
        if ((w->style & WS_MINIMIZE) == 0 && top) NoteMinimizedLocked(hWnd);
        w->style = (w->style | WS_MINIMIZE) & ~WS_MAXIMIZE;
      }
      if (!wasVisible) SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
      // The size stays the same, so SWP_FRAMECHANGED is what makes SetWindowPos recompute the
      // client area and repaint.
      SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_FRAMECHANGED | keep);
      WindowGoneFromView(hWnd);  // a minimised window is not active
      SendMessageW(hWnd, WM_SIZE, SIZE_MINIMIZED, 0);
      return wasVisible;
    }
    case SW_SHOWMAXIMIZED: {
      if (!wasVisible && top && !EnsureScreenForShow()) return FALSE;
      RECT area;
      {
        Lock lock(StateLock());
        if ((w->style & (WS_MINIMIZE | WS_MAXIMIZE)) == 0) w->normalRect = w->rect;
        w->style = (w->style | WS_MAXIMIZE) & ~WS_MINIMIZE;
        WindowPtr p = FindLocked(w->parent);
        // A child fills its parent's client area. The origin is 0, 0 because child rectangles
        // count from there.
        area =
            top ? WorkArea() : RECT{0, 0, p->client.right - p->client.left, p->client.bottom - p->client.top};
      }
      if (!wasVisible) SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
      SetWindowPos(hWnd, HWND_TOP, area.left, area.top, area.right - area.left, area.bottom - area.top,
                   SWP_SHOWWINDOW | SWP_FRAMECHANGED);
      return wasVisible;
    }
    case SW_RESTORE:
    case SW_SHOWNORMAL:
    case SW_SHOWDEFAULT:
      // Leaving the minimised or maximised state goes back to the saved rectangle. A window in
      // neither state falls through to a plain show.
      if ((style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0) {
        if (!wasVisible && top && !EnsureScreenForShow()) return FALSE;
        RECT r;
        {
          Lock lock(StateLock());
          r = w->normalRect;
          w->style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        }
        if (!wasVisible) SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
        SetWindowPos(hWnd, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
                     SWP_SHOWWINDOW | SWP_FRAMECHANGED);
        return wasVisible;
      }
      [[fallthrough]];
    case SW_SHOW:
    case SW_SHOWNA:
    case SW_SHOWNOACTIVATE: {
      const bool activate = nCmdShow != SW_SHOWNA && nCmdShow != SW_SHOWNOACTIVATE;
      // An already visible window gets no WM_SHOWWINDOW and no move; at most a top-level one is
      // activated.
      if (wasVisible) {
        if (activate && top) SetActiveWindow(hWnd);
        return TRUE;
      }
      if (top && !w->messageOnly && !EnsureScreenForShow()) return FALSE;
      SendMessageW(hWnd, WM_SHOWWINDOW, TRUE, 0);
      SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_SHOWWINDOW | keep | (activate ? 0 : SWP_NOACTIVATE));
      return FALSE;
    }
    default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
  }
}

BOOL ShowWindowAsync(HWND hWnd, int nCmdShow) {
  WindowPtr w = Get(hWnd);
  if (w == nullptr) return FALSE;
  if (!OnOtherThread(*w)) return ShowWindow(hWnd, nCmdShow);
  // The call is queued for the window's thread, so TRUE says nothing of its outcome. On the
  // window's own thread the line above runs it at once and returns the earlier visibility.
  PostCallToThread(w->tid, [=] { return static_cast<LRESULT>(ShowWindow(hWnd, nCmdShow)); });
  return TRUE;
}

BOOL IsWindowVisible(HWND hWnd) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hWnd);
  return w != nullptr && IsVisibleLocked(*w) ? TRUE : FALSE;
}

BOOL IsWindowEnabled(HWND hWnd) {
  Lock lock(StateLock());
  WindowPtr w = FindLocked(hWnd);
  return w != nullptr && (w->style & WS_DISABLED) == 0 ? TRUE : FALSE;
}

BOOL EnableWindow(HWND hWnd, BOOL bEnable) {
  bool wasDisabled;
  bool focusInside = false;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return FALSE;
    wasDisabled = (w->style & WS_DISABLED) != 0;
    // Already in the wanted state: no WM_ENABLE and no change of focus. Enabling a window that is
    // not disabled compares false with false and returns FALSE.
    if (wasDisabled == !bEnable) return wasDisabled;
    if (bEnable) {
      w->style &= ~WS_DISABLED;
    } else {
      w->style |= WS_DISABLED;
      // A top-level window disabled under its focus (a modal dialog's owner)
      // keeps it until it loses the activation: a dialog saves it then and
      // takes it back when it is active again. Its keys meanwhile go to the
      // window it owns (see KeyTarget).
      for (WindowPtr f = FindLocked(FocusWindowLocked()); f != nullptr; f = FindLocked(f->parent)) {
        // The walk climbs from the focus window to its top-level window. Focus is dropped if w
        // holds it itself, or if w is a child window containing the holder.
        if (f == w) focusInside = f->hwnd == FocusWindowLocked() || !w->IsTopLevel();
        if (f->IsTopLevel()) break;
      }
    }
  }
  // Done after the lock is released, since changing the focus sends messages. WM_ENABLE follows,
  // when the style already has its new value.
  if (focusInside) SetFocus(nullptr);
  SendMessageW(hWnd, WM_ENABLE, bEnable ? TRUE : FALSE, 0);
  return wasDisabled;
}

BOOL IsIconic(HWND hWnd) { return (GetWindowLongW(hWnd, GWL_STYLE) & WS_MINIMIZE) != 0; }
BOOL IsZoomed(HWND hWnd) { return (GetWindowLongW(hWnd, GWL_STYLE) & WS_MAXIMIZE) != 0; }

BOOL GetWindowRect(HWND hWnd, LPRECT lpRect) {
  if (lpRect == nullptr) return FALSE;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  *lpRect = ScreenRectLocked(*w);
  return TRUE;
}

// The stored client area is moved to the origin, so left and top are 0. A client of {4, 26, 196,
// 196} gives {0, 0, 192, 170}.
BOOL GetClientRect(HWND hWnd, LPRECT lpRect) {
  if (lpRect == nullptr) return FALSE;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  *lpRect = RECT{0, 0, w->client.right - w->client.left, w->client.bottom - w->client.top};
  return TRUE;
}

BOOL ClientToScreen(HWND hWnd, LPPOINT lpPoint) {
  if (lpPoint == nullptr) return FALSE;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  const POINT o = ScreenOriginLocked(*w, true);
  lpPoint->x += o.x;
  lpPoint->y += o.y;
  return TRUE;
}

BOOL ScreenToClient(HWND hWnd, LPPOINT lpPoint) {
  if (lpPoint == nullptr) return FALSE;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  const POINT o = ScreenOriginLocked(*w, true);
  lpPoint->x -= o.x;
  lpPoint->y -= o.y;
  return TRUE;
}

int MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints) {
  POINT from{0, 0};
  POINT to{0, 0};
  {
    Lock lock(StateLock());
    // Null and the desktop both stand for screen coordinates and leave the origin at 0, 0.
    if (hWndFrom != nullptr && hWndFrom != DesktopHandle()) {
      WindowPtr w = GetLocked(hWndFrom);
      if (w == nullptr) return 0;
      from = ScreenOriginLocked(*w, true);
    }
    if (hWndTo != nullptr && hWndTo != DesktopHandle()) {
      WindowPtr w = GetLocked(hWndTo);
      if (w == nullptr) return 0;
      to = ScreenOriginLocked(*w, true);
    }
  }
  // Adding the source origin gives screen coordinates, taking off the target's gives its client
  // coordinates. Origins (100, 50) and (30, 20) give an offset of (70, 30), so (5, 5) becomes (75,
  // 35).
  const LONG dx = from.x - to.x;
  const LONG dy = from.y - to.y;
  for (UINT i = 0; lpPoints != nullptr && i < cPoints; ++i) {
    lpPoints[i].x += dx;
    lpPoints[i].y += dy;
  }
  // An offset of 0 is also a valid result, so the last error is cleared on success to let callers
  // tell it from a failure.
  SetLastError(0);
  return MAKELONG(static_cast<WORD>(dx), static_cast<WORD>(dy));
}

BOOL AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle) {
  if (lpRect == nullptr) return FALSE;
  // Grows a wanted client rectangle to the window rectangle around it. Scroll bar styles are
  // masked out, so the caller has to add room for the bars.
  RECT in = NonClientInsets(dwStyle & ~(WS_VSCROLL | WS_HSCROLL), dwExStyle);
  if (bMenu) in.top += GetSystemMetrics(SM_CYMENU);
  lpRect->left -= in.left;
  lpRect->top -= in.top;
  lpRect->right += in.right;
  lpRect->bottom += in.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu) {
  return AdjustWindowRectEx(lpRect, dwStyle, bMenu, 0);
}

// Over no window of the program: the desktop window, as on Windows.
HWND WindowFromPoint(POINT Point) {
  HWND h = HitTest(Point, nullptr);
  return h != nullptr ? h : DesktopHandle();
}

HWND ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags) {
  Lock lock(StateLock());
  WindowPtr p = GetLocked(hwnd);
  if (p == nullptr) return nullptr;
  // pt is in client coordinates, so the whole window is expressed in them too. A 200 by 200 window
  // with its client at (4, 26) gives {-4, -26, 196, 174}; points on the frame thus count as
  // inside.
  const RECT bounds{-p->client.left, -p->client.top, p->rect.right - p->rect.left - p->client.left,
                    p->rect.bottom - p->rect.top - p->client.top};
  if (!PtInRect(&bounds, pt)) return nullptr;
  // Looks at direct children only, frontmost first, and sends no WM_NCHITTEST, unlike HitTest.
  for (HWND h : p->children) {
    WindowPtr c = FindLocked(h);
    if (c == nullptr) continue;
    if ((flags & CWP_SKIPINVISIBLE) != 0 && (c->style & WS_VISIBLE) == 0) continue;
    if ((flags & CWP_SKIPDISABLED) != 0 && (c->style & WS_DISABLED) != 0) continue;
    if ((flags & CWP_SKIPTRANSPARENT) != 0 && (c->exStyle & WS_EX_TRANSPARENT) != 0) continue;
    if (!PtInRect(&c->rect, pt)) continue;
    if (c->windowRgn != nullptr &&
        !cairo_region_contains_point(c->windowRgn.get(), pt.x - c->rect.left, pt.y - c->rect.top)) {
      continue;
    }
    return h;
  }
  // The point is in the parent but on no child that qualifies.
  return hwnd;
}

HWND ChildWindowFromPoint(HWND hWndParent, POINT Point) {
  return ChildWindowFromPointEx(hWndParent, Point, CWP_ALL);
}

HWND RealChildWindowFromPoint(HWND hwndParent, POINT pt) {
  return ChildWindowFromPointEx(hwndParent, pt, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
}

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* wp) {
  if (wp == nullptr) return FALSE;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  const bool special = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
  wp->flags = 0;
  wp->showCmd = (w->style & WS_MINIMIZE) != 0   ? SW_SHOWMINIMIZED
                : (w->style & WS_MAXIMIZE) != 0 ? SW_SHOWMAXIMIZED
                                                : SW_SHOWNORMAL;
  wp->ptMinPosition = POINT{-1, -1};
  wp->ptMaxPosition = POINT{-1, -1};
  // While minimised or maximised, w->rect is not the normal place, so the saved rectangle is
  // reported.
  wp->rcNormalPosition = special ? w->normalRect : w->rect;
  return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* wp) {
  if (wp == nullptr) return FALSE;
  const RECT& r = wp->rcNormalPosition;
  bool special;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return FALSE;
    // Stored first, so that a minimised or maximised window goes to the new rectangle when
    // ShowWindow restores it.
    w->normalRect = r;
    special = (w->style & (WS_MINIMIZE | WS_MAXIMIZE)) != 0;
  }
  if (special) {
    ShowWindow(hWnd, static_cast<int>(wp->showCmd));
    return TRUE;
  }
  // A window in the normal state is moved before the show command runs, so that minimising or
  // maximising it saves this rectangle as its normal one.
  SetWindowPos(hWnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
  ShowWindow(hWnd, static_cast<int>(wp->showCmd));
  return TRUE;
}
