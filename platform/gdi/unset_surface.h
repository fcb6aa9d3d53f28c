// Image surfaces whose pixels the caller sets every one of: cairo's own
// clears each new surface, a pass over memory (and, for a window-sized one,
// fresh pages from the kernel) that a surface filled at once does not need.
#pragma once

#include <cairo.h>

namespace gdi {

// A new ARGB32 image surface of the size, its pixels not yet set; the buffer
// goes with the surface. Fails as cairo_image_surface_create does (a surface
// in an error status).
cairo_surface_t* NewUnsetImageSurface(int width, int height);

}  // namespace gdi
