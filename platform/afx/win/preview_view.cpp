/*
 * Shows a print preview in a view's place inside its frame: the view's own printing code draws
 * pages into printer-sized bitmaps, which are stretched onto the screen. DoPrintPreview runs
 * SetPrintView first, then creates the window, hands over the state and asks for the first page.
 * Navigation, the button bar and painting all get pages from RenderPage, which also learns the
 * last page when the view refuses one. GetPageRects turns window size, zoom and scroll position
 * into page places for OnDraw and UpdateLayout. OnPreviewClose puts the printing view back and
 * ends by destroying the preview.
 */
#include "platform/afx/win/preview_view.h"

#include <algorithm>
#include <cmath>

#include "platform/afx/win/app.h"
#include "platform/afx/win/document_commands.h"
#include "platform/afx/win/frame_wnd.h"

IMPLEMENT_DYNCREATE(CPreviewView, CScrollView)

BEGIN_MESSAGE_MAP(CPreviewView, CScrollView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_KEYDOWN()
ON_WM_ERASEBKGND()
ON_COMMAND(AFX_ID_PREVIEW_CLOSE, OnPreviewCloseCommand)
ON_COMMAND(AFX_ID_PREVIEW_PRINT, OnPreviewPrintCommand)
ON_COMMAND(AFX_ID_PREVIEW_NEXT, OnNextPage)
ON_COMMAND(AFX_ID_PREVIEW_PREV, OnPrevPage)
ON_COMMAND(AFX_ID_PREVIEW_NUMPAGE, OnNumPageChange)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMIN, OnZoomIn)
ON_COMMAND(AFX_ID_PREVIEW_ZOOMOUT, OnZoomOut)
// The frame's print commands print from the preview; a second preview is not opened.
ON_COMMAND(ID_FILE_PRINT, OnPreviewPrintCommand)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnPreviewPrintCommand)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnIgnoredCommand)
END_MESSAGE_MAP()

namespace {

// The printing view's id while the preview holds its place.
constexpr UINT kSavedPaneId = 0xEA21;
constexpr int kGap = 10;    // pixels around and between pages
constexpr int kShadow = 3;  // the page's shadow, right and below
constexpr COLORREF kBackground = RGB(128, 128, 128);

// The id serves both as the button's child-window id and as its command id, so a click reaches the
// handlers of the message map without further wiring.
struct BarButton {
  UINT id;
  const wchar_t* text;
  int width;
};
const BarButton kButtons[] = {
    {AFX_ID_PREVIEW_PRINT, L"打印(&P)...", 72}, {AFX_ID_PREVIEW_NEXT, L"下一页(&N)", 72},
    {AFX_ID_PREVIEW_PREV, L"上一页(&V)", 72},   {AFX_ID_PREVIEW_NUMPAGE, L"两页(&T)", 64},
    {AFX_ID_PREVIEW_ZOOMIN, L"放大(&I)", 64},   {AFX_ID_PREVIEW_ZOOMOUT, L"缩小(&O)", 64},
    {AFX_ID_PREVIEW_CLOSE, L"关闭(&C)", 64},
};

// Closing the frame while the preview shows closes the preview.
void ClosePreviewOf(CFrameWnd* frame) {
  // The cast leaves the frame alone when its active view is not a preview.
  if (auto* preview = dynamic_cast<CPreviewView*>(frame->GetActiveView())) preview->OnPreviewClose();
}

// The printable area in logical units. Call it after the view's OnPrepareDC, since the mapping
// mode set there decides what DPtoLP returns.
CRect DrawRect(CDC* dc) {
  POINT corners[2] = {{0, 0}, {dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES)}};
  dc->DPtoLP(corners, 2);
  return CRect(corners[0].x, corners[0].y, corners[1].x, corners[1].y);
}

}  // namespace

