// Handing a control's new element instance (an item, a row, a cell, a pane)
// to the skin set's instance tree, which owns its instances from then on.
#pragma once

#include <memory>

#include "skin/model/skin_set.h"

// The instance goes in under parent after `after` (flags as the set's
// AttachDrawElementInstance takes them); the plain pointer back.
template <class Instance>
Instance* QvsAttachNewInstance(CQVSSet* set, std::unique_ptr<Instance> instance, CQVSDrawElementInst* parent,
                               CQVSDrawElementInst* after, DWORD flags = 0) {
  Instance* attached = instance.get();
  set->AttachDrawElementInstance(instance.release(), parent, after, flags);
  return attached;
}
