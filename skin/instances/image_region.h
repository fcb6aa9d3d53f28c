// Regions from the pixels of a drawn image: every horizontal run of pixels
// that differ from a key colour becomes a one-pixel-high rectangle. The pixels
// are read from the bitmap selected into the DC in one go (its buffer), never
// one call per pixel. The region element's clip by colour and the window clip
// colour of a control instance both build their regions here.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/gdi/gdi.h"
#include "platform/win/types.h"

// The rows [top, top + rows) of the bitmap selected into dc in one copy, top
// row first, 32 bits a pixel (0x00RRGGBB in the low bits); *width gets the
// row length. Null when the rows cannot be read.
std::unique_ptr<uint32_t[]> QVSReadBitmapRows(HDC dc, LONG top, LONG rows, LONG* width);

// The runs of rect (clipped to the DC's bitmap) in dc that differ from
// keyColour, as a new region (the caller deletes it); *runs gets their number.
// Null when the pixels cannot be read or memory runs out.
HRGN QVSBuildImageRgn(HDC dc, const RECT& rect, COLORREF keyColour, int* runs);

// Intersects region with rect and with the pixels of rect in dc that differ
// from keyColour; nonzero when the region was built.
int QVSCombineImageRgn(HRGN region, HDC dc, const RECT& rect, COLORREF keyColour);
