// Shows an ARGB32 image on an SDL window through the window's surface: the
// surface keeps the picture, so an exposed window is shown again from it
// without asking the layer to paint.
#pragma once

#include <SDL2/SDL_video.h>
#include <cairo.h>

#include <cstddef>

#include "platform/win/geometry.h"

namespace ui::screen {

class SurfacePresenter {
 public:
  // Copies the dirty rectangles (window coordinates, clipped to the image and
  // the window) into the window's surface and updates them on the screen. A
  // surface SDL has just made (the first present, or after a resize) gets the
  // whole image. False, with SDL's error, when the window has no surface or
  // the image is not a 32-bit image surface.
  bool Present(SDL_Window* window, cairo_surface_t* image, const RECT* dirty, size_t count);
  // Shows the surface again after an exposure; nothing before the first present.
  void Refresh(SDL_Window* window);
  // The window's size changed: its next surface is new, whatever its address.
  void Invalidate() { surface_ = nullptr; }

 private:
  SDL_Surface* surface_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace ui::screen
