// The engine's imaging exports: image sizes, the screen scale as a browser
// zoom, the recolouring values, saving bitmaps and icons as image files, grey
// and recoloured copies of bitmaps, and the icon of a file type. Results are
// engine result codes (QVS_OK 0) unless said otherwise.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"

extern "C" {
int qvsGetImageDimension(const wchar_t* path, UINT* width, UINT* height);
// The larger screen scale rounded up to a whole number, times 100.
int qvsGetWebBrowserZoom();
int qvsGetSourceHls(int* hue, int* lightness, int* saturation);
int qvsSetSourceHls(int hue, int lightness, int saturation);
int qvsSetSourceColor(COLORREF color);
int qvsGetHls(int* hue, int* lightness, int* saturation);
int qvsSetHls(int hue, int lightness, int saturation);
int qvsClearHls();
int qvsSaveBitmapAs(HBITMAP bitmap, const wchar_t* path);
int qvsCreateGrayBitmap(HBITMAP bitmap, HBITMAP* out);
int qvsCreateBitmapWithSpecHLS(HBITMAP bitmap, int hue, int lightness, int saturation, HBITMAP* out);
// The icon of a file type (the caller destroys it), or null.
HICON qvsGetIconByExtension(const wchar_t* fileOrExtension);
int qvsSaveIconAs(HICON icon, const wchar_t* path);
}
