// The windowless control's scroll bars: drawn by its skin parts "hscroll"
// and "vscroll", laid out in the view rectangle, decided from the content
// extent, and scrolling either the visible rectangle ("scrollmode" 0) or the
// content instance inside the canvas.
#include <algorithm>
#include <cwchar>

#include "skin/ctrlskins/ctrl_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/model/skin_types.h"
#include "skin/window/wndless.h"

namespace {

int Width(const RECT& r) { return r.right - r.left; }
int Height(const RECT& r) { return r.bottom - r.top; }

}  // namespace

// The flags of the skin control are the only record of which bars are shown; without a skin
// control there are no bars.
BOOL CQVSWndless::IsBarShown(int bar) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  return ctrl != nullptr && (bar == 0 ? ctrl->m_bHScroll : ctrl->m_bVScroll);
}

BOOL CQVSWndless::HasHScroll() { return IsBarShown(0); }
BOOL CQVSWndless::HasVScroll() { return IsBarShown(1); }
int CQVSWndless::GetHScrollHeight() { return IsBarShown(0) ? m_hBar.nThickness : 0; }
int CQVSWndless::GetVScrollWidth() { return IsBarShown(1) ? m_vBar.nThickness : 0; }

int CQVSWndless::GetPartRect(int* part, DWORD* cookie, const wchar_t* name, RECT* rect) {
  if (rect == nullptr || name == nullptr) return CQVSWin32Pxy::GetPartRect(part, cookie, name, rect);
  // A part code of 1 to 12 is taken as given; else the name is looked up.
  int index = part != nullptr ? *part : 0;
  // The base call is wanted for the part code alone, so its rectangle goes to a scratch and the
  // caller's stays untouched on failure.
  RECT scratch{};
  CQVSWin32Pxy::GetPartRect(&index, cookie, name, &scratch);
  if (index < QVS_PART_BORDER || index > QVS_PART_VSCTHUMB) return QVS_E_CREATEFAILED;
  if (part != nullptr) *part = index;
  if (index == QVS_PART_BORDER) {
    *rect = m_rcVisible;
    return QVS_OK;
  }
  const int bar = QvsCtrlBarOfPart(index);
  if (!IsBarShown(bar)) return QVS_OK;
  // During a drag the thumb stands where the mouse put it, not where the position would place it,
  // so the drag's own rectangle replaces it for the dragged bar.
  const bool dragged =
      (m_dwTracking & QVS_CBHIT_THUMB) && ((m_dwTracking & QVS_CBHIT_VERTICAL) != 0) == (bar == 1);
  RECT found = QvsCtrlBarPartRect(GetBar(bar), index, dragged ? &m_rcDragThumb : nullptr);
  // Bars are kept in window coordinates while part rectangles are answered in skin coordinates.
  WindowToSkin(&found);
  *rect = found;
  return QVS_OK;
}

int CQVSWndless::ShowScrollBar(int bar, BOOL show) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (ctrl != nullptr) {
    // A bar the skin does not enable is set to "false" even when showing it is asked for, so
    // callers must read the outcome back with IsBarShown.
    if (bar == 0 || bar == 3) SetSkinProp(L"hscroll", show && ctrl->m_bEnableHScroll ? L"true" : L"false");
    if (bar == 1 || bar == 3) SetSkinProp(L"vscroll", show && ctrl->m_bEnableVScroll ? L"true" : L"false");
    // Both bars are laid out again even if one changed, because each is shortened by the other.
    if (ctrl->m_bHScroll || ctrl->m_bVScroll) LayoutScrollBars();
  }
  QueueUpdate(nullptr, FALSE, TRUE);
  return 1;
}

// The track stands for nMax - nMin + nPage units. With nMin 0, nMax 201, nPage 100 and a track of
// 200, the thumb is 66 long and starts 133 into the track at position 201, so it ends just inside.
// The range is at least 1 to keep the division valid, and the products are 64-bit so they do not
// overflow.
void CQVSWndless::CalcThumbRect(int bar, int position, RECT* thumb) {
  if (thumb == nullptr) return;
  const QVSCTRLBAR& b = GetBar(bar);
  const BOOL vertical = bar == 1;
  const long long start = QvsCtrlBarTrackStart(b, vertical);
  const long long track = QvsCtrlBarTrackLength(b, vertical);
  const long long range = std::max<long long>(1, static_cast<long long>(b.si.nMax) - b.si.nMin + b.si.nPage);
  const long long lead = start + (static_cast<long long>(position) - b.si.nMin) * track / range;
  const long long length = static_cast<long long>(b.si.nPage) * static_cast<unsigned long long>(track) /
                           static_cast<unsigned long long>(range);
  if (vertical)
    *thumb = RECT{b.rcBar.left, static_cast<int>(lead), b.rcBar.right, static_cast<int>(lead + length)};
  else
    *thumb = RECT{static_cast<int>(lead), b.rcBar.top, static_cast<int>(lead + length), b.rcBar.bottom};
}

