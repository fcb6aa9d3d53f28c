/*
 * Scrolls a view by keeping its position in the window's own scroll bars, in device pixels.
 * SetScrollSizes converts the logical sizes to pixels, and UpdateBars fits the bars to them and to
 * the client area, again after each resize. Scroll messages, the wheel and ScrollToPosition all
 * end in ScrollToDevicePosition, which repaints when the position changed. OnPrepareDC then shifts
 * the drawing by that position.
 */
#include "platform/afx/win/scroll_view.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
ON_WM_SIZE()
ON_MESSAGE(WM_HSCROLL, OnScrollMessage)
ON_MESSAGE(WM_VSCROLL, OnScrollMessage)
ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

namespace {

// A logical size in pixels of the screen for the mapping mode.
CSize ToDevice(int mapMode, SIZE size) {
  // MM_TEXT has one unit to a pixel, so no DC is needed.
  if (mapMode == MM_TEXT) return CSize(size);
  HDC dc = ::GetDC(nullptr);
  ::SetMapMode(dc, mapMode);
  POINT points[2] = {{0, 0}, {size.cx, size.cy}};
  ::LPtoDP(dc, points, 2);
  ::ReleaseDC(nullptr, dc);
  // In the metric and English modes y grows upwards, so a height comes out negative in pixels;
  // sizes and bar positions need it positive.
  return CSize(std::abs(points[1].x - points[0].x), std::abs(points[1].y - points[0].y));
}

CPoint ToLogical(int mapMode, POINT device) {
  // Mode 0 is taken as pixels too, since it is no mapping mode that a DC could be set to.
  if (mapMode == MM_TEXT || mapMode == 0) return CPoint(device);
  HDC dc = ::GetDC(nullptr);
  ::SetMapMode(dc, mapMode);
  POINT points[2] = {{0, 0}, device};
  ::DPtoLP(dc, points, 2);
  ::ReleaseDC(nullptr, dc);
  // The sign is kept here: where y grows upwards, a view scrolled down has a negative logical y.
  return CPoint(points[1].x - points[0].x, points[1].y - points[0].y);
}

}  // namespace

void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage, const SIZE& sizeLine) {
  m_nMapMode = nMapMode;
  m_totalLog = CSize(sizeTotal);
  m_totalDev = ToDevice(nMapMode, sizeTotal);
  m_pageDev = ToDevice(nMapMode, sizePage);
  m_lineDev = ToDevice(nMapMode, sizeLine);
  // A page size of zero becomes a tenth of the total and a line size of zero a tenth of the page:
  // a total of 2000 gives 200 and 20. Small totals can round down to 0, which the scroll handlers
  // raise to 1.
  if (m_pageDev.cx == 0) m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy == 0) m_pageDev.cy = m_totalDev.cy / 10;
  if (m_lineDev.cx == 0) m_lineDev.cx = m_pageDev.cx / 10;
  if (m_lineDev.cy == 0) m_lineDev.cy = m_pageDev.cy / 10;
  // Before the window exists the sizes are only stored; OnSize sets the bars later.
  if (m_hWnd != nullptr) {
    UpdateBars();
    Invalidate(TRUE);
  }
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const {
  nMapMode = m_nMapMode;
  sizeTotal = m_totalDev;
  sizePage = m_pageDev;
  sizeLine = m_lineDev;
}

CPoint CScrollView::GetDeviceScrollPosition() const {
  return CPoint(::GetScrollPos(m_hWnd, SB_HORZ), ::GetScrollPos(m_hWnd, SB_VERT));
}

CPoint CScrollView::GetScrollPosition() const { return ToLogical(m_nMapMode, GetDeviceScrollPosition()); }

void CScrollView::ScrollToPosition(POINT pt) {
  CSize device = ToDevice(m_nMapMode, SIZE{pt.x, pt.y});
  ScrollToDevicePosition(POINT{device.cx, device.cy});
}

void CScrollView::ScrollToDevicePosition(POINT ptDev) {
  const CPoint before = GetDeviceScrollPosition();
  ::SetScrollPos(m_hWnd, SB_HORZ, ptDev.x, TRUE);
  ::SetScrollPos(m_hWnd, SB_VERT, ptDev.y, TRUE);
  // The bars keep the position inside the range they were given.
  if (GetDeviceScrollPosition() != before) Invalidate(TRUE);
}

