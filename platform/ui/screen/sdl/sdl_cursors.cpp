/*
 * Turns the layer's cursor requests into SDL cursors and keeps what it made, so a repeated request
 * creates nothing. System cursors are made on first use and stay until destruction; of the image
 * cursors just the last is held, with a copy of its pixels to compare the next one against. Both
 * setters end in Show, which calls SDL only where shape or visibility differs from what was last
 * set here.
 */
#include "platform/ui/screen/sdl/sdl_cursors.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_surface.h>

#include <algorithm>
#include <cstring>

namespace ui::screen {
namespace {

SDL_SystemCursor SdlSystemCursor(SystemCursor cursor) {
  switch (cursor) {
    case SystemCursor::Arrow: return SDL_SYSTEM_CURSOR_ARROW;
    case SystemCursor::IBeam: return SDL_SYSTEM_CURSOR_IBEAM;
    case SystemCursor::Wait: return SDL_SYSTEM_CURSOR_WAIT;
    case SystemCursor::Crosshair: return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case SystemCursor::WaitArrow: return SDL_SYSTEM_CURSOR_WAITARROW;
    case SystemCursor::SizeNWSE: return SDL_SYSTEM_CURSOR_SIZENWSE;
    case SystemCursor::SizeNESW: return SDL_SYSTEM_CURSOR_SIZENESW;
    case SystemCursor::SizeWE: return SDL_SYSTEM_CURSOR_SIZEWE;
    case SystemCursor::SizeNS: return SDL_SYSTEM_CURSOR_SIZENS;
    case SystemCursor::SizeAll: return SDL_SYSTEM_CURSOR_SIZEALL;
    case SystemCursor::No: return SDL_SYSTEM_CURSOR_NO;
    case SystemCursor::Hand: return SDL_SYSTEM_CURSOR_HAND;
  }
  return SDL_SYSTEM_CURSOR_ARROW;
}

}  // namespace

SdlCursors::~SdlCursors() {
  // Freeing the shown cursor makes SDL fall back to its default one.
  for (SDL_Cursor*& c : system_) {
    if (c) SDL_FreeCursor(c);
  }
  if (image_) SDL_FreeCursor(image_);
}

// Showing a cursor also undoes an earlier Hide, even when the shape is the same as before.
void SdlCursors::Show(SDL_Cursor* cursor) {
  if (cursor != current_) {
    SDL_SetCursor(cursor);
    current_ = cursor;
  }
  if (hidden_) {
    SDL_ShowCursor(SDL_ENABLE);
    hidden_ = false;
  }
}

void SdlCursors::Hide() {
  if (hidden_) return;
  SDL_ShowCursor(SDL_DISABLE);
  hidden_ = true;
}

bool SdlCursors::SetSystem(SystemCursor cursor) {
  const int index = static_cast<int>(cursor);
  // kSystemCount is derived from Hand, so a cursor added to the enum after Hand would be refused
  // here.
  if (index < 0 || index >= kSystemCount) return false;
  SDL_Cursor*& slot = system_[index];
  // A failed creation leaves the slot null, so the next request tries again.
  if (!slot) slot = SDL_CreateSystemCursor(SdlSystemCursor(cursor));
  if (!slot) return false;
  Show(slot);
  return true;
}

bool SdlCursors::SetImage(const CursorImage& image) {
  if (!image.pixels || image.width <= 0 || image.height <= 0) {
    SDL_SetError("empty cursor image");
    return false;
  }
  const size_t count = static_cast<size_t>(image.width) * static_cast<size_t>(image.height);
  // The size is compared first, so memcmp never reads past the stored copy. Contents count, not
  // the pointer: a caller may reuse its buffer for another image.
  if (image_ && image.width == imageWidth_ && image.height == imageHeight_ &&
      image.hotSpot.x == imageHotSpot_.x && image.hotSpot.y == imageHotSpot_.y &&
      std::memcmp(image.pixels, imagePixels_.data(), count * sizeof(uint32_t)) == 0) {
    Show(image_);
    return true;
  }
  // The X cursor library takes premultiplied ARGB, which SDL passes through as given.
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(image.pixels), image.width, image.height, 32,
                                         image.width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return false;
  // SDL refuses a hot spot outside the image: keep it on the nearest edge.
  const int hotX = std::clamp<int>(image.hotSpot.x, 0, image.width - 1);
  const int hotY = std::clamp<int>(image.hotSpot.y, 0, image.height - 1);
  SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
  SDL_FreeSurface(surface);
  if (!cursor) return false;
  // Show the new cursor before freeing the old one: freeing the cursor on display would bring up
  // SDL's default in between.
  Show(cursor);
  if (image_) SDL_FreeCursor(image_);
  image_ = cursor;
  imagePixels_.assign(image.pixels, image.pixels + count);
  imageWidth_ = image.width;
  imageHeight_ = image.height;
  // The hot spot is stored as asked, not as clamped. For a 32-pixel-wide image with x = 40, SDL
  // gets 31, yet the same request still matches 40 next time.
  imageHotSpot_ = image.hotSpot;
  return true;
}

}  // namespace ui::screen
