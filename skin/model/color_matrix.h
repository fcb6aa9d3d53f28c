// Recolouring: a colour's hue, lightness and saturation on the 0..240 scale,
// and the 5 x 5 colour matrix (row vector (r, g, b, a, 1) times the matrix)
// through which recoloured drawing goes.
#pragma once

#include <initializer_list>

#include "platform/gdi/plus/gdiplus_types.h"
#include "platform/win/geometry.h"
#include "platform/win/types.h"

// Hue, lightness and saturation of a COLORREF, each 0..240.
void RGBToHLS(COLORREF color, int* hue, int* lightness, int* saturation);

class CQVSColorMatrix {
 public:
  CQVSColorMatrix() { SetIdentity(); }

  void SetIdentity();
  // Each of these replaces the matrix M by M x A (A on red, green, blue and alpha).
  void ScaleRGB(float r, float g, float b);
  void Saturate(float s);
  void RotateX(float sn, float cs);
  void RotateY(float sn, float cs);
  void RotateZ(float sn, float cs);
  void ShearZ(float dx, float dy);
  // Luminance-preserving hue rotation by an angle in degrees.
  void RotateHue(float degrees);

  // The recolouring matrix of a hue, lightness and saturation shift; -1 leaves
  // that step out.
  static CQVSColorMatrix FromHls(int h, int l, int s);

  float m[5][5];

 private:
  // M = M x A, A given on the first four axes.
  void Multiply(const float a[4][4]);
  // M = M x A, A the identity but for the cells given.
  struct Cell {
    int row, col;
    float value;
  };
  void MultiplyCells(std::initializer_list<Cell> cells);
};

// The fixed grey matrix: every colour channel becomes 0.299 R + 0.587 G +
// 0.114 B, alpha passes unchanged. One instance for every grey drawing.
const Gdiplus::ColorMatrix& QvsGreyMatrix();

// A colour matrix (ours or the window manager's float[5][5]) in the form
// GDI+ image attributes take.
Gdiplus::ColorMatrix QvsToGdiplusMatrix(const float (&m)[5][5]);
inline Gdiplus::ColorMatrix QvsToGdiplusMatrix(const CQVSColorMatrix& matrix) {
  return QvsToGdiplusMatrix(matrix.m);
}
