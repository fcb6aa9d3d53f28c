// The layout of a print file's document, shared by the program's window and
// its headless run: the page settings taken from the print object, the screen
// pass that learns the document size and the page count, the scroll area with
// the page placed in it, and the per-page hooks of printing.
#pragma once

#include "platform/afx/win/afx_geometry.h"
#include "platform/afx/win/dc.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"
#include "printing/printer/printer_paper.h"

class CPelkPrinterDoc;
class CView;

class CPrinterLayout {
 public:
  static constexpr int kMargin = 30;             // pixels around the page on the screen
  static constexpr int kTallPageHeightMM = 500;  // a page height of 0 or less: one long page
  static constexpr int kDefaultPaperCode = 9;    // A4
  static constexpr int kDefaultPageWidthMM = 210;
  static constexpr int kDefaultPageHeightMM = 297;

  explicit CPrinterLayout(CPelkPrinterDoc* pDoc = nullptr) : m_pDoc(pDoc) {}
  void SetDocument(CPelkPrinterDoc* pDoc) { m_pDoc = pDoc; }
  // The view the print object is told it draws for (none headless).
  void SetView(CView* pView) { m_pView = pView; }

  // The print object's printer and paper; a height of 0 or less becomes 500 mm.
  void SetPage(LPCTSTR lpszPrinter, int nPaperCode, BOOL bCustom, int nWidthMM, int nHeightMM);

  // The page in screen pixels; the document size starts as one page.
  void SetScreenPage(CDC* pScreenDC);
  // The headless layout pass on a screen DC: the page, then one draw of the
  // document, which gives its size and the page count.
  void OnInitialUpdate(CDC* pScreenDC);
  // One draw of the document into the page rectangle; a new document size
  // recounts the pages and places the page again. TRUE when the size changed.
  BOOL OnDraw(CDC* pScreenDC);
  // The scroll area and the page rectangle for the client area last given.
  void CalcDocContainer();
  void SetClientSize(CSize sizeClient) { m_sizeClient = sizeClient; }

  // Printing, page n counted from 1: the printer page in printer pixels and the
  // window origin moved down by n - 1 pages, so the same drawing shows page n.
  void OnPrepareDC(CDC* pPrinterDC, UINT nPage);
  // Draws the document into one printer page at the prepared origin.
  void OnPrint(CDC* pPrinterDC);

  int GetPageCount() const { return m_nPageCount; }
  // The pages the print loop runs: the screen pass's count until the printer's
  // own pass has drawn the document, then the count of its height there.
  int GetPrintPageCount() const;
  CSize GetPageSize() const { return m_sizePage; }
  CSize GetDocSize() const { return m_sizeDoc; }
  CRect GetPageRect() const { return m_rcPage; }
  CRect GetTotalRect() const { return m_rcTotal; }
  CSize GetPrinterPageSize() const { return m_sizePrinterPage; }
  CSize GetPrintedDocSize() const { return m_sizePrintedDoc; }
  LPCTSTR GetPrinterName() const { return m_strPrinter; }
  BOOL IsCustomPage() const { return m_bCustomPage; }
  int GetPaperCode() const { return m_nPaperCode; }
  int GetPageWidthMM() const { return m_nPageWidthMM; }
  int GetPageHeightMM() const { return m_nPageHeightMM; }
  PrinterPaper GetPaper() const {
    return PrinterPaper{m_bCustomPage, m_nPaperCode, m_nPageWidthMM, m_nPageHeightMM};
  }

 private:
  CPelkPrinterDoc* m_pDoc = nullptr;
  CView* m_pView = nullptr;
  CSize m_sizeClient{0, 0};       // the window's client area; none headless
  CSize m_sizeDoc{0, 0};          // screen pixels
  CSize m_sizePage{0, 0};         // screen pixels
  CSize m_sizePrinterPage{0, 0};  // printer pixels
  CSize m_sizePrintedDoc{0, 0};   // printer pixels
  int m_nPageCount = 1;
  CString m_strPrinter;
  BOOL m_bCustomPage = FALSE;
  int m_nPaperCode = kDefaultPaperCode;
  int m_nPageWidthMM = kDefaultPageWidthMM;
  int m_nPageHeightMM = kDefaultPageHeightMM;
  CRect m_rcTotal{0, 0, 0, 0};
  CRect m_rcPage{0, 0, 0, 0};
};
