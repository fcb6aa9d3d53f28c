// What the simple drawn elements share: the rectangle a draw paints and the
// fixed-size rule of an element that can size itself to its content.
#include "skin/instances/simple_instances.h"

bool QvsDrawTarget(const RECT* rect, const RECT& area, const RECT* clip, RECT* out) {
  *out = rect ? *rect : area;
  RECT common{};
  return clip == nullptr || IntersectRect(&common, clip, out) != FALSE;
}

int QvsSelfSizedFixedSize(CQVSDrawElementInst& inst, CQVSInstHost* proxy, HDC dc, const RECT* rect,
                          BOOL autoWidth, BOOL* widthFixed, int* width, BOOL autoHeight, BOOL* heightFixed,
                          int* height, const std::function<bool(int*, int*)>& natural) {
  BOOL wFixed = FALSE, hFixed = FALSE;
  const int code = inst.CQVSDrawElementInst::GetFixedSize(proxy, dc, rect, autoWidth, &wFixed, width,
                                                          autoHeight, &hFixed, height);
  if (widthFixed) *widthFixed = wFixed;
  if (heightFixed) *heightFixed = hFixed;
  if (code != QVS_OK || (wFixed && hFixed) || (!autoWidth && !autoHeight)) return code;
  int w = 0, h = 0;
  if (!natural(&w, &h)) return code;
  if (!wFixed && autoWidth) {
    if (widthFixed) *widthFixed = TRUE;
    if (width) *width = w;
  }
  if (!hFixed && autoHeight) {
    if (heightFixed) *heightFixed = TRUE;
    if (height) *height = h;
  }
  return code;
}
