#include "foundation/framework/manager.h"

#include <memory>

#include "foundation/framework/event_data.h"
#include "foundation/framework/event_kinds.h"
#include "foundation/framework/matrix.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"
#include "platform/win/handle.h"
#include "platform/win/message.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"

namespace {

struct ThreadStart {
  CManager* pManager;
  HANDLE hReady;  // signalled once the thread's message queue exists; the manager closes it
};

// The event a WM_MANAGER_EVENT message hands over.
std::unique_ptr<CEventData> TakeEvent(const MSG& msg) {
  return std::unique_ptr<CEventData>(reinterpret_cast<CEventData*>(msg.wParam));
}

}  // namespace

IMPLEMENT_DYNCREATE(CManager, CObject)

CManager::CManager() = default;

// A manager deleted without Shutdown still ends its thread rather than leave it running on freed memory.
CManager::~CManager() { StopEventThread(); }

DWORD CManager::TakeEventKind() {
  const DWORD dwKind = CEventKinds::Register(this);
  m_dwEventKind.store(dwKind, std::memory_order_release);
  return dwKind;
}

DWORD CManager::Initialize() {
  TakeEventKind();
  return RESULT_OK;
}

DWORD CManager::Startup() {
  SetStarted(TRUE);
  return RESULT_OK;
}

void CManager::Shutdown() {
  SetStarted(FALSE);
  StopEventThread();
}

void CManager::Cleanup() {
  if (IsStarted()) Shutdown();
}

DWORD CManager::Restart() {
  Shutdown();
  return Startup();
}

DWORD CManager::StartEventThread() {
  {
    std::lock_guard<std::mutex> guard(m_postMutex);
    if (m_hThread || m_dwThreadId) return RESULT_OK;
  }
  HANDLE hReady = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  if (!hReady) {
    __LogOutputA('e', L"CManager", this, "CManager::StartEventThread", __LINE__,
                 L"create event thread failed:error=%d", GetLastError());
    return RESULT_CREATE_THREAD_FAILED;
  }
  // The thread owns its start record: this call does not wait for it.
  auto* start = new ThreadStart{this, hReady};
  DWORD dwThreadId = 0;
  HANDLE hThread = CreateThread(nullptr, 0, &CManager::EventThread, start, 0, &dwThreadId);
  if (!hThread) {
    DWORD err = GetLastError();
    delete start;
    CloseHandle(hReady);
    __LogOutputA('e', L"CManager", this, "CManager::StartEventThread", __LINE__,
                 L"create event thread failed:error=%d", err);
    return RESULT_CREATE_THREAD_FAILED;
  }
  // Events may be posted as soon as this returns; the first post waits for the
  // thread's queue, so the managers' threads start side by side.
  std::lock_guard<std::mutex> guard(m_postMutex);
  m_hThread = hThread;
  m_hReady = hReady;
  m_dwThreadId = dwThreadId;
  m_bAccepting = true;
  return RESULT_OK;
}

void CManager::WaitQueueLocked() {
  if (!m_hReady) return;
  WaitForSingleObject(m_hReady, INFINITE);
  CloseHandle(m_hReady);
  m_hReady = nullptr;
}

void CManager::StopEventThread() {
  HANDLE hThread;
  DWORD dwThreadId;
  {
    std::lock_guard<std::mutex> guard(m_postMutex);
    hThread = m_hThread;
    dwThreadId = m_dwThreadId;
    WaitQueueLocked();
  }
  if (!hThread) return;
  // A full queue refuses the quit message: retry while the thread drains it,
  // or the wait below would never end.
  while (!PostThreadMessage(dwThreadId, WM_MANAGER_QUIT, 0, 0) &&
         WaitForSingleObject(hThread, 1) == WAIT_TIMEOUT) {
  }
  WaitForSingleObject(hThread, INFINITE);
  CloseHandle(hThread);
  std::lock_guard<std::mutex> guard(m_postMutex);
  m_hThread = nullptr;
  m_dwThreadId = 0;
}

DWORD WINAPI CManager::EventThread(LPVOID pParam) {
  const std::unique_ptr<ThreadStart> start(static_cast<ThreadStart*>(pParam));
  CManager* self = start->pManager;
  MSG msg;
  PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE);  // creates the queue
  SetEvent(start->hReady);
  self->DoEventThread();
  // Nothing may be posted from now on; what is still queued is deleted, not leaked.
  {
    std::lock_guard<std::mutex> guard(self->m_postMutex);
    self->m_bAccepting = false;
  }
  while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_MANAGER_EVENT) TakeEvent(msg).reset();
  }
  return 0;
}

void CManager::DoEventThread() {
  MSG msg;
  for (;;) {
    BOOL ret = GetMessage(&msg, nullptr, 0, 0);
    if (ret == 0) continue;  // a quit request of the system's own: only WM_MANAGER_QUIT ends the loop
    if (ret == -1) {
      __LogOutputA('e', L"CManager", this, "CManager::DoEventThread", __LINE__, L"GetMessage failed:error=%d",
                   GetLastError());
      return;
    }
    __LogOutputA('i', L"CManager", this, "CManager::DoEventThread", __LINE__, L"Receive message=%d",
                 msg.message);
    if (msg.message == WM_MANAGER_QUIT) {
      __LogOutputA('i', L"CManager", this, "CManager::DoEventThread", __LINE__,
                   L"receive exit thread message,quit now");
      return;
    }
    if (msg.message == WM_MANAGER_EVENT) {
      std::unique_ptr<CEventData> pEvent = TakeEvent(msg);
      ExecuteMatrix(pEvent.get());
    }
  }
}

DWORD CManager::ReceiveEvent(CEventData* pEvent) {
  if (!pEvent) return RESULT_INVALID_PARAM;
  __LogOutputA('i', L"CManager", this, "CManager::ReceiveEvent", __LINE__, L"kind=%d,event=%d",
               pEvent->GetKind(), pEvent->GetEventId());
  std::lock_guard<std::mutex> guard(m_postMutex);
  if (!m_hThread || !m_bAccepting) return RESULT_INTERNAL_ERROR;
  WaitQueueLocked();
  // A refused post leaves the event with the caller, who deletes it.
  if (!PostThreadMessage(m_dwThreadId, WM_MANAGER_EVENT, reinterpret_cast<WPARAM>(pEvent), 0)) {
    return RESULT_INTERNAL_ERROR;
  }
  return RESULT_OK;
}

DWORD CManager::ExecuteMatrix(CEventData* pEvent) {
  CMatrix* pMatrix = GetMatrix();
  if (!pMatrix) return RESULT_UNSUPPORTED;
  return pMatrix->Execute(pEvent);
}
