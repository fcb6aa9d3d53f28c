// Window regions, layered-window attributes and scrolling.
#include "platform/gdi/surface_dc.h"
#include "platform/ui/metrics.h"
#include "platform/ui/paint.h"
#include "platform/ui/window_internal.h"

using namespace ui::internal;

namespace {

// The empty test has to come first: an empty region has 0 rectangles, so the count alone would
// class it as COMPLEXREGION.
int RegionType(const cairo_region_t* r) {
  if (cairo_region_is_empty(r)) return NULLREGION;
  return cairo_region_num_rectangles(r) == 1 ? SIMPLEREGION : COMPLEXREGION;
}

}  // namespace

// The window owns hRgn after a successful call (window coordinates).
int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
  // Stays null when hRgn is null, and storing that null below takes the window's region away. The
  // conversion copies the region, so hRgn itself is untouched until everything has succeeded.
  Region r;
  if (hRgn != nullptr) {
    r = RegionFromHrgn(hRgn);
    if (r == nullptr) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return 0;
    }
  }
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    // GetLocked has set the last error. hRgn is not deleted on this path or the one above, so
    // after a 0 the caller still owns it.
    if (w == nullptr) return 0;
    w->windowRgn = std::move(r);
    if (IsVisibleLocked(*w)) {
      if (w->IsTopLevel()) {
        // The whole window rectangle is redrawn, not just the new shape, because what lay outside
        // the old or new region changes as well.
        ScreenDirtyLocked(ScreenRectLocked(*w));
      } else if (WindowPtr p = FindLocked(w->parent)) {
        // A child's rect is relative to the parent's client area, while the invalid region is in
        // the parent's window coordinates. With the client area at (4, 23), a child at (10, 20)
        // starts at (14, 43). The parent is invalidated since it shows wherever the child is now
        // cut away.
        RECT rc = w->rect;
        OffsetRect(&rc, p->client.left, p->client.top);
        Region pr = RectRegion(rc);
        InvalidateLocked(*p, pr.get(), RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      }
      // bRedraw governs only the window's own repaint. The area around it was marked above in
      // either case.
      if (bRedraw) InvalidateLocked(*w, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    }
  }
  // The window keeps its own cairo copy, so taking ownership of the handle means deleting it here.
  // The caller must not use hRgn again.
  if (hRgn != nullptr) DeleteObject(hRgn);
  return 1;
}

// Copies the region under the lock and converts the copy after releasing it. A window without a
// region gives ERROR, which is not the same as NULLREGION for an empty one.
int GetWindowRgn(HWND hWnd, HRGN hRgn) {
  Region copy;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr || w->windowRgn == nullptr) return ERROR;
    copy = CopyRegion(w->windowRgn.get());
  }
  // Writes into the region object the caller passed in; no new handle is made.
  if (!RegionToHrgn(copy.get(), hRgn)) return ERROR;
  return RegionType(copy.get());
}

// Gives the smallest rectangle around the region, in window coordinates. Cairo's width and height
// become right and bottom: x 5 with width 20 gives right 25.
int GetWindowRgnBox(HWND hWnd, LPRECT lprc) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr || w->windowRgn == nullptr || lprc == nullptr) return ERROR;
  cairo_rectangle_int_t e;
  cairo_region_get_extents(w->windowRgn.get(), &e);
  *lprc = RECT{e.x, e.y, e.x + e.width, e.y + e.height};
  return RegionType(w->windowRgn.get());
}

BOOL SetLayeredWindowAttributes(HWND hwnd, COLORREF crKey, BYTE bAlpha, DWORD dwFlags) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr) return FALSE;
  if ((w->exStyle & WS_EX_LAYERED) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  w->colorKey = crKey;
  w->alpha = bAlpha;
  // Other bits are dropped, so GetLayeredWindowAttributes reports only these two. The key and
  // alpha are stored even when their flag is missing; the flags tell which of them count.
  w->layeredFlags = dwFlags & (LWA_ALPHA | LWA_COLORKEY);
  // A picture UpdateLayeredWindow gave with per-pixel alpha keeps it: the new
  // constant alpha goes over the pixels' own (a drag image sets both), so a
  // transparent pixel never turns into an opaque black one.
  if (IsVisibleLocked(*w) && w->IsTopLevel()) ScreenDirtyLocked(ScreenRectLocked(*w));
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND hwnd, COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hwnd);
  if (w == nullptr || (w->exStyle & WS_EX_LAYERED) == 0) return FALSE;
  // Each output is optional. The values are the last ones stored by SetLayeredWindowAttributes or
  // UpdateLayeredWindow.
  if (pcrKey != nullptr) *pcrKey = w->colorKey;
  if (pbAlpha != nullptr) *pbAlpha = w->alpha;
  if (pdwFlags != nullptr) *pdwFlags = w->layeredFlags;
  return TRUE;
}

