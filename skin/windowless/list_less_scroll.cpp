// The windowless list scrolls vertically only: the bar is shown while the
// content is higher than the view, and its requests move the view.
#include "skin/window/ctrlbase/ctrl_scroll_bar.h"
#include "skin/windowless/list_less.h"

void CQVSListLess::OnPxyContentChanged(DWORD /*bits*/) {
  const BOOL had = IsBarShown(1);
  const int viewHeight = m_rcVisible.bottom - m_rcVisible.top;
  const int contentHeight = m_szContent.cy;
  if (viewHeight >= contentHeight) {
    if (had) ShowScrollBar(1, FALSE);
    // Nothing to scroll to: the view goes back to the top.
    m_vBar.si.nPos = 0;
    if (m_rcVisible.top != 0) SetVisibleRect(m_rcVisible.left, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  } else {
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = contentHeight - viewHeight + 1;
    info.nPage = static_cast<UINT>(viewHeight);
    info.nPos = m_rcVisible.top;
    SetScrollInfo(1, &info);
    if (!had) ShowScrollBar(1, TRUE);
  }
  if (IsBarShown(1) != had) {
    // The bar takes or gives back its width: the rows and the header follow.
    PlaceHeader();
    RequestLayout(nullptr, QVS_LLL_RELAYOUT);
    MarkScrollBarChanged(FALSE);
  }
}

void CQVSListLess::Scroll(int bar, int code, int value) {
  // The horizontal bar never scrolls; the wheel moves the view like the other codes.
  if (bar != 1 || (code > SB_BOTTOM && code != QVS_SB_WHEEL)) return;
  CQVSWndless::ScrollView(1, code, value);
}
