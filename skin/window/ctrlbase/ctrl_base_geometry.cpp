// The control window's content model: the content size and its minimum, the
// view rectangle (where the control sits in its window) and the visible
// rectangle (the part of the content shown), and what their changes set off.
#include <algorithm>

#include "skin/instances/ctrl_inst.h"
#include "skin/window/ctrlbase/ctrl_base.h"

namespace {

RECT SizeRect(SIZE size) { return RECT{0, 0, size.cx, size.cy}; }

// What a SetWindowPos-like call changes of a rectangle: its size unless
// SWP_NOSIZE, its position unless SWP_NOMOVE, each only when it differs.
struct RectChange {
  bool resize, move;
};

RectChange ChangeOf(const RECT& r, int x, int y, int cx, int cy, UINT flags) {
  return RectChange{!(flags & SWP_NOSIZE) && (cx != r.right - r.left || cy != r.bottom - r.top),
                    !(flags & SWP_NOMOVE) && (x != r.left || y != r.top)};
}

}  // namespace

BOOL CQVSCtrlBase::GetSkinRect(RECT* rect) {
  if (!rect) return FALSE;
  *rect = SizeRect(m_szContent);
  return TRUE;
}

BOOL CQVSCtrlBase::GetSkinSize(SIZE* size) {
  if (!size) return FALSE;
  *size = m_szContent;
  return TRUE;
}

// The asked size is raised to the minimum first and, under QVS_CBF_COVER, to the visible size as
// well. With a minimum of 200x100 and a visible size of 300x80, a request for 50x50 gives 300x100.
// FALSE means that the size after these limits is the one already kept, so nothing was sent.
BOOL CQVSCtrlBase::SetSkinSize(int cx, int cy) {
  cx = std::max<int>(cx, m_szMinContent.cx);
  cy = std::max<int>(cy, m_szMinContent.cy);
  if (m_dwLayoutFlags & QVS_CBF_COVER) {
    cx = std::max<int>(cx, m_rcVisible.right - m_rcVisible.left);
    cy = std::max<int>(cy, m_rcVisible.bottom - m_rcVisible.top);
  }
  if (cx == m_szContent.cx && cy == m_szContent.cy) return FALSE;
  const SIZE old = m_szContent;
  m_szContent = SIZE{cx, cy};
  // TRUE goes straight to the origin, as the size is settled here. The new size must be stored
  // before this call, because the origin is checked against m_szContent.
  if (m_dwLayoutFlags & QVS_CBF_COVER) ClampScrollOrigin(TRUE);
  SendRectChange(1, SizeRect(old), SizeRect(m_szContent), 0);
  return TRUE;
}

void CQVSCtrlBase::SetMinSkinSize(int cx, int cy) {
  if (cx == m_szMinContent.cx && cy == m_szMinContent.cy) return;
  // Stored before SetSkinSize runs, which raises its result to this minimum: with the old one
  // still in place the content could not shrink. When the minimum width falls from 300 to 200
  // under a content 500 wide, QVS_CBF_MINWIDTH asks for a content width of 200; without the flag
  // it stays 500.
  m_szMinContent = SIZE{cx, cy};
  SIZE target{cx, cy};
  if (!(m_dwLayoutFlags & QVS_CBF_MINWIDTH)) target.cx = std::max(target.cx, m_szContent.cx);
  if (!(m_dwLayoutFlags & QVS_CBF_MINHEIGHT)) target.cy = std::max(target.cy, m_szContent.cy);
  if (target.cx != m_szContent.cx || target.cy != m_szContent.cy) SetSkinSize(target.cx, target.cy);
  OnMinSkinSizeChanged();
}

// The minimum is the content instance plus the margins, where a shown bar counts as margin. An
// instance 400 wide with margins of 2 and a vertical bar of 17 needs 421.
void CQVSCtrlBase::UpdateMinSizeOnContent() {
  const QVSMARGINS m = CtrlMargins(TRUE, TRUE);
  const int cx = m_szContentInst.cx + m.left + m.right;
  const int cy = m_szContentInst.cy + m.top + m.bottom;
  if (cx != m_szMinContent.cx || cy != m_szMinContent.cy) SetMinSkinSize(cx, cy);
}

void CQVSCtrlBase::ClampScrollOrigin(BOOL sizeAdjusted) {
  const int visibleW = m_rcVisible.right - m_rcVisible.left;
  const int visibleH = m_rcVisible.bottom - m_rcVisible.top;
  if (!sizeAdjusted) {
    const int cx = (m_dwLayoutFlags & QVS_CBF_FITWIDTH) ? visibleW : std::max<int>(m_szContent.cx, visibleW);
    const int cy = (m_dwLayoutFlags & QVS_CBF_FITHEIGHT) ? visibleH : std::max<int>(m_szContent.cy, visibleH);
    // A new size clamped the origin already.
    if (SetSkinSize(cx, cy)) return;
  }
  // Pulls the origin back so that the visible rectangle ends within the content. With a content
  // width of 500, a visible width of 200 and a left of 350, the end would be 550, so left becomes
  // 300.
  int x = m_rcVisible.left, y = m_rcVisible.top;
  if (x + visibleW > m_szContent.cx) x = m_szContent.cx - visibleW;
  if (y + visibleH > m_szContent.cy) y = m_szContent.cy - visibleH;
  // A content smaller than the visible size shows from its start.
  x = std::max(x, 0);
  y = std::max(y, 0);
  if (x != m_rcVisible.left || y != m_rcVisible.top) SetVisibleRect(x, y, 0, 0, SWP_NOSIZE);
}

