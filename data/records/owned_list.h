// Lists that own their items. The lists callers walk are CLists of raw
// pointers (their positions and order are part of the interface), so inside
// the code an item is held by a std::unique_ptr until the list takes it, and
// again from the moment it leaves the list.
#pragma once

#include <memory>
#include <utility>

#include "platform/afx/collections.h"

// Appends the item; the list owns it from then on. Returns it, borrowed.
template <class T>
T* PelkAdoptTail(CList<T*, T*>& list, std::unique_ptr<T> item) {
  T* borrowed = item.get();
  list.AddTail(borrowed);
  item.release();
  return borrowed;
}

// Removes the item at the position and hands it back to the caller.
template <class T>
std::unique_ptr<T> PelkTakeAt(CList<T*, T*>& list, POSITION at) {
  std::unique_ptr<T> item(list.GetAt(at));
  list.RemoveAt(at);
  return item;
}

// Removes and deletes every item.
template <class T>
void PelkDeleteAll(CList<T*, T*>& list) {
  while (!list.IsEmpty()) std::unique_ptr<T> item(list.RemoveHead());
}
