/*
 * Shows the document as a white page on a coloured background, with scroll bars and dashed lines
 * between pages. The sizes come from the layout, and the view copies them into its scroll sizes
 * whenever they change. The real document size is known only after a draw, so a paint may find a
 * new size, adjust the bars and ask for another paint. Printing uses the same layout but bypasses
 * the scrolling.
 */
#include "printing/printer/printer_view.h"

#include "platform/afx/win/afx_menu.h"
#include "platform/afx/win/app.h"
#include "platform/afx/win/gdi_tools.h"
#include "platform/afx/win/window_dc.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_frame.h"

IMPLEMENT_DYNCREATE(CPelkPrinterView, CScrollView)

BEGIN_MESSAGE_MAP(CPelkPrinterView, CScrollView)
ON_WM_SIZE()
ON_WM_RBUTTONUP()
ON_WM_CONTEXTMENU()
ON_COMMAND(ID_FILE_PRINT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, CView::OnFilePrint)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, CView::OnFilePrintPreview)
END_MESSAGE_MAP()

CPelkPrinterView::CPelkPrinterView() { m_layout.SetView(this); }

// Null when there is no document or it is of another class; OnDraw checks for this.
CPelkPrinterDoc* CPelkPrinterView::GetDocument() const { return dynamic_cast<CPelkPrinterDoc*>(m_pDocument); }

void CPelkPrinterView::OnInitialUpdate() {
  m_layout.SetDocument(GetDocument());
  CRect client;
  GetClientRect(&client);
  // Before SetScreenPage, which places the page within this client area.
  m_layout.SetClientSize(client.Size());
  CClientDC dc(this);
  m_layout.SetScreenPage(&dc);
  // Also sets the mapping mode, which OnSize takes as the sign that the view is ready.
  SetScrollSizes(MM_TEXT, m_layout.GetTotalRect().Size());
  ScrollToPosition(CPoint(0, 0));
  ShowPageInFrame();
  CScrollView::OnInitialUpdate();
}

BOOL CPelkPrinterView::SyncScrollSizes() {
  const CSize total = m_layout.GetTotalRect().Size();
  // Skipping an unchanged size tells OnSize that it still has to update the bars itself.
  if (m_nMapMode == MM_TEXT && total == GetTotalSize()) return FALSE;
  SetScrollSizes(MM_TEXT, total);
  return TRUE;
}

void CPelkPrinterView::OnSize(UINT nType, int cx, int cy) {
  // CView's handler and not CScrollView's, because the bars are updated below, once the layout
  // knows the new size.
  CView::OnSize(nType, cx, cy);
  // A minimised window has no useful client area, and map mode 0 means that the scroll sizes have
  // not been set yet.
  if (nType == SIZE_MINIMIZED || m_nMapMode == 0) return;
  m_layout.SetClientSize(CSize(cx, cy));
  m_layout.CalcDocContainer();
  if (!SyncScrollSizes()) UpdateBars();
  // The page is centred, so a new width can move all of it.
  Invalidate(TRUE);
}

void CPelkPrinterView::OnDraw(CDC* pDC) {
  if (GetDocument() == nullptr || GetDocument()->GetPrintObject() == nullptr) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kBackground);
    return;
  }
  CRect total = m_layout.GetTotalRect();
  CRect page = m_layout.GetPageRect();
  // The background and the white page are filled first, as they would otherwise cover the
  // document.
  pDC->FillSolidRect(&total, kBackground);
  pDC->FillSolidRect(&page, RGB(255, 255, 255));
  const BOOL resized = m_layout.OnDraw(pDC);

  const int pages = m_layout.GetPageCount();
  if (pages >= 2) {
    // Read again, since the draw above may have enlarged the area.
    total = m_layout.GetTotalRect();
    const int top = m_layout.GetPageRect().top;
    const int height = m_layout.GetPageSize().cy;
    CPen pen(PS_DASH, kPageLineWidth, kPageLine);
    CPen* old = pDC->SelectObject(&pen);
    // Lines fall between pages, none after the last: 3 pages of 1123 with the top at 30 give lines
    // at 1153 and 2276.
    for (int i = 1; i < pages; ++i) {
      pDC->MoveTo(total.left, top + i * height);
      pDC->LineTo(total.right, top + i * height);
    }
    // The pen must leave the context before it is destroyed at the end of this block.
    pDC->SelectObject(old);
  }
  if (resized) {
    // The document outgrew the page drawn so far: the area and the bars
    // follow, and it paints again so every page of it is white.
    SyncScrollSizes();
    ShowPageInFrame();
    // Nothing needs erasing, as OnDraw fills the area itself. The repainting stops once a draw
    // reports an unchanged size.
    Invalidate(FALSE);
  }
}

void CPelkPrinterView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  // CScrollView's version shifts the origin by the scroll position, which would displace a printed
  // page.
  if (pInfo != nullptr || pDC->IsPrinting()) {
    OnPreparePrintDC(pDC, pInfo);
    return;
  }
  CScrollView::OnPrepareDC(pDC, pInfo);
}

void CPelkPrinterView::ShowPageInFrame() {
  if (auto* frame = dynamic_cast<CMainFrame*>(GetParentFrame())) frame->ShowDocumentPage(*this);
}

void CPelkPrinterView::OnRButtonUp(UINT, CPoint point) {
  // OnContextMenu and TrackPopupMenu work in screen coordinates, while the mouse message gives
  // client ones.
  ClientToScreen(&point);
  OnContextMenu(this, point);
}

void CPelkPrinterView::OnContextMenu(CWnd*, CPoint point) {
  CMenu menu;
  if (!menu.LoadMenu(IDR_POPUP_EDIT)) return;
  CMenu* popup = menu.GetSubMenu(0);
  // The owner receives the chosen command, so the frame is preferred and the view stands in when
  // there is none.
  CWnd* owner = GetParentFrame() != nullptr ? static_cast<CWnd*>(GetParentFrame()) : this;
  if (popup != nullptr) popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, owner);
}
