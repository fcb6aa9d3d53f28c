// A device context writing a PDF document: the print drawing's vector output.
//
// The DC is a surface DC (surface_dc.h) on a cairo PDF surface, so it takes
// copy operations and text like a printer DC. Its device units are pixels at
// the given resolution: a page of w x h points is w * dpi / 72 pixels wide.
#pragma once

#include <memory>

#include "platform/gdi/gdi_types.h"

#define SP_ERROR (-1)

namespace gdi {

// Opens `path` for writing; every page is widthPt x heightPt points. The first
// page is ready for drawing. Null, with the last error set, when the file
// cannot be created or an argument is out of range.
HDC CreatePdfDC(LPCWSTR path, double widthPt, double heightPt, int dpi);

// What the layer that makes PDF DCs for a device (platform/print's printer
// DCs) adds to their document calls.
class PdfDocumentHooks {
 public:
  virtual ~PdfDocumentHooks() = default;
  // Whether a document is open for pages; StartPage, EndPage and EndDoc fail
  // with SP_ERROR when it is not.
  virtual bool DocumentOpen() const = 0;
  // Called by EndDoc once the file is complete (written) or failed to be;
  // its answer is EndDoc's.
  virtual int DocumentEnded(HDC dc, bool written) = 0;
};
// The DC owns the hooks until it is deleted. FALSE for a DC that is not a PDF DC.
BOOL SetPdfDocumentHooks(HDC dc, std::unique_ptr<PdfDocumentHooks> hooks);
// The DC's hooks, or null.
PdfDocumentHooks* GetPdfDocumentHooks(HDC dc);

}  // namespace gdi

// Page and document ends of a PDF DC; each answers a positive value, or
// SP_ERROR for another kind of DC or a document already ended.
int StartPage(HDC dc);  // drawing goes to the current page; nothing to do
int EndPage(HDC dc);    // the page is complete; the next drawing starts a new one
// Writes the document out (a page drawn since the last EndPage becomes the last
// page) and reports a write failure. The DC is still to be deleted.
int EndDoc(HDC dc);
