// What the print benchmarks draw on: a white image page, and a 96-dpi device
// context on such a page.
#pragma once

#include <cairo.h>

#include "platform/afx/win/dc.h"
#include "platform/gdi/surface_dc.h"

namespace bench {

inline cairo_surface_t* NewWhitePage(int width, int height) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  return surface;
}

struct PrintPage {
  PrintPage(int width, int height) : surface(NewWhitePage(width, height)) {
    gdi::SurfaceDcOptions options;
    options.dpiX = options.dpiY = 96;
    dc.Attach(gdi::CreateSurfaceDC(surface, options));
  }
  ~PrintPage() {
    dc.DeleteDC();
    cairo_surface_destroy(surface);
  }
  PrintPage(const PrintPage&) = delete;
  PrintPage& operator=(const PrintPage&) = delete;

  cairo_surface_t* surface;
  CDC dc;
};

}  // namespace bench
