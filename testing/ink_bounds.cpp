#include "testing/ink_bounds.h"

#include <algorithm>

namespace pelk::testing {

PixelRect InkBounds(const ScreenImage& image, PixelRect rect, uint32_t background) {
  const int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  const int x1 = std::min(rect.x + rect.width, image.width);
  const int y1 = std::min(rect.y + rect.height, image.height);
  int left = x1, top = y1, right = x0 - 1, bottom = y0 - 1;
  background &= 0xFFFFFF;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if ((image.Pixel(x, y) & 0xFFFFFF) == background) continue;
      left = std::min(left, x);
      right = std::max(right, x);
      top = std::min(top, y);
      bottom = std::max(bottom, y);
    }
  }
  if (right < left) return {};
  return {left, top, right - left + 1, bottom - top + 1};
}

}  // namespace pelk::testing
