// Internal: the DC's reused Pango layout, set up for GDI text calls.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/gdi/fonts.h"

namespace gdi {

// UTF-8 of wide text; offsets[i] is the byte offset of character i (and
// offsets[size] the total), for attributes placed by character.
std::string Utf8(std::wstring_view text, std::vector<int>* offsets = nullptr);

// The DC's layout holding text in the selected font on one line per
// paragraph: no width, no ellipsis, left aligned, the font's underline and
// strike-out. Attributes in `extra` are added (the layout takes them).
PangoLayout* PrepareLayout(Dc& dc, const std::string& utf8, PangoAttrList* extra = nullptr);

// Logical size of the layout in whole device pixels.
SIZE LayoutSize(PangoLayout* layout);

// Draws the layout with its top-left at (x, y) in the DC's device units, in
// the text colour, inside the DC's clip and, when given, a device rectangle.
void ShowLayout(Dc& dc, PangoLayout* layout, int x, int y, const RECT* clip);

// Fills a device rectangle with the background colour.
void FillBackground(Dc& dc, const RECT& rect);

}  // namespace gdi
