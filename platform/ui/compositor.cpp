// Composes the top-level windows' backing surfaces (z-order, window regions,
// constant alpha, colour key) and the screen-DC overlay into one image.
#include "platform/ui/compositor.h"

#include <vector>

#include "platform/ui/metrics.h"
#include "platform/ui/window_internal.h"

namespace ui::internal {
namespace {

void ClipToRegion(cairo_t* cr, const cairo_region_t* rgn) {
  const int n = cairo_region_num_rectangles(rgn);
  for (int i = 0; i < n; ++i) {
    cairo_rectangle_int_t r;
    cairo_region_get_rectangle(rgn, i, &r);
    cairo_rectangle(cr, r.x, r.y, r.width, r.height);
  }
  cairo_clip(cr);
}

// A copy of the backing with the colour-key pixels made transparent.
cairo_surface_t* WithoutKey(cairo_surface_t* backing, COLORREF key) {
  const int w = cairo_image_surface_get_width(backing);
  const int h = cairo_image_surface_get_height(backing);
  cairo_surface_t* out = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_surface_flush(backing);
  const uint32_t k = 0xFF000000u | (static_cast<uint32_t>(GetRValue(key)) << 16) |
                     (static_cast<uint32_t>(GetGValue(key)) << 8) | GetBValue(key);
  const int srcStride = cairo_image_surface_get_stride(backing);
  const int dstStride = cairo_image_surface_get_stride(out);
  const unsigned char* src = cairo_image_surface_get_data(backing);
  unsigned char* dst = cairo_image_surface_get_data(out);
  for (int y = 0; y < h; ++y) {
    const auto* s = reinterpret_cast<const uint32_t*>(src + static_cast<size_t>(y) * srcStride);
    auto* d = reinterpret_cast<uint32_t*>(dst + static_cast<size_t>(y) * dstStride);
    for (int x = 0; x < w; ++x) d[x] = s[x] == k ? 0u : s[x];
  }
  cairo_surface_mark_dirty(out);
  return out;
}

}  // namespace

void ComposeLocked(cairo_surface_t* display, const cairo_region_t* area, cairo_surface_t* overlay) {
  cairo_t* cr = cairo_create(display);
  if (area != nullptr) ClipToRegion(cr, area);
  const COLORREF bg = GetSysColor(COLOR_BACKGROUND);
  cairo_set_source_rgb(cr, GetRValue(bg) / 255.0, GetGValue(bg) / 255.0, GetBValue(bg) / 255.0);
  cairo_paint(cr);
  std::vector<HWND> tops = FindLocked(DesktopHandle())->children;
  for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
    WindowPtr w = FindLocked(*it);
    if (w == nullptr || w->messageOnly || (w->style & (WS_VISIBLE | WS_MINIMIZE)) != WS_VISIBLE) continue;
    cairo_surface_t* backing = BackingLocked(*w);
    const bool layered = (w->exStyle & WS_EX_LAYERED) != 0;
    cairo_surface_t* keyed =
        layered && (w->layeredFlags & LWA_COLORKEY) != 0 ? WithoutKey(backing, w->colorKey) : nullptr;
    cairo_save(cr);
    cairo_translate(cr, w->rect.left, w->rect.top);
    if (w->windowRgn != nullptr) ClipToRegion(cr, w->windowRgn.get());
    cairo_set_source_surface(cr, keyed != nullptr ? keyed : backing, 0, 0);
    if (layered && (w->layeredFlags & LWA_ALPHA) != 0) {
      cairo_paint_with_alpha(cr, w->alpha / 255.0);
    } else {
      cairo_paint(cr);
    }
    cairo_restore(cr);
    if (keyed != nullptr) cairo_surface_destroy(keyed);
  }
  if (overlay != nullptr) {
    cairo_set_source_surface(cr, overlay, 0, 0);
    cairo_paint(cr);
  }
  cairo_destroy(cr);
  cairo_surface_flush(display);
}

}  // namespace ui::internal