// One page drawn at the printer's size.
struct CPreviewView::PageImage {
  UINT page = 0;
  HDC dc = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previous = nullptr;
  // GDI does not delete a bitmap while it is selected into a DC, so the old bitmap goes back in
  // and the DC is deleted before the page's bitmap is.
  ~PageImage() {
    if (dc != nullptr) {
      ::SelectObject(dc, previous);
      ::DeleteDC(dc);
    }
    if (bitmap != nullptr) ::DeleteObject(bitmap);
  }
};

CPreviewView::CPreviewView() = default;

CPreviewView::~CPreviewView() {
  DropPages();
  // The preview owns the state only once DoPrintPreview has assigned it. Until then the pointer is
  // null, and a preview that failed early leaves the caller's state alone.
  delete m_pPreviewState;
  // m_pPreviewInfo deletes the information context.
}

// Members are assigned only after the view has agreed to print and the printer has given a usable
// page size, so a FALSE return leaves the object as it was. On success OnBeginPrinting has been
// called, and OnPreviewClose makes the matching OnEndPrinting call.
BOOL CPreviewView::SetPrintView(CView* pPrintView, CPrintPreviewState* pState) {
  auto info = std::make_unique<CPrintInfo>();
  info->m_bPreview = TRUE;
  if (pPrintView == nullptr || !pPrintView->OnPreparePrinting(info.get())) return FALSE;
  HDC ic = info->m_pPD->m_pd.hDC;
  if (ic == nullptr) return FALSE;
  const CSize page(::GetDeviceCaps(ic, HORZRES), ::GetDeviceCaps(ic, VERTRES));
  if (page.cx <= 0 || page.cy <= 0) return FALSE;
  m_pPrintView = pPrintView;
  m_pPreviewState = pState;
  m_hPrinterIC = ic;
  m_sizePrinterPage = page;
  m_sizePrinterDpi = CSize(::GetDeviceCaps(ic, LOGPIXELSX), ::GetDeviceCaps(ic, LOGPIXELSY));
  m_pPreviewInfo = std::move(info);
  // Only a value of exactly 2 starts with two pages; other values start with one.
  m_nPages = m_pPreviewInfo->m_nNumPreviewPages == 2 ? 2 : 1;
  m_nCurrentPage = std::max<UINT>(1, m_pPreviewInfo->GetMinPage());
  CDC dc;
  dc.Attach(m_hPrinterIC);
  dc.m_bPrinting = TRUE;
  pPrintView->OnBeginPrinting(&dc, m_pPreviewInfo.get());
  // Without Detach the local CDC would delete the printer context in its destructor, though later
  // pages still need it.
  dc.Detach();
  return TRUE;
}

int CPreviewView::OnCreate(LPCREATESTRUCTW lpCreateStruct) {
  if (CScrollView::OnCreate(lpCreateStruct) == -1) return -1;
  HGDIOBJ font = ::GetStockObject(DEFAULT_GUI_FONT);
  int x = 6;
  for (const BarButton& button : kButtons) {
    HWND hwnd =
        ::CreateWindowExW(0, L"Button", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 4,
                          button.width, AFX_PREVIEW_BAR_HEIGHT - 8, m_hWnd,
                          reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.id)), nullptr, nullptr);
    if (hwnd == nullptr) return -1;
    ::SendMessageW(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    // Buttons run left to right with 4 pixels between them: the first starts at 6 and is 72 wide,
    // so the second starts at 6 + 72 + 4 = 82.
    x += button.width + 4;
  }
  return 0;
}

void CPreviewView::DropPages() { m_pages.clear(); }

