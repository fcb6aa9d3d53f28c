// The tool bar's visible range: the first and last visible items follow
// area changes of the control and of the item container; a one-shot timer
// corrects them from the realized item areas 50 ms after the last change.
#include "skin/toolkit/skin_log.h"
#include "skin/windowed/bars/toolbar_core.h"
#include "skin/windowed/bars/toolbar_core_item.h"

// Keeps the first and last visible items in step with the view without walking the tree on each
// change. Area and container changes collect bits in m_dwRangeFlags and start the timer, after
// settling whether the scroll arrows are laid out at once or recalculated by a posted request.
// When the timer fires, UpdateVisibleRange walks from the stored bounds in the flagged directions,
// or from an end of the tree when a bound is missing, and then clears the flags.
template <class Base>
void CQVSToolbarCore<Base>::StartRangeTimer() {
  ++m_nTimerStarts;
  SetPxyTimer(GetTimerBase() + QVS_TIMER_VISIBLE, 50);
}

template <class Base>
int CQVSToolbarCore<Base>::OnPxyTimer(UINT offset) {
  if (offset != QVS_TIMER_VISIBLE) return Base::OnPxyTimer(offset);
  // The timer is set and killed under the base plus the offset, while this handler is given the
  // offset alone. Killing it before the update is what makes it fire once.
  KillPxyTimer(GetTimerBase() + QVS_TIMER_VISIBLE);
  UpdateVisibleRange();
  return 1;
}

template <class Base>
int CQVSToolbarCore<Base>::InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) {
  const int result = Base::InvalidateElement(area, element, post);
  // While flags are pending, an invalidation starts the timer again, so the range is worked out
  // after the burst of changes rather than in the middle of it.
  if (m_dwRangeFlags != 0) StartRangeTimer();
  return result;
}

template <class Base>
void CQVSToolbarCore<Base>::OnPxyViewRectChanged(const tagQVSPXYACTION* record) {
  Base::OnPxyViewRectChanged(record);
  if (record == nullptr) return;
  // Equal width and height mean a pure move: left 0, right 100 to left 20, right 120 keeps the
  // width of 100.
  const bool sameSize = record->rcOld.right - record->rcOld.left == record->rcNew.right - record->rcNew.left &&
                        record->rcOld.bottom - record->rcOld.top == record->rcNew.bottom - record->rcNew.top;
  OnAreaMoved(record->rcOld, record->rcNew, sameSize);
}

template <class Base>
void CQVSToolbarCore<Base>::OnAreaMoved(const RECT& oldArea, const RECT& newArea, BOOL movedOnly) {
  // The arrows are posted for recalculation in scroll mode 0 when the area was resized, or when it
  // only moved and auto-hide is on. The remaining cases lay them out directly.
  const int mode = GetScrollMode();
  const BOOL autoHide = (m_dwMode & QVS_TBM_AUTOHIDE) != 0;
  if (!movedOnly) {
    if (mode == 0)
      PostArrowRecalc();
    else
      LayoutArrows();
  } else if (mode != 0 || !autoHide) {
    LayoutArrows();
  } else {
    PostArrowRecalc();
  }
  NoteViewChange(oldArea, newArea);
}

template <class Base>
void CQVSToolbarCore<Base>::NoteViewChange(const RECT& oldView, const RECT& newView) {
  const BOOL vert = IsVert();
  const int oldStart = vert ? oldView.top : oldView.left, newStart = vert ? newView.top : newView.left;
  const int oldEnd = vert ? oldView.bottom : oldView.right, newEnd = vert ? newView.bottom : newView.right;
  // A missing bound has no item to step from, so it is only marked unknown. Flags add up until the
  // timer fires, so both directions can be set for one bound. On a horizontal bar, a left edge
  // going from 0 to 40 sets FIRSTFWD.
  if (m_pFirstVisible == nullptr)
    m_dwRangeFlags |= QVS_TBR_FIRSTUNKNOWN;
  else if (newStart < oldStart)
    m_dwRangeFlags |= QVS_TBR_FIRSTBACK;
  else if (newStart > oldStart)
    m_dwRangeFlags |= QVS_TBR_FIRSTFWD;
  if (m_pLastVisible == nullptr)
    m_dwRangeFlags |= QVS_TBR_LASTUNKNOWN;
  else if (newEnd < oldEnd)
    m_dwRangeFlags |= QVS_TBR_LASTBACK;
  else if (newEnd > oldEnd)
    m_dwRangeFlags |= QVS_TBR_LASTFWD;
  StartRangeTimer();
}

