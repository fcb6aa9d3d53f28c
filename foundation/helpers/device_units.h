// Conversions between device pixels and millimetres (25.4 mm to the inch), by
// the device context's logical pixels per inch.
#pragma once

#include "platform/win/types.h"

// Index values of GetDeviceCaps for the logical pixels per inch.
constexpr int PELK_LOGPIXELSX = 88;
constexpr int PELK_LOGPIXELSY = 90;

// 0 pixels give 0 without a look at the device.
float PelkPixelsToMM(int pixels, int dotsPerInch);
// Exactly 0 mm gives 0; otherwise rounded half away from zero, and at least one
// pixel (either sign) when atLeastOne is set.
int PelkMMToPixels(float millimetres, int dotsPerInch, BOOL atLeastOne);

// The device-context forms take any DC handle for which GetDeviceCaps(dc, index)
// is declared (the GDI layer's, or a test's). The horizontal conversion gives at
// least one pixel for a non-zero length; the vertical one can give 0.
template <class DC>
float PELKPixelToMMX(DC dc, int pixels) {
  return pixels == 0 ? 0.0f : PelkPixelsToMM(pixels, GetDeviceCaps(dc, PELK_LOGPIXELSX));
}
template <class DC>
float PELKPixelToMMY(DC dc, int pixels) {
  return pixels == 0 ? 0.0f : PelkPixelsToMM(pixels, GetDeviceCaps(dc, PELK_LOGPIXELSY));
}
template <class DC>
int PELKMMToPixelX(DC dc, float millimetres) {
  return millimetres == 0.0f ? 0 : PelkMMToPixels(millimetres, GetDeviceCaps(dc, PELK_LOGPIXELSX), TRUE);
}
template <class DC>
int PELKMMToPixelY(DC dc, float millimetres) {
  return millimetres == 0.0f ? 0 : PelkMMToPixels(millimetres, GetDeviceCaps(dc, PELK_LOGPIXELSY), FALSE);
}
