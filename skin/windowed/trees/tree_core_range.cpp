// The trees' view: the hints a relayout leaves, the first and last items in
// the view searched from them, and the hit test over that range.
#include "skin/windowed/trees/tree_core.h"

#include "skin/instances/element_instance.h"

// Keeps the first and last visible items up to date without searching the whole tree. NoteRelayout
// records hints and flag bits for each change, and MoveVisibleRange starts from those hints, walks
// shown items against the view, then clears the flags. HitNode relies on the resulting pair, so
// item areas must be laid out before the range is searched.
const RECT& CQVSTreeItems::AreaOf(const QVTREENODE* node) { return Linked(node)->Instance()->GetArea(); }

void CQVSTreeItems::NoteRelayout(QVTREENODE* node, int type) {
  // The root stands for a change to the whole tree and takes the same branch as a null node.
  if (node == QVTREE_ROOT || node == m_tree.GetRootNode()) node = nullptr;
  const bool growing = type == QVS_TRL_INSERT || type == QVS_TRL_EXPAND;
  auto precedes = [&](QVTREENODE* a, QVTREENODE* b) { return a != b && m_tree.CompareNodeOrder(a, b) < 0; };
  if (node == nullptr || type == QVS_TRL_HEIGHT) {
    if (m_pFirstVisible == nullptr) m_dwScrollFlags |= 0x04;
    if (m_pLastVisible == nullptr) m_dwScrollFlags |= 0x40;
    if (m_pFirstVisible != nullptr) m_dwScrollFlags |= growing ? 0x11 : 0x22;
  } else if (growing) {
    if (m_pLastVisible == nullptr) m_dwScrollFlags |= 0x40;
    if (m_pFirstVisible == nullptr) m_dwScrollFlags |= 0x04;
    if (m_pFirstVisible != nullptr && m_pLastVisible != nullptr) {
      if (precedes(node, m_pFirstVisible))
        m_dwScrollFlags |= 0x11;
      else if (node == m_pLastVisible || precedes(m_pLastVisible, node))
        m_dwScrollFlags |= 0x20;
      else
        m_dwScrollFlags |= 0x10;
    }
  } else if (m_pFirstVisible == nullptr) {
    // A shrinking change with no first item adopts the changed node as the hint from which the
    // next search starts.
    m_pFirstVisible = node;
    m_dwScrollFlags |= 0x22;
  } else if (m_pLastVisible == nullptr) {
    m_pLastVisible = node;
    m_dwScrollFlags |= 0x20;
  } else if (precedes(node, m_pFirstVisible)) {
    // A shrinking change at or after the last visible item sets no bit, but the pending count
    // below still rises.
    m_dwScrollFlags |= 0x22;
  } else if (precedes(node, m_pLastVisible)) {
    m_dwScrollFlags |= 0x20;
  }
  ++m_nPendingRanges;
}

void CQVSTreeItems::MoveVisibleRange(const RECT& view) {
  QVTREENODE* first = (m_dwScrollFlags & 0x04) ? nullptr : m_pFirstVisible;
  if (LinkOf(first) == nullptr) first = GetFirstChildItem(QVTREE_ROOT);
  // Back up first, then step down past items ending at or above the view. With 20-pixel rows and
  // view.top 50, the search settles on the row from 40 to 60.
  while (first != nullptr && view.top < AreaOf(first).top && PrevShown(first) != nullptr)
    first = PrevShown(first);
  while (first != nullptr && AreaOf(first).bottom <= view.top && NextShown(first) != nullptr)
    first = NextShown(first);
  m_pFirstVisible = first;

  QVTREENODE* last = (m_dwScrollFlags & 0x40) ? nullptr : m_pLastVisible;
  if (LinkOf(last) == nullptr) {
    // The last item the tree shows: the last top-level item's deepest shown descendant.
    last = GetLastChildItem(QVTREE_ROOT);
    while (last != nullptr && Linked(last)->IsExpanded() && last->lastChild != nullptr)
      last = last->lastChild;
  }
  while (last != nullptr && AreaOf(last).bottom < view.bottom && NextShown(last) != nullptr)
    last = NextShown(last);
  // An item starting exactly at view.bottom is outside: with the bottom at 100, a row from 100 to
  // 120 is stepped back over.
  while (last != nullptr && AreaOf(last).top >= view.bottom && PrevShown(last) != nullptr)
    last = PrevShown(last);
  m_pLastVisible = last;
  m_dwScrollFlags = 0;
  m_nPendingRanges = 0;
}

QVTREENODE* CQVSTreeItems::HitNode(POINT point) const {
  if (LinkOf(m_pFirstVisible) == nullptr || LinkOf(m_pLastVisible) == nullptr) return nullptr;
  for (QVTREENODE* node = m_pFirstVisible; node != nullptr; node = NextShown(node)) {
    if (PtInRect(&AreaOf(node), point)) return node;
    // Tested after the hit check so that the last visible item can be hit too.
    if (node == m_pLastVisible) break;
  }
  return nullptr;
}
