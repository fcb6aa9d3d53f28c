// Internal: composing the display image.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <vector>

#include "platform/ui/window_internal.h"

namespace ui::internal {

// With StateLock held: draws the desktop background, minimised windows'
// caption bars, the visible top-level windows bottom to top (each with its
// caret inverted) and the overlay into display, within area (null: all).
void ComposeLocked(cairo_surface_t* display, const cairo_region_t* area, cairo_surface_t* overlay);

// The screen without the overlay, composed within box (the backdrop of the
// overlay's raster operations): a new display-sized image; takes StateLock.
cairo_surface_t* ScreenBelowOverlay(const cairo_rectangle_int_t& box);

// How a top-level window's pixels show: its backing, opaque unless
// UpdateLayeredWindow gave it per-pixel alpha, colour-key pixels cut out.
// A new reference; the caller destroys it.
cairo_surface_t* ShownPictureLocked(Window& top);

// Where a per-window screen cuts the window (window region, colour key,
// alpha 0): one byte per pixel, non-zero where it shows. False when the
// window shows as its whole rectangle.
bool ShapeMaskLocked(Window& top, std::vector<uint8_t>* mask);

// Inverts the caret shown in the top-level window on surface, whose (0,0)
// lies at origin in the window's coordinates, within clip (surface
// coordinates; null: anywhere). True when a caret was drawn.
bool InvertCaretLocked(const Window& top, cairo_surface_t* surface, POINT origin, const cairo_region_t* clip);

}  // namespace ui::internal
