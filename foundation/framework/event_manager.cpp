// The queue is a deque under a mutex with a condition variable: no count limit
// makes a send fail for an event that is then delivered anyway, and the
// dispatch thread is stopped cooperatively and joined.
#include "foundation/framework/event_manager.h"

#include <atomic>
#include <new>

#include "foundation/framework/event_data.h"
#include "foundation/framework/event_kinds.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"

namespace {
// Holds the manager constructed last; the destructor clears it only if no later manager has taken
// its place.
std::atomic<CEventManager*> g_pEventManager{nullptr};
}  // namespace

CEventQueue::~CEventQueue() { Stop(); }

BOOL CEventQueue::Start() {
  if (m_thread.joinable()) return TRUE;
  // Stop leaves the flag set, so a restarted thread would end as soon as its queue was empty if
  // this were not reset before the thread starts.
  m_bStop = false;
  // The system's own code throws nothing; thread creation is the one place the
  // standard library reports failure by exception.
  try {
    m_thread = std::thread(&CEventQueue::DispatchEvent, this);
  } catch (...) {
    return FALSE;
  }
  return TRUE;
}

// Takes ownership of the event. The head serves SendEvent and the tail PostEvent: with P1 and P2
// waiting, sending S1 and then S2 gives the order S2, S1, P1, P2.
DWORD CEventQueue::AddQueueEvent(std::unique_ptr<CEventData> pEvent, bool bAtHead) {
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (bAtHead) {
      m_events.push_front(std::move(pEvent));
    } else {
      m_events.push_back(std::move(pEvent));
    }
  }
  m_wake.notify_one();
  return RESULT_OK;
}

void CEventQueue::Stop() {
  if (m_thread.joinable()) {
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      // Set under the mutex, because otherwise the change could fall between the thread's test of
      // the condition and its sleep, and the wake-up would be lost.
      m_bStop = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  // The thread returns only on an empty queue, so events still here arrived after it ended or were
  // queued while no thread ran. They are deleted without dispatch.
  std::unique_lock<std::mutex> guard(m_mutex);
  if (!m_events.empty()) {
    // The lock is released around the log call so that logging does not run inside it.
    guard.unlock();
    __LogOutputA('i', L"CEventThread", nullptr, "CEventThread::~CEventThread", __LINE__, L"QueueDestroy...");
    guard.lock();
  }
  m_events.clear();
}

// Body of the dispatch thread. It holds the lock only to take one event out; looking up the
// manager and handing over happen without it, so senders can go on queueing meanwhile.
void CEventQueue::DispatchEvent() {
  for (;;) {
    std::unique_ptr<CEventData> pEvent;
    {
      std::unique_lock<std::mutex> guard(m_mutex);
      // Queued events go out before the stop is seen.
      m_wake.wait(guard, [this] { return m_bStop || !m_events.empty(); });
      // The wait ends on a stop or an event, so an empty queue here means stop.
      if (m_events.empty()) {
        guard.unlock();
        __LogOutputA('d', L"CEventThread", nullptr, "CEventThread::DispatchEvent", __LINE__,
                     L"CEventThread::DispatchEvent() #WaitForMultipleObjects [WAIT_OBJECT_0 + 1]");
        return;
      }
      pEvent = std::move(m_events.front());
      m_events.pop_front();
    }
    // Kept in a local because the error branch below deletes the event before it logs the kind.
    const DWORD dwKind = pEvent->GetKind();
    __LogOutputA('d', L"CEventThread", nullptr, "CEventThread::DispatchEvent", __LINE__,
                 L"event kind=%d,event=%d", dwKind, pEvent->GetEventId());
    CManager* pManager = CEventKinds::GetManager(dwKind);
    // A kind can be valid for sending and still have no manager, as when RegisterManager was given
    // null.
    if (!pManager) {
      pEvent.reset();
      __LogOutputA('e', L"CEventThread", nullptr, "CEventThread::DispatchEvent", __LINE__,
                   L"CEventThread::DispatchEvent() #handle iEvnKind [Error Event Kind] [iEvnKind=0x%08X]",
                   dwKind);
      continue;
    }
    // Taken: the event thread owns it now. Refused (no event thread): still ours to delete.
    if (pManager->ReceiveEvent(pEvent.get()) == RESULT_OK) pEvent.release();
  }
}

IMPLEMENT_DYNCREATE(CEventManager, CManager)

CEventManager::CEventManager() { g_pEventManager.store(this); }

CEventManager::~CEventManager() {
  // Joins the dispatch thread while the members it works with still exist.
  Cleanup();
  CEventManager* self = this;
  g_pEventManager.compare_exchange_strong(self, nullptr);
}

CEventManager* CEventManager::GetInstance() { return g_pEventManager.load(); }

DWORD CEventManager::RegisterManager(CManager* pManager) {
  if (pManager) {
    pManager->TakeEventKind();
  } else {
    // Uses up a number without a manager: if the next kind is 4, it becomes valid but its events
    // are dropped at dispatch, and the next manager gets 5.
    CEventKinds::Register(nullptr);
  }
  return RESULT_OK;
}

CManager* CEventManager::GetManagerByEventKind(DWORD dwKind) { return CEventKinds::GetManager(dwKind); }

BOOL CEventManager::IsValidEventKind(DWORD dwKind) { return CEventKinds::IsIssued(dwKind) ? TRUE : FALSE; }

DWORD CEventManager::Initialize() {
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    // A repeated call keeps the running queue and its waiting events.
    if (!m_pQueue) {
      std::unique_ptr<CEventQueue> pQueue(new (std::nothrow) CEventQueue);
      if (!pQueue) return RESULT_OUT_OF_MEMORY;
      // The queue is stored in the member only after its thread runs, so a failed start leaves
      // m_pQueue null and a later call can try again.
      if (!pQueue->Start()) {
        __LogOutputA('e', L"CEventManager", this, "CEventManager::Initialize", __LINE__,
                     L"create dispatch thread failed");
        return RESULT_CREATE_THREAD_FAILED;
      }
      m_pQueue = std::move(pQueue);
    }
  }
  return CManager::Initialize();
}

