// Internal: composing the display image.
#pragma once

#include <cairo.h>

namespace ui::internal {

// With StateLock held: draws the desktop background, the visible top-level
// windows bottom to top and the overlay into display, within area (null: all).
void ComposeLocked(cairo_surface_t* display, const cairo_region_t* area, cairo_surface_t* overlay);

}  // namespace ui::internal
