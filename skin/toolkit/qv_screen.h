// The engine's screen and drawing basics, shared by every floor: the screen
// scale, the default colours and font, the named system cursors, skin path
// completion and two small painting helpers.
#pragma once

#include <string>

#include "platform/gdi/gdi.h"
#include "platform/ui/input.h"
#include "skin/toolkit/qv_string.h"

// The screen scale, LOGPIXELSX / 96 and LOGPIXELSY / 96 of the screen.
float qvsGetSceenScaleX();
float qvsGetSceenScaleY();
// Sets the two scales apart; the window layer has one dpi for both axes, so
// only tests that tell the axes apart use it. QvsInitScreenMetrics resets them.
void qvsSetScreenScale(float scaleX, float scaleY);
// Whether either scale differs from 96 dpi.
BOOL qvsIsScreenScaled();

// Reads the screen's LOGPIXELSX/Y into the scale and COLOR_WINDOW and
// COLOR_WINDOWTEXT into the default colours.
void QvsInitScreenMetrics();
void QVSInitScreenScale();
COLORREF QvsGetDefaultBkColor();
COLORREF QvsGetDefaultTextColor();
// The menu font of the non-client metrics, made on first use and kept until deleted.
HFONT QVSCreateDefaultFont();
void QVSDeleteDefaultFont();

// A relative skin or script path completed against the folder of the
// engine's library (the program's when linked in); '\' becomes '/' and a
// leading '/' is absolute.
void QvsMakeFullPath(const wchar_t* file, CQVString& out);
// The same against the folder given (a relative file is taken inside it).
void QvsMakeFullPath(const wchar_t* file, const std::wstring& folder, CQVString& out);

constexpr int QVS_SYS_CURSOR_COUNT = 12;
// 0 to 11 for "arrow" ... "wait" (any case), else -1.
int QvsGetSysCursorIndex(const wchar_t* name);
// The system cursor of an index, loaded on first use and kept; null outside 0 to 11.
HCURSOR QvsGetSysCursor(int index);

void QVSFillSolidRect(HDC dc, const RECT* rect, COLORREF color);
void QVSFillBackgroundRect(HDC dc, int width, int height);
BOOL QVSDrawTransparentBitmap(HDC dc, int x, int y, int width, int height, HBITMAP bitmap, int srcWidth,
                              int srcHeight, COLORREF key);
// The caption buttons' rectangle of a framed window, in screen coordinates.
BOOL QVSGetCaptionButtonsRect(HWND hwnd, RECT* rect);
