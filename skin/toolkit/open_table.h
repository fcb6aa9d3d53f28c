// Tables kept open-addressed and at most half full, each slot holding its
// key's hash: growing one to twice its slots.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

// Doubles the slots (64 for a table without any) and puts each taken slot
// again by its kept hash, walking on to the next free slot.
template <class Slot, class Taken>
void QvsGrowOpenTable(std::vector<Slot>* slots, Taken taken) {
  std::vector<Slot> old(slots->empty() ? 64 : slots->size() * 2);
  old.swap(*slots);
  const size_t mask = slots->size() - 1;
  for (Slot& slot : old) {
    if (!taken(slot)) continue;
    size_t i = slot.hash & mask;
    while (taken((*slots)[i])) i = (i + 1) & mask;
    (*slots)[i] = std::move(slot);
  }
}
