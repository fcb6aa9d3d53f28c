// Internal: GIF frames read with giflib and composed one after another onto
// a canvas of the logical screen's size, as the frame disposal methods say.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/plus/gdiplus_types.h"

namespace gdiplus_internal {

struct GifFrame {
  int left = 0, top = 0, width = 0, height = 0;  // on the canvas
  int disposal = 0;                              // 2: back to transparent, 3: back to before the frame
  UINT delay = 0;                                // hundredths of a second
  std::vector<uint32_t> palette;                 // 256 premultiplied ARGB; transparent index 0
  std::vector<uint8_t> indices;                  // width x height, de-interlaced
};

struct GifAnimation {
  int width = 0, height = 0;
  std::vector<GifFrame> frames;
  bool hasLoopCount = false;
  UINT loopCount = 0;  // 0: for ever
};

// Reads every frame of the bytes; Ok, OutOfMemory for bytes that are no GIF
// or are cut short, ValueOverflow for a canvas or frame over the side limit.
Gdiplus::Status ReadGif(const unsigned char* bytes, size_t size, std::shared_ptr<const GifAnimation>* gif);

// Steps a canvas through the frames: forward from the frame shown, or from the
// first again when going back.
class GifPlayer {
 public:
  explicit GifPlayer(std::shared_ptr<const GifAnimation> gif) : gif_(std::move(gif)) {}
  GifPlayer(const GifPlayer&) = default;
  const GifAnimation& animation() const { return *gif_; }
  // Makes canvas (the animation's size, holding the frame this player showed
  // last) show frame `index`.
  void Show(UINT index, cairo_surface_t* canvas);

 private:
  void Step(cairo_surface_t* canvas);

  std::shared_ptr<const GifAnimation> gif_;
  int shown_ = -1;
  std::vector<uint32_t> saved_;  // the canvas under the shown frame, for disposal 3
};

}  // namespace gdiplus_internal
