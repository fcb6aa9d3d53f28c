// The windowless list's visible range: the first and last rows the view
// shows, found again 50 ms after the last change by walking from the old
// ones in the direction the hints give (or searching when unknown).
#include "skin/ctrlskins/listview_skin.h"
#include "skin/elements/draw_element.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/windowless/list_less.h"
#include "skin/windowless/list_less_item.h"

namespace {

constexpr UINT kRangeDelayMs = 50;

struct Span {
  int left, top, right, bottom;
};

Span SpanOf(CQVListNode* node) {
  const CQVSDrawElement* def = static_cast<CQVSListItem*>(node)->GetDefinition();
  const int left = def->m_left.m_scaled, top = def->m_top.m_scaled;
  return Span{left, top, left + def->m_width.m_scaled, top + def->m_height.m_scaled};
}

}  // namespace

void CQVSListLess::AddRangeHints(DWORD hints) {
  if (hints == 0) return;
  m_dwRangeHints |= hints;
  ++m_nPendingRanges;
  SetPxyTimer(GetTimerBase() + QVS_TIMER_VISIBLE, kRangeDelayMs);
}

void CQVSListLess::NoteViewChange(const RECT& oldView, const RECT& newView) {
  DWORD hints = 0;
  if (newView.top > oldView.top) hints |= QVS_TBR_FIRSTFWD;
  if (newView.top < oldView.top) hints |= QVS_TBR_FIRSTBACK;
  if (newView.bottom > oldView.bottom) hints |= QVS_TBR_LASTFWD;
  if (newView.bottom < oldView.bottom) hints |= QVS_TBR_LASTBACK;
  if (GetMode() == QVS_LIST_ICON && newView.right - newView.left != oldView.right - oldView.left)
    hints |= QVS_TBR_FIRSTUNKNOWN | QVS_TBR_LASTUNKNOWN;
  if (m_pFirstVisible == nullptr) hints |= QVS_TBR_FIRSTUNKNOWN;
  if (m_pLastVisible == nullptr) hints |= QVS_TBR_LASTUNKNOWN;
  AddRangeHints(hints);
}

int CQVSListLess::InvalidateElement(const RECT* area, const wchar_t* element, BOOL post) {
  const int result = CQVSWndless::InvalidateElement(area, element, post);
  if (m_dwRangeHints != 0) {
    ++m_nPendingRanges;
    SetPxyTimer(GetTimerBase() + QVS_TIMER_VISIBLE, kRangeDelayMs);
  }
  return result;
}

int CQVSListLess::OnPxyTimer(UINT offset) {
  if (offset != QVS_TIMER_VISIBLE) return CQVSWndless::OnPxyTimer(offset);
  KillPxyTimer(GetTimerBase() + QVS_TIMER_VISIBLE);
  UpdateVisibleRange();
  return 1;
}