// Returns the kept image of a page or draws it now; null means that the page is outside the range,
// was refused by the view or could not get its GDI objects. The image stays owned by m_pages, so
// the pointer holds only until UpdateBar or DropPages removes it.
CPreviewView::PageImage* CPreviewView::RenderPage(UINT nPage) {
  for (auto& image : m_pages) {
    if (image->page == nPage) return image.get();
  }
  CPrintInfo* info = m_pPreviewInfo.get();
  if (info == nullptr || nPage < info->GetMinPage() || nPage > info->GetMaxPage()) return nullptr;
  // Zero means that the end is not known yet. Once it is, later pages are turned down here without
  // asking the view again.
  if (m_nLastPage != 0 && nPage > m_nLastPage) return nullptr;

  auto image = std::make_unique<PageImage>();
  image->page = nPage;
  image->dc = ::CreateCompatibleDC(m_hPrinterIC);
  image->bitmap = ::CreateCompatibleBitmap(m_hPrinterIC, m_sizePrinterPage.cx, m_sizePrinterPage.cy);
  if (image->dc == nullptr || image->bitmap == nullptr) return nullptr;
  image->previous = ::SelectObject(image->dc, image->bitmap);
  const RECT paper{0, 0, m_sizePrinterPage.cx, m_sizePrinterPage.cy};
  ::FillRect(image->dc, &paper, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));

  CDC dc;
  dc.Attach(image->dc);
  dc.m_bPrinting = TRUE;
  const int saved = dc.SaveDC();
  info->m_nCurPage = nPage;
  // Set afresh for each page, because a view clears this flag in OnPrepareDC to say that the page
  // lies past its end.
  info->m_bContinuePrinting = TRUE;
  m_pPrintView->OnPrepareDC(&dc, info);
  const bool exists = info->m_bContinuePrinting != FALSE;
  if (exists) {
    // Has to follow OnPrepareDC, whose mapping mode and origin shape the logical rectangle that
    // OnPrint receives.
    info->m_rectDraw = DrawRect(&dc);
    m_pPrintView->OnPrint(&dc, info);
  }
  // Undoes the mapping mode, origin and selected objects the view left behind. OnDraw later reads
  // this DC from 0,0 in plain pixels, which would go wrong under the view's mapping.
  dc.RestoreDC(saved);
  dc.Detach();
  if (!exists) {
    // The view knows its end now: the page before this one is the last.
    m_nLastPage = std::max<UINT>(info->GetMinPage(), nPage - 1);
    return nullptr;
  }
  m_pages.push_back(std::move(image));
  return m_pages.back().get();
}

// Counts the pages that exist from nPage on, up to nWanted, stopping at the first missing one. It
// draws them on the way, so asking can also settle m_nLastPage.
UINT CPreviewView::PagesFrom(UINT nPage, UINT nWanted) {
  UINT count = 0;
  while (count < nWanted && RenderPage(nPage + count) != nullptr) ++count;
  return count;
}

