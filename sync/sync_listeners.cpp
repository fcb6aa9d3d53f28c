// The listener map of the sync manager. Notifications go to a copy taken
// under the lock, so a listener may unregister itself (or register another)
// while it is being told.
#include "sync/sync_listeners.h"

#include <vector>

#include "sync/sync_manager.h"

CSyncEventListener::~CSyncEventListener() { UnregisterSyncEventListener(); }

void CSyncEventListener::RegisterSyncEventListener() {
  CSyncManager* manager = CSyncManager::GetInstance();
  if (!manager) return;
  std::lock_guard<std::mutex> guard(manager->m_runMutex);
  if (m_dwId != 0) return;
  m_dwId = manager->m_dwNextListenerId++;
  manager->m_listeners[m_dwId] = this;
}

void CSyncEventListener::UnregisterSyncEventListener() {
  CSyncManager* manager = CSyncManager::GetInstance();
  if (!manager) {
    m_dwId = 0;
    return;
  }
  manager->RemoveSyncEventListener(this);
}

DWORD CSyncEventListener::GetListenerId() const {
  CSyncManager* manager = CSyncManager::GetInstance();
  if (!manager) return m_dwId;
  std::lock_guard<std::mutex> guard(manager->m_runMutex);
  return m_dwId;
}

void CSyncManager::RegisterSyncEventListener(CSyncEventListener* listener) {
  if (!listener) return;
  std::lock_guard<std::mutex> guard(m_runMutex);
  // One entry per object: a second entry would outlive the object, whose
  // destructor removes only the id it holds.
  if (listener->m_dwId != 0) return;
  listener->m_dwId = m_dwNextListenerId++;
  m_listeners[listener->m_dwId] = listener;
}

void CSyncManager::RemoveSyncEventListener(CSyncEventListener* listener) {
  if (!listener) return;
  std::lock_guard<std::mutex> guard(m_runMutex);
  if (listener->m_dwId == 0) return;
  m_listeners.erase(listener->m_dwId);
  listener->m_dwId = 0;
}

namespace {

// The listeners registered now, and still registered when each is told.
template <class F>
void Notify(std::mutex& mutex, std::map<DWORD, CSyncEventListener*>& listeners, F tell) {
  std::vector<std::pair<DWORD, CSyncEventListener*>> copy;
  {
    std::lock_guard<std::mutex> guard(mutex);
    copy.assign(listeners.begin(), listeners.end());
  }
  for (const auto& [id, listener] : copy) {
    {
      // One unregistered (or deleted) by an earlier listener is not told.
      std::lock_guard<std::mutex> guard(mutex);
      auto it = listeners.find(id);
      if (it == listeners.end() || it->second != listener) continue;
    }
    tell(listener);
  }
}

}  // namespace

void CSyncManager::FireOnStartSyncEvent(int retries, int maxRetries) {
  Notify(m_runMutex, m_listeners, [&](CSyncEventListener* l) { l->OnStartSync(retries, maxRetries); });
}

void CSyncManager::FireOnWaitRetryEvent(DWORD result, int retries, int maxRetries) {
  Notify(m_runMutex, m_listeners,
         [&](CSyncEventListener* l) { l->OnWaitRetry(result, retries, maxRetries); });
}

void CSyncManager::FireOnEndSyncEvent(DWORD result) {
  Notify(m_runMutex, m_listeners, [&](CSyncEventListener* l) { l->OnEndSync(result); });
}
