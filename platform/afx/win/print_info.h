// CPrintInfo: one printing or preview run of a view, from OnPreparePrinting to
// OnEndPrinting: the page range, the page being drawn, its drawing rectangle,
// and the print dialog holding the printer's blocks and DC.
#pragma once

#include "platform/afx/win/afx_geometry.h"
#include "platform/afx/win/print_dialog.h"
#include "platform/win/cstring.h"

struct CPrintInfo {
  CPrintInfo();
  // Deletes the printer DC in m_pPD->m_pd.hDC and the dialog.
  ~CPrintInfo();
  CPrintInfo(const CPrintInfo&) = delete;
  CPrintInfo& operator=(const CPrintInfo&) = delete;

  CPrintDialog* m_pPD;  // owned
  BOOL m_bDocObject = FALSE;
  DWORD m_dwFlags = 0;
  UINT m_nOffsetPage = 0;
  BOOL m_bPreview = FALSE;  // a preview run: the DC is an information context
  BOOL m_bDirect = FALSE;   // no dialog: the application's printer setup as it is
  // Cleared by OnPrepareDC to end the run before m_nCurPage (a view that
  // learns its length while printing).
  BOOL m_bContinuePrinting = TRUE;
  UINT m_nCurPage = 1;
  UINT m_nNumPreviewPages = 0;  // 1 or 2 pages side by side; 0: the preview's own choice (1)
  CString m_strPageDesc;        // "第 %u 页\n第 %u-%u 页": the preview's page line, one and two pages
  LPVOID m_lpUserData = nullptr;
  CRect m_rectDraw;  // the page's printable area, logical units, set before OnPrint
  int m_nJobNumber = 0;
  // Why DoPreparePrinting answered FALSE: the print dialog's error
  // (CommDlgExtendedError), PDERR_NODEVICES without a printer,
  // PDERR_CREATEICFAILURE when the DC could not be made; 0 after a cancel.
  DWORD m_dwPrepareError = 0;

  // The document's pages; 0xFFFF as maximum: not known before printing.
  void SetMinPage(UINT nMinPage) { m_pPD->m_pd.nMinPage = static_cast<WORD>(nMinPage); }
  void SetMaxPage(UINT nMaxPage) { m_pPD->m_pd.nMaxPage = static_cast<WORD>(nMaxPage); }
  UINT GetMinPage() const { return m_pPD->m_pd.nMinPage; }
  UINT GetMaxPage() const { return m_pPD->m_pd.nMaxPage; }
  // The pages to print: the dialog's range, else every page.
  UINT GetFromPage() const;
  UINT GetToPage() const;
  UINT GetOffsetPage() const { return m_nOffsetPage; }
};
