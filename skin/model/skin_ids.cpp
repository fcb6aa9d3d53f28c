/*
 * Hands out ids from 1 upward, taking the last released id first; fresh ones stop below
 * kQvsDocumentIdBase, after which Acquire gives 0.
 */
#include "skin/model/skin_ids.h"

#include "skin/model/skin_types.h"

DWORD QvsRuntimeIds::Acquire() {
  DWORD id = 0;
  if (!m_free.empty()) {
    id = m_free.back();
    m_free.pop_back();
  } else if (m_next < kQvsDocumentIdBase) {
    id = m_next++;
  } else {
    return 0;
  }
  ++m_inUse;
  return id;
}

void QvsRuntimeIds::Release(DWORD id) {
  if (id == 0 || id >= kQvsDocumentIdBase) return;
  m_free.push_back(id);
  --m_inUse;
}
