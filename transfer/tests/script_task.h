// A task whose run follows a script instead of the network, so the manager's
// queueing, attempts and life cycle can be watched exactly. Its mode is its
// task data: "ok", "fail", "retry" (asks for another attempt), "block" (runs
// until a release or a stop), "count" (appends "<pid> <guid>" to runs.txt in
// the program folder) or "bad" (its data cannot be read back).
#pragma once

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "transfer/transfer_manager.h"

class CScriptTask : public CTransferTask {
  DECLARE_DYNCREATE(CScriptTask)

 public:
  CTransferTask* Clone() const override;
  DWORD LoadTaskData() override;
  DWORD SaveTaskData() override { return 0; }

  // Lets n blocked runs end with success.
  static void Release(int n);
  static void Reset();
  static std::atomic<int> s_attempts;
  static std::atomic<int> s_running;
  static std::atomic<int> s_maxRunning;
  // The thread of the latest attempt.
  static std::atomic<DWORD> s_lastThread;

 protected:
  DWORD OnTransfer(CTransferProtocol* p) override;

 private:
  static std::mutex s_mutex;
  static std::condition_variable s_wake;
  static int s_tokens;
};

// The registry row of the script task, under the kind "script".
extern const tagTRANSFER_TASK_INFO kScriptTaskInfo;

// A stored task of the script kind with the given mode (not yet handed over).
void MakeScriptTask(CTransferTask& task, const wchar_t* mode);
