// Internal interface for the layers above (window DCs in platform/ui, printer
// DCs in platform/print): a DC drawing on a cairo surface they own.
//
// Image surfaces take every operation; vector surfaces (PDF) take copy
// operations only, the pixel-combining ones do nothing there.
#pragma once

#include <cairo.h>

#include <functional>

#include "platform/gdi/gdi_types.h"

namespace gdi {

// What shows below a surface drawn above the screen (the screen overlay): a
// new reference to an image surface of the drawn surface's size holding,
// within box (surface coordinates), the screen's pixels without the surface;
// null when there is none to give.
using Backdrop = std::function<cairo_surface_t*(const cairo_rectangle_int_t& box)>;

struct SurfaceDcOptions {
  POINT origin{0, 0};                       // where the DC's device (0,0) lies on the surface
  const cairo_region_t* visible = nullptr;  // surface coordinates; null: the whole surface
  SIZE size{0, 0};                          // HORZRES/VERTRES; 0: the image surface's size
  int dpiX = 96;
  int dpiY = 96;
  int technology = DT_RASDISPLAY;  // DT_RASPRINTER for printers
  SIZE physicalSize{0, 0};         // printers: paper size in device units
  POINT physicalOffset{0, 0};      // printers: unprintable margin
  const void* target = nullptr;    // the draw journal's tag for text drawn here
  // Set: raster operations other than copy take the screen as shown (this
  // surface over the backdrop) as their destination; see Render.
  Backdrop backdrop;
};

// The DC holds a reference to the surface until DeleteDC.
HDC CreateSurfaceDC(cairo_surface_t* surface, const SurfaceDcOptions& options);
// Moves a surface DC (a window moved or its visible part changed).
BOOL SetSurfaceDcVisible(HDC dc, POINT origin, const cairo_region_t* visible);

// What memory DCs report as their device (the screen's size and DPI); the
// screen layer sets it, the default is 1024x768 at 96 dpi.
void SetDefaultDeviceMetrics(SIZE size, int dpi);

}  // namespace gdi
