// The update passes a posted action runs: realizing what changed in the
// instance tree, the mouse-state and layout passes, and turning the dirty
// skin rectangle into an invalidation of the window.
#include "platform/ui/input.h"
#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/wnd_pxy.h"

// Realizes the elements chosen by area and element, and passes the resulting skin rectangle on to
// TakeRealized. OnPxyRedraw gives null for both after a content change. The result is 1 only when
// the realized rectangle is not empty.
int CQVSWndPxy::InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) {
  if (!m_pInstance) return 0;
  RECT changed{};
  m_pInstance->RealizeArea(nullptr, &changed, area, element);
  return TakeRealized(changed, post);
}

int CQVSWndPxy::RealizeChanged(BOOL post) {
  if (!m_pInstance) return 0;
  RECT changed{};
  m_pInstance->RealizeChangedArea(nullptr, &changed);
  return TakeRealized(changed, post);
}

// Folds a realized rectangle into m_rcDirty and counts it in m_nPendingInvalidations, which
// OnPxyRedraw checks before it touches the window. An empty rectangle changes nothing. Callers
// must have checked m_pInstance.
int CQVSWndPxy::TakeRealized(const RECT& changed, BOOL post) {
  if (IsRectEmpty(&changed)) return 0;
  SetRectEmpty(&m_pInstance->DirtyRect());
  MarkFullRedraw();
  UnionRect(&m_rcDirty, &m_rcDirty, &changed);
  ++m_nPendingInvalidations;
  if (post) PostRedraw();
  return 1;
}

bool CQVSWndPxy::NextBand(RECT* band, const RECT& visible, RECT* part) {
  *part = visible;
  // Top and bottom both -1 mark a band with nothing laid out yet, so part stays the whole visible
  // rectangle.
  if (band->top == -1 && band->bottom == -1) {
    band->top = visible.top;
    band->bottom = visible.bottom;
  } else if (visible.top < band->top) {
    // The part reaches down to the band even across a gap, which keeps the band one unbroken
    // range: band 100..200 with visible 0..50 gives part 0..100.
    part->bottom = band->top;
    band->top = visible.top;
    if (visible.bottom > band->bottom) {
      part->bottom = visible.bottom;
      band->bottom = visible.bottom;
    }
  } else if (visible.bottom > band->bottom) {
    part->top = band->bottom;
    band->bottom = visible.bottom;
  } else {
    return false;
  }
  return true;
}

int CQVSWndPxy::RunLayout(RECT* changed) {
  if (!m_pInstance || m_nLayoutMode == 1) return 0;
  DWORD bits = m_dwStateBits | m_dwMouseBits;
  GetPxyStateBits(&bits);
  RECT scratch{};
  RECT* out = changed ? changed : &scratch;
  if (m_nLayoutMode == 0) {
    const int result = m_pInstance->SetChildrenMouseState(this, bits, 0, out, nullptr);
    // Clears bits 2, 4 and 8, which this pass has served; bit 1 belongs to the hover pass.
    m_dwLayoutBits &= ~0xEu;
    return result;
  }
  // Banded: only the part of the visible rectangle not laid out yet.
  RECT visible{};
  GetVisibleRect(&visible);
  RECT part;
  if (!NextBand(&m_rcLayoutBand, visible, &part)) return 0;
  const int result = m_pInstance->SetChildrenMouseState(this, bits, 0, out, &part);
  if (m_rcLayoutBand.top <= visible.top && m_rcLayoutBand.bottom >= visible.bottom) m_dwLayoutBits &= ~0xEu;
  return result;
}

