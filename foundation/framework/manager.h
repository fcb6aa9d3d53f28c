// Base of every service: a process-wide manager created from its run-time
// class and taken through Initialize, Startup, Shutdown and Cleanup. It gets
// an event kind under which the event manager routes events to it, may run an
// event thread with a message loop, and dispatches each event through its
// state-by-event matrix.
#pragma once

#include <atomic>
#include <mutex>

#include "platform/afx/object.h"
#include "platform/win/types.h"

class CEventData;
class CMatrix;

// Thread messages of the event thread (and of the log thread).
constexpr UINT WM_MANAGER_QUIT = 0x0400 + 100;   // ends the loop
constexpr UINT WM_MANAGER_EVENT = 0x0400 + 101;  // wParam: a CEventData* the thread then owns

class CManager : public CObject {
  DECLARE_DYNCREATE(CManager)

 public:
  CManager();
  ~CManager() override;

  // Life cycle, called on the program's main thread one manager at a time.
  virtual DWORD Initialize();  // takes the next event kind; RESULT_OK
  virtual DWORD Startup();     // sets the started flag; RESULT_OK
  virtual void Shutdown();     // clears the flag and stops the event thread
  virtual void Cleanup();      // Shutdown when still started
  virtual DWORD Restart();     // Shutdown, then Startup's result
  virtual void OnLogin() {}
  virtual void OnLogout() {}
  virtual void OnMsvrLogin() {}
  virtual void OnMsvrLogout() {}

 protected:
  virtual void DoEventThread();

 public:
  // Called on the event manager's dispatch thread with an event it owns:
  // RESULT_OK when the event was handed to the event thread (which then owns
  // it and deletes it); RESULT_INTERNAL_ERROR when there is no event thread and
  // RESULT_INVALID_PARAM for none, and the caller keeps it.
  virtual DWORD ReceiveEvent(CEventData* pEvent);

 protected:
  // The handler's result, RESULT_UNSUPPORTED without a matrix,
  // MATRIX_RESULT_OUT_OF_RANGE or MATRIX_RESULT_NO_HANDLER.
  virtual DWORD ExecuteMatrix(CEventData* pEvent);
  virtual CMatrix* GetMatrix() { return nullptr; }

 public:
  DWORD GetEventKind() const { return m_dwEventKind.load(std::memory_order_acquire); }
  BOOL IsStarted() const { return m_bStarted.load(std::memory_order_acquire); }
  DWORD GetEventThreadId() const { return m_dwThreadId; }

  // Information timers (manager_timers.cpp): ticks of a registered timer info go to the matrix's OnTimer.
  DWORD StartInfoTimer(DWORD idTimerInfo, LONG lParam);  // the timer id, 0 on failure
  void StopInfoTimer(DWORD idTimerInfo);
  BOOL IsInfoTimerStart(DWORD idTimerInfo);
  void StopTimer(DWORD idTimer);

  // Registers this manager under the next process-wide event kind
  // (foundation/framework/event_kinds.h) and keeps it; returns the kind.
  DWORD TakeEventKind();

 protected:
  void SetStarted(BOOL bStarted) { m_bStarted.store(bStarted, std::memory_order_release); }
  // RESULT_OK when the thread runs (or already ran), RESULT_CREATE_THREAD_FAILED when it cannot be created.
  DWORD StartEventThread();
  void StopEventThread();
  static DWORD WINAPI EventThread(LPVOID pParam);

 private:
  // Waits, once, until the event thread's queue exists (m_postMutex held).
  void WaitQueueLocked();

  std::atomic<BOOL> m_bStarted{FALSE};
  std::atomic<DWORD> m_dwEventKind{0};
  DWORD m_dwThreadId = 0;
  HANDLE m_hThread = nullptr;
  HANDLE m_hReady = nullptr;  // signalled once the thread's queue exists; closed after the first wait
  // Guards posting to the event thread against its end, so no event is left in a dying queue.
  std::mutex m_postMutex;
  bool m_bAccepting = false;
};
