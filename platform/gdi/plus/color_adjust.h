// Internal: the colour key and colour matrix pass over image pixels.
#pragma once

#include <cairo.h>

#include "platform/gdi/plus/gdiplus_graphics.h"

namespace gdiplus_internal {

// Adjusts an ARGB32 (premultiplied) image in place: keyed colours become
// transparent, the others go through the matrix on their straight values.
void AdjustPixels(cairo_surface_t* surface, const Gdiplus::ImageAttributes::Adjustments& adjust);

}  // namespace gdiplus_internal