void CEventManager::Cleanup() {
  std::unique_ptr<CEventQueue> pQueue;
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    // Moved out under the lock but stopped after it. Stop waits for the dispatch thread, and if a
    // manager sent an event from that thread while this mutex was held, both would wait forever.
    // Senders arriving now find no queue and get RESULT_UNSUPPORTED.
    pQueue = std::move(m_pQueue);
  }
  if (pQueue) pQueue->Stop();
  if (IsStarted()) CManager::Shutdown();
}

// Common gate of SendEvent and PostEvent: a stopped manager is reported before a null event or a
// kind not handed out, and only the stop is logged.
DWORD CEventManager::CheckSend(const CEventData* pEvent, const char* lpszMethod) {
  if (!IsStarted()) {
    __LogOutputA('e', L"CEventManager", this, lpszMethod, __LINE__, L"work stop!");
    return RESULT_STOPPED;
  }
  if (!pEvent || !IsValidEventKind(pEvent->GetKind())) return RESULT_UNSUPPORTED;
  return RESULT_OK;
}

// Ownership passes only with RESULT_OK; after that the caller must not touch the event, which may
// already be deleted. On another result the event still belongs to the caller.
DWORD CEventManager::SendEvent(CEventData* pEvent) {
  DWORD ret = CheckSend(pEvent, "CEventManager::SendEvent");
  if (ret != RESULT_OK) return ret;
  std::lock_guard<std::mutex> guard(m_queueMutex);
  // The queue can vanish between CheckSend and the lock, so it is tested again here.
  if (!m_pQueue) return RESULT_UNSUPPORTED;
  return m_pQueue->AddQueueEvent(std::unique_ptr<CEventData>(pEvent), true);
}

// Queues a copy, so the caller keeps its event whatever the result and may reuse or delete it at
// once.
DWORD CEventManager::PostEvent(const CEventData* pEvent) {
  DWORD ret = CheckSend(pEvent, "CEventManager::PostEvent");
  if (ret != RESULT_OK) return ret;
  // Cloned before the lock is taken, so copying a long parameter list does not hold up other
  // senders.
  std::unique_ptr<CEventData> pCopy(pEvent->Clone());
  if (!pCopy) return RESULT_OUT_OF_MEMORY;
  std::lock_guard<std::mutex> guard(m_queueMutex);
  if (!m_pQueue) return RESULT_UNSUPPORTED;
  return m_pQueue->AddQueueEvent(std::move(pCopy), false);
}
