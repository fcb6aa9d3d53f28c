// Handing a control's new element instance (an item, a row, a cell, a pane)
// to the skin set's instance tree, which owns its instances from then on.
#pragma once

#include <memory>

#include "skin/model/skin_set.h"

// The instance goes in under parent after `after` (flags as the set's
// AttachDrawElementInstance takes them); the plain pointer back, null when
// it had no tree to join (it is freed then).
template <class Instance>
Instance* QvsAttachNewInstance(CQVSSet* set, std::unique_ptr<Instance> instance, CQVSDrawElementInst* parent,
                               CQVSDrawElementInst* after, DWORD flags = 0) {
  Instance* attached = instance.get();
  return set->AttachDrawElementInstance(std::move(instance), parent, after, flags) == QVS_OK ? attached
                                                                                             : nullptr;
}
