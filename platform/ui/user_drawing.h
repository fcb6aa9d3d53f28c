// Drawing helpers of the window layer on top of the GDI.
#pragma once

#include "platform/gdi/gdi.h"

// The dotted focus rectangle: every other pixel of the border inverted, so a
// second call with the same rectangle removes it.
BOOL DrawFocusRect(HDC hDC, const RECT* lprc);
