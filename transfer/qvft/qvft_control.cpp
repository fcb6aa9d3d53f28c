/*
 * Keeps the file transfer tasks and drives them from one control thread. Public calls check their
 * input and post small messages to a block queue; CtrlRun takes these one at a time and starts,
 * stops or deletes tasks. The map owns the tasks by guid, while the manual, waiting and running
 * lists hold the same pointers, and m_nQueueState tells which list a task is in. m_lock guards the
 * map and the lists, m_queueMutex the sending side of the queue. Initialize has to come first, as
 * it loads the settings and starts the thread; Cleanup stops the thread before it saves.
 */
#include "transfer/qvft/qvft_control.h"

#include <string.h>

#include "runtime/zul_log.h"
#include "runtime/zul_sys.h"
#include "transfer/qvft/qvft_cloud_task.h"
#include "transfer/qvft/qvft_curl_client.h"
#include "transfer/qvft/qvft_log.h"
#include "transfer/qvft/qvft_task.h"

namespace {

constexpr const char* kClass = "CFileManager";
// Kind and id length before the id's bytes in a control block.
constexpr size_t kMsgHead = 8;

// Holds the manager lock through its traced write entry for one scope.
class WriteLock {
 public:
  WriteLock(CZulLock& lock, const char* position) : lock_(lock) { lock_.LockWrite2(position); }
  ~WriteLock() { lock_.Unlock(); }
  // A copy would unlock the same lock a second time.
  WriteLock(const WriteLock&) = delete;
  WriteLock& operator=(const WriteLock&) = delete;

 private:
  CZulLock& lock_;
};

}  // namespace

bool CFCMsg::Write(CZulMsg& block) const { return !block.WriteUInt32(m_nKind).Failed(); }

// The kind comes first because CtrlRun peeks at it to choose a handler, and the handlers read kind
// and id in this order. False means that the block did not take both.
bool CFCMFileTask::Write(CZulMsg& block) const {
  return !block.WriteUInt32(m_nKind).WriteString(m_strId).Failed();
}

// The first call builds the manager; the language makes that happen once even when several threads
// call together.
CFileManager* CFileManager::GetInstance() {
  // Never destroyed: callers may reach it from static destructors and exit.
  static CFileManager* instance = new CFileManager();
  return instance;
}

CFileManager::CFileManager() : m_mapTasks(10) {}

// Destroying a std::thread that is still joinable ends the program, so the thread is joined first.
CFileManager::~CFileManager() { StopControlThread(); }

// The order matters: SetWorkPath needs the program folder as its fallback, and the control thread
// needs the config path and the running limit that SetWorkPath sets up.
int CFileManager::Initialize(const char* workPath) {
  zul_log_init("qvft");
  CCurlClient::GlobalInit();
  if (m_strProgramFolder.empty()) {
    char folder[1025];
    m_strProgramFolder = zul_module_folder(folder, sizeof(folder));
  }
  SetWorkPath(workPath);
  AutoGetProxy();
  StartControlThread();
  return 0;
}

int CFileManager::Cleanup() {
  // The control thread writes its task list to the same file on its way out. Joining it first
  // keeps the two read-and-write passes apart and ends its transfers before curl is shut down.
  StopControlThread();
  SaveConfig();
  CCurlClient::GlobalCleanup();
  zul_log_cleanup();
  return 0;
}

// The caller must hold m_lock, and the pointer is good only as long as it does, since the control
// thread may delete the task afterwards.
CFileTransferTask* CFileManager::FindNoLock(const char* id) const {
  CFileTransferTask* task = nullptr;
  return m_mapTasks.Lookup(id, task) ? task : nullptr;
}

// Gives null for kQueueNone and unknown states, so a task's state must be set to a real queue
// before the result is used for a push.
CFileManager::TaskList* CFileManager::ListOf(uint32_t queueState) {
  switch (queueState) {
    case CFileTransferTask::kQueueManual: return &m_listManual;
    case CFileTransferTask::kQueueWait: return &m_listWait;
    case CFileTransferTask::kQueueRunning: return &m_listRunning;
    default: return nullptr;
  }
}

