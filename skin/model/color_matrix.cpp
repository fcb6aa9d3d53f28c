// Colour to HLS and the colour matrix operations.
#include "skin/model/color_matrix.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// Converts colours to hue, lightness and saturation, and builds the matrices that recolour
// drawing. Each matrix operation multiplies on the right, so for row vectors the operations take
// effect in the order they are called. FromHls chains scaling, saturation and hue rotation this
// way, and the last functions supply matrices in the GDI+ form.
void RGBToHLS(COLORREF color, int* hue, int* lightness, int* saturation) {
  const int r = color & 0xFF;
  const int g = (color >> 8) & 0xFF;
  const int b = (color >> 16) & 0xFF;
  const int max = std::max({r, g, b});
  const int min = std::min({r, g, b});
  // Adding half the divisor rounds to nearest: pure red has max + min = 255, so (255 * 240 + 255)
  // / 510 gives 120.
  const int l = ((max + min) * 240 + 255) / 510;
  int h = 0;
  int s = 0;
  // Greys keep hue 0 and saturation 0; the test also keeps range, a divisor below, from being
  // zero.
  if (max != min) {
    const int sum = max + min;
    const int range = max - min;
    if (l <= 120) {
      s = (range * 240 + sum / 2) / sum;
    } else {
      // The divisor is zero only for white, which the max != min test has already excluded.
      s = (range * 240 + (510 - sum) / 2) / (510 - sum);
    }
    const int dr = ((max - r) * 40 + range / 2) / range;
    const int dg = ((max - g) * 40 + range / 2) / range;
    const int db = ((max - b) * 40 + range / 2) / range;
    if (r == max) {
      h = db - dg;
    } else if (g == max) {
      h = 80 + dr - db;
    } else {
      h = 160 + dg - dr;
    }
    // Magenta has dg = 40 and db = 0, so its hue of -40 wraps to 200.
    if (h < 0) h += 240;
    if (h > 240) h -= 240;
  }
  if (hue) *hue = h;
  if (lightness) *lightness = l;
  if (saturation) *saturation = s;
}

void CQVSColorMatrix::SetIdentity() {
  std::memset(m, 0, sizeof m);
  for (int i = 0; i < 5; ++i) m[i][i] = 1.0f;
}

void CQVSColorMatrix::Multiply(const float a[4][4]) {
  for (int row = 0; row < 5; ++row) {
    // The row is collected here first, because every output column still needs the old values of
    // m[row].
    float out[4];
    for (int col = 0; col < 4; ++col) {
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) sum += m[row][k] * a[k][col];
      out[col] = sum;
    }
    for (int col = 0; col < 4; ++col) m[row][col] = out[col];
    m[row][4] = 0.0f;  // the fifth column is not used by the drawing
  }
}

void CQVSColorMatrix::MultiplyCells(std::initializer_list<Cell> cells) {
  float a[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (const Cell& cell : cells) a[cell.row][cell.col] = cell.value;
  Multiply(a);
}

void CQVSColorMatrix::ScaleRGB(float r, float g, float b) {
  MultiplyCells({{0, 0, r}, {1, 1, g}, {2, 2, b}});
}

// The weights add up to 1, so greys keep their value for any s. With s = 1 the matrix is the
// identity; with s = 0 each channel becomes the weighted luminance.
void CQVSColorMatrix::Saturate(float s) {
  const double weights[3] = {0.3086, 0.6094, 0.0820};
  const double t = 1.0 - s;
  float a[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      a[row][col] = static_cast<float>(t * weights[row] + (row == col ? s : 0.0));
    }
  }
  Multiply(a);
}

void CQVSColorMatrix::RotateX(float sn, float cs) {
  MultiplyCells({{1, 1, cs}, {1, 2, sn}, {2, 1, -sn}, {2, 2, cs}});
}

void CQVSColorMatrix::RotateY(float sn, float cs) {
  MultiplyCells({{0, 0, cs}, {0, 2, -sn}, {2, 0, sn}, {2, 2, cs}});
}

void CQVSColorMatrix::RotateZ(float sn, float cs) {
  MultiplyCells({{0, 0, cs}, {0, 1, sn}, {1, 0, -sn}, {1, 1, cs}});
}

void CQVSColorMatrix::ShearZ(float dx, float dy) { MultiplyCells({{0, 2, dx}, {1, 2, dy}}); }

void CQVSColorMatrix::RotateHue(float degrees) {
  const float invSqrt2 = static_cast<float>(1.0 / std::sqrt(2.0));
  const float invSqrt3 = static_cast<float>(1.0 / std::sqrt(3.0));
  const float cosY = static_cast<float>(std::sqrt(2.0) / std::sqrt(3.0));
  CQVSColorMatrix h;
  // These two turns carry the grey axis (1, 1, 1) onto the blue axis, as (0, 0, sqrt 3), so
  // RotateZ then turns hues around grey.
  h.RotateX(invSqrt2, invSqrt2);
  h.RotateY(-invSqrt3, cosY);
  // Where the luminance vector lands, so that the shear keeps it in place.
  const float lum[3] = {0.3086f, 0.6094f, 0.0820f};
  float l[3];
  for (int col = 0; col < 3; ++col) {
    l[col] = lum[0] * h.m[0][col] + lum[1] * h.m[1][col] + lum[2] * h.m[2][col] + h.m[4][col];
  }
  h.ShearZ(l[0] / l[2], l[1] / l[2]);
  const double radians = degrees * 3.141592653589793 / 180.0;
  h.RotateZ(static_cast<float>(std::sin(radians)), static_cast<float>(std::cos(radians)));
  // The shear and the two turns are undone in reverse order; another order would not bring the
  // grey axis back.
  h.ShearZ(-l[0] / l[2], -l[1] / l[2]);
  h.RotateY(invSqrt3, cosY);
  h.RotateX(-invSqrt2, invSqrt2);
  float a[4][4];
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) a[row][col] = h.m[row][col];
  }
  Multiply(a);
}

// Any negative argument skips its step. 239 is the neutral value: it gives a factor of 1 for
// lightness and saturation, and a full turn of 360 degrees for hue.
CQVSColorMatrix CQVSColorMatrix::FromHls(int h, int l, int s) {
  CQVSColorMatrix matrix;
  if (l >= 0) {
    const float f = static_cast<float>(l) / 239.0f;
    matrix.ScaleRGB(f, f, f);
  }
  if (s >= 0) matrix.Saturate(static_cast<float>(s) / 239.0f);
  if (h >= 0) matrix.RotateHue(static_cast<float>(h) * 360.0f / 239.0f);
  return matrix;
}

const Gdiplus::ColorMatrix& QvsGreyMatrix() {
  // Built once on the first call, so the returned reference stays valid for later drawings.
  static const Gdiplus::ColorMatrix grey = {{
      {0.299f, 0.299f, 0.299f, 0.0f, 0.0f},
      {0.587f, 0.587f, 0.587f, 0.0f, 0.0f},
      {0.114f, 0.114f, 0.114f, 0.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
      {0.0f, 0.0f, 0.0f, 0.0f, 1.0f},
  }};
  return grey;
}

Gdiplus::ColorMatrix QvsToGdiplusMatrix(const float (&m)[5][5]) {
  Gdiplus::ColorMatrix out;
  std::memcpy(out.m, m, sizeof out.m);
  return out;
}