// The places of the shown pages in client pixels, scroll position included. The result is empty
// when no room is left below the bar or no printer page is known, so callers must check before
// using front or back.
std::vector<CRect> CPreviewView::GetPageRects() const {
  std::vector<CRect> rects;
  CRect client;
  GetClientRect(&client);
  const int areaW = client.Width();
  const int areaH = client.Height() - AFX_PREVIEW_BAR_HEIGHT;
  if (areaW <= 0 || areaH <= 0 || m_sizePrinterPage.cx <= 0) return rects;
  const int count = static_cast<int>(m_nPages);
  double scale;
  if (m_nZoomState == ZOOM_OUT) {
    const double byWidth =
        static_cast<double>(areaW - (count + 1) * kGap - count * kShadow) / (count * m_sizePrinterPage.cx);
    const double byHeight = static_cast<double>(areaH - 2 * kGap - kShadow) / m_sizePrinterPage.cy;
    // The tighter direction decides, so whole pages fit. For two 2000 x 3000 pages in a 1000 x 700
    // area, the width gives (1000 - 30 - 6) / 4000 = 0.241 and the height (700 - 20 - 3) / 3000 =
    // 0.2257; the height wins and pages become 451 x 677. The floor of 0.01 keeps the scale
    // positive in a tiny window.
    scale = std::max(0.01, std::min(byWidth, byHeight));
  } else {
    // The paper's own size on the screen, then twice that.
    HDC screen = ::GetDC(nullptr);
    const int screenDpi = ::GetDeviceCaps(screen, LOGPIXELSX);
    ::ReleaseDC(nullptr, screen);
    // With a 96 dpi screen and a 600 dpi printer the scale is 0.16, so a page 4800 dots wide takes
    // 768 pixels, or 1536 at ZOOM_IN.
    scale = static_cast<double>(screenDpi) / std::max<LONG>(1, m_sizePrinterDpi.cx);
    if (m_nZoomState == ZOOM_IN) scale *= 2;
  }
  const int pageW = std::max(1, static_cast<int>(std::lround(m_sizePrinterPage.cx * scale)));
  const int pageH = std::max(1, static_cast<int>(std::lround(m_sizePrinterPage.cy * scale)));
  const int totalW = count * pageW + (count - 1) * kGap;
  // Centred while they fit, else from the gap on and scrolled.
  const CPoint scroll = GetDeviceScrollPosition();
  // Each direction is decided separately: a page can be centred across while it scrolls up and
  // down.
  int left = totalW + 2 * kGap <= areaW ? (areaW - totalW) / 2 : kGap - scroll.x;
  const int top =
      AFX_PREVIEW_BAR_HEIGHT + (pageH + 2 * kGap <= areaH ? (areaH - pageH) / 2 : kGap - scroll.y);
  for (int i = 0; i < count; ++i) {
    rects.emplace_back(left, top, left + pageW, top + pageH);
    left += pageW + kGap;
  }
  return rects;
}

void CPreviewView::UpdateLayout() {
  if (m_hWnd == nullptr) return;
  if (m_nZoomState == ZOOM_OUT) {
    // Fitted pages need no scrolling, so the range is emptied.
    SetScrollSizes(MM_TEXT, CSize(0, 0));
  } else {
    // The scrolled size: the pages and their gaps, below the bar.
    CRect client;
    GetClientRect(&client);
    const std::vector<CRect> rects = GetPageRects();
    if (!rects.empty()) {
      // Both edges carry the same scroll offset, which cancels in the subtraction; the size
      // therefore does not depend on how far the view is scrolled.
      const int width = rects.back().right - rects.front().left + 2 * kGap + kShadow;
      const int height = rects.front().Height() + 2 * kGap + kShadow + AFX_PREVIEW_BAR_HEIGHT;
      SetScrollSizes(MM_TEXT, CSize(width, height), CSize(client.Width(), client.Height()),
                     CSize(kGap * 4, kGap * 4));
    }
  }
  Invalidate(TRUE);
}

// Call this after a change of page, page count or zoom. Finding out whether a next page exists
// means drawing it, so this can also set m_nLastPage.
void CPreviewView::UpdateBar() {
  CPrintInfo* info = m_pPreviewInfo.get();
  const bool hasNext = info != nullptr && RenderPage(m_nCurrentPage + m_nPages) != nullptr;
  ::EnableWindow(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_NEXT), hasNext);
  ::EnableWindow(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_PREV),
                 info != nullptr && m_nCurrentPage > info->GetMinPage());
  ::SetDlgItemTextW(m_hWnd, AFX_ID_PREVIEW_NUMPAGE, m_nPages == 1 ? L"两页(&T)" : L"一页(&T)");
  ::EnableWindow(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_ZOOMIN), m_nZoomState < ZOOM_IN);
  ::EnableWindow(::GetDlgItem(m_hWnd, AFX_ID_PREVIEW_ZOOMOUT), m_nZoomState > ZOOM_OUT);
  // Pages not shown are let go: a page at the printer's size is large.
  m_pages.erase(std::remove_if(m_pages.begin(), m_pages.end(),
                               [this](const std::unique_ptr<PageImage>& image) {
                                 // The page just after the shown ones stays too, since the Next
                                 // button was decided by drawing it. With pages 3 and 4 shown, 3
                                 // to 5 are kept.
                                 return image->page < m_nCurrentPage ||
                                        image->page > m_nCurrentPage + m_nPages;
                               }),
                m_pages.end());
}