// Finds the list through the old state, so the new state may be set only after this call. The task
// stays in the map.
void CFileManager::RemoveFromList(CFileTransferTask* task) {
  if (TaskList* list = ListOf(task->m_nQueueState)) list->remove(task);
  task->m_nQueueState = CFileTransferTask::kQueueNone;
}

uint32_t CFileManager::NewTask(const CFileTransferTask& task) { return AddTask(task, true); }

// The URL may be empty here, because a cloud task makes its own for the upload or download.
uint32_t CFileManager::NewPelkTask(const CFileTransferTask& task) { return AddTask(task, false); }

// Enters a clone, so the caller keeps its own object, and Clone being virtual preserves the task's
// class. A task that is not manual can start at once and must therefore name its protocol.
uint32_t CFileManager::AddTask(const CFileTransferTask& task, bool checkUrl) {
  const char* kFn = checkUrl ? "CFileManager::NewTask" : "CFileManager::NewPelkTask";
  QVFT_TRACE(kClass, kFn, "pszGuid=%s", task.m_strGuid.c_str());
  const bool manual = (task.m_nFlags & WQ_FLAG_MANUAL) != 0;
  if (task.m_strGuid.empty()) {
    QVFT_LOG('e', kClass, kFn, "invalid empty guid");
    return WQ_E_INVALID;
  }
  // The id names the task file beside the local file and travels in one
  // control block: no separators, and short enough for a block.
  if (task.m_strGuid.find('/') != std::string::npos || task.m_strGuid.size() > kBlockSize - kMsgHead) {
    QVFT_LOG('e', kClass, kFn, "invalid guid,guid=%s", task.m_strGuid.substr(0, 64).c_str());
    return WQ_E_INVALID;
  }
  if (checkUrl && task.m_strUrl.empty()) {
    QVFT_LOG('e', kClass, kFn, "invalid empty url,guid=%s", task.m_strGuid.c_str());
    return WQ_E_INVALID;
  }
  if (task.m_bIsUpload && task.m_strFilePath.empty()) {
    QVFT_LOG('e', kClass, kFn, "file not set,guid=%s", task.m_strGuid.c_str());
    return WQ_E_INVALID;
  }
  if (!manual && task.m_strProtocol.empty()) {
    QVFT_LOG('e', kClass, kFn, "protocol not set,guid=%s", task.m_strGuid.c_str());
    return WQ_E_INVALID;
  }
  {
    // Checked and entered under one lock: two callers with one id cannot both succeed.
    WriteLock lock(m_lock, kFn);
    if (FindNoLock(task.m_strGuid.c_str()) != nullptr) {
      QVFT_LOG('e', kClass, kFn, "guid already used,guid=%s", task.m_strGuid.c_str());
      return WQ_E_INVALID;
    }
    CFileTransferTask* copy = task.Clone();
    copy->SaveTaskFile();
    QVFT_LOG('i', kClass, kFn, "add to wait queue : guid=%s, file=%s", copy->m_strGuid.c_str(),
             copy->m_strFilePath.c_str());
    CFileTransferTask** slot = m_mapTasks.SetSlot(copy->m_strGuid.c_str());
    if (slot == nullptr) {
      // The map does not own the copy yet, so it has to be freed here.
      delete copy;
      return WQ_E_NO_MEMORY;
    }
    *slot = copy;
    copy->m_nQueueState = manual ? CFileTransferTask::kQueueManual : CFileTransferTask::kQueueWait;
    ListOf(copy->m_nQueueState)->push_back(copy);
  }
  // The task is held either way; a start request that finds no block is
  // made good by the next check.
  if (!manual) CheckStartNextTask();
  return 0;
}