void CQVSWndless::LayoutScrollBars() {
  CQVSCtrl* ctrl = GetSkinCtrl();
  if (ctrl == nullptr) return;
  const RECT box{m_rcView.left + ctrl->m_borderLeft.m_scaled, m_rcView.top + ctrl->m_borderTop.m_scaled,
                 m_rcView.right - ctrl->m_borderRight.m_scaled,
                 m_rcView.bottom - ctrl->m_borderBottom.m_scaled};
  const int h = m_hBar.nThickness, v = m_vBar.nThickness;
  // The bars lie along the bottom and right inside the borders, and with both shown the corner
  // stays free. In a box of 200 by 100 with thickness 16, the horizontal bar spans 0 to 184 and
  // the vertical one 0 to 84.
  if (ctrl->m_bHScroll) {
    const RECT area{box.left, box.bottom - h, box.right - (ctrl->m_bVScroll ? v : 0), box.bottom};
    QvsLayoutCtrlBar(&m_hBar, area, FALSE);
    // The thumb is derived from the bar's rectangle and track, so it is computed after they are
    // laid out.
    CalcThumbRect(0, m_hBar.si.nPos, &m_hBar.rcThumb);
  }
  if (ctrl->m_bVScroll) {
    const RECT area{box.right - v, box.top, box.right, box.bottom - (ctrl->m_bHScroll ? h : 0)};
    QvsLayoutCtrlBar(&m_vBar, area, TRUE);
    CalcThumbRect(1, m_vBar.si.nPos, &m_vBar.rcThumb);
  }
}

void CQVSWndless::OffsetScrollBars(int dx, int dy) {
  for (int bar = 0; bar < 2; ++bar)
    if (IsBarShown(bar)) QvsOffsetCtrlBar(&Bar(bar), dx, dy);
  // The dragged thumb is a separate copy and has to travel with its bar.
  if (m_dwTracking & QVS_CBHIT_THUMB) OffsetRect(&m_rcDragThumb, dx, dy);
}

BOOL CQVSWndless::ScrollBarHitTest(int* code, int x, int y) {
  int hit = IsBarShown(0) ? QvsHitTestCtrlBar(m_hBar, FALSE, x, y) : 0;
  if (hit == 0 && IsBarShown(1)) hit = QvsHitTestCtrlBar(m_vBar, TRUE, x, y);
  if (code != nullptr) *code = hit;
  return hit != 0;
}

int CQVSWndless::SetScrollInfo(int bar, const SCROLLINFO* info) {
  QVSCTRLBAR& b = Bar(bar);
  // Without a record the call is a plain query of the position.
  if (info == nullptr) return b.si.nPos;
  const bool dragging =
      (m_dwTracking & QVS_CBHIT_THUMB) && ((m_dwTracking & QVS_CBHIT_VERTICAL) != 0) == (bar == 1);
  // The answer to a drag's own scroll: the dragged thumb stays where the mouse put it.
  if (info->fMask == SIF_POS && dragging && info->nPos == b.si.nTrackPos) {
    b.si.nPos = info->nPos;
    return b.si.nPos;
  }
  if (info->fMask & SIF_PAGE) b.si.nPage = info->nPage;
  if (info->fMask & SIF_POS) b.si.nPos = info->nPos;
  if (info->fMask & SIF_TRACKPOS) b.si.nTrackPos = info->nTrackPos;
  if (info->fMask & SIF_RANGE) {
    b.si.nMin = info->nMin;
    b.si.nMax = info->nMax;
  }
  // Cut only after all fields are taken over, so a new range also pulls in an old position: 80
  // becomes 50 when the maximum drops to 50.
  b.si.nPos = std::min(b.si.nPos, b.si.nMax);
  CalcThumbRect(bar, b.si.nPos, &b.rcThumb);
  return b.si.nPos;
}

