// Update regions and WM_PAINT: invalidation (children included as
// RedrawWindow does), paint order (parents before children), BeginPaint.
#include "platform/ui/paint.h"

#include <algorithm>
#include <map>

#include "platform/gdi/surface_dc.h"
#include "platform/gdi/unset_surface.h"
#include "platform/ui/compositor.h"
#include "platform/ui/metrics.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

// The rectangle has its origin at the window's own top left corner, the same coordinates `client`,
// `update` and `windowRgn` use, so they can be compared and intersected directly.
RECT WholeWindow(const Window& w) {
  return RECT{0, 0, w.rect.right - w.rect.left, w.rect.bottom - w.rect.top};
}

bool HasNonClient(const Window& w) {
  const RECT whole = WholeWindow(w);
  return !EqualRect(&whole, &w.client);
}

// An internal paint request counts even with no update region, so WM_PAINT can arrive with an
// empty rcPaint.
bool NeedsPaint(const Window& w) {
  return (w.update != nullptr && !cairo_region_is_empty(w.update.get())) || w.internalPaint;
}

// First window of thread tid in paint order (pre-order: parents before
// children) needing WM_PAINT (or, with frameOnly, only WM_NCPAINT) that the filter accepts.
WindowPtr FindPaintLocked(const Window& root, DWORD tid, HWND filter, bool* frameOnly) {
  for (HWND h : root.children) {
    WindowPtr w = FindLocked(h);
    // A hidden window ends the search for its whole subtree: its descendants are not on screen
    // even if their own WS_VISIBLE is set.
    if (w == nullptr || (w->style & WS_VISIBLE) == 0 || w->messageOnly) continue;
    // Thread and filter decide which window may be returned, not where the search goes: the
    // children of a window that fails this test are still searched below.
    if (w->tid == tid && (filter == nullptr || filter == h)) {
      // Client painting is tested before the frame because BeginPaint sends WM_NCPAINT itself, so
      // a window needing both is reported once, as WM_PAINT.
      if (NeedsPaint(*w)) {
        *frameOnly = false;
        return w;
      }
      if (w->frameNeeded) {
        *frameOnly = true;
        return w;
      }
    }
    if (WindowPtr c = FindPaintLocked(*w, tid, filter, frameOnly)) return c;
  }
  return nullptr;
}

// What ReleaseDC needs to finish a DC: where to report the drawn area and which clip region to
// delete. `drawn` is the DC's whole visible region, not a record of actual drawing.
struct DcRecord {
  HWND hwnd = nullptr;  // null: the screen overlay
  HWND top = nullptr;
  Region drawn;  // top-level (or screen) coordinates
  HRGN owned = nullptr;
};
// Guarded by StateLock. The map is never freed, so it still works while other statics are being
// destroyed.
std::map<HDC, DcRecord>& Dcs() {
  static auto* m = new std::map<HDC, DcRecord>;
  return *m;
}

}  // namespace

