#include "platform/ui/user_drawing.h"

namespace {

void InvertPixel(HDC dc, int x, int y) {
  const RECT pixel{x, y, x + 1, y + 1};
  ::InvertRect(dc, &pixel);
}

}  // namespace

BOOL DrawFocusRect(HDC hDC, const RECT* lprc) {
  if (hDC == nullptr || lprc == nullptr) return FALSE;
  const RECT r = *lprc;
  if (r.right <= r.left || r.bottom <= r.top) return TRUE;
  // Walk the border once, clockwise, inverting every other pixel.
  int step = 0;
  auto dot = [&](int x, int y) {
    if (step++ % 2 == 0) InvertPixel(hDC, x, y);
  };
  for (int x = r.left; x < r.right; ++x) dot(x, r.top);
  for (int y = r.top + 1; y < r.bottom; ++y) dot(r.right - 1, y);
  if (r.bottom - 1 > r.top) {
    for (int x = r.right - 2; x >= r.left; --x) dot(x, r.bottom - 1);
  }
  if (r.right - 1 > r.left) {
    for (int y = r.bottom - 2; y > r.top; --y) dot(r.left, y);
  }
  return TRUE;
}
