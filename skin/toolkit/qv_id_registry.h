// Objects filed under ids that messages carry instead of addresses: a message
// that arrives after its object is gone finds nothing. Ids start at 1 and are
// never reused; the registry has its own lock, so other threads may look ids
// up while the owning thread files and removes objects.
#pragma once

#include <mutex>
#include <unordered_map>
#include <vector>

template <class T, class Id = unsigned int>
class CQVIdRegistry {
 public:
  Id Add(T* object) {
    std::lock_guard<std::mutex> hold(m_lock);
    const Id id = ++m_lastId;
    m_byId[id] = object;
    return id;
  }
  void Remove(Id id) {
    std::lock_guard<std::mutex> hold(m_lock);
    m_byId.erase(id);
  }
  // Null when nothing is filed under the id.
  T* Find(Id id) {
    std::lock_guard<std::mutex> hold(m_lock);
    auto found = m_byId.find(id);
    return found == m_byId.end() ? nullptr : found->second;
  }
  // Every object filed now, for work done outside the lock.
  std::vector<T*> Snapshot() {
    std::lock_guard<std::mutex> hold(m_lock);
    std::vector<T*> all;
    all.reserve(m_byId.size());
    for (const auto& entry : m_byId) all.push_back(entry.second);
    return all;
  }
  size_t Count() {
    std::lock_guard<std::mutex> hold(m_lock);
    return m_byId.size();
  }

 private:
  std::mutex m_lock;
  std::unordered_map<Id, T*> m_byId;
  Id m_lastId = 0;
};