// Each bar takes room from the other axis. In a 100 by 100 area with bars 16 thick, an extent of
// 95 by 120 needs the vertical bar; that leaves a width of 84, so 95 no longer fits and the
// horizontal bar is needed too. No further round is required, as both are then set.
void CQVSWndless::FitBarsToContent(BOOL onlyEnabled, BOOL* needH, BOOL* needV, BOOL* clamped) {
  CQVSCtrl* ctrl = GetSkinCtrl();
  const bool mayH = !onlyEnabled || (ctrl != nullptr && ctrl->m_bEnableHScroll);
  const bool mayV = !onlyEnabled || (ctrl != nullptr && ctrl->m_bEnableVScroll);
  RECT box{0, 0, Width(m_rcView), Height(m_rcView)};
  GetContentArea(&box);
  int w = Width(box), h = Height(box);
  *needH = mayH && m_szExtent.cx > w;
  if (*needH) h -= m_hBar.nThickness;
  *needV = mayV && m_szExtent.cy > h;
  if (*needV) {
    w -= m_vBar.nThickness;
    if (!*needH && mayH && m_szExtent.cx > w) {
      *needH = TRUE;
      h -= m_hBar.nThickness;
    }
  }
  *clamped = FALSE;
  const int extent[2] = {m_szExtent.cx, m_szExtent.cy};
  const int page[2] = {w, h};
  const BOOL need[2] = {*needH, *needV};
  for (int bar = 0; bar < 2; ++bar) {
    // A bar that is not needed keeps its old range and position.
    if (!need[bar]) continue;
    QVSCTRLBAR& b = Bar(bar);
    b.si.nMin = 0;
    // A needed bar has an extent larger than its page, so the maximum is at least 2 and the clamp
    // below gets valid bounds. An extent of 95 on a page of 84 gives 12.
    b.si.nMax = extent[bar] - page[bar] + 1;
    // nPage is unsigned: a negative page, from a view smaller than its insets, would turn into a
    // huge one.
    b.si.nPage = static_cast<UINT>(std::max(0, page[bar]));
    const int pos = std::clamp(b.si.nPos, 0, b.si.nMax);
    if (pos != b.si.nPos) *clamped = TRUE;
    b.si.nPos = pos;
    CalcThumbRect(bar, pos, &b.rcThumb);
  }
}

void CQVSWndless::CalcScrollBarOnContent() {
  const BOOL hadH = IsBarShown(0), hadV = IsBarShown(1);
  BOOL needH = FALSE, needV = FALSE, clamped = FALSE;
  FitBarsToContent(FALSE, &needH, &needV, &clamped);
  ShowScrollBar(0, needH);
  ShowScrollBar(1, needV);
  // What is shown is compared, not what is needed, since ShowScrollBar may have refused a bar. A
  // cut position also needs the layout pass, because the content has to follow it.
  if (IsBarShown(0) != hadH || IsBarShown(1) != hadV || clamped) {
    PostLayoutPass(1);
    OnScrollBarsChanged(hadH, hadV);
  }
}

void CQVSWndless::UpdateScrollBars() {
  const BOOL hadH = IsBarShown(0), hadV = IsBarShown(1);
  BOOL needH = FALSE, needV = FALSE, clamped = FALSE;
  FitBarsToContent(TRUE, &needH, &needV, &clamped);
  ShowScrollBar(0, needH);
  ShowScrollBar(1, needV);
  if (IsBarShown(0) != hadH || IsBarShown(1) != hadV) {
    // Shown bars count into the content size, so it is renewed before the derived control hears of
    // the change.
    UpdateContentSize();
    OnScrollBarsChanged(hadH, hadV);
  }
}

// Both ways of scrolling start here and stop on false, so a press at the end of the track causes
// no update.
bool CQVSWndless::MoveBarTo(int bar, int code, int value) {
  QVSCTRLBAR& b = Bar(bar);
  const int pos = QvsCtrlBarNewPos(b, code, value);
  if (pos == b.si.nPos) return false;
  b.si.nPos = std::min(pos, b.si.nMax);
  CalcThumbRect(bar, b.si.nPos, &b.rcThumb);
  return true;
}

void CQVSWndless::Scroll(int bar, int code, int value) {
  if (GetScrollMode() != 0)
    ScrollContent(bar, code, value);
  else
    ScrollView(bar, code, value);
}