void CPreviewView::SetCurrentPage(UINT nPage, BOOL) {
  CPrintInfo* info = m_pPreviewInfo.get();
  if (info == nullptr) return;
  nPage = std::max(nPage, info->GetMinPage());
  // A request past the known end is pulled back, not ignored. With two pages shown and page 5 the
  // last, moving on from 4 asks for 6, gets 5, and then steps back to show 4 and 5 again.
  if (m_nLastPage != 0) nPage = std::min(nPage, m_nLastPage);
  nPage = std::min(nPage, info->GetMaxPage());
  // A page that does not exist keeps the current one.
  if (RenderPage(nPage) == nullptr) return;
  m_nCurrentPage = nPage;
  // Two pages from the last one show only it.
  if (m_nPages == 2 && PagesFrom(nPage, 2) < 2 && nPage > info->GetMinPage() &&
      RenderPage(nPage - 1) != nullptr)
    m_nCurrentPage = nPage - 1;
  UpdateBar();
  UpdateLayout();
}

void CPreviewView::SetZoomState(int nNewState) {
  nNewState = std::clamp(nNewState, static_cast<int>(ZOOM_OUT), static_cast<int>(ZOOM_IN));
  // Zooming past either end clamps to the current state and stops here, without a repaint.
  if (nNewState == m_nZoomState) return;
  m_nZoomState = nNewState;
  // The old offset was measured at the old scale, so the new one starts from the top left.
  ScrollToDevicePosition(POINT{0, 0});
  UpdateBar();
  UpdateLayout();
}

void CPreviewView::OnNextPage() { SetCurrentPage(m_nCurrentPage + m_nPages, TRUE); }

void CPreviewView::OnPrevPage() {
  if (m_pPreviewInfo == nullptr || m_nCurrentPage <= m_pPreviewInfo->GetMinPage()) return;
  // The subtraction is guarded because page numbers are unsigned: from page 2 with two pages shown
  // it would give 0, so page 1 is asked for instead.
  SetCurrentPage(m_nCurrentPage > m_nPages ? m_nCurrentPage - m_nPages : 1, TRUE);
}

void CPreviewView::OnNumPageChange() {
  m_nPages = m_nPages == 1 ? 2 : 1;
  // Going to two pages on the last page steps back one, so page 5 of 5 becomes 4 and 5. RenderPage
  // refuses pages below the minimum, which keeps the step inside the range.
  if (m_nPages == 2 && PagesFrom(m_nCurrentPage, 2) < 2 && m_nCurrentPage > 1 &&
      RenderPage(m_nCurrentPage - 1) != nullptr)
    --m_nCurrentPage;
  UpdateBar();
  UpdateLayout();
}

void CPreviewView::OnZoomIn() { SetZoomState(m_nZoomState + 1); }

void CPreviewView::OnZoomOut() { SetZoomState(m_nZoomState - 1); }

void CPreviewView::OnSize(UINT nType, int cx, int cy) {
  CScrollView::OnSize(nType, cx, cy);
  UpdateLayout();
}

BOOL CPreviewView::OnEraseBkgnd(CDC*) { return TRUE; }  // OnDraw covers every pixel

void CPreviewView::OnKeyDown(UINT nChar, UINT, UINT) {
  switch (nChar) {
    case VK_NEXT: OnNextPage(); break;
    case VK_PRIOR: OnPrevPage(); break;
    case VK_HOME: SetCurrentPage(1, TRUE); break;
    case VK_END:
      if (m_pPreviewInfo != nullptr) {
        // The last page: learnt by going forward when the view did not say.
        UINT page = m_nCurrentPage;
        while (page < m_pPreviewInfo->GetMaxPage() && RenderPage(page + 1) != nullptr) {
          ++page;
          // Drops the pages passed on the way, since m_nCurrentPage has not moved yet. Without it
          // a long document would hold a printer-sized bitmap for every page walked through.
          UpdateBar();
        }
        SetCurrentPage(page, TRUE);
      }
      break;
    case VK_ESCAPE: OnPreviewClose(); break;
    default: break;
  }
}