// Applies RedrawWindow flags to one window and, where they allow, to its children. `rgn` is in
// window coordinates; null means the client area, or the whole window with RDW_FRAME. The caller
// holds StateLock.
void InvalidateLocked(Window& w, const cairo_region_t* rgn, UINT flags) {
  if (!IsVisibleLocked(w) || w.hwnd == DesktopHandle()) return;
  Region add = rgn != nullptr ? CopyRegion(rgn) : RectRegion(RDW_FRAME & flags ? WholeWindow(w) : w.client);
  const RECT whole = WholeWindow(w);
  Region bounds = RectRegion(whole);
  // Parts of the region outside the window are dropped, so the update region cannot grow past the
  // window's bounds.
  cairo_region_intersect(add.get(), bounds.get());
  bool wake = false;
  // While redrawing is off, this window's invalidation is discarded, not saved for later. Internal
  // paint requests, validation and the walk into children still go ahead.
  if ((flags & RDW_INVALIDATE) != 0 && !w.redrawOff) {
    Region client = RectRegion(w.client);
    // The region is split in two: what lies outside the client area just sets a flag, since the
    // frame is repainted whole, while what lies inside is gathered in `update`.
    if ((flags & RDW_FRAME) != 0 && HasNonClient(w)) {
      Region outside = CopyRegion(add.get());
      cairo_region_subtract(outside.get(), client.get());
      if (!cairo_region_is_empty(outside.get())) w.frameNeeded = true;
      wake = true;
    }
    Region inside = CopyRegion(add.get());
    cairo_region_intersect(inside.get(), client.get());
    if (!cairo_region_is_empty(inside.get())) {
      if (w.update == nullptr) w.update = NewRegion();
      cairo_region_union(w.update.get(), inside.get());
      if ((flags & RDW_ERASE) != 0) w.eraseNeeded = true;
      wake = true;
    }
  }
  if ((flags & RDW_INTERNALPAINT) != 0) {
    w.internalPaint = true;
    wake = true;
  }
  if ((flags & RDW_VALIDATE) != 0) {
    if (w.update != nullptr) {
      cairo_region_subtract(w.update.get(), add.get());
      // An emptied region is dropped at once, because UpdateWindow takes a non-null `update` to
      // mean there is something to paint.
      if (cairo_region_is_empty(w.update.get())) w.update.reset();
    }
    if ((flags & RDW_NOFRAME) != 0) w.frameNeeded = false;
    if ((flags & RDW_NOERASE) != 0) w.eraseNeeded = false;
    if ((flags & RDW_NOINTERNALPAINT) != 0) w.internalPaint = false;
  }
  // RDW_ALLCHILDREN wins over everything. With neither child flag given, the window's style
  // decides: a WS_CLIPCHILDREN parent leaves its children alone, others pass the change on.
  const bool children =
      (flags & RDW_ALLCHILDREN) != 0 || ((flags & RDW_NOCHILDREN) == 0 && (w.style & WS_CLIPCHILDREN) == 0);
  if (children) {
    for (HWND h : w.children) {
      WindowPtr c = FindLocked(h);
      if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
      RECT cr = c->rect;
      // A child's rect is relative to the parent's client area, while `add` is in the parent's
      // window coordinates. With the client area at (4, 24), a child at (10, 20) sits at (14, 44);
      // translating by (-14, -44) below then gives the child's own window coordinates.
      OffsetRect(&cr, w.client.left, w.client.top);
      Region inside = CopyRegion(add.get());
      Region cb = RectRegion(cr);
      cairo_region_intersect(inside.get(), cb.get());
      if (cairo_region_is_empty(inside.get())) continue;
      cairo_region_translate(inside.get(), -cr.left, -cr.top);
      InvalidateLocked(*c, inside.get(), flags);
    }
  }
  // The window may belong to another thread, so it is the owner's message loop that is woken, not
  // the caller's.
  if (wake) WakeThread(w.tid);
}

// Also true when just a frame is waiting; TakePaintMessage then sends the WM_NCPAINT and may still
// return no message.
bool NeedsPaintLocked(DWORD tid) {
  bool frameOnly = false;
  return FindPaintLocked(*FindLocked(DesktopHandle()), tid, nullptr, &frameOnly) != nullptr;
}

