// What the layout instances' files share.
#pragma once

#include <algorithm>
#include <climits>

#include "platform/gdi/gdi.h"
#include "skin/instances/area_rule.h"
#include "skin/instances/ctrl_inst_lists.h"
#include "skin/instances/element_instance.h"

namespace qvs_layout {

// The rectangles a pass leaves to repaint (those not empty), gathered for
// one growth of the update rectangle at its end.
struct Repaint : qvs_area::Bounds {};

// The rectangle a placing gives for an area: an inside-out one gives none.
inline RECT Placed(RECT area) {
  if (area.left > area.right || area.top > area.bottom) area = RECT{};
  return area;
}
inline bool Same(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Grows the bounds to include the rectangle; the first one taken (any false)
// becomes the bounds.
inline void Unite(RECT* bounds, bool* any, const RECT& rect) {
  if (!*any) {
    *bounds = rect;
    *any = true;
    return;
  }
  bounds->left = std::min(bounds->left, rect.left);
  bounds->top = std::min(bounds->top, rect.top);
  bounds->right = std::max(bounds->right, rect.right);
  bounds->bottom = std::max(bounds->bottom, rect.bottom);
}

// Watches a pass that places the children in child order for whether the y
// list still holds afterwards: it runs in child order and each child placed
// is not above the one before (by top, then bottom). A resize mostly keeps
// it so, and the pass then spares the y list's own walk. A child left out
// (not placed, or placed again after it was seen) breaks the chain, and the
// y list is checked and sorted as usual. When the y list is known to run in
// child order (ordered), a pass that places every child once in child order
// with no list linking or unlinking a node meanwhile keeps the chain without
// reading the y list's nodes.
class YOrderWatch {
 public:
  YOrderWatch(const CQVSDrawElementInstContainer& children, bool ordered)
      : m_list(&children.List(QVS_LIST_Y)),
        m_yLinks(m_list->GetChanges()),
        m_childLinks(children.List(QVS_LIST_CHILD).GetChanges()),
        m_ordered(ordered) {}

  // The child has its area for this pass.
  [[gnu::always_inline]] void Placed(CQVSDrawElementInst* child) {
    if (!m_holds) return;
    const RECT& area = child->GetArea();
    const bool above = m_placed != 0 && (area.top < m_top || (area.top == m_top && area.bottom < m_bottom));
    if (!m_ordered) {
      const CQVListNode& node = child->Node(QVS_LIST_Y);
      if (node.GetOwner() != m_list || node.GetPrev() != m_last) m_holds = false;
      m_last = &node;
    }
    if (above) m_holds = false;
    ++m_placed;
    m_top = area.top;
    m_bottom = area.bottom;
  }
  // Sorts the y list unless the pass saw it hold from its head to its tail;
  // whether it held (the y list then runs in child order).
  bool Finish(CQVSDrawElementInstContainer& children) const {
    const bool held = m_holds && m_placed != 0 &&
                      (m_ordered ? m_placed == m_list->GetCount() && m_list->GetChanges() == m_yLinks &&
                                       children.List(QVS_LIST_CHILD).GetChanges() == m_childLinks
                                 : m_last->GetNext() == nullptr);
    if (!held) children.SortYList();
    return held;
  }

 private:
  const CQVList2* m_list;
  unsigned m_yLinks, m_childLinks;  // the lists' link counts when the pass started
  bool m_ordered;
  const CQVListNode* m_last = nullptr;
  long m_placed = 0;
  LONG m_top = 0, m_bottom = 0;
  bool m_holds = true;
};

}  // namespace qvs_layout

[[gnu::always_inline]] inline void CQVSDrawElementGroupInst::PlaceChildAt(CQVSDrawElementInst* child,
                                                                          const RECT& reference, RECT area,
                                                                          qvs_layout::Repaint* repaint) {
  child->m_bNeedRealize = 0;
  child->m_rcReference = reference;
  // The area kept and the listeners told as the area rule's own last step does.
  RECT old;
  const bool moved = child->TakeArea(area, &old);
  repaint->Add(area);
  if (moved) repaint->Add(old);
}
