#include "skin/instances/image_region.h"

int QVSCombineImageRgn(HRGN region, HDC dc, const RECT& rect, COLORREF keyColour) {
  if (region == nullptr || dc == nullptr) return 0;
  HRGN kept = CreateRectRgn(0, 0, 0, 0);
  HRGN run = CreateRectRgn(rect.left, rect.top, rect.right, rect.bottom);
  if (kept == nullptr || run == nullptr) {
    if (kept) DeleteObject(kept);
    if (run) DeleteObject(run);
    return 0;
  }
  CombineRgn(region, region, run, RGN_AND);
  // One rectangle per horizontal run of pixels that are not the key colour.
  for (int y = rect.top; y < rect.bottom; ++y) {
    int x = rect.left;
    while (x < rect.right) {
      while (x < rect.right && GetPixel(dc, x, y) == keyColour) ++x;
      const int start = x;
      while (x < rect.right && GetPixel(dc, x, y) != keyColour) ++x;
      if (x > start) {
        SetRectRgn(run, start, y, x, y + 1);
        CombineRgn(kept, kept, run, RGN_OR);
      }
    }
  }
  CombineRgn(region, region, kept, RGN_AND);
  DeleteObject(run);
  DeleteObject(kept);
  return 1;
}
