// The windowless control's geometry: the view rectangle in the host window,
// the skin canvas, the visible rectangle onto it (its corner the scroll
// origin) and the content size that steers the canvas.
#include <algorithm>

#include "platform/ui/window.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/wndless.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// The canvas has its corner at 0, 0, so only its size is stored and the rectangle is built from
// it.
BOOL CQVSWndless::GetSkinRect(RECT* rect) {
  if (rect == nullptr) return FALSE;
  *rect = RECT{0, 0, m_szSkin.cx, m_szSkin.cy};
  return TRUE;
}

BOOL CQVSWndless::GetSkinSize(SIZE* size) {
  if (size == nullptr) return FALSE;
  *size = m_szSkin;
  return TRUE;
}

// The request is only a wish: it is raised to the content size and, with QVS_WLF_COVER, to the
// visible size. With content 300 wide and 200 visible, asking for 100 gives 300. FALSE means the
// canvas stayed as it was, which ClampVisibleRect relies on.
BOOL CQVSWndless::SetSkinSize(int cx, int cy) {
  cx = std::max(cx, m_szContent.cx);
  cy = std::max(cy, m_szContent.cy);
  if (m_dwState & QVS_WLF_COVER) {
    cx = std::max(cx, Width(m_rcVisible));
    cy = std::max(cy, Height(m_rcVisible));
  }
  if (cx == m_szSkin.cx && cy == m_szSkin.cy) return FALSE;
  const RECT old{0, 0, m_szSkin.cx, m_szSkin.cy};
  m_szSkin = SIZE{cx, cy};
  // A smaller canvas can leave the visible rectangle hanging over its edge. TRUE limits the clamp
  // to moving the rectangle, so it does not ask for another canvas size from in here.
  if (m_dwState & QVS_WLF_COVER) ClampVisibleRect(TRUE);
  SendRectChange(1, old, RECT{0, 0, cx, cy}, 0);
  return TRUE;
}

BOOL CQVSWndless::GetViewOrigin(POINT* origin) {
  if (origin == nullptr) return FALSE;
  *origin = POINT{m_rcView.left, m_rcView.top};
  return TRUE;
}

BOOL CQVSWndless::GetViewRect(RECT* rect) {
  if (rect == nullptr) return FALSE;
  *rect = m_rcView;
  return TRUE;
}

// FALSE tells that neither place nor size changed; SWP_SHOWWINDOW and the clamp take effect even
// then.
BOOL CQVSWndless::SetViewRect(int x, int y, int cx, int cy, UINT flags) {
  const bool resize = !(flags & SWP_NOSIZE) && (cx != Width(m_rcView) || cy != Height(m_rcView));
  const bool move = !(flags & SWP_NOMOVE) && (x != m_rcView.left || y != m_rcView.top);
  const RECT old = m_rcView;
  // The resize keeps the old corner and the move follows, so OffsetRect carries the new size
  // along.
  if (resize) {
    m_rcView.right = m_rcView.left + cx;
    m_rcView.bottom = m_rcView.top + cy;
    RECT skin = m_rcView;
    WindowToSkin(&skin);
    // Only the size of the mapped rectangle counts here; SWP_NOMOVE leaves the scroll origin
    // alone.
    SetVisibleRect(0, 0, Width(skin), Height(skin), SWP_NOMOVE | SWP_NOZORDER);
  }
  if (move) OffsetRect(&m_rcView, x - m_rcView.left, y - m_rcView.top);
  if (flags & SWP_SHOWWINDOW) SetStateFlags(QVS_WLF_VISIBLE, 0);
  if (m_dwState & QVS_WLF_COVER) ClampVisibleRect(FALSE);
  if (!resize && !move) return FALSE;
  SendRectChange(2, old, m_rcView, flags);
  if (!(flags & SWP_NOREDRAW)) {
    QueueUpdate(nullptr, FALSE, TRUE);
    // The host shows what lay under the old place again.
    InvalidatePxyRect(&old, TRUE);
    InvalidatePxyRect(&m_rcView, TRUE);
  }
  return TRUE;
}

// The scroll origin is not stored on its own: it is the corner of the visible rectangle.
BOOL CQVSWndless::GetScrollOrigin(POINT* origin) {
  if (origin == nullptr) return FALSE;
  *origin = POINT{m_rcVisible.left, m_rcVisible.top};
  return TRUE;
}

BOOL CQVSWndless::GetVisibleRect(RECT* rect) {
  if (rect == nullptr) return FALSE;
  *rect = m_rcVisible;
  return TRUE;
}

