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

}  // namespace qvs_inst
