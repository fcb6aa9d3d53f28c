// Print preview: a view that takes the printing view's place in its frame and
// shows its pages as the printer would print them. Each page is drawn by the
// printing view's OnPrepareDC and OnPrint at the printer's page size into a
// memory DC, then scaled into this view, one or two pages side by side. Its
// bar has Print, Next, Previous, One/Two Page, Zoom In, Zoom Out and Close;
// PgUp, PgDn, Home, End and Esc do the same from the keyboard.
#pragma once

#include <memory>
#include <vector>

#include "platform/afx/win/print_info.h"
#include "platform/afx/win/scroll_view.h"

class CFrameWnd;

// Command ids of the preview's bar.
#define AFX_ID_PREVIEW_CLOSE 0xE300
#define AFX_ID_PREVIEW_NUMPAGE 0xE301
#define AFX_ID_PREVIEW_NEXT 0xE302
#define AFX_ID_PREVIEW_PREV 0xE303
#define AFX_ID_PREVIEW_PRINT 0xE304
#define AFX_ID_PREVIEW_ZOOMIN 0xE305
#define AFX_ID_PREVIEW_ZOOMOUT 0xE306

// The printing view's place in its frame, given back when the preview closes.
struct CPrintPreviewState {
  UINT nIDMainPane = AFX_IDW_PANE_FIRST;
  HMENU hMenu = nullptr;  // the frame's menu, kept while the preview shows
  DWORD dwStates = 0;
  CView* pViewActiveOld = nullptr;
  // Called by the frame's close command while the preview shows: closes it.
  void (*lpfnCloseProc)(CFrameWnd* pFrameWnd) = nullptr;
};

class CPreviewView : public CScrollView {
  DECLARE_DYNCREATE(CPreviewView)

 public:
  // Zoom levels: the pages fit the window; the page at its size on paper; twice that.
  enum { ZOOM_OUT = 0, ZOOM_MIDDLE = 1, ZOOM_IN = 2 };

  CPreviewView();
  ~CPreviewView() override;

  // Shows the preview of pPrintView in place of it (prepared through its
  // OnPreparePrinting with m_bPreview). FALSE when that is declined or no
  // printer can be measured; nothing is left changed then.
  BOOL SetPrintView(CView* pPrintView, CPrintPreviewState* pState);
  CView* GetPrintView() const { return m_pPrintView; }
  CPrintInfo* GetPrintInfo() const { return m_pPreviewInfo.get(); }

  UINT GetCurrentPage() const { return m_nCurrentPage; }  // the first page shown, from 1
  UINT GetPages() const { return m_nPages; }              // 1 or 2 shown side by side
  int GetZoomState() const { return m_nZoomState; }
  // The pages' rectangles in the client area (device pixels), left to right.
  std::vector<CRect> GetPageRects() const;
  // The printer page's size in its own pixels.
  CSize GetPrinterPageSize() const { return m_sizePrinterPage; }

  void SetCurrentPage(UINT nPage, BOOL bClearRatios);
  void SetZoomState(int nNewState);

  // Ends the preview: the printing view comes back, OnEndPrinting and
  // OnEndPrintPreview run, this window goes.
  virtual void OnPreviewClose();
  // Closes the preview and prints the view as File Print does.
  virtual void OnPreviewPrint();

  void OnDraw(CDC* pDC) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;

 protected:
  afx_msg int OnCreate(LPCREATESTRUCTW lpCreateStruct);
  afx_msg void OnSize(UINT nType, int cx, int cy);
  afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  afx_msg BOOL OnEraseBkgnd(CDC* pDC);
  afx_msg void OnNextPage();
  afx_msg void OnPrevPage();
  afx_msg void OnNumPageChange();
  afx_msg void OnZoomIn();
  afx_msg void OnZoomOut();
  afx_msg void OnPreviewCloseCommand() { OnPreviewClose(); }
  afx_msg void OnPreviewPrintCommand() { OnPreviewPrint(); }
  afx_msg void OnIgnoredCommand() {}

  DECLARE_MESSAGE_MAP()

 private:
  struct PageImage;
  // The page drawn at the printer's size, or null past the document's end.
  PageImage* RenderPage(UINT nPage);
  void DropPages();
  void UpdateLayout();
  void UpdateBar();
  // The page numbers that exist from nPage on, counted up to nWanted.
  UINT PagesFrom(UINT nPage, UINT nWanted);

  CView* m_pPrintView = nullptr;
  CPrintPreviewState* m_pPreviewState = nullptr;
  std::unique_ptr<CPrintInfo> m_pPreviewInfo;
  HDC m_hPrinterIC = nullptr;  // m_pPreviewInfo's, measured against
  CSize m_sizePrinterPage{0, 0};
  CSize m_sizePrinterDpi{0, 0};
  UINT m_nCurrentPage = 1;
  UINT m_nPages = 1;
  int m_nZoomState = ZOOM_OUT;
  UINT m_nLastPage = 0;  // learnt when a page beyond the end is met; 0 until then
  std::vector<std::unique_ptr<PageImage>> m_pages;
  friend class CView;
};

// The height of the preview's button bar along its top, in pixels.
constexpr int AFX_PREVIEW_BAR_HEIGHT = 32;
