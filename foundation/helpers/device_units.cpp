/*
 * Converts lengths between pixels and millimetres, giving 0 when the resolution is zero or
 * negative.
 */
#include "foundation/helpers/device_units.h"

#include <cmath>

float PelkPixelsToMM(int pixels, int dotsPerInch) {
  if (pixels == 0 || dotsPerInch <= 0) return 0.0f;
  return static_cast<float>(pixels) * 25.4f / static_cast<float>(dotsPerInch);
}

int PelkMMToPixels(float millimetres, int dotsPerInch, BOOL atLeastOne) {
  if (millimetres == 0.0f || dotsPerInch <= 0) return 0;
  float exact = static_cast<float>(dotsPerInch) * millimetres / 25.4f;
  int pixels = static_cast<int>(std::round(exact));
  // At 96 dpi, 0.1 mm is about 0.38 pixels: it rounds to 0, then becomes 1.
  if (pixels == 0 && atLeastOne) pixels = exact < 0 ? -1 : 1;
  return pixels;
}
