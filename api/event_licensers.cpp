/*
 * Keeps change listeners by id and passes order and table changes on to them. Register gives out
 * rising ids, so walking the map follows the order of registration. Fire makes its calls with the
 * mutex held, so a slow listener holds up other threads that use the table.
 */
#include "api/event_licensers.h"

#include <vector>

unsigned long CApiLicenserTable::Register(CApiEventLicenser* listener) {
  // Ids start at 1, so 0 can stand for no registration.
  if (!listener) return 0;
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  const unsigned long id = m_ulNextId++;
  listener->m_ulId = id;
  m_listeners[id] = listener;
  return id;
}

void CApiLicenserTable::Unregister(unsigned long id) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_listeners.erase(id);
}

template <class Call>
void CApiLicenserTable::Fire(Call call) {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  // Ids first: a listener removed by an earlier one's notification is skipped, not called.
  std::vector<unsigned long> ids;
  ids.reserve(m_listeners.size());
  for (const auto& entry : m_listeners) ids.push_back(entry.first);
  for (unsigned long id : ids) {
    // A listener registered during this run is not in ids and first hears of the next change.
    auto it = m_listeners.find(id);
    if (it != m_listeners.end()) call(it->second);
  }
}

void CApiLicenserTable::FireOrderChanged(UINT oid) {
  Fire([oid](CApiEventLicenser* l) { l->OnOrderChanged(oid); });
}

void CApiLicenserTable::FireRoomChanged(UINT rid) {
  Fire([rid](CApiEventLicenser* l) { l->OnRoomChanged(rid); });
}

void CApiLicenserTable::DestroyAll() {
  std::map<unsigned long, CApiEventLicenser*> gone;
  {
    std::lock_guard<std::recursive_mutex> lock(m_mutex);
    // Swapped out so that the deletes run after this lock is released. A destructor that calls
    // Unregister then finds an empty table and does not disturb the loop below.
    gone.swap(m_listeners);
  }
  for (auto& entry : gone) delete entry.second;
}

void CApiLicenserTable::Clear() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  m_listeners.clear();
}

bool CApiLicenserTable::IsEmpty() {
  std::lock_guard<std::recursive_mutex> lock(m_mutex);
  return m_listeners.empty();
}
