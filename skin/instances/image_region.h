// The window region of a skin drawn with a clip colour: every pixel of the
// drawn image that differs from the clip colour belongs to the window.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"

// Makes region the pixels of rect in dc that differ from clipColor; nonzero
// when the region was built.
int QvsCombineImageRgn(HRGN region, HDC dc, const RECT& rect, COLORREF clipColor);
