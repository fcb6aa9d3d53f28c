// The control window's skin-drawn scroll bars: which bars the content needs,
// where they lie, the thumb, and scrolling in the three scroll modes
// ("scrollmode" 0 moves the visible rectangle, 1 moves the content instance,
// 2 leaves the items to the control).
#include <algorithm>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/window/ctrlbase/ctrl_base.h"

namespace {

// Set-bits of an element's "left" and "top".
constexpr ULONGLONG kBitLeft = QvsElementProp::m_left;
constexpr ULONGLONG kBitTop = QvsElementProp::m_top;

}  // namespace

int CQVSCtrlBase::ShowScrollBar(int bar, BOOL show) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (ctrl) {
    // Showing needs both `show` and the skin's enable flag, while hiding needs no permission.
    if (bar == 0 || bar == 3) SetSkinProp(L"hscroll", show && ctrl->m_bEnableHScroll ? L"true" : L"false");
    if (bar == 1 || bar == 3) SetSkinProp(L"vscroll", show && ctrl->m_bEnableVScroll ? L"true" : L"false");
    // Both bars are laid out even if one changed, because each shown bar shortens the other.
    if (ctrl->m_bHScroll || ctrl->m_bVScroll) LayoutScrollBars(0);
  }
  QueueUpdate(nullptr, FALSE, TRUE);
  return 1;
}

// The length is the page's share of the track, at least nMinThumb; the position then spreads over
// what is left. With a range of 301, a page of 100 and a track of 166, the length is 16600 / 401 =
// 41, and position 150 starts 150 * 125 / 301 = 62 pixels into the track. The divisors are kept at
// 1 or more for an empty range. The bar must be laid out first, as its rectangles are read here.
void CQVSCtrlBase::GetThumbRect(int bar, int position, RECT* thumb) {
  if (!thumb) return;
  const QVSCTRLBAR& b = GetBar(bar);
  const BOOL vertical = bar != 0;
  const int track = QvsCtrlBarTrackLength(b, vertical);
  const long long range = static_cast<long long>(b.si.nMax) - b.si.nMin;
  const long long page = b.si.nPage;
  const int length =
      std::max<int>(static_cast<int>(page * track / std::max<long long>(1, range + page)), b.nMinThumb);
  const int start =
      QvsCtrlBarTrackStart(b, vertical) + static_cast<int>((static_cast<long long>(position) - b.si.nMin) *
                                                           (track - length) / std::max<long long>(1, range));
  if (vertical)
    *thumb = RECT{b.rcBar.left, start, b.rcBar.right, start + length};
  else
    *thumb = RECT{start, b.rcBar.top, start + length, b.rcBar.bottom};
}

// Places the bars inside the borders, in window coordinates. In a view of 200x100 with borders of
// 1 and two bars of 17, the horizontal bar covers 1 to 182 across and 82 to 99 down, the vertical
// one 182 to 199 across and 1 to 82 down. The corner where they would meet belongs to neither.
void CQVSCtrlBase::LayoutScrollBars(int /*unused*/) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (!ctrl) return;
  const RECT& v = m_rcView;
  const int borderLeft = ctrl->m_borderLeft.m_scaled, borderTop = ctrl->m_borderTop.m_scaled;
  const int borderRight = ctrl->m_borderRight.m_scaled, borderBottom = ctrl->m_borderBottom.m_scaled;
  if (ctrl->m_bHScroll) {
    RECT area{};
    area.bottom = v.bottom - borderBottom;
    area.top = area.bottom - m_hBar.nThickness;
    area.left = v.left + borderLeft;
    area.right = v.right - borderRight - (ctrl->m_bVScroll ? m_vBar.nThickness : 0);
    QvsLayoutCtrlBar(&m_hBar, area, FALSE);
    GetThumbRect(0, m_hBar.si.nPos, &m_hBar.rcThumb);
  }
  if (ctrl->m_bVScroll) {
    RECT area{};
    area.top = v.top + borderTop;
    area.right = v.right - borderRight;
    area.left = area.right - m_vBar.nThickness;
    area.bottom = v.bottom - borderBottom - (ctrl->m_bHScroll ? m_hBar.nThickness : 0);
    QvsLayoutCtrlBar(&m_vBar, area, TRUE);
    GetThumbRect(1, m_vBar.si.nPos, &m_vBar.rcThumb);
  }
}

void CQVSCtrlBase::OffsetScrollBars(int dx, int dy) {
  if (HasHScroll()) QvsOffsetCtrlBar(&m_hBar, dx, dy);
  if (HasVScroll()) QvsOffsetCtrlBar(&m_vBar, dx, dy);
  // The drag's own copy of the thumb has to follow its bar, or it would be reported at the old
  // place.
  if (IsDraggingThumb(0) || IsDraggingThumb(1)) OffsetRect(&m_rcDragThumb, dx, dy);
}

