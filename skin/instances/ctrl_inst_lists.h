// Small helpers over the container lists shared by the control instance's
// files: the instance of a node, list membership, an instance's "index".
#pragma once

#include <vector>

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
// out of the caches: the lines the area rule reads of a child (its class, its
// area and anchors; its definition's positions, sizes, alignments and display
// area) are asked for ahead of it, instead of one after another as the rule
// reaches them.
inline void PrefetchInstance(const CQVSDrawElementInst* child) {
  const char* hot = reinterpret_cast<const char*>(&child->GetArea());
  __builtin_prefetch(child);
  __builtin_prefetch(hot);
  __builtin_prefetch(hot + 64);
  __builtin_prefetch(hot + 120);
}
inline void PrefetchDefinition(const CQVSDrawElementInst* child) {
  const CQVSDrawElement* def = child->GetDefinition();
  if (def == nullptr) return;
  __builtin_prefetch(&def->m_ullBits);
  __builtin_prefetch(&def->m_top);
  __builtin_prefetch(&def->m_bottom);
  __builtin_prefetch(&def->m_nHorzAlign);
  __builtin_prefetch(&def->m_nDispArea);
}
// Calls visit for each child of a layout-order walk (see LayoutWalk), reading
// ahead: a child's own lines several children before it is placed, its
// definition's (found through those lines) a few before. A visit that
// inserts or removes a child (a position listener) sends the rest of the
// pass through the order list itself, whose children are then placed again
// from the first.
template <class Visit>
void ForEachAhead(CQVSDrawElementInstContainer& container, const std::vector<CQVSDrawElementInst*>& walk,
                  Visit visit) {
  constexpr size_t kInstanceAhead = 8, kDefinitionAhead = 4;
  const DWORD changes = container.Changes();
  const size_t count = walk.size();
  for (size_t k = 0; k < count; ++k) {
    if (k + kInstanceAhead < count) PrefetchInstance(walk[k + kInstanceAhead]);
    if (k + kDefinitionAhead < count) PrefetchDefinition(walk[k + kDefinitionAhead]);
    visit(walk[k]);
    if (container.Changes() != changes) {
      for (CQVListNode* node = container.List(QVS_LIST_LAYOUT).GetHead(); node; node = node->GetNext())
        visit(Of(node));
      return;
    }
  }
}

// Calls visit for each node of a list of the container (child order, for the
// stacking and line passes), reading ahead as ForEachAhead does: a second
// cursor runs a few nodes ahead and asks for their lines. Once a visit
// inserted or removed a child the cursor stops (its node may be gone); the
// walk itself goes on from the visited node, as a plain walk would.
template <class Visit>
void ForEachNodeAhead(CQVSDrawElementInstContainer& container, QVS_INSTLIST which, Visit visit) {
  constexpr int kAhead = 6;
  const DWORD changes = container.Changes();
  CQVListNode* ahead = container.List(which).GetHead();
  for (int i = 0; i < kAhead && ahead != nullptr; ++i) ahead = ahead->GetNext();
  CQVListNode* defAhead = container.List(which).GetHead();
  for (int i = 0; i < kAhead / 2 && defAhead != nullptr; ++i) defAhead = defAhead->GetNext();
  for (CQVListNode* node = container.List(which).GetHead(); node != nullptr; node = node->GetNext()) {
    if (ahead != nullptr) {
      PrefetchInstance(Of(ahead));
      ahead = ahead->GetNext();
    }
    if (defAhead != nullptr) {
      PrefetchDefinition(Of(defAhead));
      defAhead = defAhead->GetNext();
    }
    visit(Of(node));
    if (container.Changes() != changes) ahead = defAhead = nullptr;
  }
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