// Copies the source picture into the window's backing surface; per-pixel
// alpha stays in the surface, constant alpha and colour key in the attributes.
BOOL UpdateLayeredWindow(HWND hWnd, HDC, POINT* pptDst, SIZE* psize, HDC hdcSrc, POINT* pptSrc,
                         COLORREF crKey, BLENDFUNCTION* pblend, DWORD dwFlags) {
  // Get releases the lock before returning. The shared pointer keeps the Window object alive from
  // here on, but the window may be destroyed meanwhile, hence the second look-up before drawing.
  WindowPtr w = Get(hWnd);
  if (w == nullptr) return FALSE;
  if ((w->exStyle & WS_EX_LAYERED) == 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  // Done before StateLock is taken. A missing position or size is filled in from the present
  // rectangle: with only psize 200x100, a window at (50, 60) stays there and becomes 200x100.
  if (pptDst != nullptr || psize != nullptr) {
    RECT r;
    GetWindowRect(hWnd, &r);
    const int x = pptDst != nullptr ? pptDst->x : r.left;
    const int y = pptDst != nullptr ? pptDst->y : r.top;
    const int cx = psize != nullptr ? psize->cx : r.right - r.left;
    const int cy = psize != nullptr ? psize->cy : r.bottom - r.top;
    SetWindowPos(hWnd, nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  {
    Lock lock(StateLock());
    // The blend counts with ULW_ALPHA only; its AC_SRC_ALPHA keeps the source's own alpha.
    const bool blend = pblend != nullptr && (dwFlags & ULW_ALPHA) != 0;
    w->colorKey = crKey;
    // 255 is fully opaque, so a call without a blend also clears a constant alpha left by an
    // earlier one.
    w->alpha = blend ? pblend->SourceConstantAlpha : 255;
    // The ULW_ flags are translated to LWA_ ones, so both ways of setting the attributes share the
    // same fields.
    w->layeredFlags = ((dwFlags & ULW_COLORKEY) != 0 ? LWA_COLORKEY : 0) | (blend ? LWA_ALPHA : 0);
    w->perPixelAlpha = blend && (pblend->AlphaFormat & AC_SRC_ALPHA) != 0;
    if (IsVisibleLocked(*w)) ScreenDirtyLocked(ScreenRectLocked(*w));
  }
  if (hdcSrc != nullptr && w->IsTopLevel()) {
    // Straight into the backing: the picture usually comes before the window shows.
    Lock lock(StateLock());
    // The lock was free between the two blocks, so the window may have gone since.
    if (FindLocked(hWnd) == nullptr) return FALSE;
    cairo_surface_t* backing = BackingLocked(*w);
    gdi::SurfaceDcOptions o;
    o.dpiX = o.dpiY = ui::GetScreenDpi();
    o.size = DisplaySize();
    o.target = hWnd;
    HDC dc = gdi::CreateSurfaceDC(backing, o);
    // The copy starts at this point of the source and covers the whole backing surface. Without
    // pptSrc it starts at the source's origin.
    const POINT src = pptSrc != nullptr ? *pptSrc : POINT{0, 0};
    const BOOL copied =
        dc != nullptr && BitBlt(dc, 0, 0, cairo_image_surface_get_width(backing),
                                cairo_image_surface_get_height(backing), hdcSrc, src.x, src.y, SRCCOPY);
    if (dc != nullptr) DeleteDC(dc);
    MarkDirtyLocked(*w, nullptr);
    if (!copied) return FALSE;
  }
  return TRUE;
}

// Invalidates the scrolled area instead of moving pixels; children move with
// SW_SCROLLCHILDREN.
int ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                   LPRECT prcUpdate, UINT flags) {
  RECT area;
  if (!GetClientRect(hWnd, &area)) return ERROR;
  // The area shrinks step by step: client area, then prcScroll, then prcClip. If they do not
  // overlap it ends up empty and the result is NULLREGION.
  if (prcScroll != nullptr) IntersectRect(&area, &area, prcScroll);
  if (prcClip != nullptr) IntersectRect(&area, &area, prcClip);
  if ((flags & SW_SCROLLCHILDREN) != 0) {
    // SWP_NOZORDER matters to this loop: the next sibling is looked up after the move, so a change
    // of order could skip or repeat children.
    for (HWND c = GetWindow(hWnd, GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      RECT r;
      GetWindowRect(c, &r);
      // SetWindowPos wants a child's position in the parent's client coordinates, while
      // GetWindowRect gives screen ones. A child at (10, 40) scrolled by dy = -16 goes to (10,
      // 24).
      MapWindowPoints(nullptr, hWnd, reinterpret_cast<POINT*>(&r), 2);
      SetWindowPos(c, nullptr, r.left + dx, r.top + dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  if ((flags & SW_INVALIDATE) != 0) InvalidateRect(hWnd, &area, (flags & SW_ERASE) != 0);
  if (prcUpdate != nullptr) *prcUpdate = area;
  if (hrgnUpdate != nullptr) SetRectRgn(hrgnUpdate, area.left, area.top, area.right, area.bottom);
  return IsRectEmpty(&area) ? NULLREGION : SIMPLEREGION;
}

BOOL ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect) {
  // Children move only when the whole client area scrolls, that is with a null lpRect. An empty
  // area still counts as success, because NULLREGION differs from ERROR.
  return ScrollWindowEx(hWnd, XAmount, YAmount, lpRect, lpClipRect, nullptr, nullptr,
                        SW_INVALIDATE | SW_ERASE | (lpRect == nullptr ? SW_SCROLLCHILDREN : 0)) != ERROR;
}
