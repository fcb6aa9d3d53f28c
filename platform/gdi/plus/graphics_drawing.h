// Internal: one drawing operation of a graphics object on its target.
#pragma once

#include <cairo.h>

#include <mutex>

#include "platform/gdi/plus/gdiplus_graphics.h"

namespace Gdiplus {

// A cairo context on the target, clipped to the DC's drawable area and placed
// at its origin, with the graphics object's modes set. An image target stays
// locked until the drawing ends; the formats without alpha stay opaque.
class Graphics::Drawing {
 public:
  explicit Drawing(Graphics& graphics);
  ~Drawing();
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;

  // Null when the target is gone: the DC deleted, the image empty.
  cairo_t* cr() const { return cr_; }

 private:
  Graphics& graphics_;
  std::unique_lock<std::mutex> hold_;
  cairo_t* cr_ = nullptr;
};

}  // namespace Gdiplus
