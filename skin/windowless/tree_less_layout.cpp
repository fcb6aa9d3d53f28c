// The windowless tree's layout: the requests and the hints they leave, the
// pass that stacks the shown items and indents their content, the visible
// range on its 50 ms timer, the vertical scroll state and scrolling by item
// height.
#include <algorithm>

#include "skin/elements/draw_element.h"
#include "skin/windowless/tree_less.h"
#include "skin/windowless/tree_less_item.h"

namespace {

// Collects change requests and settles them later in two steps. A request counts up m_nLayouts,
// leaves range hints and posts a pass; DoLayout takes the whole count at once, walks the nodes in
// display order, and sets the content size and the scroll bar from the height it reached. The
// visible range waits for the timer, so that it is searched against areas the pass has already
// set. Scrolling changes the bar's position first and then moves the visible rectangle to it.
constexpr UINT kRangeDelayMs = 50;
// SB_BOTTOM is 7, so SB_ENDSCROLL (8) is ignored by Scroll.
constexpr int kLastScrollCode = 7;

}  // namespace

// --- requests ---

void CQVSTreeLess::StartRangeTimer() { SetPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE, kRangeDelayMs); }

void CQVSTreeLess::RequestLayout(QVTREENODE* node, int kind) {
  ++m_nLayouts;
  NoteRelayout(node, kind);
  StartRangeTimer();
  PostLayoutPass(1);
}

int CQVSTreeLess::InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) {
  const int result = CQVSWndless::InvalidateElement(area, element, post);
  // The range is searched once the items have their areas.
  if (m_dwScrollFlags != 0) {
    ++m_nPendingRanges;
    StartRangeTimer();
  }
  return result;
}

int CQVSTreeLess::RequestRelayout(const tagQVSPXYACTION* record) {
  // With equal rectangles nothing is counted, and DoLayout returns at once unless another request
  // is waiting.
  if (record != nullptr && !EqualRect(&record->rcOld, &record->rcNew)) RequestLayout(nullptr, QVS_TRL_HEIGHT);
  PostPxyAction(0);
  PostLayoutPass(3);
  PostPxyAction(0);
  return CQVSWin32Pxy::RequestRelayout(record);
}

// Records which edges moved, for the next range search. An area going from 0..100 to 20..120 sets
// 0x01 and 0x10; 0x04 and 0x40 are added while no first or last visible item is known.
void CQVSTreeLess::NoteAreaChange(const RECT& oldArea, const RECT& newArea) {
  if (newArea.top > oldArea.top) m_dwScrollFlags |= 0x01;
  if (newArea.top < oldArea.top) m_dwScrollFlags |= 0x02;
  if (newArea.bottom > oldArea.bottom) m_dwScrollFlags |= 0x10;
  if (newArea.bottom < oldArea.bottom) m_dwScrollFlags |= 0x20;
  if (m_pFirstVisible == nullptr) m_dwScrollFlags |= 0x04;
  if (m_pLastVisible == nullptr) m_dwScrollFlags |= 0x40;
  ++m_nPendingRanges;
  StartRangeTimer();
}

void CQVSTreeLess::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  CQVSWndless::OnPxyViewRectChanged(record);
  // A pure move leaves the size alone and so needs no new range.
  if (record == nullptr || (record->uFlags & SWP_NOSIZE)) return;
  PostPxyAction(0);
  NoteAreaChange(record->rcOld, record->rcNew);
}

void CQVSTreeLess::OnPxyVisibleRectChanged(const tagQVSPXYACTION* record) {
  CQVSWndless::OnPxyVisibleRectChanged(record);
  if (record == nullptr) return;
  NoteAreaChange(record->rcOld, record->rcNew);
  PostPxyAction(0);
}

int CQVSTreeLess::OnPxyTimer(UINT offset) {
  if (offset != QVS_TIMER_VISIBLE) return CQVSWndless::OnPxyTimer(offset);
  MoveVisibleRange(m_rcVisible);
  // The timer is ended after one search; the next request or area change starts it again.
  KillPxyTimer(m_nTimerBase + QVS_TIMER_VISIBLE);
  return 1;
}

// --- the layout pass ---

