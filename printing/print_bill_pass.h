// The end of a bill's or summary's drawing pass, shared by the template-driven
// print classes.
#pragma once

#include "platform/afx/win/afx_geometry.h"
#include "printing/print_context.h"

// With pages on, a pass that ended inside a page moves on to the top of the
// next one, so the reported height covers whole pages.
void PrintPassFinishPage(CPrintContext& ctx);
// The height a pass drew from the rectangle's top: down to the next free row,
// less one page space when nothing was drawn after the last page break; the
// page height when that comes out negative.
LONG PrintPassHeight(const CPrintContext& ctx, const CRect& rect);
