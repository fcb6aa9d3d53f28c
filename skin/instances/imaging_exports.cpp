/*
 * Answers each call with a constant and looks at none of its arguments, so no bitmap, icon, colour
 * or zoom state is read or kept between calls. A setter followed by its getter carries nothing
 * over.
 */
#include "skin/instances/imaging_exports.h"

#include "skin/model/skin_types.h"

// Working draft: every export answers its empty value.
int qvsGetImageDimension(const wchar_t*, UINT*, UINT*) { return QVS_E_CREATEFAILED; }
int qvsGetWebBrowserZoom() { return 100; }
// QVS_OK comes back without a write through the three pointers: the caller's variables keep what
// they held before.
int qvsGetSourceHls(int*, int*, int*) { return QVS_OK; }
int qvsSetSourceHls(int, int, int) { return QVS_OK; }
int qvsSetSourceColor(COLORREF) { return QVS_OK; }
int qvsGetHls(int*, int*, int*) { return QVS_OK; }
int qvsSetHls(int, int, int) { return QVS_OK; }
int qvsClearHls() { return QVS_OK; }
int qvsSaveBitmapAs(HBITMAP, const wchar_t*) { return QVS_E_NULLARG; }
int qvsCreateGrayBitmap(HBITMAP, HBITMAP*) { return QVS_E_NULLARG; }
int qvsCreateBitmapWithSpecHLS(HBITMAP, int, int, int, HBITMAP*) { return QVS_E_NULLARG; }
HICON qvsGetIconByExtension(const wchar_t*) { return nullptr; }
int qvsSaveIconAs(HICON, const wchar_t*) { return QVS_E_NULLARG; }
