// The imaging exports: image sizes, the screen scale as a browser zoom and
// the recolouring values of the window manager.
#include "skin/api/imaging_exports.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/gdi/plus/gdiplus.h"
#include "skin/model/recolour.h"
#include "skin/model/skin_set.h"
#include "skin/model/skin_types.h"
#include "skin/window/wnd_mang.h"

int qvsGetImageDimension(const wchar_t* path, UINT* width, UINT* height) {
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromFile(path));
  if (!image || image->GetLastStatus() != Gdiplus::Ok) return QVS_E_CREATEFAILED;
  if (width) *width = image->GetWidth();
  if (height) *height = image->GetHeight();
  return QVS_OK;
}

int qvsGetWebBrowserZoom() {
  // Each scale is rounded up on its own: 1.25 (120 dpi) zooms to 200.
  const float x = std::ceil(qvsGetSceenScaleX());
  const float y = std::ceil(qvsGetSceenScaleY());
  return static_cast<int>(std::max(x, y)) * 100;
}

namespace {

// Copies the recolouring state's source or target values into the pointers given.
int CopyHls(void (CQVSRecolour::*get)(short*, short*, short*) const, int* hue, int* lightness,
            int* saturation) {
  short h = 0, l = 0, s = 0;
  (CQVSSet::Recolour().*get)(&h, &l, &s);
  if (hue) *hue = h;
  if (lightness) *lightness = l;
  if (saturation) *saturation = s;
  return QVS_OK;
}

}  // namespace

int qvsGetSourceHls(int* hue, int* lightness, int* saturation) {
  return CopyHls(&CQVSRecolour::GetSourceHls, hue, lightness, saturation);
}

int qvsSetSourceHls(int hue, int lightness, int saturation) {
  return g_qvsWndMang.SetSourceHls(hue, lightness, saturation);
}

int qvsSetSourceColor(COLORREF color) { return g_qvsWndMang.SetSourceColor(color); }

int qvsGetHls(int* hue, int* lightness, int* saturation) {
  return CopyHls(&CQVSRecolour::GetTargetHls, hue, lightness, saturation);
}

int qvsSetHls(int hue, int lightness, int saturation) {
  return g_qvsWndMang.SetHls(hue, lightness, saturation);
}

int qvsClearHls() { return g_qvsWndMang.ClearHls(); }
