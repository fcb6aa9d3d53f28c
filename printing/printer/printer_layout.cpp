/*
 * Keeps two sets of measurements for one document, in screen pixels and in printer pixels, both
 * derived from the same millimetre page. On the screen, SetScreenPage fixes the page size and
 * OnDraw lets the print object report the real document size, from which the page count and the
 * scroll area follow. For printing, OnPrepareDC must run before OnPrint on each page. The print
 * object draws the document and the layout only chooses rectangle and origin.
 */
#include "printing/printer/printer_layout.h"

#include <algorithm>

#include "foundation/helpers/device_units.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_log.h"

// Stores the settings only; pixel sizes change at the next SetScreenPage or OnPrepareDC. A null
// printer name becomes an empty one, which sends the print job to the default printer.
void CPrinterLayout::SetPage(LPCTSTR lpszPrinter, int nPaperCode, BOOL bCustom, int nWidthMM, int nHeightMM) {
  m_strPrinter = lpszPrinter ? lpszPrinter : L"";
  m_nPaperCode = nPaperCode;
  m_bCustomPage = bCustom;
  m_nPageWidthMM = nWidthMM;
  m_nPageHeightMM = nHeightMM > 0 ? nHeightMM : kTallPageHeightMM;
}

// The client size should be given first, since CalcDocContainer places the page by it.
void CPrinterLayout::SetScreenPage(CDC* pScreenDC) {
  m_sizePage.cx = PELKMMToPixelX(pScreenDC->m_hAttribDC, static_cast<float>(m_nPageWidthMM));
  m_sizePage.cy = PELKMMToPixelY(pScreenDC->m_hAttribDC, static_cast<float>(m_nPageHeightMM));
  m_sizeDoc = m_sizePage;
  m_nPageCount = 1;
  CalcDocContainer();
}

void CPrinterLayout::OnInitialUpdate(CDC* pScreenDC) {
  SetScreenPage(pScreenDC);
  OnDraw(pScreenDC);
}

BOOL CPrinterLayout::OnDraw(CDC* pScreenDC) {
  CPrintObject* pObject = m_pDoc ? m_pDoc->GetPrintObject() : nullptr;
  if (!pObject) return FALSE;
  // One page in size even when m_rcPage has grown to the whole document; only the corner is taken
  // from it.
  const CRect rcDraw(m_rcPage.left, m_rcPage.top, m_rcPage.left + m_sizePage.cx,
                     m_rcPage.top + m_sizePage.cy);
  // Passed in with the size known so far; the print object changes it when the document needs
  // another.
  CSize sizeDoc = m_sizeDoc;
  pObject->OnDraw(m_pView, pScreenDC, rcDraw, sizeDoc);
  if (sizeDoc == m_sizeDoc) return FALSE;
  m_sizeDoc = sizeDoc;
  // At least 1, so the division below cannot be by zero.
  const int nPageHeight = std::max(1, static_cast<int>(m_sizePage.cy));
  // Rounded up: a document 2500 high on pages of 1123 gives (2500 + 1122) / 1123 = 3.
  m_nPageCount = std::max(1, static_cast<int>((m_sizeDoc.cy + nPageHeight - 1) / nPageHeight));
  CalcDocContainer();
  return TRUE;
}

void CPrinterLayout::CalcDocContainer() {
  const CSize sizeClient = m_sizeClient;
  PRINTER_LOG('i', L"CPelkPrinterView", "CPelkPrinterView::CalcDocContainer", L"doc size=%d,%d",
              static_cast<int>(m_sizeDoc.cx), static_cast<int>(m_sizeDoc.cy));
  // A document 794 wide needs 854 with its margins. In a client area of 600 the total is 854 and
  // the page starts at 30; in one of 1000 the total is 1000 and the page is centred at 103. The
  // top stays at kMargin.
  const int nWidth = std::max(static_cast<int>(sizeClient.cx), static_cast<int>(m_sizeDoc.cx) + 2 * kMargin);
  const int nHeight = std::max(static_cast<int>(sizeClient.cy), static_cast<int>(m_sizeDoc.cy) + 2 * kMargin);
  m_rcTotal = CRect(0, 0, nWidth, nHeight);
  const int nLeft = (nWidth - static_cast<int>(m_sizeDoc.cx)) / 2;
  m_rcPage = CRect(nLeft, kMargin, nLeft + m_sizeDoc.cx, kMargin + m_sizeDoc.cy);
}

int CPrinterLayout::GetPrintPageCount() const {
  // Once the printer has drawn the document its own height counts: text lays
  // out differently at its resolution, and the screen's count would leave
  // pages out or print blank ones.
  const int nPageHeight = static_cast<int>(m_sizePrinterPage.cy);
  // Both sizes are zero until a page has been prepared and drawn, so the first call of the first
  // job falls through to the screen's count.
  if (nPageHeight > 0 && m_sizePrintedDoc.cy > 0)
    return std::max(1, static_cast<int>((m_sizePrintedDoc.cy + nPageHeight - 1) / nPageHeight));
  return std::max(1, m_nPageCount);
}

void CPrinterLayout::OnPrepareDC(CDC* pPrinterDC, UINT nPage) {
  m_sizePrinterPage.cx = PELKMMToPixelX(pPrinterDC->m_hAttribDC, static_cast<float>(m_nPageWidthMM));
  m_sizePrinterPage.cy = PELKMMToPixelY(pPrinterDC->m_hAttribDC, static_cast<float>(m_nPageHeightMM));
  // With a printer page 7000 high, page 3 puts the origin at 14000, so that part of the drawing
  // lands at the top of the sheet.
  pPrinterDC->SetWindowOrg(0, static_cast<int>(nPage - 1) * static_cast<int>(m_sizePrinterPage.cy));
}

void CPrinterLayout::OnPrint(CDC* pPrinterDC) {
  PRINTER_LOG('i', L"CPelkPrinterView", "CPelkPrinterView::OnPrint", L"page size=%d,%d",
              static_cast<int>(m_sizePrinterPage.cx), static_cast<int>(m_sizePrinterPage.cy));
  PRINTER_LOG('i', L"CPelkPrinterView", "CPelkPrinterView::OnPrint", L"doc size=%d,%d",
              static_cast<int>(m_sizePrintedDoc.cx), static_cast<int>(m_sizePrintedDoc.cy));
  CPrintObject* pObject = m_pDoc ? m_pDoc->GetPrintObject() : nullptr;
  if (!pObject) return;
  CSize sizeDoc = m_sizePrintedDoc;
  // The rectangle is the first page's on every call, because the window origin already moves the
  // drawing; adding a page offset here would shift it twice.
  pObject->OnDraw(m_pView, pPrinterDC, CRect(0, 0, m_sizePrinterPage.cx, m_sizePrinterPage.cy), sizeDoc);
  if (sizeDoc == m_sizePrintedDoc) return;
  // Kept from page to page: GetPrintPageCount reads it before the next round of the print loop.
  m_sizePrintedDoc = sizeDoc;
  PRINTER_LOG('i', L"CPelkPrinterView", "CPelkPrinterView::OnPrint", L"adjust doc size=%d,%d",
              static_cast<int>(m_sizePrintedDoc.cx), static_cast<int>(m_sizePrintedDoc.cy));
}
