/*
 * Keeps one set of (printer, line) pairs shared by the sends: a successful insert is the claim,
 * and the hold that made it erases it.
 */
#include "printing/kitchen_lines_in_flight.h"

#include "platform/afx/collections.h"

namespace pelkprint {

int CKitchenLinesInFlight::CHold::Claim(UINT printerId, CUIntArray& ids) {
  CUIntArray free;
  {
    std::lock_guard<std::recursive_mutex> hold(m_lines.m_lock);
    for (INT_PTR i = 0; i < ids.GetSize(); ++i) {
      const std::pair<UINT, UINT> line(printerId, ids[i]);
      // A line listed twice in ids is held once, and its second copy counts as dropped.
      if (!m_lines.m_held.insert(line).second) continue;
      m_held.push_back(line);
      free.Add(ids[i]);
    }
  }
  const int dropped = static_cast<int>(ids.GetSize() - free.GetSize());
  ids.Copy(free);
  return dropped;
}

void CKitchenLinesInFlight::CHold::Release() {
  // The mutex is recursive, so this also works while the caller has Lock().
  std::lock_guard<std::recursive_mutex> hold(m_lines.m_lock);
  for (const std::pair<UINT, UINT>& line : m_held) m_lines.m_held.erase(line);
  m_held.clear();
}

}  // namespace pelkprint
