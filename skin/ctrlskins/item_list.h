// Item lists of the control kinds: owned lists of item infos in the info
// data that holds them (columns, list items, grid items, pane items, ...).
#pragma once

#include <memory>

#include "skin/toolkit/qv_list.h"

// Appends a copy of each item of `from` to `to`, in order. Item needs a copy
// constructor; the count is taken first, so a list can be appended to itself.
template <class Item>
void QvsAppendItemCopies(const CQVList2& from, CQVOwnedList2* to) {
  if (to == nullptr) return;
  CQVListNode* node = from.GetHead();
  for (int left = from.GetCount(); left > 0 && node != nullptr; --left, node = node->GetNext()) {
    to->AddTail(std::make_unique<Item>(*static_cast<const Item*>(node)));
  }
}