// The comparison ignores case, and null or an unknown kind gives the plain task. The caller owns
// the result until it is put into the map.
CFileTransferTask* CFileManager::CreateTaskByKind(const char* kind) {
  if (kind != nullptr && zul_stricmp(kind, "pelkfile") == 0) return new CPelkFileTask(this);
  return new CFileTransferTask(this);
}

uint32_t CFileManager::CheckStartNextTask() {
  QVFT_TRACE(kClass, "CFileManager::CheckStartNextTask", "IN");
  return SendCtrlMsg(CFCMsg(FCM_CHECK_START_NEXT_TASK));
}

// Reports an unknown id at once, but 0 means only that the request is queued. The handler looks
// the task up again, because it may be deleted in between.
uint32_t CFileManager::StartTask(const char* id) {
  const char* kFn = "CFileManager::StartTask";
  QVFT_TRACE(kClass, kFn, "pszGUID=%s", id);
  {
    WriteLock lock(m_lock, kFn);
    if (FindNoLock(id) == nullptr) {
      QVFT_LOG('e', kClass, kFn, "file task not find:guid=%s", id);
      return WQ_E_NOT_FOUND;
    }
  }
  return SendCtrlMsg(CFCMFileTask(FCM_START_TASK, id));
}

// Does no lookup: an unknown id also returns 0 and is passed over on the control thread.
// DeleteTask works the same way.
uint32_t CFileManager::StopTask(const char* id) {
  QVFT_TRACE(kClass, "CFileManager::StopTask", "pszGUID=%s", id);
  return SendCtrlMsg(CFCMFileTask(FCM_STOP_TASK, id));
}

uint32_t CFileManager::DeleteTask(const char* id) {
  QVFT_TRACE(kClass, "CFileManager::DeleteTask", "pszGUID=%s", id);
  return SendCtrlMsg(CFCMFileTask(FCM_DELETE_TASK, id));
}

// Never waits for a free block but returns an error. The mutex covers the whole way from
// allocating to posting, so senders do not interleave. After posting, the block belongs to the
// receiver, which frees it.
uint32_t CFileManager::SendCtrlMsg(const CFCMsg& message) {
  std::lock_guard<std::mutex> guard(m_queueMutex);
  CZulMsg* block = m_queue.AllocMsg();
  if (block == nullptr) {
    QVFT_LOG('e', "CFCMsg", "CFileManager::SendCtrlMsg", "no free control block:msg=%u", message.m_nKind);
    return WQ_E_NO_MEMORY;
  }
  if (!message.Write(*block)) {
    // An unposted block never reaches CtrlRun, so it is given back here.
    m_queue.FreeMsg(block);
    return WQ_E_NO_MEMORY;
  }
  m_queue.PostMsg(block);
  return 0;
}

uint32_t CFileManager::StartControlThread() {
  const char* kFn = "CFileManager::StartControlThread";
  if (m_ctrlThread.joinable()) {
    QVFT_LOG('e', kClass, kFn, "control task already running!");
    return WQ_E_RUNNING;
  }
  {
    std::lock_guard<std::mutex> guard(m_queueMutex);
    m_queue.Release();
    if (!m_queue.Init(kQueueBlocks, kBlockSize)) return WQ_E_NO_MEMORY;
  }
  try {
    m_ctrlThread = std::thread(&CFileManager::CtrlRun, this);
  } catch (const std::system_error& e) {
    QVFT_LOG('e', kClass, kFn, "create control thread failed:ret=%d", e.code().value());
    return WQ_E_THREAD;
  }
  return 0;
}

// A second call finds no joinable thread, so Cleanup and the destructor may both come here. It
// must not run on the control thread, for instance from a delete callback, since a thread cannot
// join itself.
void CFileManager::StopControlThread() {
  if (m_ctrlThread.joinable()) {
    QVFT_LOG('i', kClass, "CFileManager::StopControlThread", "wait close control thread complete...");
    // Exit must get through: wait for a block if the queue is full.
    while (SendCtrlMsg(CFCMsg(FCM_EXIT)) != 0) zul_sleep(10);
    m_ctrlThread.join();
    QVFT_LOG('i', kClass, "CFileManager::StopControlThread", "close control thread success");
  }
  m_nStateFlags &= ~1u;
  // The queue is released only after the join, because CtrlRun uses it until it returns.
  std::lock_guard<std::mutex> guard(m_queueMutex);
  m_queue.Release();
}

