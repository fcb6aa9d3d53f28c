// Small helpers the group instance's files share.
#pragma once

#include <vector>

#include "skin/elements/draw_group.h"
#include "skin/instances/element_instance.h"

namespace qvs_group {

inline CQVSDrawElementGroup* GroupDef(CQVSDrawElementInst* instance) {
  return instance ? dynamic_cast<CQVSDrawElementGroup*>(instance->GetDefinition()) : nullptr;
}

// Links a node into a list unless it is already there.
inline void LinkOnce(CQVList2& list, CQVListNode& node) {
  if (node.GetOwner() == &list) return;
  node.Detach();
  list.AddTail(&node);
}

// Takes every instance off a list, in list order.
inline std::vector<CQVSDrawElementInst*> TakeAll(CQVList2& list) {
  std::vector<CQVSDrawElementInst*> taken;
  taken.reserve(static_cast<size_t>(list.GetCount()));
  while (CQVListNode* node = list.GetHead()) {
    list.Remove(node);
    taken.push_back(CQVSDrawElementInstPos::FromNode(node));
  }
  return taken;
}

// Whether a path names a child (not null and not empty).
inline bool HasPath(const wchar_t* path) { return path != nullptr && *path != L'\0'; }

}  // namespace qvs_group