BOOL CQVSCtrlBase::GetViewOrigin(POINT* origin) {
  if (!origin) return FALSE;
  *origin = POINT{m_rcView.left, m_rcView.top};
  return TRUE;
}

BOOL CQVSCtrlBase::GetViewRect(RECT* rect) {
  if (!rect) return FALSE;
  *rect = m_rcView;
  return TRUE;
}

BOOL CQVSCtrlBase::SetViewRect(int x, int y, int cx, int cy, UINT flags) {
  const RECT old = m_rcView;
  const auto [resize, move] = ChangeOf(old, x, y, cx, cy, flags);
  if (resize) {
    m_rcView.right = m_rcView.left + cx;
    m_rcView.bottom = m_rcView.top + cy;
    // Just the size of the converted rectangle is used. SWP_NOMOVE keeps the scroll origin, which
    // a change of the view's size does not reset by itself.
    RECT skin = m_rcView;
    WindowToSkin(&skin);
    SetVisibleRect(0, 0, skin.right - skin.left, skin.bottom - skin.top, SWP_NOMOVE | SWP_NOZORDER);
  }
  if (move) OffsetRect(&m_rcView, x - m_rcView.left, y - m_rcView.top);
  if (flags & SWP_SHOWWINDOW) m_dwLayoutFlags |= QVS_CBF_SHOWN;
  if (m_dwLayoutFlags & QVS_CBF_COVER) ClampScrollOrigin(FALSE);
  // A call that changes neither size nor position has still set the shown flag and clamped the
  // origin by now; it only sends no change and asks for no redraw.
  if (!resize && !move) return TRUE;
  SendRectChange(2, old, m_rcView, flags);
  if (!(flags & SWP_NOREDRAW)) RequestFullRedraw();
  return TRUE;
}

BOOL CQVSCtrlBase::GetScrollOrigin(POINT* origin) {
  if (!origin) return FALSE;
  *origin = POINT{m_rcVisible.left, m_rcVisible.top};
  return TRUE;
}

BOOL CQVSCtrlBase::GetVisibleRect(RECT* rect) {
  if (!rect) return FALSE;
  *rect = m_rcVisible;
  return TRUE;
}

BOOL CQVSCtrlBase::SetVisibleRect(int x, int y, int cx, int cy, UINT flags) {
  const RECT old = m_rcVisible;
  const auto [resize, move] = ChangeOf(old, x, y, cx, cy, flags);
  if (resize) {
    m_rcVisible.right = m_rcVisible.left + cx;
    m_rcVisible.bottom = m_rcVisible.top + cy;
    SIZE content = m_szContent;
    SIZE minimum = m_szMinContent;
    // Content and minimum go together on a fitted axis. If the minimum stayed at 300 while the
    // visible width fell to 250, SetSkinSize would hold the content at 300.
    if (m_dwLayoutFlags & QVS_CBF_FITWIDTH) content.cx = minimum.cx = cx;
    if (m_dwLayoutFlags & QVS_CBF_FITHEIGHT) content.cy = minimum.cy = cy;
    if (minimum.cx != m_szMinContent.cx || minimum.cy != m_szMinContent.cy)
      SetMinSkinSize(content.cx, content.cy);
    if (content.cx != m_szContent.cx || content.cy != m_szContent.cy) SetSkinSize(content.cx, content.cy);
  }
  // The offset is measured from the present corner, not from the old one: the size change above
  // may have clamped the origin already, and the rectangle must still land on x, y.
  if (move) OffsetRect(&m_rcVisible, x - m_rcVisible.left, y - m_rcVisible.top);
  if (EqualRect(&old, &m_rcVisible)) return TRUE;
  // The memory image follows the visible rectangle.
  m_dwFlags |= QVS_PXYF_GEOMETRY;
  if (m_pInstance && m_nContentChanges == 0) m_pInstance->InvalidateNonClient();
  QueueUpdate(nullptr, FALSE, FALSE);
  SendRectChange(3, old, m_rcVisible, flags);
  if (!(flags & SWP_NOREDRAW) && m_hWnd) {
    RECT view = m_rcView;
    ConvertCorners(&view, &CQVSWndPxy::WindowToClient);
    InvalidatePxyRect(&view, TRUE);
  }
  return TRUE;
}

void CQVSCtrlBase::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  if (!record) return;
  // The caller's flag decides, not a comparison of sizes: without SWP_NOSIZE the bars are laid out
  // anew. A pure move shifts them instead, by 15 when the view's left goes from 10 to 25.
  if (!(record->uFlags & SWP_NOSIZE)) {
    LayoutScrollBars(0);
    return;
  }
  const int dx = record->rcNew.left - record->rcOld.left;
  const int dy = record->rcNew.top - record->rcOld.top;
  if (dx || dy) OffsetScrollBars(dx, dy);
}

void CQVSCtrlBase::OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) {
  if (!record) return;
  // In scroll mode 0 a call without SWP_NOSIZE posts an action instead of laying the bars out
  // here. A pure scroll, or a change in the other modes, lays them out at once.
  if (!(record->uFlags & SWP_NOSIZE) && GetScrollMode() == 0)
    PostPxyAction(0);
  else
    LayoutScrollBars(0);
  if (m_pInstance) m_pInstance->AdjustCtrlPositions();
}
