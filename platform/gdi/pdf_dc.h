// A device context writing a PDF document: the print drawing's vector output.
//
// The DC is a surface DC (surface_dc.h) on a cairo PDF surface, so it takes
// copy operations and text like a printer DC. Its device units are pixels at
// the given resolution: a page of w x h points is w * dpi / 72 pixels wide.
#pragma once

#include "platform/gdi/gdi_types.h"

#define SP_ERROR (-1)

namespace gdi {

// Opens `path` for writing; every page is widthPt x heightPt points. The first
// page is ready for drawing. Null, with the last error set, when the file
// cannot be created or an argument is out of range.
HDC CreatePdfDC(LPCWSTR path, double widthPt, double heightPt, int dpi);

}  // namespace gdi

// Page and document ends of a PDF DC; each answers a positive value, or
// SP_ERROR for another kind of DC or a document already ended.
int StartPage(HDC dc);  // drawing goes to the current page; nothing to do
int EndPage(HDC dc);    // the page is complete; the next drawing starts a new one
// Writes the document out (a page drawn since the last EndPage becomes the last
// page) and reports a write failure. The DC is still to be deleted.
int EndDoc(HDC dc);