void CPreviewView::OnPrepareDC(CDC* pDC, CPrintInfo*) {
  // Pages are placed in device pixels by GetPageRects, which knows the scroll position.
  pDC->SetMapMode(MM_TEXT);
}

// The gray area comes first, then the pages, then the bar, so that a page scrolled upwards is
// covered by the bar and does not show behind the buttons.
void CPreviewView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  HDC hdc = pDC->m_hDC;
  HBRUSH background = ::CreateSolidBrush(kBackground);
  RECT area{client.left, client.top + AFX_PREVIEW_BAR_HEIGHT, client.right, client.bottom};
  ::FillRect(hdc, &area, background);
  ::DeleteObject(background);

  const std::vector<CRect> rects = GetPageRects();
  for (size_t i = 0; i < rects.size(); ++i) {
    PageImage* image = RenderPage(m_nCurrentPage + static_cast<UINT>(i));
    // Pages are consecutive, so nothing follows a missing one. A one-page document in two-page
    // mode leaves the second place gray.
    if (image == nullptr) break;
    const CRect& r = rects[i];
    RECT shadow{r.left + kShadow, r.top + kShadow, r.right + kShadow, r.bottom + kShadow};
    ::FillRect(hdc, &shadow, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // HALFTONE averages the source pixels when shrinking, which keeps thin lines and small text
    // from dropping out.
    const int oldMode = ::SetStretchBltMode(hdc, HALFTONE);
    ::StretchBlt(hdc, r.left, r.top, r.Width(), r.Height(), image->dc, 0, 0, m_sizePrinterPage.cx,
                 m_sizePrinterPage.cy, SRCCOPY);
    ::SetStretchBltMode(hdc, oldMode);
    ::FrameRect(hdc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
  }

  // The bar behind the buttons, with the pages shown at its right.
  RECT bar{client.left, client.top, client.right, client.top + AFX_PREVIEW_BAR_HEIGHT};
  ::FillRect(hdc, &bar, ::GetSysColorBrush(COLOR_BTNFACE));
  if (m_pPreviewInfo != nullptr) {
    const CString formats = m_pPreviewInfo->m_strPageDesc;
    const int newline = formats.Find(L'\n');
    const bool two = m_nPages == 2 && rects.size() == 2 && RenderPage(m_nCurrentPage + 1) != nullptr;
    // The description may hold two formats, one page before the newline and two after it. From
    // "Page %u\nPages %u-%u", pages 3 and 4 give "Pages 3-4", and page 3 alone gives "Page 3".
    // Without a newline the whole string serves both cases.
    const CString format = newline < 0 ? formats : two ? formats.Mid(newline + 1) : formats.Left(newline);
    CString text;
    text.Format(format, m_nCurrentPage, m_nCurrentPage + 1);
    HGDIOBJ oldFont = ::SelectObject(hdc, ::GetStockObject(DEFAULT_GUI_FONT));
    ::SetBkMode(hdc, TRANSPARENT);
    ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNTEXT));
    RECT textRect{bar.left, bar.top, bar.right - 10, bar.bottom};
    ::DrawTextW(hdc, text, -1, &textRect, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(hdc, oldFont);
  }
}

