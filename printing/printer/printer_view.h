// CPelkPrinterView: the printer program's window onto its document: white
// pages on grey with dashed blue lines where pages meet, scrolled by the bars
// and the wheel; the right button opens the edit menu; printing and preview
// draw page n as the strip of the document n - 1 pages down.
#pragma once

#include "platform/afx/win/scroll_view.h"
#include "printing/printer/printer_layout.h"

class CPelkPrinterDoc;

#include "printing/printer/printer_resources.h"

class CPelkPrinterView : public CScrollView {
  DECLARE_DYNCREATE(CPelkPrinterView)

 public:
  static constexpr COLORREF kBackground = RGB(192, 192, 192);  // 0xC0C0C0
  static constexpr COLORREF kPageLine = 0xFF0000;              // blue
  static constexpr int kPageLineWidth = 3;

  CPelkPrinterDoc* GetDocument() const;
  CPrinterLayout& GetLayout() { return m_layout; }
  const CPrinterLayout& GetLayout() const { return m_layout; }

  void OnDraw(CDC* pDC) override;
  void OnInitialUpdate() override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

  // Printing and preview (printer_view_print.cpp): pages 1 to the page
  // count; a file naming its printer prints there without asking; a direct
  // run on the printer setup gets the file's paper.
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override;

 protected:
  CPelkPrinterView();

  // The scroll sizes follow the layout's total area; TRUE when they changed.
  BOOL SyncScrollSizes();
  // The frame's properties pane and status bar show the document's page.
  void ShowPageInFrame();
  // A printer or preview DC set to page pInfo->m_nCurPage.
  void OnPreparePrintDC(CDC* pDC, CPrintInfo* pInfo);

  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnRButtonUp(UINT nFlags, CPoint point);
  afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);

  DECLARE_MESSAGE_MAP()

 private:
  CPrinterLayout m_layout;
};
