#include "transfer/tests/script_task.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "platform/win/thread.h"

IMPLEMENT_DYNCREATE(CScriptTask, CTransferTask)

std::atomic<int> CScriptTask::s_attempts{0};
std::atomic<int> CScriptTask::s_running{0};
std::atomic<int> CScriptTask::s_maxRunning{0};
std::atomic<DWORD> CScriptTask::s_lastThread{0};
std::mutex CScriptTask::s_mutex;
std::condition_variable CScriptTask::s_wake;
int CScriptTask::s_tokens = 0;

const tagTRANSFER_TASK_INFO kScriptTaskInfo = {L"script", L"scripted test task", RUNTIME_CLASS(CScriptTask)};

void MakeScriptTask(CTransferTask& task, const wchar_t* mode) {
  task.ftBusinessId = task.ftUserId = 1;
  task.ftKind = L"script";
  task.ftProtocol = L"HTTP";
  task.ftUrl = L"http://127.0.0.1:9/unused";
  task.ftTaskData = mode;
}

CTransferTask* CScriptTask::Clone() const {
  CScriptTask* pTask = new CScriptTask;
  *pTask = *this;
  return pTask;
}

DWORD CScriptTask::LoadTaskData() { return ftTaskData == L"bad" ? 30 : 0; }

void CScriptTask::Release(int n) {
  {
    std::lock_guard<std::mutex> guard(s_mutex);
    s_tokens += n;
  }
  s_wake.notify_all();
}

void CScriptTask::Reset() {
  std::lock_guard<std::mutex> guard(s_mutex);
  s_tokens = 0;
  s_attempts = 0;
  s_running = 0;
  s_maxRunning = 0;
  s_lastThread = 0;
}

DWORD CScriptTask::OnTransfer(CTransferProtocol*) {
  ++s_attempts;
  s_lastThread = GetCurrentThreadId();
  int now = ++s_running;
  for (int seen = s_maxRunning; now > seen && !s_maxRunning.compare_exchange_weak(seen, now);) {
  }
  DWORD result = 0;
  if (ftTaskData == L"fail") {
    ftError = L"boom";
    result = 15;
  } else if (ftTaskData == L"retry") {
    SetRetry(1);
    ftError = L"again";
    result = 8;
  } else if (ftTaskData == L"count") {
    // One line per run, appended whole, so runs of several processes can be counted.
    const std::string line = std::to_string(getpid()) + " " + win::NativePath(ftGuid.GetString()) + "\n";
    const int fd = open(win::NativePath(win::GetProgramFolder() + L"/runs.txt").c_str(),
                        O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (fd < 0 || write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) result = 15;
    if (fd >= 0) close(fd);
  } else if (ftTaskData == L"block") {
    std::unique_lock<std::mutex> lock(s_mutex);
    while (s_tokens == 0 && !IsStopRequested()) s_wake.wait_for(lock, std::chrono::milliseconds(2));
    if (IsStopRequested()) {
      result = 34;
    } else {
      --s_tokens;
    }
  }
  --s_running;
  return result;
}