void CQVSWndless::ScrollContent(int bar, int code, int value) {
  if (!MoveBarTo(bar, code, value)) return;
  // With no instance to shift, the new position is left to a layout pass and the bar is redrawn.
  if (m_pContentInst == nullptr || m_pInstance == nullptr) {
    MarkScrollBarChanged(bar == 0);
    PostLayoutPass(1);
    return;
  }
  RECT origin = m_rcVisible;
  GetContentArea(&origin);
  SkinToContentRect(&origin);
  CQVSDrawElement* def = m_pContentInst->GetDefinition();
  if (def != nullptr) {
    // Written straight into the definition with its set-bit: the layout reads it as given.
    CQVSPosValue& offset = bar == 0 ? def->m_left : def->m_top;
    // Scrolling forward moves the content back: with the area starting at 5 and a position of 30,
    // the offset is -25.
    const int value2 = (bar == 0 ? origin.left : origin.top) - GetBar(bar).si.nPos;
    offset.m_offset = value2;
    offset.m_scaled = value2;
    offset.m_strText.Assign(L"");
    def->m_ullBits |= bar == 0 ? 0x10 : 0x20;
    def->MarkLayoutChanged();
  }
  m_pInstance->RequestRealize(m_pContentInst, TRUE);
  QueueUpdate(nullptr, FALSE, FALSE);
}

void CQVSWndless::ScrollView(int bar, int code, int value) {
  if (!MoveBarTo(bar, code, value)) return;
  const int pos = GetBar(bar).si.nPos;
  // The bar position is used directly as the scroll origin on its axis; the other axis keeps its
  // value.
  SetVisibleRect(bar == 0 ? pos : m_rcVisible.left, bar == 1 ? pos : m_rcVisible.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER);
}

void CQVSWndless::DragThumb(int x, int y) {
  const int bar = (m_dwTracking & QVS_CBHIT_VERTICAL) ? 1 : 0;
  QVSCTRLBAR& b = Bar(bar);
  const bool vertical = bar == 1;
  const int point = vertical ? y : x;
  const int last = vertical ? m_ptDragLast.y : m_ptDragLast.x;
  const int press = vertical ? m_ptDragStart.y : m_ptDragStart.x;
  // The mouse positions that keep the thumb between the arrows.
  const int lowest = last + ((vertical ? b.rcArrow1.bottom : b.rcArrow1.right) -
                             (vertical ? m_rcDragThumb.top : m_rcDragThumb.left));
  // With the last mouse point at 50, a thumb from 40 to 60 and arrows ending at 16 and starting at
  // 184, the mouse counts from 26 to 174.
  const int highest = last + ((vertical ? b.rcArrow2.top : b.rcArrow2.left) -
                              (vertical ? m_rcDragThumb.bottom : m_rcDragThumb.right));
  int target = point;
  int track;
  // At either end the limit itself is taken, so rounding cannot keep a drag from reaching the
  // first or last position.
  if (point >= highest) {
    target = highest;
    track = b.si.nMax;
  } else if (point <= lowest) {
    target = lowest;
    track = b.si.nMin;
  } else {
    const long long span = static_cast<long long>(b.si.nMax) - b.si.nMin + b.si.nPage;
    const long long length = std::max(1, QvsCtrlBarTrackLength(b, vertical));
    // The way is measured from the press, not from the last move, so rounding losses do not add
    // up. With a span of 301 and a track of 168, 21 pixels from the press add 37 to the starting
    // position.
    track = static_cast<int>(std::clamp<long long>(m_nDragStartPos + span * (point - press) / length,
                                                   b.si.nMin, std::max(b.si.nMin, b.si.nMax)));
  }
  // The thumb and the last point advance by the same limited distance. A mouse that runs past an
  // arrow must therefore come back to the limit before the thumb moves again.
  if (vertical)
    OffsetRect(&m_rcDragThumb, 0, target - last);
  else
    OffsetRect(&m_rcDragThumb, target - last, 0);
  (vertical ? m_ptDragLast.y : m_ptDragLast.x) = target;
  // Set before scrolling, because SetScrollInfo compares against it to recognise an answer to this
  // very drag.
  b.si.nTrackPos = track;
  Scroll(bar, SB_THUMBTRACK, track);
  // Redrawn even if the position did not change, as the thumb may have moved by a few pixels
  // within one position.
  MarkScrollBarChanged(bar == 0);
}

void CQVSWndless::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  if (record == nullptr) return;
  // A pure move shifts the finished bars, which keeps their layout and thumbs; anything that may
  // have changed the size lays them out anew.
  if (!(record->uFlags & SWP_NOSIZE))
    LayoutScrollBars();
  else if (record->rcNew.left != record->rcOld.left || record->rcNew.top != record->rcOld.top)
    OffsetScrollBars(record->rcNew.left - record->rcOld.left, record->rcNew.top - record->rcOld.top);
}

void CQVSWndless::OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) {
  if (record == nullptr) return;
  // The bars are placed by the view rectangle, so a mere change of scroll origin in mode 0 leaves
  // their layout alone.
  if (!(record->uFlags & SWP_NOSIZE) || GetScrollMode() != 0)
    LayoutScrollBars();
  else
    PostPxyAction(0);
}
