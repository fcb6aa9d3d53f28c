/*
 * Copies the damaged parts of a cairo image into the surface SDL keeps for a window, then has SDL
 * put just those parts on the screen. Present remembers the surface's address and size between
 * calls, and when one of them differs it swaps the caller's rectangles for the whole image.
 * Invalidate clears the remembered address to force the same. Refresh copies nothing, so it has a
 * picture to show only after a Present.
 */
#include "platform/ui/screen/sdl/sdl_present.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace ui::screen {
namespace {

// Cairo's ARGB32 is SDL's ARGB8888 in memory; the 32-bit X visuals take it as it is.
bool SameLayout(Uint32 format) {
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
}

// One rectangle addresses both images, since they share their top left corner. There is no bounds
// check here: r must already be clipped to both.
void CopyRect(const unsigned char* src, int srcStride, SDL_Surface* dst, const SDL_Rect& r) {
  const unsigned char* from = src + static_cast<ptrdiff_t>(r.y) * srcStride + r.x * 4;
  auto* to = static_cast<unsigned char*>(dst->pixels) + static_cast<ptrdiff_t>(r.y) * dst->pitch +
             r.x * dst->format->BytesPerPixel;
  if (SameLayout(dst->format->format)) {
    // Row by row, because stride and pitch may pad their rows differently.
    for (int row = 0; row < r.h; ++row) std::memcpy(to + row * dst->pitch, from + row * srcStride, r.w * 4);
  } else {
    SDL_ConvertPixels(r.w, r.h, SDL_PIXELFORMAT_ARGB8888, from, srcStride, dst->format->format, to,
                      dst->pitch);
  }
}

}  // namespace

bool SurfacePresenter::Present(SDL_Window* window, cairo_surface_t* image, const RECT* dirty, size_t count) {
  if (!image || cairo_surface_get_type(image) != CAIRO_SURFACE_TYPE_IMAGE ||
      (cairo_image_surface_get_format(image) != CAIRO_FORMAT_ARGB32 &&
       cairo_image_surface_get_format(image) != CAIRO_FORMAT_RGB24)) {
    SDL_SetError("not a 32-bit image surface");
    return false;
  }
  SDL_Surface* surface = SDL_GetWindowSurface(window);
  if (!surface) return false;
  const bool fresh = surface != surface_ || surface->w != width_ || surface->h != height_;
  surface_ = surface;
  width_ = surface->w;
  height_ = surface->h;

  // Cairo must finish pending drawing before the pixels are read directly.
  cairo_surface_flush(image);
  const unsigned char* src = cairo_image_surface_get_data(image);
  const int srcStride = cairo_image_surface_get_stride(image);
  const int w = std::min(cairo_image_surface_get_width(image), surface->w);
  const int h = std::min(cairo_image_surface_get_height(image), surface->h);

  const RECT whole{0, 0, w, h};
  if (fresh) {
    dirty = &whole;
    count = 1;
  }
  std::vector<SDL_Rect> rects;
  rects.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // With a 1024 by 768 image and surface, {1000, 700, 1100, 800} is clipped to 24 by 68 pixels
    // at (1000, 700); a rectangle wholly outside is dropped.
    const int left = std::max<int>(dirty[i].left, 0), top = std::max<int>(dirty[i].top, 0);
    const int right = std::min<int>(dirty[i].right, w), bottom = std::min<int>(dirty[i].bottom, h);
    if (right > left && bottom > top) rects.push_back(SDL_Rect{left, top, right - left, bottom - top});
  }
  if (rects.empty()) return true;

  const bool lock = SDL_MUSTLOCK(surface);
  if (lock && SDL_LockSurface(surface) != 0) return false;
  for (const SDL_Rect& r : rects) CopyRect(src, srcStride, surface, r);
  if (lock) SDL_UnlockSurface(surface);
  return SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size())) == 0;
}

void SurfacePresenter::Refresh(SDL_Window* window) {
  if (surface_) SDL_UpdateWindowSurface(window);
}

}  // namespace ui::screen
