// Composes the top-level windows' backing surfaces (z-order, window regions,
// constant alpha, per-pixel alpha, colour key), the carets, minimised
// windows' caption bars and the screen-DC overlay into one image.
#include "platform/ui/compositor.h"

#include "platform/ui/input_internal.h"
#include "platform/ui/metrics.h"
#include "platform/ui/nonclient.h"

namespace ui::internal {
namespace {

// Turns the windows' backing surfaces into display pixels. ComposeLocked paints from the bottom
// up, taking each window's picture from ShownPictureLocked and inverting its caret with
// InvertCaretLocked before the next window covers it. ShapeMaskLocked applies the same colour-key
// and alpha tests but yields a mask instead of a picture. The functions ending in Locked need
// StateLock held, while ScreenBelowOverlay takes it itself. Where pixels are touched directly, the
// surface is flushed first and marked dirty after writing, so that cairo sees the change.
void ClipToRegion(cairo_t* cr, const cairo_region_t* rgn) {
  const int n = cairo_region_num_rectangles(rgn);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(rgn, i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  // The new clip intersects the one in force, and the rectangles follow the current translation.
  // An empty region leaves an empty clip, so nothing is drawn.
  cairo_clip(cr);
}

// COLORREF keeps red in the low byte, cairo pixels keep blue there: RGB(255, 0, 128) is 0x008000FF
// as a COLORREF and becomes 0x00FF0080. The top byte stays 0, so pixels are compared with their
// alpha masked off.
uint32_t KeyPixel(COLORREF key) {
  return (static_cast<uint32_t>(GetRValue(key)) << 16) | (static_cast<uint32_t>(GetGValue(key)) << 8) |
         GetBValue(key);
}

bool Keyed(const Window& w) {
  return (w.exStyle & WS_EX_LAYERED) != 0 && (w.layeredFlags & LWA_COLORKEY) != 0;
}
bool PerPixel(const Window& w) { return (w.exStyle & WS_EX_LAYERED) != 0 && w.perPixelAlpha; }

}  // namespace

cairo_surface_t* ShownPictureLocked(Window& top) {
  cairo_surface_t* backing = BackingLocked(top);
  const bool perPixel = PerPixel(top);
  // Takes a reference so that the caller can destroy the result in every case.
  if (!Keyed(top) && perPixel) return cairo_surface_reference(backing);
  cairo_surface_flush(backing);
  const int w = cairo_image_surface_get_width(backing);
  const int h = cairo_image_surface_get_height(backing);
  const int stride = cairo_image_surface_get_stride(backing);
  // Without a colour key the returned surface wraps this memory instead of copying it, so it must
  // be destroyed before the backing goes away.
  unsigned char* src = cairo_image_surface_get_data(backing);
  // Without per-pixel alpha the window is opaque whatever its alpha bytes.
  if (!Keyed(top)) return cairo_image_surface_create_for_data(src, CAIRO_FORMAT_RGB24, w, h, stride);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  const uint32_t key = KeyPixel(top.colorKey);
  const int outStride = cairo_image_surface_get_stride(out);
  unsigned char* dst = cairo_image_surface_get_data(out);
  for (int y = 0; y < h; ++y) {
    // The stride counts bytes, so the row is found on the byte pointer before the cast to pixels.
    const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * stride);
    auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * outStride);
    for (int x = 0; x < w; ++x) {
      if ((s[x] & 0x00FFFFFFu) == key) {
        // Cairo's alpha is premultiplied, so a fully transparent pixel has zero colour as well.
        d[x] = 0;
      } else {
        d[x] = perPixel ? s[x] : s[x] | 0xFF000000u;
      }
    }
  }
  cairo_surface_mark_dirty(out);
  return out;
}

// On false the mask is left untouched.
bool ShapeMaskLocked(Window& top, std::vector<uint8_t>* mask) {
  const bool keyed = Keyed(top);
  const bool perPixel = PerPixel(top);
  if (top.windowRgn == nullptr && !keyed && !perPixel) return false;
  cairo_surface_t* backing = BackingLocked(top);
  cairo_surface_flush(backing);
  const int w = cairo_image_surface_get_width(backing);
  const int h = cairo_image_surface_get_height(backing);
  const int stride = cairo_image_surface_get_stride(backing);
  const unsigned char* data = cairo_image_surface_get_data(backing);
  const uint32_t key = KeyPixel(top.colorKey);
  mask->assign(static_cast<size_t>(w) * h, 1);
  for (int y = 0; y < h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < w; ++x) {
      bool shows = true;
      if (keyed && (row[x] & 0x00FFFFFFu) == key) shows = false;
      if (perPixel && (row[x] >> 24) == 0) shows = false;
      // The region lookup costs more than the pixel tests, so it runs last and only for pixels
      // that still show.
      if (shows && top.windowRgn != nullptr) shows = cairo_region_contains_point(top.windowRgn.get(), x, y);
      (*mask)[static_cast<size_t>(y) * w + x] = shows ? 1 : 0;
    }
  }
  return true;
}

