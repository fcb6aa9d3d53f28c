// The listener map of the sync manager. Notifications go to a copy taken
// under the lock, so a listener may unregister itself (or register another)
// while it is being told; removing a listener waits for the notifications
// other threads are running into it, so its owner may then go.
#include "sync/manager/sync_listeners.h"

#include <vector>

#include "sync/manager/sync_manager.h"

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
  std::unique_lock<std::mutex> guard(m_runMutex);
  const DWORD id = listener->m_dwId;
  if (id == 0) return;
  m_listeners.erase(id);
  listener->m_dwId = 0;
  // A notification another thread is still running into the listener must end
  // before its owner may go; one on this thread (the listener removing itself
  // while it is told) is the caller's own and is not waited for.
  const std::thread::id self = std::this_thread::get_id();
  m_listenerCallsDone.wait(guard, [&] {
    auto [first, last] = m_listenerCalls.equal_range(id);
    for (auto it = first; it != last; ++it)
      if (it->second != self) return false;
    return true;
  });
}

// The listeners registered now, and still registered when each is told. Each
// call is noted while it runs so that removing the listener waits for it.
template <class F>
void CSyncManager::NotifyListeners(F tell) {
  std::vector<std::pair<DWORD, CSyncEventListener*>> copy;
  {
    std::lock_guard<std::mutex> guard(m_runMutex);
    copy.assign(m_listeners.begin(), m_listeners.end());
  }
  const std::thread::id self = std::this_thread::get_id();
  for (const auto& [id, listener] : copy) {
    std::multimap<DWORD, std::thread::id>::iterator call;
    {
      // One unregistered (or deleted) by an earlier listener is not told.
      std::lock_guard<std::mutex> guard(m_runMutex);
      auto it = m_listeners.find(id);
      if (it == m_listeners.end() || it->second != listener) continue;
      call = m_listenerCalls.emplace(id, self);
    }
    tell(listener);
    {
      std::lock_guard<std::mutex> guard(m_runMutex);
      m_listenerCalls.erase(call);
    }
    m_listenerCallsDone.notify_all();
  }
}

void CSyncManager::FireOnStartSyncEvent(int retries, int maxRetries) {
  NotifyListeners([&](CSyncEventListener* l) { l->OnStartSync(retries, maxRetries); });
}

void CSyncManager::FireOnWaitRetryEvent(DWORD result, int retries, int maxRetries) {
  NotifyListeners([&](CSyncEventListener* l) { l->OnWaitRetry(result, retries, maxRetries); });
}

void CSyncManager::FireOnEndSyncEvent(DWORD result) {
  NotifyListeners([&](CSyncEventListener* l) { l->OnEndSync(result); });
}