template <class Base>
void CQVSToolbarCore<Base>::OnContainerMoved(const QVSINSTEVENT& event) {
  // The null test matters when both pointers are null, because the comparison alone would let such
  // an event through.
  if (event.instance != m_pContentInst || m_pContentInst == nullptr) return;
  if (!(event.flags & 0x1)) {
    PostArrowRecalc();
  } else if ((m_dwMode & QVS_TBM_AUTOHIDE) && ArrowsNeedChange()) {
    PostArrowRecalc();
  }
  m_dwRangeFlags |= QVS_TBR_FIRSTUNKNOWN | QVS_TBR_LASTUNKNOWN;
  StartRangeTimer();
}

// Walks from node, which must not be null, for as long as go holds for the item's span, and
// returns the first item where it fails. If the items run out, the result is fallback, or the last
// item reached when there is none. With spans 0-30 and 30-60, startsAfterEnd and edge 50, it
// leaves the first item (50 >= 30) and stops at the second.
template <class Base>
QVTREENODE* CQVSToolbarCore<Base>::StepWhile(QVTREENODE* node, bool forward, bool (*go)(int start, int end, int edge),
                                       int edge, QVTREENODE* fallback) {
  int start = 0, end = 0;
  for (ItemSpan(node, &start, &end); go(start, end, edge); ItemSpan(node, &start, &end)) {
    QVTREENODE* step = forward ? NextVisible(node) : PrevVisible(node);
    if (step == nullptr) return fallback != nullptr ? fallback : node;
    node = step;
  }
  return node;
}

template <class Base>
void CQVSToolbarCore<Base>::UpdateVisibleRange() {
  RECT view{};
  // Without a view the flags stay set, so the next InvalidateElement starts the timer for another
  // try.
  if (!GetView(&view)) return;
  const int viewStart = ViewStart(view), viewEnd = ViewEnd(view);
  // The view starts before the item / at or after its end; the item starts at
  // or after the view's end / the view ends at or after the item's end.
  const auto startsBefore = [](int start, int, int edge) { return edge < start; };
  const auto startsAfterEnd = [](int, int end, int edge) { return edge >= end; };
  const auto itemBeyondEnd = [](int start, int, int edge) { return start >= edge; };

  // A stored node that no longer has an item is not walked from; the bound is then searched from
  // the tree's end.
  QVTREENODE* first = ItemOfNode(m_pFirstVisible) != nullptr ? m_pFirstVisible : nullptr;
  if (first != nullptr) {
    // Back goes before forward, so a view that moved both ways since the last update still
    // settles. With items 0-40, 40-80 and 80-120, the third stored and the view starting at 50,
    // the back walk stops at the second, and a forward walk would leave it there.
    if (m_dwRangeFlags & QVS_TBR_FIRSTBACK) first = StepWhile(first, false, startsBefore, viewStart, nullptr);
    if (m_dwRangeFlags & QVS_TBR_FIRSTFWD) first = StepWhile(first, true, startsAfterEnd, viewStart, nullptr);
  } else if ((first = m_tree.GetRootNode()->firstChild) != nullptr) {
    first = StepWhile(first, true, startsAfterEnd, viewStart, nullptr);
  }
  m_pFirstVisible = first;

  QVTREENODE* last = ItemOfNode(m_pLastVisible) != nullptr ? m_pLastVisible : nullptr;
  if (last != nullptr) {
    // Stepping back past every item ends at the first visible item.
    if (m_dwRangeFlags & QVS_TBR_LASTBACK) last = StepWhile(last, false, itemBeyondEnd, viewEnd, first);
    if (m_dwRangeFlags & QVS_TBR_LASTFWD) last = StepWhile(last, true, startsAfterEnd, viewEnd, nullptr);
  } else {
    // The last item in the visible order: down through expanded last children.
    last = m_tree.GetRootNode()->lastChild;
    while (last != nullptr && last->lastChild != nullptr && ItemOfNode(last) != nullptr &&
           (ItemOfNode(last)->GetState() & TVIS_EXPANDED))
      last = last->lastChild;
    if (last != nullptr) last = StepWhile(last, false, itemBeyondEnd, viewEnd, nullptr);
  }
  m_pLastVisible = last;
  // The range is known again: later invalidations do not restart the timer.
  m_dwRangeFlags = 0;
  CQVMlog::Write(g_pQVMlog, L'I', this, L"CQVSToolbarCtrl::UpdateVisibleRange", __LINE__,
                 L"first visible=%p,last visible=%p\n", static_cast<void*>(m_pFirstVisible),
                 static_cast<void*>(m_pLastVisible));
}

QVS_TOOLBAR_CORE_INSTANCES