void CQVSTreeLess::LayoutNode(QVTREENODE* node, bool shown, int depth, int x0, int* y) {
  CQVSTreeLessElementInst* item = ItemOf(node);
  if (item == nullptr) return;
  CQVSDrawElement* def = item->GetDefinition();
  if (def == nullptr) return;
  if (shown) {
    if (!(def->m_ullBits & QVS_ELMBIT_HEIGHT)) {
      def->SetLayoutField(&def->m_height.m_scaled, ItemHeight());
      def->SetLayoutBits(QVS_ELMBIT_HEIGHT | QVS_ELMBIT_TOP, 0);
      def->SetLayoutBits(0, QVS_ELMBIT_BOTTOM);
    }
    if (!def->m_bVisible) item->SetProp(L"visible", L"true", nullptr, 0);
    // The property is set only when the stored top differs or was never marked as set, so an
    // unchanged item costs no property change.
    if (def->m_top.m_scaled != *y || !(def->m_ullBits & QVS_ELMBIT_TOP)) item->SetPropInt(L"top", *y, 0, 0);
    *y += def->m_height.m_scaled;
    if (CQVSDrawElementInst* content = item->GetContent()) {
      // Top-level items have depth 1, so they are indented too: with x0 0 and an indent of 16
      // their content starts at 16, and their children's at 32.
      const int left = x0 + depth * Indent();
      CQVSDrawElement* contentDef = content->GetDefinition();
      if (contentDef != nullptr &&
          (contentDef->m_left.m_scaled != left || !(contentDef->m_ullBits & QVS_ELMBIT_LEFT)))
        content->SetPropInt(L"left", left, 0, 0);
    }
  } else if (def->m_bVisible) {
    // A hidden item leaves y as it is, so the next shown item closes the gap.
    item->SetProp(L"visible", L"false", nullptr, 0);
  }
  // The walk goes on below a collapsed or hidden item, because descendants that are still visible
  // must be hidden as well.
  const bool childrenShown = shown && item->IsExpanded();
  for (QVTREENODE* child = node->firstChild; child != nullptr; child = child->next)
    LayoutNode(child, childrenShown, depth + 1, x0, y);
}

void CQVSTreeLess::DoLayout() {
  if (m_nLayouts == 0) return;
  // Cleared before the walk, so that a request made during the pass counts towards the next one.
  m_nLayouts = 0;
  RECT area{0, 0, m_szSkin.cx, m_szSkin.cy};
  GetContentArea(&area);
  int y = area.top;
  for (QVTREENODE* node = m_tree.GetRootNode()->firstChild; node != nullptr; node = node->next)
    LayoutNode(node, true, 1, area.left, &y);
  // y now holds the bottom of the last shown item. The size must be set before the scroll state,
  // which reads m_szContent.
  if (y != m_szContent.cy) SetContentSize(m_szContent.cx, y);
  CalcTreeScrollState();
  MarkFullRedraw();
  QueueUpdate(nullptr, FALSE, FALSE);
}

// --- scrolling ---

void CQVSTreeLess::CalcTreeScrollState() {
  QVSCTRLBAR& bar = Bar(1);
  const int view = m_rcVisible.bottom - m_rcVisible.top;
  const int content = m_szContent.cy;
  if (view >= content) {
    if (IsBarShown(1)) ShowScrollBar(1, FALSE);
    return;
  }
  bar.si.nMin = 0;
  // nMax is the highest position Scroll uses, not the content height: content 500 in a view of 200
  // gives 301.
  bar.si.nMax = content - view + 1;
  bar.si.nPage = static_cast<UINT>(view);
  bar.si.nPos = m_rcVisible.top;
  CalcThumbRect(1, bar.si.nPos, &bar.rcThumb);
  if (!IsBarShown(1)) ShowScrollBar(1, TRUE);
}

void CQVSTreeLess::Scroll(int bar, int code, int value) {
  // The wheel scrolls as users expect of a tree: one item height per notch.
  if (bar != 1 || code < 0 || (code > kLastScrollCode && code != QVS_SB_WHEEL)) return;
  QVSCTRLBAR& b = Bar(1);
  // At least 1, so that a line step still moves when the skin gives no item height.
  const int line = std::max(1, ItemHeight());
  const int page = static_cast<int>(b.si.nPage);
  int pos = b.si.nPos;
  switch (code) {
    case SB_LINEUP:
      if (pos > b.si.nMin) pos = std::max(b.si.nMin, pos - line);
      break;
    case SB_LINEDOWN:
      if (pos < b.si.nMax) pos = std::min(b.si.nMax, pos + line);
      break;
    case SB_PAGEUP: pos = std::max(b.si.nMin, pos - page); break;
    case SB_PAGEDOWN: pos = std::min(b.si.nMax, pos + page); break;
    case SB_TOP: pos = b.si.nMin; break;
    case SB_BOTTOM: pos = b.si.nMax; break;
    // A positive value scrolls up: at position 50 with a line of 20, a value of 120 gives 30 and
    // -120 gives 70.
    case QVS_SB_WHEEL: pos = std::clamp(pos - value / 120 * line, b.si.nMin, b.si.nMax); break;
    // SB_THUMBPOSITION and SB_THUMBTRACK end here and take the tracked position, which is capped
    // at nMax below.
    default: pos = b.si.nTrackPos; break;
  }
  b.si.nPos = std::min(pos, b.si.nMax);
  CalcThumbRect(1, b.si.nPos, &b.rcThumb);
  if (IsBarShown(1)) MarkScrollBarChanged(FALSE);
  SetVisibleRect(0, b.si.nPos, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}