void CQVSListLess::UpdateVisibleRange() {
  // The rows are where the last pass put them: a pass still waiting runs first.
  if (m_nLayouts > 0) DoLayout();
  const DWORD hints = m_dwRangeHints;
  m_dwRangeHints = 0;
  m_nPendingRanges = 0;
  if (m_rows.GetCount() == 0) {
    m_pFirstVisible = m_pLastVisible = nullptr;
    return;
  }
  const RECT view = RowView();
  CQVListNode* first = m_pFirstVisible;
  if (first == nullptr || (hints & QVS_TBR_FIRSTUNKNOWN)) {
    first = m_rows.GetHead();
    while (first->GetNext() != nullptr && view.top >= SpanOf(first).bottom) first = first->GetNext();
  } else if (hints & QVS_TBR_FIRSTBACK) {
    while (first->GetPrev() != nullptr && view.top < SpanOf(first).top) first = first->GetPrev();
  } else if (hints & QVS_TBR_FIRSTFWD) {
    while (first->GetNext() != nullptr && view.top >= SpanOf(first).bottom) first = first->GetNext();
  }
  CQVListNode* last = m_pLastVisible;
  if (last == nullptr || (hints & QVS_TBR_LASTUNKNOWN)) {
    last = m_rows.GetTail();
    while (last->GetPrev() != nullptr && SpanOf(last).top >= view.bottom) last = last->GetPrev();
  } else if (hints & QVS_TBR_LASTBACK) {
    while (last->GetPrev() != nullptr && SpanOf(last).top >= view.bottom) last = last->GetPrev();
  } else if (hints & QVS_TBR_LASTFWD) {
    while (last->GetNext() != nullptr && view.bottom >= SpanOf(last).bottom) last = last->GetNext();
  }
  // Rows the walk stopped on outside the view give way to their neighbours.
  while (first->GetNext() != nullptr && view.top >= SpanOf(first).bottom) first = first->GetNext();
  while (last->GetPrev() != nullptr && SpanOf(last).top >= view.bottom) last = last->GetPrev();
  if (GetMode() == QVS_LIST_ICON) {
    // Whole lines: back to the first row of the first line, on to the last row of the last.
    while (first->GetPrev() != nullptr && SpanOf(first->GetPrev()).top == SpanOf(first).top &&
           view.left < SpanOf(first).left)
      first = first->GetPrev();
    while (last->GetNext() != nullptr && SpanOf(last->GetNext()).top == SpanOf(last).top)
      last = last->GetNext();
  }
  m_pFirstVisible = first;
  m_pLastVisible = last;
}

// --- the rows as a shown run of the tree's children ---

void CQVSListLess::PlaceRowChild(CQVSListItem* row) {
  if (m_pInstance == nullptr) return;
  if (m_pInstance->ShownRun() != this) m_pInstance->SetShownRun(this);  // a tree made after the skin's start
  CQVList2& children = m_pInstance->List(QVS_LIST_CHILD);
  CQVListNode* link = &row->Node(QVS_LIST_CHILD);
  if (link->GetOwner() != &children) return;
  auto childOf = [&](CQVListNode* node) -> CQVListNode* {
    CQVListNode* child = node != nullptr ? &static_cast<CQVSListItem*>(node)->Node(QVS_LIST_CHILD) : nullptr;
    return child != nullptr && child->GetOwner() == &children ? child : nullptr;
  };
  if (CQVListNode* prev = childOf(row->GetPrev())) {
    if (link->GetPrev() == prev) return;
    children.Remove(link);
    children.InsertAfter(link, prev);
  } else if (CQVListNode* next = childOf(row->GetNext())) {
    if (link->GetNext() == next) return;
    children.Remove(link);
    children.InsertBefore(link, next);
  }
}

void CQVSListLess::RunBounds(CQVSDrawElementInst** first, CQVSDrawElementInst** last) {
  *first = *last = nullptr;
  // Icons flow into lines of rows of mixed heights: no order to walk by.
  if (m_bRunBroken || m_rows.GetCount() == 0 || GetMode() == QVS_LIST_ICON) return;
  *first = static_cast<CQVSListItem*>(m_rows.GetHead());
  *last = static_cast<CQVSListItem*>(m_rows.GetTail());
}

void CQVSListLess::ShownBounds(CQVSDrawElementInst** first, CQVSDrawElementInst** last) {
  *first = *last = nullptr;
  if (m_rows.GetCount() == 0) return;
  // Stacked rows stand one below the other: from where the last walk found
  // the view's top, a page costs the rows passed over.
  const RECT view = m_rcVisible;
  auto area = [](CQVListNode* node) -> const RECT& { return static_cast<CQVSListItem*>(node)->GetArea(); };
  CQVListNode* top = m_pShownFirst != nullptr ? m_pShownFirst : m_rows.GetHead();
  while (top->GetPrev() != nullptr && area(top->GetPrev()).bottom > view.top) top = top->GetPrev();
  while (top->GetNext() != nullptr && area(top).bottom <= view.top) top = top->GetNext();
  CQVListNode* bottom = top;
  while (bottom->GetNext() != nullptr && area(bottom->GetNext()).top < view.bottom)
    bottom = bottom->GetNext();
  m_pShownFirst = top;
  *first = static_cast<CQVSListItem*>(top);
  *last = static_cast<CQVSListItem*>(bottom);
}
