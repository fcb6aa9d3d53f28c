#include "skin/instances/image_region.h"

int QvsCombineImageRgn(HRGN region, HDC dc, const RECT& rect, COLORREF clipColor) {
  if (region == nullptr || dc == nullptr) return 0;
  HRGN run = CreateRectRgn(0, 0, 0, 0);
  if (run == nullptr) return 0;
  SetRectRgn(region, 0, 0, 0, 0);
  // One rectangle per horizontal run of kept pixels.
  for (int y = rect.top; y < rect.bottom; ++y) {
    int x = rect.left;
    while (x < rect.right) {
      while (x < rect.right && GetPixel(dc, x, y) == clipColor) ++x;
      const int start = x;
      while (x < rect.right && GetPixel(dc, x, y) != clipColor) ++x;
      if (x > start) {
        SetRectRgn(run, start, y, x, y + 1);
        CombineRgn(region, region, run, RGN_OR);
      }
    }
  }
  DeleteObject(run);
  return 1;
}
