// Item lists of the control kinds: CQVList2s of item infos owned by the info
// data that holds them (columns, list items, grid items, pane items, ...).
#pragma once

#include <new>

#include "skin/toolkit/qv_list.h"

// Unlinks and deletes every item; items are deleted through their virtual destructor.
inline void QvsDeleteItems(CQVList2* list) {
  if (list == nullptr) return;
  while (CQVListNode* node = list->GetHead()) delete list->Remove(node);
}

// Appends a copy of each item of `from` to `to`, in order. Item needs a copy
// constructor; the count is taken first, so a list can be appended to itself.
// A copy that cannot be made is left out.
template <class Item>
void QvsAppendItemCopies(const CQVList2& from, CQVList2* to) {
  if (to == nullptr) return;
  CQVListNode* node = from.GetHead();
  for (int left = from.GetCount(); left > 0 && node != nullptr; --left, node = node->GetNext()) {
    if (auto* copy = new (std::nothrow) Item(*static_cast<const Item*>(node))) to->AddTail(copy);
  }
}