// Finds the next window of the thread to paint and fills in WM_PAINT for it. Frame-only windows
// never reach the caller: they get WM_NCPAINT sent from here and the search starts again. The
// update region is left untouched, so the same window is returned until BeginPaint or a validation
// clears it.
bool TakePaintMessage(ThreadState& t, MSG* msg, HWND hwnd, bool remove) {
  (void)remove;  // WM_PAINT stays until the window is validated
  for (;;) {
    WindowPtr w;
    bool frameOnly = false;
    {
      Lock lock(StateLock());
      w = FindPaintLocked(*FindLocked(DesktopHandle()), t.tid, hwnd, &frameOnly);
      if (w == nullptr) return false;
      // Cleared before the message is sent; otherwise the next round would find the same window
      // again and the loop would not end.
      if (frameOnly) w->frameNeeded = false;
    }
    if (frameOnly) {
      // Sent after the lock's scope has closed, since the window procedure runs here. A wParam of
      // 1 stands for the whole frame.
      SendMessageW(w->hwnd, WM_NCPAINT, 1, 0);
      continue;
    }
    *msg = MSG{w->hwnd, WM_PAINT, 0, 0, Now(), POINT{0, 0}};
    return true;
  }
}

// Returns the surface that the top-level window and its descendants draw into, replacing it when
// the window's size has changed. The window keeps ownership, so callers must not destroy it.
cairo_surface_t* BackingLocked(Window& top) {
  // At least one pixel each way, so a window of zero width or height still gets a usable surface.
  const int width = std::max<int>(1, top.rect.right - top.rect.left);
  const int height = std::max<int>(1, top.rect.bottom - top.rect.top);
  if (top.backing != nullptr && cairo_image_surface_get_width(top.backing) == width &&
      cairo_image_surface_get_height(top.backing) == height) {
    return top.backing;
  }
  // Painted white whole at once: the surface need not be cleared first.
  cairo_surface_t* s = gdi::NewUnsetImageSurface(width, height);
  cairo_t* cr = cairo_create(s);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);  // the unset pixels are never read
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  // The old picture goes over the white at the top left. Growing from 300 to 400 pixels wide keeps
  // the first 300 columns and leaves 100 white; with SOURCE still set, the area beyond the old
  // surface would turn transparent.
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  if (top.backing != nullptr) {
    cairo_set_source_surface(cr, top.backing, 0, 0);
    cairo_paint(cr);
    cairo_surface_destroy(top.backing);
  }
  cairo_destroy(cr);
  top.backing = s;
  return s;
}

// Records a changed part of the backing surface, given in top-level coordinates (null: the whole
// window). A hidden window still collects its dirty region, but the screen is not told.
void MarkDirtyLocked(Window& top, const cairo_region_t* rgn) {
  Region r = rgn != nullptr ? CopyRegion(rgn) : RectRegion(WholeWindow(top));
  if (top.dirty == nullptr) top.dirty = NewRegion();
  cairo_region_union(top.dirty.get(), r.get());
  if (!IsVisibleLocked(top)) return;
  cairo_rectangle_int_t e;
  cairo_region_get_extents(r.get(), &e);
  // The screen gets the bounding box in screen coordinates, while `dirty` keeps the exact shape.
  // For a window at (100, 50), a box at (10, 20) of 30 by 40 becomes {110, 70, 140, 110}.
  ScreenDirtyLocked(RECT{top.rect.left + e.x, top.rect.top + e.y, top.rect.left + e.x + e.width,
                         top.rect.top + e.y + e.height});
}

