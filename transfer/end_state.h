// The end of a waited task, by its guid, inside this process: the waiting
// caller opens it before handing the task over, the worker that ran the task
// stores the result and the error text and signals it. Because the outcome
// travels with the signal, the waiter needs nothing of the running copy,
// which may be deleted by then.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>

#include "platform/win/cstring.h"

class CTransferEndState {
 public:
  // The end of a guid, made unsignalled when nobody holds it yet. It lives as
  // long as someone holds it; opening the same guid again gives the same one.
  static std::shared_ptr<CTransferEndState> Open(LPCWSTR guid);

  // Stores the outcome and wakes one waiter (auto-reset).
  void Signal(DWORD result, LPCWSTR error);
  // True with the outcome when signalled within ms; false when the time ran out.
  bool Wait(DWORD ms, DWORD& result, CString& error);

 private:
  std::mutex m_mutex;
  std::condition_variable m_signal;
  bool m_bSignalled = false;
  DWORD m_dwResult = 0;
  CString m_strError;
};