void CQVSCtrlBase::DecideScrollBars(BOOL onView) {
  // Read before ShowScrollBar changes the bars, to tell at the end whether one came or went.
  const BOOL hadH = HasHScroll(), hadV = HasVScroll();
  CQVSCtrl* ctrl = GetSkinCtrl();
  RECT area{};
  // The area is asked without the bars, so the decision starts afresh and does not depend on which
  // ones are shown now.
  if (!ctrl || !GetContentArea(&area, FALSE, FALSE)) return;
  int w = area.right - area.left, h = area.bottom - area.top;
  // Each bar takes room from the other axis. In an area of 200x100, a content of 190x150 fits in
  // width but needs the vertical bar; its 17 pixels leave 183, so the horizontal bar comes too and
  // the height falls to 83.
  bool needH = ctrl->m_bEnableHScroll && w < m_szContentInst.cx;
  if (needH) h -= m_hBar.nThickness;
  bool needV = false;
  if (ctrl->m_bEnableVScroll && h < m_szContentInst.cy) {
    needV = true;
    w -= m_vBar.nThickness;
    // The vertical bar's room may make the content too wide.
    if (!needH && ctrl->m_bEnableHScroll && w < m_szContentInst.cx) {
      needH = true;
      h -= m_hBar.nThickness;
    }
  }
  bool moved[2] = {false, false};
  auto fit = [&](int bar, int content, int page) {
    QVSCTRLBAR& b = Bar(bar);
    b.si.nMin = 0;
    // Continuing that example, a content 190 wide on a page of 183 gives nMax 8.
    b.si.nMax = content - page + 1;
    b.si.nPage = static_cast<UINT>(std::max(page, 0));
    // A content that shrank may leave the position out of range: at 50 with nMax now 8 it becomes
    // 8, and the change is noted for the steps below.
    const int pos = std::clamp(b.si.nPos, 0, std::max(0, b.si.nMax));
    if (pos != b.si.nPos) {
      b.si.nPos = pos;
      moved[bar] = true;
    }
    GetThumbRect(bar, b.si.nPos, &b.rcThumb);
  };
  // A bar that goes takes its scroll with it: the content shows from its
  // start, and a bar that comes back later starts there too.
  auto drop = [&](int bar) {
    if (Bar(bar).si.nPos == 0) return;
    Bar(bar).si.nPos = 0;
    moved[bar] = true;
  };
  if (needH)
    fit(0, m_szContentInst.cx, w);
  else
    drop(0);
  if (needV)
    fit(1, m_szContentInst.cy, h);
  else
    drop(1);
  // The ranges and positions are set before the bars are shown, because laying out the bars
  // computes the thumbs from them.
  ShowScrollBar(0, needH);
  ShowScrollBar(1, needV);
  // Scroll mode 1 places the content instance at the position: a position
  // the decision moved moves the content with it.
  if (!onView && m_pContentInst && GetScrollMode() == 1)
    for (int bar = 0; bar < 2; ++bar)
      if (moved[bar]) PlaceContent(bar);
  const bool clamped = moved[0] || moved[1];
  const bool barsChanged = (HasHScroll() != hadH) || (HasVScroll() != hadV);
  if (onView) {
    if (barsChanged) {
      // The margins count a bar only while it is shown, so a bar that came or went changes the
      // minimum size.
      UpdateMinSizeOnContent();
      OnScrollBarsChanged(hadH, hadV);
    }
  } else if (barsChanged || clamped) {
    PostLayoutPass(1);
    OnScrollBarsChanged(hadH, hadV);
  }
}

void CQVSCtrlBase::CalcScrollBarOnContent() { DecideScrollBars(FALSE); }

void CQVSCtrlBase::CalcScrollBarOnView() { DecideScrollBars(TRUE); }

void CQVSCtrlBase::CalcScrollBarRealtime() { CalcScrollBarOnContent(); }

// The common way in for arrows, pages, the wheel, the timers and the dragged thumb. The code is
// turned into a position first, and one equal to the present position ends here. A scroll mode
// other than 0 or 2 is handled as mode 1.
void CQVSCtrlBase::OnPxyScroll(int bar, int code, int value) {
  if (bar != 0 && bar != 1) return;
  const QVSCTRLBAR& b = GetBar(bar);
  const int position = QvsCtrlBarNewPos(b, code, value);
  if (position == b.si.nPos) return;
  switch (GetScrollMode()) {
    case 0: ScrollView(bar, code, position); break;
    case 2: ScrollPosition(bar, code, position); break;
    default: ScrollContent(bar, code, position); break;
  }
}

namespace {

// What every scroll hook does first: the position (never past the
// maximum) and the thumb that shows it.
void StorePosition(CQVSCtrlBase* control, int bar, int position) {
  QVSCTRLBAR& b = control->Bar(bar);
  b.si.nPos = std::min(position, b.si.nMax);
  control->GetThumbRect(bar, b.si.nPos, &b.rcThumb);
}

}  // namespace