void CFileManager::CtrlRun() {
  const char* kFn = "CFileManager::CtrlRun";
  // Bit 0 is set while the control thread is at work.
  m_nStateFlags |= 1u;
  CtrlLoadFileTasks();
  int remaining = 0;
  for (;;) {
    // Waits only when the last GetMsg reported nothing more, so a burst of messages is worked off
    // without a wait in between.
    if (remaining == 0) m_queue.WaitMsg(-1);
    CZulMsg* block = m_queue.GetMsg(&remaining);
    if (block == nullptr) {
      // Without this reset a stale count would keep the loop spinning instead of waiting.
      remaining = 0;
      continue;
    }
    uint32_t kind = 0;
    // Peeking leaves the read position alone, which is why each handler with an id reads the kind
    // again first.
    block->PeekBytes(&kind, sizeof(kind));
    QVFT_LOG('i', "CFCMsg", kFn, "receive msg:msg=%d", kind);
    if (kind == FCM_EXIT) {
      QVFT_LOG('i', "CFCMsg", kFn, "receive exit msg");
      m_queue.FreeMsg(block);
      break;
    }
    switch (kind) {
      case FCM_CHECK_START_NEXT_TASK: OnCtrlMsgCheckStartNextTask(*block); break;
      case FCM_START_TASK: OnCtrlMsgStartTask(*block); break;
      case FCM_STOP_TASK: OnCtrlMsgStopTask(*block); break;
      case FCM_DELETE_TASK: OnCtrlMsgDeleteTask(*block); break;
      case FCM_STOP_ALL_TASKS:
      case FCM_STOP_ALL_TASKS + 1: OnCtrlMsgStopAll(*block); break;
      default: break;  // no handler: freed unhandled
    }
    m_queue.FreeMsg(block);
  }
  // Stopping comes first so that the saved task files show transfers at rest; deleting comes last
  // because saving walks the live tasks.
  CtrlStopAllFileTasks();
  CtrlSaveFileTasks();
  CtrlDeleteAllFileTasks();
  m_nStateFlags &= ~1u;
}

void CFileManager::OnCtrlMsgCheckStartNextTask(CZulMsg& /*block*/) { CtrlCheckStartWaitQueueTasks(); }

void CFileManager::OnCtrlMsgStopAll(CZulMsg& /*block*/) { CtrlStopAllFileTasks(); }

// The count under the read lock is only a quick way out. The lists may change before the write
// lock is taken, so the limit is tested again for each task.
void CFileManager::CtrlCheckStartWaitQueueTasks() {
  const char* kFn = "CFileManager::CtrlCheckStartWaitQueueTasks";
  m_lock.LockRead2(kFn);
  const size_t running = m_listRunning.size();
  m_lock.Unlock();
  // The signed comparison lets a negative limit block starts; as an unsigned value it would be
  // huge.
  if (static_cast<int64_t>(running) >= m_nMaxRunning) {
    QVFT_LOG('i', kClass, kFn, "current rnning tasks=%u,max=%u", static_cast<uint32_t>(running),
             static_cast<uint32_t>(m_nMaxRunning));
    return;
  }
  WriteLock lock(m_lock, kFn);
  // Tasks are picked first and started afterwards, because a start removes the task from
  // m_listWait and would break the loop over it. With a limit of 3 and one task running, two are
  // taken: 1+0 and 1+1 are below 3, 1+2 is not.
  std::vector<CFileTransferTask*> taken;
  for (CFileTransferTask* task : m_listWait) {
    if (static_cast<int64_t>(m_listRunning.size() + taken.size()) >= m_nMaxRunning) break;
    taken.push_back(task);
  }
  // A task that fails to start stays in the waiting list and is tried again at the next check.
  for (CFileTransferTask* task : taken)
    if (CtrlStartFileTaskNoLock(task) != 0)
      QVFT_LOG('e', kClass, kFn, "start task fail:guid=%s", task->m_strGuid.c_str());
}

