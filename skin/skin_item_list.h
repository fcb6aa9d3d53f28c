// Item lists of the control kinds: CQVList2 of item infos (list nodes) that
// the list owns; copies of items are always new objects.
#pragma once

#include <new>

#include "skin/qv_list.h"

// Unlinks and deletes every item of an owned list of items of class T.
template <class T>
void QvsDeleteItems(CQVList2* list) {
  if (list == nullptr) return;
  while (CQVListNode* node = list->GetHead()) {
    list->Remove(node);
    delete static_cast<T*>(node);
  }
}

// Appends a new copy (T::CopyTo into a fresh T) of every item of one list to
// another, in order; stops when memory runs out.
template <class T>
void QvsAppendItemCopies(const CQVList2& from, CQVList2* to) {
  if (to == nullptr || to == &from) return;
  for (CQVListNode* node = from.GetHead(); node != nullptr; node = node->GetNext()) {
    T* copy = new (std::nothrow) T();
    if (copy == nullptr) return;
    static_cast<const T*>(node)->CopyTo(copy);
    to->AddTail(copy);
  }
}
