// Where something was drawn: the box of pixels that differ from the background.
// Plain RGB, no X, so screen tests and off-screen drawing tests share it.
#pragma once

#include <cstdint>

#include "testing/screen_image.h"

namespace pelk::testing {

struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool Empty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect&) const = default;
};

// The smallest box holding every pixel inside rect (clipped to the image) whose
// RGB differs from background; an empty rect (all zero) when there is none.
PixelRect InkBounds(const ScreenImage& image, PixelRect rect, uint32_t background);

// The smallest box holding every pixel of the image whose RGB is colour; empty when there is none.
PixelRect ColourBounds(const ScreenImage& image, uint32_t colour);

}  // namespace pelk::testing
