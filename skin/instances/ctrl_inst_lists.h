// Small helpers over the container lists shared by the control instance's
// files: the instance of a node, list membership, an instance's "index".
#pragma once

#include "skin/elements/draw_element.h"
#include "skin/instances/element_instance.h"

namespace qvs_inst {

inline CQVSDrawElementInst* Of(CQVListNode* node) { return CQVSDrawElementInstPos::FromNode(node); }

inline bool IsIn(CQVSDrawElementInst* instance, CQVList2& list, QVS_INSTLIST which) {
  return instance->Node(which).GetOwner() == &list;
}

// Appends unless already there; an entry in another list of that kind is detached first.
inline void AppendOnce(CQVSDrawElementInst* instance, CQVList2& list, QVS_INSTLIST which) {
  CQVListNode& node = instance->Node(which);
  if (node.GetOwner() == &list) return;
  node.Detach();
  list.AddTail(&node);
}

inline bool Contains(const RECT& r, int x, int y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

inline bool IsEmptyArea(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Grows *out by a non-empty rectangle (an empty *out becomes it).
inline void Grow(RECT* out, const RECT& by) {
  if (out != nullptr && !IsEmptyArea(by)) UnionRect(out, out, &by);
}

// A layout pass over many children mostly follows a resize, which pushes them
// out of the caches: while one child is placed, the lines the area rule reads
// of the next (its area and anchors, its definition's positions, sizes and
// alignments) are fetched, instead of one after another as the rule reaches them.
inline void PrefetchForLayout(CQVListNode* next) {
  if (next == nullptr) return;
  const CQVSDrawElementInst* child = Of(next);
  const char* hot = reinterpret_cast<const char*>(&child->GetArea());
  __builtin_prefetch(hot);
  __builtin_prefetch(hot + 64);
  const CQVSDrawElement* def = child->GetDefinition();
  if (def == nullptr) return;
  __builtin_prefetch(&def->m_ullBits);
  __builtin_prefetch(&def->m_top);
  __builtin_prefetch(&def->m_bottom);
  __builtin_prefetch(&def->m_nHorzAlign);
}

// Calls visit for each child of the container in child order, of its shown
// run only the children the run shows.
template <class Visit>
void ForShownChildren(CQVSDrawElementInstContainer& container, Visit visit) {
  CQVSShownRun* run = container.ShownRun();
  CQVSDrawElementInst *runFirst = nullptr, *runLast = nullptr;
  if (run != nullptr) run->RunBounds(&runFirst, &runLast);
  for (CQVListNode* node = container.List(QVS_LIST_CHILD).GetHead(); node != nullptr;
       node = node->GetNext()) {
    CQVSDrawElementInst* child = Of(node);
    if (child != runFirst || runLast == nullptr) {
      visit(child);
      continue;
    }
    CQVSDrawElementInst *shownFirst = nullptr, *shownLast = nullptr;
    run->ShownBounds(&shownFirst, &shownLast);
    if (shownFirst != nullptr && shownLast != nullptr) {
      for (CQVListNode* at = &shownFirst->Node(QVS_LIST_CHILD); at != nullptr; at = at->GetNext()) {
        visit(Of(at));
        if (at == &shownLast->Node(QVS_LIST_CHILD)) break;
      }
    }
    node = &runLast->Node(QVS_LIST_CHILD);
  }
}

}  // namespace qvs_inst
