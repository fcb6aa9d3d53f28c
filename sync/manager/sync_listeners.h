// The listener interface of the sync runs: told when a run (or a retry)
// starts, when a failed run waits for its retry, and when a run ends.
// Notifications come from the thread that moves the run. Unregistering waits
// for a notification another thread is running into the listener, so a
// listener never sends (SendMessage) to a thread that may unregister it: it
// posts instead.
#pragma once

#include "platform/win/types.h"

class CSyncManager;

class CSyncEventListener {
 public:
  CSyncEventListener() = default;
  CSyncEventListener(const CSyncEventListener&) = delete;
  CSyncEventListener& operator=(const CSyncEventListener&) = delete;
  // Unregisters.
  virtual ~CSyncEventListener();

  virtual void OnStartSync(int /*retries*/, int /*maxRetries*/) {}
  virtual void OnWaitRetry(DWORD /*result*/, int /*retries*/, int /*maxRetries*/) {}
  virtual void OnEndSync(DWORD /*result*/) {}

  // Enters this listener under a new id when it has none; a registered one keeps its id.
  void RegisterSyncEventListener();
  void UnregisterSyncEventListener();
  DWORD GetListenerId() const;

 private:
  friend class CSyncManager;
  DWORD m_dwId = 0;  // written under the sync manager's lock
};