// Moving the rectangle scrolls the control; resizing it also resizes the canvas on the axes with a
// fit flag. A call that changes nothing sends no record and queues no update.
BOOL CQVSWndless::SetVisibleRect(int x, int y, int cx, int cy, UINT flags) {
  const bool resize = !(flags & SWP_NOSIZE) && (cx != Width(m_rcVisible) || cy != Height(m_rcVisible));
  const bool move = !(flags & SWP_NOMOVE) && (x != m_rcVisible.left || y != m_rcVisible.top);
  if (!resize && !move) return FALSE;
  const RECT old = m_rcVisible;
  if (resize) {
    m_rcVisible.right = m_rcVisible.left + cx;
    m_rcVisible.bottom = m_rcVisible.top + cy;
    // The new size must already be in m_rcVisible, because SetSkinSize reads it under
    // QVS_WLF_COVER and may clamp.
    if (m_dwState & (QVS_WLF_FITWIDTH | QVS_WLF_FITHEIGHT))
      SetSkinSize((m_dwState & QVS_WLF_FITWIDTH) ? cx : m_szSkin.cx,
                  (m_dwState & QVS_WLF_FITHEIGHT) ? cy : m_szSkin.cy);
  }
  // The distance is taken from the present corner, so x, y is reached even if SetSkinSize has just
  // moved the rectangle.
  if (move) OffsetRect(&m_rcVisible, x - m_rcVisible.left, y - m_rcVisible.top);
  // The memory picture covers the visible rectangle: it is fitted again.
  m_dwFlags |= QVS_PXYF_GEOMETRY;
  if (m_pInstance != nullptr && m_nContentChanges == 0) m_pInstance->InvalidateNonClient();
  if (m_dwFlags & QVS_PXYF_GROWONLY)
    RequestUpdate(0xF0, nullptr, FALSE, FALSE, TRUE, FALSE);
  else
    QueueUpdate(nullptr, FALSE, FALSE);
  SendRectChange(3, old, m_rcVisible, flags);
  if (!(flags & SWP_NOREDRAW)) InvalidatePxyRect(&m_rcView, TRUE);
  return TRUE;
}

void CQVSWndless::ClampVisibleRect(BOOL keepSize) {
  const RECT visible = m_rcVisible;
  if (!keepSize) {
    const int cx = (m_dwState & QVS_WLF_FITWIDTH) ? Width(visible) : std::max(Width(visible), m_szSkin.cx);
    const int cy = (m_dwState & QVS_WLF_FITHEIGHT) ? Height(visible) : std::max(Height(visible), m_szSkin.cy);
    // A changed canvas has already been clamped against inside SetSkinSize under QVS_WLF_COVER, so
    // the work is done. When the content size holds the canvas where it was, the answer is FALSE
    // and the position is still checked below.
    if ((cx != m_szSkin.cx || cy != m_szSkin.cy) && SetSkinSize(cx, cy)) return;
  }
  int left = visible.left, top = visible.top;
  // With a canvas 500 wide and a rectangle from 350 to 550, left becomes 300. The test against 0
  // comes second, so a rectangle wider than the canvas rests at 0.
  if (visible.right > m_szSkin.cx) left -= visible.right - m_szSkin.cx;
  if (left < 0) left = 0;
  if (visible.bottom > m_szSkin.cy) top -= visible.bottom - m_szSkin.cy;
  if (top < 0) top = 0;
  if (left != visible.left || top != visible.top) SetVisibleRect(left, top, 0, 0, SWP_NOSIZE);
}

// Without a shrink flag the canvas only grows here: when content drops from 300 to 200 on a canvas
// of 400, 400 is kept. With the flag 200 is asked for, which the visible size may raise again.
void CQVSWndless::SetContentSize(int cx, int cy) {
  if (cx == m_szContent.cx && cy == m_szContent.cy) return;
  // Stored before the canvas is sized, since SetSkinSize uses it as the lower limit.
  m_szContent = SIZE{cx, cy};
  const int askX = (m_dwState & QVS_WLF_SHRINKWIDTH) ? cx : std::max(cx, m_szSkin.cx);
  const int askY = (m_dwState & QVS_WLF_SHRINKHEIGHT) ? cy : std::max(cy, m_szSkin.cy);
  if (askX != m_szSkin.cx || askY != m_szSkin.cy) SetSkinSize(askX, askY);
  OnContentSizeChanged();
}

void CQVSWndless::GetContentArea(RECT* rect) {
  if (rect != nullptr) DeflateByMargins(rect, FALSE);
}

void CQVSWndless::CalcContentSize() {
  if (m_pContentInst == nullptr) {
    m_szExtent = SIZE{0, 0};
    return;
  }
  const RECT& area = m_pContentInst->GetArea();
  m_szExtent = SIZE{Width(area), Height(area)};
}

void CQVSWndless::UpdateContentSize() {
  QVSMARGINS m;
  GetContentMargins(&m, 0, TRUE, TRUE, TRUE);
  SetContentSize(m_szExtent.cx + m.left + m.right, m_szExtent.cy + m.top + m.bottom);
}

void CQVSWndless::RequestLayout() {
  PostLayoutPass(1);
  if (m_pContentInst == nullptr) PostPxyAction(1);
}

// Client coordinates are the host window's: mouse messages arrive in them.
BOOL CQVSWndless::GetPxyClientRect(RECT* rect) { return CQVSWin32Pxy::GetPxyClientRect(rect); }

BOOL CQVSWndless::GetPxyWindowRect(RECT* rect) {
  if (rect == nullptr) return FALSE;
  *rect = m_rcView;
  // The view rectangle is in the host's window coordinates, so its corners convert to the screen
  // without adding the view's own corner.
  ConvertCorners(rect, &CQVSWndPxy::WindowToScreen);
  return TRUE;
}

BOOL CQVSWndless::PxyClientToScreen(POINT* pt) { return CQVSWin32Pxy::PxyClientToScreen(pt); }
BOOL CQVSWndless::ScreenToWindow(POINT* pt) { return CQVSWin32Pxy::ScreenToWindow(pt); }
BOOL CQVSWndless::WindowToScreen(POINT* pt) { return CQVSWin32Pxy::WindowToScreen(pt); }
BOOL CQVSWndless::ClientToWindow(POINT* pt) { return CQVSWin32Pxy::ClientToWindow(pt); }
BOOL CQVSWndless::WindowToClient(POINT* pt) { return CQVSWin32Pxy::WindowToClient(pt); }