void CQVSCtrlBase::ScrollPosition(int bar, int /*code*/, int position) {
  StorePosition(this, bar, position);
  RedrawScrollBar(bar);
}

// Scrolls by moving the visible rectangle. The bar needs no redraw of its own: SetVisibleRect
// invalidates the whole view, and the bars lie inside it.
void CQVSCtrlBase::ScrollView(int bar, int /*code*/, int position) {
  StorePosition(this, bar, position);
  // The other axis keeps its position: both bars may have scrolled.
  const int pos = GetBar(bar).si.nPos;
  const int x = bar == 0 ? pos : m_rcVisible.left;
  const int y = bar == 0 ? m_rcVisible.top : pos;
  SetVisibleRect(x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CQVSCtrlBase::ScrollContent(int bar, int /*code*/, int position) {
  StorePosition(this, bar, position);
  RedrawScrollBar(bar);
  // Without an instance there is nothing to move; the position is already stored and a layout pass
  // is posted instead.
  if (m_pContentInst == nullptr) {
    PostLayoutPass(2);
    return;
  }
  PlaceContent(bar);
}

// Puts the instance at the content area's corner less the scroll position: a corner at 2 and a
// position of 30 give an offset of -28. The result depends only on the present position, so
// repeated calls do not add up.
void CQVSCtrlBase::PlaceContent(int bar) {
  RECT area{};
  if (!m_pContentInst || !GetContentArea(&area, TRUE, TRUE)) return;
  SkinToContentRect(&area);
  CQVSDrawElement* def = m_pContentInst->GetDefinition();
  if (!def) return;
  const int pos = GetBar(bar).si.nPos;
  if (bar == 0) {
    // The offset and its scaled value get the same number, as the area and the position are
    // already in pixels.
    def->SetLayoutField(&def->m_left.m_offset, area.left - pos);
    def->SetLayoutField(&def->m_left.m_scaled, area.left - pos);
    def->SetLayoutBits(kBitLeft, 0);
  } else {
    def->SetLayoutField(&def->m_top.m_offset, area.top - pos);
    def->SetLayoutField(&def->m_top.m_scaled, area.top - pos);
    def->SetLayoutBits(kBitTop, 0);
  }
  if (m_pInstance) m_pInstance->RequestRealize(m_pContentInst, TRUE);
  QueueUpdate(nullptr, FALSE, FALSE);
}

void CQVSCtrlBase::RedrawScrollBar(int bar) {
  if (!(bar == 0 ? HasHScroll() : HasVScroll())) return;
  MarkScrollBarChanged(bar == 0);
}

int CQVSCtrlBase::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  // Works on a copy of the index, so `part` may be null while the base class still resolves the
  // name.
  int index = part ? *part : 0;
  const int code = CQVSWndPxy::GetPartRect(&index, cookie, name, rect);
  if (part) *part = index;
  // Without a name, or after a failure, the base class's answer stands.
  if (code != QVS_OK || !name) return code;
  if (index == QVS_PART_BORDER) {
    *rect = m_rcVisible;  // already in skin coordinates
    return QVS_OK;
  }
  const int bar = QvsCtrlBarOfPart(index);
  if (bar < 0) return QVS_E_CREATEFAILED;
  // A bar that is not there is no error: the code is QVS_OK and the rectangle stays as the base
  // call left it.
  if (!(bar == 0 ? HasHScroll() : HasVScroll())) return QVS_OK;
  // During a drag the thumb comes from m_rcDragThumb, which follows the mouse by the pixel, while
  // rcThumb moves in whole scroll units.
  RECT window = QvsCtrlBarPartRect(GetBar(bar), index, IsDraggingThumb(bar) ? &m_rcDragThumb : nullptr);
  WindowToSkin(&window);
  *rect = window;
  return QVS_OK;
}

RECT CQVSCtrlBase::ItemViewRect() {
  RECT view{};
  const int mode = GetScrollMode();
  if (mode == 0) {
    GetVisibleRect(&view);
    return view;
  }
  GetContentArea(&view, TRUE, TRUE);
  // The realtime mode places the items in content coordinates.
  if (mode == 2) ClientToContentRect(&view);
  return view;
}

// With a view from 0 to 100 and a margin of 5, an item at 120 to 140 gives a delta of 45 and ends
// at 95. An item that sticks out at both ends is aligned by its top, since that is tested first.
// The range of the bar may stop the scroll earlier.
void CQVSCtrlBase::ScrollItemIntoView(const RECT& area, int margin) {
  if (IsRectEmpty(&area)) return;
  const RECT view = ItemViewRect();
  int delta = 0;
  if (area.top < view.top)
    delta = area.top - view.top - margin;
  else if (area.bottom > view.bottom)
    delta = area.bottom - view.bottom + margin;
  if (delta != 0) OnPxyScroll(1, QVS_SB_SET, GetBar(1).si.nPos + delta);
}
