// The queue is a deque under a mutex with a condition variable: no count limit
// makes a send fail for an event that is then delivered anyway, and the
// dispatch thread is stopped cooperatively and joined.
#include "foundation/framework/event_manager.h"

#include <atomic>

#include "foundation/framework/event_data.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"

namespace {
std::atomic<CEventManager*> g_pEventManager{nullptr};
}  // namespace

CEventQueue::~CEventQueue() { Stop(); }

BOOL CEventQueue::Start() {
  if (m_thread.joinable()) return TRUE;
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

DWORD CEventQueue::AddQueueEvent(CEventData* pEvent, bool bAtHead) {
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    if (bAtHead) {
      m_events.push_front(pEvent);
    } else {
      m_events.push_back(pEvent);
    }
  }
  m_wake.notify_one();
  return RESULT_OK;
}

void CEventQueue::Stop() {
  if (m_thread.joinable()) {
    {
      std::lock_guard<std::mutex> guard(m_mutex);
      m_bStop = true;
    }
    m_wake.notify_one();
    m_thread.join();
  }
  std::unique_lock<std::mutex> guard(m_mutex);
  if (!m_events.empty()) {
    guard.unlock();
    __LogOutputA('i', L"CEventThread", nullptr, "CEventThread::~CEventThread", __LINE__, L"QueueDestroy...");
    guard.lock();
  }
  while (!m_events.empty()) {
    CEventData* pEvent = m_events.front();
    m_events.pop_front();
    delete pEvent;
  }
}

void CEventQueue::DispatchEvent() {
  for (;;) {
    CEventData* pEvent;
    {
      std::unique_lock<std::mutex> guard(m_mutex);
      // Queued events go out before the stop is seen.
      m_wake.wait(guard, [this] { return m_bStop || !m_events.empty(); });
      if (m_events.empty()) {
        guard.unlock();
        __LogOutputA('d', L"CEventThread", nullptr, "CEventThread::DispatchEvent", __LINE__,
                     L"CEventThread::DispatchEvent() #WaitForMultipleObjects [WAIT_OBJECT_0 + 1]");
        return;
      }
      pEvent = m_events.front();
      m_events.pop_front();
    }
    const DWORD dwKind = pEvent->GetKind();
    __LogOutputA('d', L"CEventThread", nullptr, "CEventThread::DispatchEvent", __LINE__,
                 L"event kind=%d,event=%d", dwKind, pEvent->GetEventId());
    CManager* pManager = CManager::GetManagerByKind(dwKind);
    if (!pManager) {
      delete pEvent;
      __LogOutputA('e', L"CEventThread", nullptr, "CEventThread::DispatchEvent", __LINE__,
                   L"CEventThread::DispatchEvent() #handle iEvnKind [Error Event Kind] [iEvnKind=0x%08X]",
                   dwKind);
      continue;
    }
    // Refused (no event thread): the event is still ours to delete.
    if (pManager->ReceiveEvent(pEvent) != RESULT_OK) delete pEvent;
  }
}

IMPLEMENT_DYNCREATE(CEventManager, CManager)

CEventManager::CEventManager() { g_pEventManager.store(this); }

CEventManager::~CEventManager() {
  Cleanup();
  CEventManager* self = this;
  g_pEventManager.compare_exchange_strong(self, nullptr);
}

CEventManager* CEventManager::GetInstance() { return g_pEventManager.load(); }

DWORD CEventManager::RegisterManager(CManager* pManager) {
  CManager::RegisterEventKind(pManager);
  return RESULT_OK;
}

CManager* CEventManager::GetManagerByEventKind(DWORD dwKind) { return CManager::GetManagerByKind(dwKind); }

BOOL CEventManager::IsValidEventKind(DWORD dwKind) {
  return dwKind != 0 && dwKind < CManager::GetNextEventKind() ? TRUE : FALSE;
}

DWORD CEventManager::Initialize() {
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    if (!m_pQueue) {
      auto* pQueue = new (std::nothrow) CEventQueue;
      if (!pQueue) return RESULT_OUT_OF_MEMORY;
      if (!pQueue->Start()) {
        delete pQueue;
        __LogOutputA('e', L"CEventManager", this, "CEventManager::Initialize", __LINE__,
                     L"create dispatch thread failed");
        return RESULT_CREATE_THREAD_FAILED;
      }
      m_pQueue = pQueue;
    }
  }
  return CManager::Initialize();
}

void CEventManager::Cleanup() {
  CEventQueue* pQueue;
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    pQueue = m_pQueue;
    m_pQueue = nullptr;
  }
  if (pQueue) {
    pQueue->Stop();
    delete pQueue;
  }
  if (IsStarted()) CManager::Shutdown();
}

DWORD CEventManager::CheckSend(const CEventData* pEvent, const char* lpszMethod) {
  if (!IsStarted()) {
    __LogOutputA('e', L"CEventManager", this, lpszMethod, __LINE__, L"work stop!");
    return RESULT_STOPPED;
  }
  if (!pEvent || !IsValidEventKind(pEvent->GetKind())) return RESULT_UNSUPPORTED;
  return RESULT_OK;
}

DWORD CEventManager::SendEvent(CEventData* pEvent) {
  DWORD ret = CheckSend(pEvent, "CEventManager::SendEvent");
  if (ret != RESULT_OK) return ret;
  std::lock_guard<std::mutex> guard(m_queueMutex);
  if (!m_pQueue) return RESULT_UNSUPPORTED;
  return m_pQueue->AddQueueEvent(pEvent, true);
}

DWORD CEventManager::PostEvent(const CEventData* pEvent) {
  DWORD ret = CheckSend(pEvent, "CEventManager::PostEvent");
  if (ret != RESULT_OK) return ret;
  CEventData* pCopy = pEvent->Clone();
  if (!pCopy) return RESULT_OUT_OF_MEMORY;
  std::lock_guard<std::mutex> guard(m_queueMutex);
  if (!m_pQueue) {
    delete pCopy;
    return RESULT_UNSUPPORTED;
  }
  return m_pQueue->AddQueueEvent(pCopy, false);
}