// The caller must hold the write lock. The running limit is not tested here, so an explicit
// StartTask can go beyond it.
uint32_t CFileManager::CtrlStartFileTaskNoLock(CFileTransferTask* task) {
  if (task->StartTransfer() != 0) {
    QVFT_LOG('e', kClass, "CFileManager::CtrlStartFileTaskNoLock",
             "create file transfer thread failed:guid=%s,error=%d", task->m_strGuid.c_str(), errno);
    return WQ_E_THREAD;
  }
  // A task that is already in the running list must not be entered twice.
  if (task->m_nQueueState != CFileTransferTask::kQueueRunning) {
    RemoveFromList(task);
    task->m_nQueueState = CFileTransferTask::kQueueRunning;
    m_listRunning.push_back(task);
  }
  return 0;
}

void CFileManager::OnCtrlMsgStartTask(CZulMsg& block) {
  const char* kFn = "CFileManager::OnCtrlMsgStartTask";
  uint32_t kind = 0;
  std::string id;
  block.ReadUInt32(kind).ReadString(id);
  QVFT_TRACE(kClass, kFn, "pszGUID=%s", id.c_str());
  WriteLock lock(m_lock, kFn);
  if (CFileTransferTask* task = FindNoLock(id.c_str()))
    CtrlStartFileTaskNoLock(task);
  else
    QVFT_LOG('e', kClass, kFn, "file task not find:guid=%s", id.c_str());
}

void CFileManager::OnCtrlMsgStopTask(CZulMsg& block) {
  const char* kFn = "CFileManager::OnCtrlMsgStopTask";
  uint32_t kind = 0;
  std::string id;
  block.ReadUInt32(kind).ReadString(id);
  QVFT_TRACE(kClass, kFn, "pszGUID=%s", id.c_str());
  bool moved = false;
  {
    WriteLock lock(m_lock, kFn);
    if (CFileTransferTask* task = FindNoLock(id.c_str())) {
      QVFT_LOG('i', kClass, kFn, "find file task by guid pszGUID=%s,pTask=%p", id.c_str(),
               static_cast<void*>(task));
      task->StopTransfer(true);
      if (task->m_nQueueState == CFileTransferTask::kQueueRunning) {
        RemoveFromList(task);
        // It goes to the manual list even without the manual flag; in the waiting list the check
        // below could start it again at once.
        task->m_nQueueState = CFileTransferTask::kQueueManual;
        m_listManual.push_back(task);
        moved = true;
      }
    }
  }
  // Done outside the scope above, because the check takes m_lock itself.
  if (moved) {
    QVFT_LOG('i', kClass, kFn, "check start waiting tasks");
    CtrlCheckStartWaitQueueTasks();
  }
}