// Computes where a window may draw, in top-level coordinates: its own area, cut down by each
// ancestor's client area and window region, then by siblings above it and by its children as
// asked. Other top-level windows take nothing away, since each has its own backing surface.
Region VisibleRegionLocked(const Window& w, bool windowArea, bool clipChildren, bool clipSiblings) {
  if (!IsVisibleLocked(w) || w.messageOnly) return NewRegion();
  const POINT o = TopOriginLocked(w, false);
  RECT base = windowArea ? WholeWindow(w) : w.client;
  OffsetRect(&base, o.x, o.y);
  Region vis = RectRegion(base);
  auto clipToRegion = [&](const Window& x) {
    if (x.windowRgn == nullptr) return;
    Region r = CopyRegion(x.windowRgn.get());
    const POINT xo = TopOriginLocked(x, false);
    cairo_region_translate(r.get(), xo.x, xo.y);
    cairo_region_intersect(vis.get(), r.get());
  };
  clipToRegion(w);
  const Window* cur = &w;
  // The caller's choice covers the window's own siblings; further up, each ancestor's
  // WS_CLIPSIBLINGS decides about that ancestor's siblings.
  bool siblings = clipSiblings;
  while (!cur->IsTopLevel()) {
    WindowPtr p = FindLocked(cur->parent);
    if (p == nullptr) break;
    if (siblings) {
      for (HWND h : p->children) {
        // Children are listed front to back, so those before this window lie above it and the rest
        // cannot cover it.
        if (h == cur->hwnd) break;
        WindowPtr s = FindLocked(h);
        if (s == nullptr || (s->style & WS_VISIBLE) == 0) continue;
        RECT sr{0, 0, s->rect.right - s->rect.left, s->rect.bottom - s->rect.top};
        const POINT so = TopOriginLocked(*s, false);
        OffsetRect(&sr, so.x, so.y);
        Region r = RectRegion(sr);
        cairo_region_subtract(vis.get(), r.get());
      }
    }
    const POINT po = TopOriginLocked(*p, true);
    Region pc = RectRegion(
        RECT{po.x, po.y, po.x + p->client.right - p->client.left, po.y + p->client.bottom - p->client.top});
    // Anything beyond the parent's client area is cut off, so a child cannot draw over its
    // parent's frame.
    cairo_region_intersect(vis.get(), pc.get());
    clipToRegion(*p);
    siblings = (p->style & WS_CLIPSIBLINGS) != 0;
    cur = p.get();
  }
  if (clipChildren) {
    for (HWND h : w.children) {
      WindowPtr c = FindLocked(h);
      if (c == nullptr || (c->style & WS_VISIBLE) == 0) continue;
      const POINT co = TopOriginLocked(*c, false);
      Region r = RectRegion(
          RECT{co.x, co.y, co.x + c->rect.right - c->rect.left, co.y + c->rect.bottom - c->rect.top});
      // A child with a window region hides just that shape; the parent may draw in the rest of the
      // child's rectangle.
      if (c->windowRgn != nullptr) {
        Region cr = CopyRegion(c->windowRgn.get());
        cairo_region_translate(cr.get(), co.x, co.y);
        cairo_region_intersect(r.get(), cr.get());
      }
      cairo_region_subtract(vis.get(), r.get());
    }
  }
  return vis;
}

// Makes a DC on the window's top-level backing surface (or the screen
// overlay for a null window) drawing into `visible` (top-level coordinates).
HDC MakeWindowDc(HWND hwnd, bool windowArea, Region visible, HRGN owned) {
  // Takes StateLock itself; the callers here close their own locked scope first.
  Lock lock(StateLock());
  gdi::SurfaceDcOptions o;
  o.dpiX = o.dpiY = GetScreenDpi();
  o.size = DisplaySize();
  o.target = hwnd;
  cairo_surface_t* surface;
  HWND topHwnd = nullptr;
  if (hwnd == nullptr) {
    surface = OverlayLocked();
    // Raster operations there combine with the screen shown below, as on a
    // screen the overlay is part of.
    o.backdrop = ScreenBelowOverlay;
  } else {
    WindowPtr w = GetLocked(hwnd);
    if (w == nullptr) return nullptr;
    WindowPtr top = TopLevelLocked(*w);
    surface = BackingLocked(*top);
    // Places the DC's (0, 0) at the client area's corner, or at the window's corner for a
    // whole-window DC.
    o.origin = TopOriginLocked(*w, !windowArea);
    topHwnd = top->hwnd;
  }
  o.visible = visible.get();
  HDC dc = gdi::CreateSurfaceDC(surface, o);
  if (dc == nullptr) return nullptr;
  // `visible` is moved into the record after the DC exists, because `o.visible` points to it
  // during creation. A null `topHwnd` tells ReleaseDC that the overlay was drawn on.
  Dcs()[dc] = DcRecord{hwnd, topHwnd, std::move(visible), owned};
  return dc;
}

}  // namespace ui::internal

