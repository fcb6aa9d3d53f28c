// Copying the members of a kind's data whose bits are asked for, marking each
// copied one in the target's bits.
#pragma once

#include "skin/model/skin_types.h"

class QvsMarkedCopy {
 public:
  QvsMarkedCopy(ULONGLONG wanted, ULONGLONG* targetBits) : m_wanted(wanted), m_targetBits(targetBits) {}

  // Runs `copy` and marks `bit` when `bit` is wanted; otherwise leaves the target alone.
  template <class Copy>
  void operator()(ULONGLONG bit, Copy copy) const {
    if (!(m_wanted & bit)) return;
    copy();
    *m_targetBits |= bit;
  }

 private:
  ULONGLONG m_wanted;
  ULONGLONG* m_targetBits;
};