void CFileManager::OnCtrlMsgDeleteTask(CZulMsg& block) {
  const char* kFn = "CFileManager::OnCtrlMsgDeleteTask";
  uint32_t kind = 0;
  std::string id;
  block.ReadUInt32(kind).ReadString(id);
  QVFT_TRACE(kClass, kFn, "pszGUID=%s", id.c_str());
  bool wasRunning = false;
  {
    WriteLock lock(m_lock, kFn);
    if (CFileTransferTask* task = FindNoLock(id.c_str())) {
      QVFT_LOG('i', kClass, kFn, "find file task by guid pszGUID=%s,pTask=%p", id.c_str(),
               static_cast<void*>(task));
      task->StopTransfer(true);
      wasRunning = task->m_nQueueState == CFileTransferTask::kQueueRunning;
      RemoveFromList(task);
      QVFT_LOG('i', kClass, kFn, "notify delete task event: pszGUID=%s,pTask=%p", id.c_str(),
               static_cast<void*>(task));
      WQEVENT event{};
      event.event = WQ_EVENT_DELETED;
      // This points into the task, so a callback that wants to keep the id must copy it.
      event.id = task->m_strGuid.c_str();
      event.userData = task->m_pUserData;
      // The callback runs on the control thread with m_lock held, and before the delete, so the id
      // is still valid.
      if (task->m_pCallback != nullptr) task->m_pCallback(&event);
      QVFT_LOG('i', kClass, kFn, "last delete task : pszGUID=%s,pTask=%p", id.c_str(),
               static_cast<void*>(task));
      delete task;
      // Uses the id from the message, as the task's own guid is gone by now.
      m_mapTasks.Remove(id.c_str());
    }
  }
  // Only a task that was running frees a place for a waiting one.
  if (wasRunning) {
    QVFT_LOG('i', kClass, kFn, "check start waiting tasks");
    CtrlCheckStartWaitQueueTasks();
  }
}

void CFileManager::CtrlStopAllFileTasks() {
  const char* kFn = "CFileManager::CtrlStopAllFileTasks";
  WriteLock lock(m_lock, kFn);
  ZUL_POSITION pos = ZUL_START_POSITION;
  const char* key = nullptr;
  CFileTransferTask* task = nullptr;
  // Walking the map rather than the lists allows tasks to change lists inside the loop.
  while (m_mapTasks.Iterate(pos, key, task)) {
    QVFT_LOG('i', kClass, kFn, "stop file thread:guid=%s", task->m_strGuid.c_str());
    task->StopTransfer(true);
    QVFT_LOG('i', kClass, kFn, "stop file thread done:guid=%s", task->m_strGuid.c_str());
    if (task->m_nQueueState == CFileTransferTask::kQueueRunning) {
      RemoveFromList(task);
      // Unlike after a single stop, the flag decides here, so tasks that are not manual wait for
      // the next start check.
      task->m_nQueueState =
          (task->m_nFlags & WQ_FLAG_MANUAL) ? CFileTransferTask::kQueueManual : CFileTransferTask::kQueueWait;
      ListOf(task->m_nQueueState)->push_back(task);
    }
  }
}

void CFileManager::CtrlDeleteAllFileTasks() {
  const char* kFn = "CFileManager::CtrlDeleteAllFileTasks";
  WriteLock lock(m_lock, kFn);
  ZUL_POSITION pos = ZUL_START_POSITION;
  const char* key = nullptr;
  CFileTransferTask* task = nullptr;
  while (m_mapTasks.Iterate(pos, key, task)) {
    QVFT_LOG('i', kClass, kFn, "stop file thread:guid=%s", task->m_strGuid.c_str());
    task->StopTransfer(true);
    QVFT_LOG('i', kClass, kFn, "stop file thread done:guid=%s", task->m_strGuid.c_str());
    WQEVENT event{};
    event.event = WQ_EVENT_DELETED;
    event.id = task->m_strGuid.c_str();
    event.userData = task->m_pUserData;
    if (task->m_pCallback != nullptr) task->m_pCallback(&event);
    delete task;
  }
  // The lists and the map still hold pointers to deleted tasks here; they are emptied before the
  // lock is released, so no other thread can pick one up.
  m_listManual.clear();
  m_listWait.clear();
  m_listRunning.clear();
  m_mapTasks.Clear();
}

// An unknown state counts as 0, as does kQueueNone.
uint32_t CFileManager::GetListCount(uint32_t queueState) {
  WriteLock lock(m_lock, "CFileManager::GetListCount");
  TaskList* list = ListOf(queueState);
  return list != nullptr ? static_cast<uint32_t>(list->size()) : 0;
}

// The answer may be outdated as soon as the lock is released.
bool CFileManager::HoldsTask(const char* id) {
  WriteLock lock(m_lock, "CFileManager::HoldsTask");
  return FindNoLock(id) != nullptr;
}