using namespace ui::internal;

namespace {

// A client rectangle (null: the whole client area) as a window-coordinate region.
Region ClientRectRegionLocked(const Window& w, const RECT* rc) {
  RECT r = rc != nullptr ? *rc : RECT{0, 0, w.client.right - w.client.left, w.client.bottom - w.client.top};
  // With a client area starting at (4, 24), the client rectangle {0, 0, 50, 10} becomes {4, 24,
  // 54, 34}.
  OffsetRect(&r, w.client.left, w.client.top);
  return RectRegion(r);
}

// Handles a null window handle in the Invalidate calls: the caller's rectangle or region is
// ignored and each visible top-level window is invalidated whole, with frame and descendants.
BOOL InvalidateAllTopLevels(UINT flags) {
  Lock lock(StateLock());
  for (HWND h : FindLocked(DesktopHandle())->children) {
    if (WindowPtr w = FindLocked(h)) InvalidateLocked(*w, nullptr, flags | RDW_FRAME | RDW_ALLCHILDREN);
  }
  return TRUE;
}

}  // namespace

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  const UINT flags = RDW_INVALIDATE | (bErase ? RDW_ERASE : 0);
  if (hWnd == nullptr) return InvalidateAllTopLevels(flags);
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  Region r = ClientRectRegionLocked(*w, lpRect);
  InvalidateLocked(*w, r.get(), flags);
  return TRUE;
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
  const UINT flags = RDW_INVALIDATE | (bErase ? RDW_ERASE : 0);
  if (hWnd == nullptr) return InvalidateAllTopLevels(flags);
  Region src = hRgn != nullptr ? RegionFromHrgn(hRgn) : nullptr;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  Region r = ClientRectRegionLocked(*w, nullptr);
  if (src != nullptr) {
    cairo_region_translate(src.get(), w->client.left, w->client.top);
    // The region arrives in client coordinates and is cut to the client area, so this call cannot
    // mark the frame for repainting.
    cairo_region_intersect(r.get(), src.get());
  }
  InvalidateLocked(*w, r.get(), flags);
  return TRUE;
}

// Children keep their update regions. A pending internal paint is cancelled just when the whole
// client area is validated.
BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  Region r = ClientRectRegionLocked(*w, lpRect);
  InvalidateLocked(*w, r.get(),
                   RDW_VALIDATE | RDW_NOCHILDREN | (lpRect == nullptr ? RDW_NOINTERNALPAINT : 0));
  return TRUE;
}

// Unlike ValidateRect, this leaves an internal paint request standing even when a null region
// validates the whole client area.
BOOL ValidateRgn(HWND hWnd, HRGN hRgn) {
  Region src = hRgn != nullptr ? RegionFromHrgn(hRgn) : nullptr;
  Lock lock(StateLock());
  WindowPtr w = GetLocked(hWnd);
  if (w == nullptr) return FALSE;
  Region r = ClientRectRegionLocked(*w, nullptr);
  if (src != nullptr) {
    cairo_region_translate(src.get(), w->client.left, w->client.top);
    cairo_region_intersect(r.get(), src.get());
  }
  InvalidateLocked(*w, r.get(), RDW_VALIDATE | RDW_NOCHILDREN);
  return TRUE;
}