void CScrollView::UpdateBars() {
  // Showing or hiding a bar resizes the client area and sends WM_SIZE while SetScrollInfo is still
  // running; the flag keeps OnSize from entering this again.
  if (m_hWnd == nullptr || m_nMapMode == 0 || m_updatingBars) return;
  m_updatingBars = true;
  // Showing one bar narrows the client area, which may need the other.
  for (int pass = 0; pass < 2; ++pass) {
    // Measured anew on each pass: 390 pixels of content fit a client 400 wide, but no longer once
    // a vertical bar of 17 leaves 383.
    CRect client;
    GetClientRect(&client);
    const CPoint position = GetDeviceScrollPosition();
    const int bars[2] = {SB_HORZ, SB_VERT};
    const int totals[2] = {m_totalDev.cx, m_totalDev.cy};
    const int pages[2] = {client.Width(), client.Height()};
    const int positions[2] = {position.x, position.y};
    for (int i = 0; i < 2; ++i) {
      SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE | SIF_POS, 0, 0, 0, 0, 0};
      // The range includes its last value, hence the minus one. A total of 500 with 200 visible
      // gives nMax 499 and a furthest position of 300.
      si.nMax = std::max(0, totals[i] - 1);
      si.nPage = static_cast<UINT>(std::max(0, pages[i]));
      si.nPos = std::clamp(positions[i], 0, std::max(0, totals[i] - pages[i]));
      ::SetScrollInfo(m_hWnd, bars[i], &si, TRUE);
    }
  }
  m_updatingBars = false;
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateBars();
}

LRESULT CScrollView::OnScrollMessage(WPARAM wParam, LPARAM) {
  // Both scroll messages share this handler, so the message itself tells the bar.
  const int bar = GetCurrentMessage()->message == WM_HSCROLL ? SB_HORZ : SB_VERT;
  SCROLLINFO si{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
  ::GetScrollInfo(m_hWnd, bar, &si);
  const int line = bar == SB_HORZ ? m_lineDev.cx : m_lineDev.cy;
  const int page = bar == SB_HORZ ? m_pageDev.cx : m_pageDev.cy;
  int target = si.nPos;
  switch (LOWORD(wParam)) {
    case SB_LINEUP: target -= std::max(1, line); break;
    case SB_LINEDOWN: target += std::max(1, line); break;
    case SB_PAGEUP: target -= std::max(1, page); break;
    case SB_PAGEDOWN: target += std::max(1, page); break;
    case SB_THUMBTRACK:
    // nTrackPos carries the full 32-bit position, where the message holds only 16 bits.
    case SB_THUMBPOSITION: target = si.nTrackPos; break;
    case SB_TOP: target = si.nMin; break;
    // nMax lies past the furthest position; the bar pulls it back when it is set.
    case SB_BOTTOM: target = si.nMax; break;
    default: return 0;
  }
  // Both positions are read so that the other axis stays where it is.
  CPoint position = GetDeviceScrollPosition();
  (bar == SB_HORZ ? position.x : position.y) = target;
  ScrollToDevicePosition(position);
  return 0;
}

BOOL CScrollView::OnMouseWheel(UINT, short zDelta, CPoint) {
  // A notch scrolls three lines of the vertical bar, or of the horizontal one when that is all there is.
  const bool vertical = (GetStyle() & WS_VSCROLL) != 0 || (GetStyle() & WS_HSCROLL) == 0;
  const int line = std::max(1, vertical ? m_lineDev.cy : m_lineDev.cx);
  // Multiplying before dividing keeps part notches: with a line of 20, a delta of 120 moves 60
  // pixels up and a delta of 30 moves 15.
  const int step = -zDelta * 3 * line / WHEEL_DELTA;
  CPoint position = GetDeviceScrollPosition();
  (vertical ? position.y : position.x) += step;
  ScrollToDevicePosition(position);
  return TRUE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (m_nMapMode != 0) pDC->SetMapMode(m_nMapMode);
  // On screen the drawing moves up and left by the scroll position; printing pages place themselves.
  if (pInfo == nullptr && !pDC->IsPrinting()) {
    const CPoint position = GetDeviceScrollPosition();
    // Set in device units, so the shift is the same in any mapping mode.
    pDC->SetViewportOrg(-position.x, -position.y);
  }
  CView::OnPrepareDC(pDC, pInfo);
}
