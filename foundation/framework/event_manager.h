// The event manager carries events between managers: senders hand it an
// event addressed by event kind, one process-wide queue keeps it, and one
// dispatch thread gives each queued event to the ReceiveEvent of the manager
// that holds the kind. Senders never wait for the handler.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/framework/event_data.h"
#include "foundation/framework/manager.h"

class CEventQueue {
 public:
  CEventQueue() = default;
  ~CEventQueue();
  CEventQueue(const CEventQueue&) = delete;
  CEventQueue& operator=(const CEventQueue&) = delete;

  // Starts the dispatch thread; FALSE when it cannot be started.
  BOOL Start();
  // At the head (sent) or at the tail (posted); RESULT_OK.
  DWORD AddQueueEvent(std::unique_ptr<CEventData> pEvent, bool bAtHead);
  // Lets the dispatch thread hand out what is queued, then ends and joins it;
  // events still left are deleted.
  void Stop();

 private:
  void DispatchEvent();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<std::unique_ptr<CEventData>> m_events;
  bool m_bStop = false;
  std::thread m_thread;
};

class CEventManager : public CManager {
  DECLARE_DYNCREATE(CEventManager)

 public:
  CEventManager();
  ~CEventManager() override;

  static CEventManager* GetInstance();
  // Gives the manager the next event kind and registers it; RESULT_OK.
  static DWORD RegisterManager(CManager* pManager);
  static CManager* GetManagerByEventKind(DWORD dwKind);
  // 1 when the kind has been handed out, else 0.
  static BOOL IsValidEventKind(DWORD dwKind);

  // Queues the caller's own heap event at the head: on RESULT_OK the event
  // belongs to the queue; on RESULT_STOPPED (not started) or RESULT_UNSUPPORTED
  // (no queue or an invalid kind) the caller still owns it.
  DWORD SendEvent(CEventData* pEvent);
  // Queues a clone at the tail; the caller keeps its event. RESULT_OK,
  // RESULT_STOPPED, RESULT_UNSUPPORTED or RESULT_OUT_OF_MEMORY.
  DWORD PostEvent(const CEventData* pEvent);

  DWORD Initialize() override;
  void Cleanup() override;

 private:
  DWORD CheckSend(const CEventData* pEvent, const char* lpszMethod);

  std::mutex m_queueMutex;  // guards the queue pointer against Cleanup
  std::unique_ptr<CEventQueue> m_pQueue;
};