// Reports the bounding box of the update region in client coordinates, or an empty rectangle if
// there is none, without validating it. With `bErase` it also sends WM_ERASEBKGND if an erase is
// due.
BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase) {
  bool erase = false;
  BOOL any;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return FALSE;
    RECT r{0, 0, 0, 0};
    any = w->update != nullptr && !cairo_region_is_empty(w->update.get());
    if (any) {
      cairo_rectangle_int_t e;
      cairo_region_get_extents(w->update.get(), &e);
      r = RECT{e.x - w->client.left, e.y - w->client.top, e.x + e.width - w->client.left,
               e.y + e.height - w->client.top};
    }
    if (lpRect != nullptr) *lpRect = r;
    erase = any && bErase && w->eraseNeeded;
  }
  if (erase) {
    // The DC is limited to the update region, so erasing leaves the valid parts of the window
    // alone.
    HDC dc = GetDCEx(hWnd, nullptr, DCX_INTERSECTUPDATE);
    {
      Lock lock(StateLock());
      // Cleared before sending, so a handler that asks for the update area again does not start a
      // second erase.
      if (WindowPtr w = FindLocked(hWnd)) w->eraseNeeded = false;
    }
    SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(hWnd, dc);
  }
  return any;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
  Region r;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return ERROR;
    r = w->update != nullptr ? CopyRegion(w->update.get()) : NewRegion();
    cairo_region_translate(r.get(), -w->client.left, -w->client.top);
  }
  if (!RegionToHrgn(r.get(), hRgn)) return ERROR;
  // The region was copied first, so the result describes the area as it was before the erase
  // handler ran.
  if (bErase) GetUpdateRect(hWnd, nullptr, TRUE);
  return cairo_region_is_empty(r.get())              ? NULLREGION
         : cairo_region_num_rectangles(r.get()) == 1 ? SIMPLEREGION
                                                     : COMPLEXREGION;
}

// Sends the paint message straight to the window procedure instead of waiting for the message
// loop. Hidden windows get nothing, and a frame is sent on its own just when no client paint is
// due, as BeginPaint would send it otherwise.
BOOL UpdateWindow(HWND hWnd) {
  bool paint;
  bool frame;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return FALSE;
    paint = IsVisibleLocked(*w) && (w->update != nullptr || w->internalPaint);
    frame = IsVisibleLocked(*w) && !paint && w->frameNeeded;
    if (frame) w->frameNeeded = false;
  }
  if (frame) SendMessageW(hWnd, WM_NCPAINT, 1, 0);
  if (paint) SendMessageW(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

namespace {

// Paints a window, then its descendants, parents first. The child list is copied after the parent
// has painted, because handlers may create, destroy or reorder windows; a child gone by its turn
// makes UpdateWindow return FALSE.
void UpdateNow(HWND hwnd, bool children) {
  UpdateWindow(hwnd);
  if (!children) return;
  std::vector<HWND> kids;
  {
    Lock lock(StateLock());
    if (WindowPtr w = FindLocked(hwnd)) kids = w->children;
  }
  for (HWND k : kids) UpdateNow(k, true);
}

}  // namespace

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
  if (hWnd == nullptr) hWnd = DesktopHandle();
  Region src = hrgnUpdate != nullptr ? RegionFromHrgn(hrgnUpdate) : nullptr;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return FALSE;
    if (hWnd == DesktopHandle()) {
      for (HWND h : w->children) {
        // For the desktop, the given rectangle or region is not used: each top-level window is
        // redrawn with its descendants.
        if (WindowPtr t = FindLocked(h)) InvalidateLocked(*t, nullptr, flags | RDW_ALLCHILDREN);
      }
    } else {
      Region r;
      // A region takes precedence over a rectangle. With neither, `r` stays null and
      // InvalidateLocked chooses the area from the flags.
      if (src != nullptr) {
        r = std::move(src);
        cairo_region_translate(r.get(), w->client.left, w->client.top);
      } else if (lprcUpdate != nullptr) {
        r = ClientRectRegionLocked(*w, lprcUpdate);
      }
      InvalidateLocked(*w, r.get(), flags);
    }
  }
  if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) != 0) {
    const bool children = (flags & RDW_NOCHILDREN) == 0;
    if (hWnd == DesktopHandle()) {
      std::vector<HWND> tops;
      {
        Lock lock(StateLock());
        tops = FindLocked(DesktopHandle())->children;
      }
      for (HWND h : tops) {
        // Other threads' windows are not painted from here; their owners were woken by the
        // invalidation and paint in their own loops.
        if (GetWindowThreadProcessId(h, nullptr) == GetCurrentThreadId()) UpdateNow(h, children);
      }
    } else {
      UpdateNow(hWnd, children);
    }
  }
  return TRUE;
}

