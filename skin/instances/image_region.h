// The window region of a skin drawn with a clip colour: of the given region,
// only the pixels of the drawn image that differ from the clip colour stay.
#pragma once

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"

// Intersects region with rect and with the pixels of rect in dc that differ
// from keyColour; nonzero when the region was built.
int QVSCombineImageRgn(HRGN region, HDC dc, const RECT& rect, COLORREF keyColour);