void CQVSWndPxy::UpdateNcMouseState(UINT message, LPARAM lParam, const RECT* within) {
  // The casts to short keep the sign: a low word of 0xFFF6 is x = -10 on a monitor left of the
  // primary one, not 65526.
  POINT point{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
  // The leave message carries no position, so the cursor is asked.
  if (message == WM_NCMOUSELEAVE) GetCursorPos(&point);
  if (!ScreenToWindow(&point) || (within != nullptr && !PtInRect(within, point))) return;
  WindowToSkinPoint(&point);
  DWORD bits = 0;
  if (message == WM_NCMOUSEMOVE || message == WM_NCMOUSEHOVER)
    bits = 0x1;
  else if (message == WM_NCMOUSELEAVE)
    bits = 0x10;
  UpdateMouseState(bits, &point, message);  // the proxy's own mouse bits are added there
}

// A nested call, made while s_nHoverPass is set, does not enter the tree again but still posts a
// redraw and returns 1.
int CQVSWndPxy::UpdateMouseState(DWORD bits, const POINT* point, UINT /*message*/) {
  if (!m_pInstance) return 0;
  bits |= m_dwMouseBits;
  GetPxyStateBits(&bits);
  RECT changed{};
  POINT buffer{};
  int result;
  if (s_nHoverPass)
    result = 1;  // a pass is running further up: it reports the change
  else
    result = m_pInstance->UpdateHoverState(this, bits, point, &changed, &buffer);
  m_dwLayoutBits &= ~0x1u;
  if (!result) return 0;
  SetRectEmpty(&m_pInstance->DirtyRect());
  MarkFullRedraw();
  AddDirty(changed);
  PostRedraw();
  return result;
}

int CQVSWndPxy::RunPendingLayout(BOOL merge, BOOL post) {
  if (!m_pInstance) return 0;
  // The copy keeps the hover bit for the test below, while a request raised during the pass can
  // set the member's bit anew.
  const DWORD bits = m_dwLayoutBits;
  m_dwLayoutBits &= ~0x1u;  // bits 2, 4, 8 stay for RunLayout, which clears them when done
  RECT changed{};
  int any = 0;
  if (bits & 0x1) {
    DWORD state = m_dwMouseBits | 0x1;
    GetPxyStateBits(&state);
    POINT buffer{};
    if (s_nHoverPass)
      any = 1;
    else
      any |= m_pInstance->UpdateHoverState(this, state, nullptr, &changed, &buffer) ? 1 : 0;
  }
  if (bits & 0xE) any |= RunLayout(&changed) ? 1 : 0;
  // Instances waiting for a state of their own (a whole pass above took them already).
  if (m_pInstance->List(QVS_LIST_STATE).GetCount() > 0) {
    DWORD state = m_dwStateBits | m_dwMouseBits;
    GetPxyStateBits(&state);
    any |= m_pInstance->ApplyPendingStates(this, state, 0, &changed) ? 1 : 0;
  }
  if (any && merge) {
    SetRectEmpty(&m_pInstance->DirtyRect());
    MarkFullRedraw();
    AddDirty(changed);
    ++m_nContentChanges;
    if (post) PostRedraw();
  }
  // The state bits are kept as long as a layout is still owed, because the later RunLayout reads
  // them.
  if (!m_dwLayoutBits) {
    m_dwStateBits = 0;
    m_nPendingLayouts = 0;
  }
  return any;
}

// Pending layouts run first, since they can count a content change, and that decides between
// realizing through InvalidateElement and taking only what the tree reports as changed.
void CQVSWndPxy::OnPxyRedraw() {
  if ((m_nPendingLayouts || m_dwLayoutBits) && RunPendingLayout(FALSE, FALSE)) ++m_nContentChanges;
  if (m_nContentChanges) {
    InvalidateElement(nullptr, nullptr, FALSE);
    m_nContentChanges = 0;
  } else {
    RealizeChanged(FALSE);
  }
  if (!m_nPendingInvalidations) return;
  m_nPendingInvalidations = 0;
  RECT area;
  BOOL erase;
  if (m_dwFlags & QVS_PXYF_WHOLE) {
    GetSkinRect(&area);
    UnionRect(&area, &area, &m_rcDirty);
    erase = TRUE;
  } else {
    area = m_rcDirty;
    erase = (m_dwFlags & QVS_PXYF_ERASE) != 0;
  }
  InvalidateSkinRect(&area, erase, 1);
  // While m_dwDrawBits is set, the flags and the dirty rectangle stay, so the next invalidation
  // covers this area too.
  if (!m_dwDrawBits) {
    m_dwFlags &= ~(QVS_PXYF_WHOLE | QVS_PXYF_ERASE);
    SetRectEmpty(&m_rcDirty);
  }
}

int CQVSWndPxy::InvalidateSkinRect(const RECT* rect, BOOL erase, int flag) {
  RECT rc = rect ? *rect : RECT{};
  SkinToWindow(&rc.left, &rc.top);
  SkinToWindow(&rc.right, &rc.bottom);
  // An empty rectangle goes on only with erase; any other is clipped to the proxy's window, and
  // one wholly outside returns 0.
  if (!IsRectEmpty(&rc)) {
    RECT bounds{};
    GetPxyWindowRect(&bounds);
    ConvertCorners(&bounds, &CQVSWndPxy::ScreenToWindow);
    if (!IntersectRect(&rc, &rc, &bounds)) return 0;
  } else if (!erase) {
    return 0;
  }
  InvalidateWindowRect(&rc, erase, flag);
  return 1;
}

int CQVSWndPxy::InvalidateWindowRect(const RECT* rect, BOOL erase, int /*flag*/) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (ctrl && ctrl->m_bLayered) {
    InvalidatePxyRect(nullptr, erase);
    UpdateLayeredWindow();
    return 1;
  }
  RECT requested = rect ? *rect : RECT{};
  ConvertCorners(&requested, &CQVSWndPxy::WindowToClient);
  RECT client{};
  GetPxyClientRect(&client);
  RECT clipped{};
  IntersectRect(&clipped, &requested, &client);
  InvalidatePxyRect(&clipped, erase);
  // Whatever the clipping cut off lies outside the client area, so the frame is redrawn: a request
  // from x = -5 to 20 clipped to 0..20 no longer equals itself.
  if (erase || !EqualRect(&clipped, &requested)) RedrawFrame(1, 0);
  return 1;
}

void CQVSWndPxy::SetRedraw(BOOL on) {
  if (!on) {
    m_dwFlags |= QVS_PXYF_HOLD;
    return;
  }
  m_dwFlags &= ~QVS_PXYF_HOLD;
  if (m_dwDrawBits) PostRedraw();
}