BOOL LockWindowUpdate(HWND) { return TRUE; }

// Works in two locked steps with WM_NCPAINT sent between them: the frame is painted first, then
// the update region is taken and turned into the DC's clip. Taking it validates the window, which
// is what stops WM_PAINT from coming back.
HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  if (lpPaint == nullptr) return nullptr;
  *lpPaint = PAINTSTRUCT{};
  bool frame;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return nullptr;
    if (w->tid != GetCurrentThreadId()) {
      SetLastError(ERROR_ACCESS_DENIED);
      return nullptr;
    }
    frame = w->frameNeeded && IsVisibleLocked(*w);
    w->frameNeeded = false;
  }
  if (frame) SendMessageW(hWnd, WM_NCPAINT, 1, 0);
  bool erase;
  Region visible;
  {
    Lock lock(StateLock());
    // Looked up again because the WM_NCPAINT handler may have destroyed the window.
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return nullptr;
    // The region is moved out, so whatever is invalidated from here on, even by the erase handler,
    // starts a new region and leads to another WM_PAINT.
    Region update = w->update != nullptr ? std::move(w->update) : NewRegion();
    w->update.reset();
    w->internalPaint = false;
    erase = w->eraseNeeded;
    w->eraseNeeded = false;
    Region client = RectRegion(w->client);
    // The client area may have shrunk since the region was collected.
    cairo_region_intersect(update.get(), client.get());
    cairo_rectangle_int_t e;
    cairo_region_get_extents(update.get(), &e);
    lpPaint->rcPaint = cairo_region_is_empty(update.get())
                           ? RECT{0, 0, 0, 0}
                           : RECT{e.x - w->client.left, e.y - w->client.top, e.x + e.width - w->client.left,
                                  e.y + e.height - w->client.top};
    visible =
        VisibleRegionLocked(*w, false, (w->style & WS_CLIPCHILDREN) != 0, (w->style & WS_CLIPSIBLINGS) != 0);
    const POINT o = TopOriginLocked(*w, false);
    // `update` is in window coordinates and `visible` in top-level ones, so it must be shifted
    // before the two are intersected.
    cairo_region_translate(update.get(), o.x, o.y);
    cairo_region_intersect(visible.get(), update.get());
  }
  HDC dc = MakeWindowDc(hWnd, false, std::move(visible), nullptr);
  lpPaint->hdc = dc;
  lpPaint->fErase = FALSE;
  // The erase uses the paint DC and so stays inside the update region. A handler that returns 0
  // has not erased, and fErase then leaves that to the caller.
  if (erase && dc != nullptr)
    lpPaint->fErase = SendMessageW(hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

// Releasing the DC marks the painted area dirty; without this call the new picture is not reported
// to the screen.
BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  if (lpPaint == nullptr) return FALSE;
  ReleaseDC(hWnd, lpPaint->hdc);
  return TRUE;
}