void CPreviewView::OnPreviewClose() {
  CView* printView = m_pPrintView;
  CFrameWnd* frame = GetParentFrame();
  if (printView != nullptr && ::IsWindow(printView->m_hWnd)) {
    printView->SetDlgCtrlID(
        static_cast<int>(m_pPreviewState != nullptr ? m_pPreviewState->nIDMainPane : AFX_IDW_PANE_FIRST));
    // The preview gives up the pane id before OnSetPreviewMode runs, so the frame finds only the
    // printing view under it.
    SetDlgCtrlID(0);
    printView->ShowWindow(SW_SHOW);
  }
  if (frame != nullptr) {
    // Cleared so that closing the frame no longer goes to a preview that is about to disappear.
    frame->m_lpfnCloseProc = nullptr;
    frame->SetActiveView(printView != nullptr && ::IsWindow(printView->m_hWnd) ? printView : nullptr, FALSE);
    frame->OnSetPreviewMode(FALSE, m_pPreviewState);
  }
  if (printView != nullptr && m_pPreviewInfo != nullptr) {
    CDC dc;
    dc.Attach(m_hPrinterIC);
    dc.m_bPrinting = TRUE;
    printView->OnEndPrinting(&dc, m_pPreviewInfo.get());
    printView->OnEndPrintPreview(&dc, m_pPreviewInfo.get(), POINT{0, 0}, this);
    dc.Detach();
  }
  // The window goes, and the object with it.
  DestroyWindow();
}

void CPreviewView::OnPreviewPrint() {
  CView* printView = m_pPrintView;
  // The window handle is copied before closing, because the members are gone afterwards. It is
  // tested again below, as the view's window may not have outlived the close.
  HWND printHwnd = printView != nullptr ? printView->m_hWnd : nullptr;
  OnPreviewClose();
  // This object is gone: only what was kept above is used.
  if (printHwnd != nullptr && ::IsWindow(printHwnd))
    ::SendMessageW(printHwnd, WM_COMMAND, MAKEWPARAM(ID_FILE_PRINT, 0), 0);
}

BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass,
                           CPrintPreviewState* pState) {
  CFrameWnd* frame = GetParentFrame();
  if (frame == nullptr || pPrintView == nullptr || pState == nullptr) return FALSE;
  CRuntimeClass* viewClass = pPreviewViewClass != nullptr ? pPreviewViewClass : RUNTIME_CLASS(CPreviewView);
  CObject* object = viewClass->CreateObject();
  auto* preview = dynamic_cast<CPreviewView*>(object);
  if (preview == nullptr) {
    // Reached when the class given is not a preview, or when nothing was created; deleting null
    // does nothing.
    delete object;
    return FALSE;
  }
  // The state is held back here and assigned only after Create succeeds, so on each FALSE return
  // the caller still owns pState.
  if (!preview->SetPrintView(pPrintView, nullptr)) {
    delete preview;
    return FALSE;
  }
  // Must be read before this view takes the temporary id below; both Create and the way back from
  // the preview need the original.
  pState->nIDMainPane = static_cast<UINT>(GetDlgCtrlID());
  pState->pViewActiveOld = frame->GetActiveView();
  pState->lpfnCloseProc = ClosePreviewOf;
  // The preview takes this view's id, so the frame lays it out in the view's place.
  SetDlgCtrlID(static_cast<int>(kSavedPaneId));
  CRect place;
  GetWindowRect(&place);
  // GetWindowRect gives screen coordinates, while a child window is placed in its parent's client
  // coordinates.
  frame->ScreenToClient(&place);
  if (!preview->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL, place, frame,
                       static_cast<UINT>(pState->nIDMainPane), nullptr)) {
    // A view that fails goes with its window.
    SetDlgCtrlID(static_cast<int>(pState->nIDMainPane));
    return FALSE;
  }
  // From here the preview owns pState and deletes it in its destructor.
  preview->m_pPreviewState = pState;
  ShowWindow(SW_HIDE);
  frame->m_lpfnCloseProc = ClosePreviewOf;
  frame->OnSetPreviewMode(TRUE, pState);
  frame->SetActiveView(preview);
  preview->SetCurrentPage(preview->m_nCurrentPage, TRUE);
  // SetCurrentPage returns early when the first page cannot be drawn, so the layout and repaint
  // are asked for here as well.
  preview->UpdateLayout();
  return TRUE;
}
