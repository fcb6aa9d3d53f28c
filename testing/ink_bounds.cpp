/*
 * Finds the bounding box of matching pixels by scanning a clipped rectangle. The two public
 * functions differ in the test they pass to BoundsOf and in the area they scan.
 */
#include "testing/ink_bounds.h"

#include <algorithm>

namespace pelk::testing {

namespace {

// The smallest box inside rect (clipped to the image) holding every pixel whose RGB the test takes.
template <typename Takes>
PixelRect BoundsOf(const ScreenImage& image, PixelRect rect, Takes takes) {
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.width, image.width);
  const int y1 = std::min(rect.y + rect.height, image.height);
  // Starts crossed, so the first taken pixel sets the edges: with x0 = 2 and x1 = 5, left is 5 and
  // right 1, and a pixel at x = 3 makes both 3.
  int left = x1, top = y1, right = x0 - 1, bottom = y0 - 1;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (!takes(image.Pixel(x, y) & 0xFFFFFF)) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return {};
  // right and bottom are inclusive: left 3 and right 7 make a width of 5.
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace

PixelRect InkBounds(const ScreenImage& image, PixelRect rect, uint32_t background) {
  // Pixels are compared without their top byte, so it must go here too or nothing would equal
  // background.
  background &= 0xFFFFFF;
  return BoundsOf(image, rect, [background](uint32_t rgb) { return rgb != background; });
}

PixelRect ColourBounds(const ScreenImage& image, uint32_t colour) {
  colour &= 0xFFFFFF;
  return BoundsOf(image, PixelRect{0, 0, image.width, image.height},
                  [colour](uint32_t rgb) { return rgb == colour; });
}

}  // namespace pelk::testing
