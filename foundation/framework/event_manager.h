// The event manager carries events between managers: senders hand it an
// event addressed by event kind, one process-wide queue keeps it, and one
// dispatch thread gives each queued event to the ReceiveEvent of the manager
// that holds the kind. Senders never wait for the handler.
#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "foundation/framework/manager.h"

class CEventQueue {
 public:
  CEventQueue() = default;
  ~CEventQueue();
  CEventQueue(const CEventQueue&) = delete;
  CEventQueue& operator=(const CEventQueue&) = delete;

  // Starts the dispatch thread; FALSE when it cannot be started.
  BOOL Start();
  // Takes ownership: at the head (sent) or at the tail (posted). 0 queued.
  DWORD AddQueueEvent(CEventData* pEvent, bool bAtHead);
  // Lets the dispatch thread hand out what is queued, then ends and joins it;
  // events still left are deleted.
  void Stop();

 private:
  void DispatchEvent();

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::deque<CEventData*> m_events;
  bool m_bStop = false;
  std::thread m_thread;
};

class CEventManager : public CManager {
  DECLARE_DYNCREATE(CEventManager)

 public:
  CEventManager();
  ~CEventManager() override;

  static CEventManager* GetInstance();
  // Gives the manager the next event kind and registers it; 0.
  static DWORD RegisterManager(CManager* pManager);
  static CManager* GetManagerByEventKind(DWORD dwKind);
  // 1 when the kind has been handed out, else 0.
  static BOOL IsValidEventKind(DWORD dwKind);

  // Queues the caller's own heap event at the head; once 0 is returned the
  // event belongs to the queue. 39 not started, 20 no queue or invalid kind
  // (the caller still owns it).
  DWORD SendEvent(CEventData* pEvent);
  // Queues a clone at the tail; the caller keeps its event. 0, 39 or 20.
  DWORD PostEvent(const CEventData* pEvent);

  DWORD Initialize() override;
  void Cleanup() override;

 private:
  DWORD CheckSend(const CEventData* pEvent, const char* lpszMethod);

  std::mutex m_queueMutex;  // guards the queue pointer against Cleanup
  CEventQueue* m_pQueue = nullptr;
};