bool InvertCaretLocked(const Window& top, cairo_surface_t* surface, POINT origin,
                       const cairo_region_t* clip) {
  RECT caret;
  if (!VisibleCaretLocked(top.hwnd, &caret)) return false;
  // From window to surface coordinates: for a window at x = 100 ComposeLocked passes an origin of
  // -100, so a caret at 10 lands at 110.
  OffsetRect(&caret, -origin.x, -origin.y);
  const int w = cairo_image_surface_get_width(surface);
  const int h = cairo_image_surface_get_height(surface);
  Region area = RectRegion(caret);
  Region bounds = RectRegion(RECT{0, 0, w, h});
  // The loop below writes raw memory, so the area must not reach outside the surface.
  cairo_region_intersect(area.get(), bounds.get());
  Region window = RectRegion(RECT{-origin.x, -origin.y, -origin.x + top.rect.right - top.rect.left,
                                  -origin.y + top.rect.bottom - top.rect.top});
  cairo_region_intersect(area.get(), window.get());
  if (top.windowRgn != nullptr) {
    Region shape = CopyRegion(top.windowRgn.get());
    cairo_region_translate(shape.get(), -origin.x, -origin.y);
    cairo_region_intersect(area.get(), shape.get());
  }
  if (clip != nullptr) cairo_region_intersect(area.get(), clip);
  if (cairo_region_is_empty(area.get())) return false;
  cairo_surface_flush(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  for (int i = 0; i < cairo_region_num_rectangles(area.get()); ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(area.get(), i, &r);
    for (int y = r.y; y < r.y + r.height; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(data + static_cast<size_t>(y) * stride);
      // Flips the colour and leaves alpha alone. A second pass would restore the pixel, so the
      // caret must be drawn once on freshly composed content.
      for (int x = r.x; x < r.x + r.width; ++x) row[x] ^= 0x00FFFFFFu;
    }
  }
  cairo_surface_mark_dirty(surface);
  return true;
}

void ComposeLocked(cairo_surface_t* display, const cairo_region_t* area, cairo_surface_t* overlay) {
  cairo_t* cr = cairo_create(display);
  if (area != nullptr) ClipToRegion(cr, area);
  const COLORREF bg = GetSysColor(COLOR_BACKGROUND);
  cairo_set_source_rgb(cr, GetRValue(bg) / 255.0, GetGValue(bg) / 255.0, GetBValue(bg) / 255.0);
  cairo_paint(cr);
  // The bars are drawn on the surface itself and not through cr, hence the flush before and the
  // mark after.
  cairo_surface_flush(display);
  DrawMinimizedBarsLocked(display, area);
  cairo_surface_mark_dirty(display);
  std::vector<HWND> tops = FindLocked(DesktopHandle())->children;
  // The children are listed topmost first, so walking backwards paints the lowest window first.
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowPtr w = FindLocked(*it);
    // Comparing both bits at once demands visible and not minimised.
    if (w == nullptr || w->messageOnly || (w->style & (WS_VISIBLE | WS_MINIMIZE)) != WS_VISIBLE) continue;
    cairo_surface_t* picture = ShownPictureLocked(*w);
    cairo_save(cr);
    cairo_translate(cr, w->rect.left, w->rect.top);
    if (w->windowRgn != nullptr) ClipToRegion(cr, w->windowRgn.get());
    cairo_set_source_surface(cr, picture, 0, 0);
    if ((w->exStyle & WS_EX_LAYERED) != 0 && (w->layeredFlags & LWA_ALPHA) != 0) {
      cairo_paint_with_alpha(cr, w->alpha / 255.0);
    } else {
      cairo_paint(cr);
    }
    // Drops the translation and the window's clip; the clip to area stays.
    cairo_restore(cr);
    cairo_surface_destroy(picture);
    // Direct pixel writes bypass cairo's clip, so area is handed over separately.
    InvertCaretLocked(*w, display, POINT{-w->rect.left, -w->rect.top}, area);
  }
  if (overlay != nullptr) {
    cairo_set_source_surface(cr, overlay, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(display);
}

cairo_surface_t* ScreenBelowOverlay(const cairo_rectangle_int_t& box) {
  const SIZE size = DisplaySize();
  Lock lock(StateLock());
  cairo_surface_t* img = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size.cx, size.cy);
  Region area = RectRegion(RECT{box.x, box.y, box.x + box.width, box.y + box.height});
  // Pixels outside box keep the new image's initial transparent zero.
  ComposeLocked(img, area.get(), nullptr);
  return img;
}

}  // namespace ui::internal