// Builds the clip from the window's visible area, then the caller's region, then the update
// region. The desktop or a null handle gives the overlay DC, for which region and flags are
// ignored.
HDC GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags) {
  if (hWnd == nullptr || hWnd == DesktopHandle()) {
    Region all = RectRegion(RECT{0, 0, DisplaySize().cx, DisplaySize().cy});
    return MakeWindowDc(nullptr, true, std::move(all), nullptr);
  }
  // A handle value of 1 is not a region but the whole-frame marker WM_NCPAINT passes in wParam, so
  // it adds no clipping.
  Region clip = hrgnClip != nullptr && hrgnClip != reinterpret_cast<HRGN>(1) &&
                        (flags & (DCX_INTERSECTRGN | DCX_EXCLUDERGN)) != 0
                    ? RegionFromHrgn(hrgnClip)
                    : nullptr;
  const bool windowArea = (flags & DCX_WINDOW) != 0;
  Region visible;
  {
    Lock lock(StateLock());
    WindowPtr w = GetLocked(hWnd);
    if (w == nullptr) return nullptr;
    // The window's own styles can add child or sibling clipping the flags did not ask for, but the
    // flags cannot switch it off.
    visible = VisibleRegionLocked(*w, windowArea,
                                  (flags & DCX_CLIPCHILDREN) != 0 || (w->style & WS_CLIPCHILDREN) != 0,
                                  (flags & DCX_CLIPSIBLINGS) != 0 || (w->style & WS_CLIPSIBLINGS) != 0);
    WindowPtr top = TopLevelLocked(*w);
    if (clip != nullptr) {
      // The clip region is in screen coordinates.
      cairo_region_translate(clip.get(), -top->rect.left, -top->rect.top);
      // If both the intersect and the exclude flag are set, intersect wins; the same holds for the
      // update flags below.
      if ((flags & DCX_INTERSECTRGN) != 0) {
        cairo_region_intersect(visible.get(), clip.get());
      } else {
        cairo_region_subtract(visible.get(), clip.get());
      }
    }
    if ((flags & (DCX_INTERSECTUPDATE | DCX_EXCLUDEUPDATE)) != 0) {
      Region u = w->update != nullptr ? CopyRegion(w->update.get()) : NewRegion();
      const POINT o = TopOriginLocked(*w, false);
      cairo_region_translate(u.get(), o.x, o.y);
      if ((flags & DCX_INTERSECTUPDATE) != 0) {
        cairo_region_intersect(visible.get(), u.get());
      } else {
        cairo_region_subtract(visible.get(), u.get());
      }
      if ((flags & DCX_VALIDATE) != 0 && (flags & DCX_INTERSECTUPDATE) != 0) w->update.reset();
    }
  }
  // The system owns a clip region handed over with DCX_INTERSECTRGN/EXCLUDERGN.
  HRGN owned = clip != nullptr ? hrgnClip : nullptr;
  return MakeWindowDc(hWnd, windowArea, std::move(visible), owned);
}

HDC GetDC(HWND hWnd) { return GetDCEx(hWnd, nullptr, DCX_CACHE); }
HDC GetWindowDC(HWND hWnd) { return GetDCEx(hWnd, nullptr, DCX_WINDOW | DCX_CACHE); }

// Ends a DC from MakeWindowDc and reports its area as changed. The window argument is ignored,
// since the record knows the target; a DC without a record returns 0 and is not deleted.
int ReleaseDC(HWND, HDC hDC) {
  DcRecord rec;
  {
    Lock lock(StateLock());
    auto it = Dcs().find(hDC);
    if (it == Dcs().end()) return 0;
    rec = std::move(it->second);
    // The record goes before the handle is deleted, so a new DC that reuses the handle value
    // cannot meet a stale entry.
    Dcs().erase(it);
    if (rec.top == nullptr) {
      cairo_rectangle_int_t e;
      cairo_region_get_extents(rec.drawn.get(), &e);
      ScreenDirtyLocked(RECT{e.x, e.y, e.x + e.width, e.y + e.height});
    } else if (WindowPtr top = FindLocked(rec.top)) {
      MarkDirtyLocked(*top, rec.drawn.get());
    }
  }
  DeleteDC(hDC);
  if (rec.owned != nullptr) DeleteObject(rec.owned);
  return 1;
}

// Null both for an unknown DC and for one on the screen overlay.
HWND WindowFromDC(HDC hDC) {
  Lock lock(StateLock());
  auto it = Dcs().find(hDC);
  return it == Dcs().end() ? nullptr : it->second.hwnd;
}
