// The transfer manager's life cycle, its registry of task classes, and what
// callers on any thread ask of it.
#include "transfer/transfer_manager.h"

#include <atomic>

#include "data/credentials/credential_names.h"
#include "data/credentials/secret_values.h"
#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "transfer/event_data_transfer.h"
#include "transfer/secret_mask.h"
#include "transfer/transfer_log.h"

IMPLEMENT_DYNCREATE(CTransferManager, CManager)

namespace {

// The manager most recently constructed in the process. It is atomic because GetInstance may be
// called on any thread while a manager is being built or destroyed.
std::atomic<CTransferManager*> g_instance{nullptr};

}  // namespace

// The event takes its kind from the live manager. With no manager the kind stays as the base class
// left it, which is why PostSelf sets it explicitly.
CEventDataTransfer::CEventDataTransfer() {
  if (CTransferManager* manager = CTransferManager::GetInstance()) SetKind(manager->GetEventKind());
}

CTransferManager::CTransferManager() { g_instance.store(this, std::memory_order_release); }

// The order matters. The keeper goes first because its callbacks call back into this object. Each
// worker is then waited for before the loop's end frees the task it uses, and the pool stops only
// after that.
CTransferManager::~CTransferManager() {
  m_leases.Stop();
  for (const std::unique_ptr<CTransferTask>& pTask : TakeAllNoLock()) JoinWorker(pTask.get());
  m_workers.Stop();
  m_pMatrix.reset();
  CTransferManager* self = this;
  // Clears the global only while it still points here, so a manager constructed later stays
  // reachable through GetInstance.
  g_instance.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

CTransferManager* CTransferManager::GetInstance() { return g_instance.load(std::memory_order_acquire); }

DWORD CTransferManager::Initialize() {
  // A repeated Initialize keeps the existing matrix; after Cleanup has dropped it, a new one is
  // built.
  if (!m_pMatrix) m_pMatrix = std::make_unique<CMatrixTransfer>(this);
  return CManager::Initialize();
}

DWORD CTransferManager::Startup() {
  CConfigManager::GetInstance();
  // The event thread must exist before the keeper starts, since the keeper's rounds end in
  // CheckStoredTasks, which posts to that thread. If it cannot start, the keeper is not started
  // either.
  DWORD ret = StartEventThread();
  if (ret != RESULT_OK) return ret;
  ret = CManager::Startup();
  // Its first round asks for the stored tasks. Rows left "TRANSFER" are not
  // failed here: they may be another live program's; the keeper fails them
  // once their owner is seen to be gone.
  m_leases.Start();
  return ret;
}

void CTransferManager::Shutdown() {
  // Stopped before the event thread so that no further round asks for stored tasks while the
  // manager winds down.
  m_leases.Stop();
  CManager::Shutdown();
  std::vector<std::unique_ptr<CTransferTask>> tasks;
  {
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    // The tasks leave the map and lists under the lock but are waited for outside it, so lookups
    // from other threads are answered (with nothing found) during a long wait.
    tasks = TakeAllNoLock();
  }
  for (const std::unique_ptr<CTransferTask>& pTask : tasks) {
    // Read before JoinWorker, which closes the handle and sets it to null.
    bool started = pTask->m_hRunEnded != nullptr;
    JoinWorker(pTask.get());  // the worker writes the outcome of a stopped run itself
    // A task without a run gets its row settled here; id 0 means that no row was stored. A loaded
    // row was claimed from "WAIT" and returns there, so a later start or another manager can take
    // it. A copy queued by NewTask has a "TRANSFER" row and ends as "FAIL".
    if (!started && pTask->id != 0) {
      if (pTask->m_bLoaded)
        SetRowStatus(pTask->id, L"WAIT", nullptr);
      else if (pTask->ftStatus == L"TRANSFER")
        SetRowStatus(pTask->id, L"FAIL", L"interrupted");
    }
  }
  // A later Startup makes the threads anew.
  m_workers.Stop();
}

void CTransferManager::Cleanup() {
  CManager::Cleanup();
  m_pMatrix.reset();
}

// Registering a kind again replaces its earlier entry. The inner block gives up the registry mutex
// before CheckStoredTasks, because that call locks the same non-recursive mutex in
// HasRegisteredKinds and would otherwise deadlock.
DWORD CTransferManager::RegisterTransferTask(const tagTRANSFER_TASK_INFO* pInfo) {
  if (!pInfo || !pInfo->lpszKind) return RESULT_INVALID_PARAM;
  {
    std::lock_guard<std::mutex> guard(m_registryMutex);
    m_registry[pInfo->lpszKind] = *pInfo;
  }
  CheckStoredTasks();
  return RESULT_OK;
}

DWORD CTransferManager::RegisterTransferTasks(const tagTRANSFER_TASK_INFO* pInfos, UINT nCount) {
  {
    std::lock_guard<std::mutex> guard(m_registryMutex);
    // A null array registers nothing, and entries without a kind are skipped; both still return
    // RESULT_OK. The whole batch leads to one check of the stored tasks, not one per kind.
    for (UINT i = 0; pInfos && i < nCount; ++i)
      if (pInfos[i].lpszKind) m_registry[pInfos[i].lpszKind] = pInfos[i];
  }
  CheckStoredTasks();
  return RESULT_OK;
}

bool CTransferManager::HasRegisteredKinds() {
  std::lock_guard<std::mutex> guard(m_registryMutex);
  return !m_registry.empty();
}

// Runs on registering threads and on the keeper's thread after a round, so it only posts an event
// and leaves the loading and starting to the event thread.
void CTransferManager::CheckStoredTasks() {
  // Before the task types are known every stored row would look unrunnable.
  if (IsStarted() && HasRegisteredKinds()) PostSelf(MTX_ONLINE_CHECK_START_WAIT_TASK, nullptr);
}

// Tasks that still wait are included, not just running ones, because their rows are already
// "TRANSFER" and would look abandoned without a beat. The keeper gets a copy of the ids, so it can
// write to the database without holding the lock.
std::vector<UINT> CTransferManager::HeldRowIds() {
  m_lock.LockRead();
  CQVSmartLock unlock(&m_lock);
  std::vector<UINT> ids;
  ids.reserve(m_tasks.size());
  // A row written at the end of its run is never "TRANSFER": nothing to keep alive.
  for (const auto& entry : m_tasks)
    if (!entry.second->m_bRowAtEnd && entry.second->id != 0) ids.push_back(entry.second->id);
  return ids;
}

CTransferTask* CTransferManager::CreateTransferTask(const CTransfer* pTransfer) {
  // The load result is dropped: the caller gets the task even when LoadTaskData failed.
  // MatrixLoadTasks uses MakeTask directly because it needs that result.
  DWORD loaded = RESULT_OK;
  return MakeTask(pTransfer, loaded).release();
}

std::unique_ptr<CTransferTask> CTransferManager::MakeTask(const CTransfer* pTransfer, DWORD& loaded) {
  if (!pTransfer) return nullptr;
  CRuntimeClass* pClass = nullptr;
  {
    std::lock_guard<std::mutex> guard(m_registryMutex);
    auto it = m_registry.find(static_cast<LPCWSTR>(pTransfer->ftKind));
    if (it != m_registry.end()) pClass = it->second.pRuntimeClass;
  }
  std::unique_ptr<CObject> pObject(pClass ? pClass->CreateObject() : nullptr);
  // For a moment both pointers refer to one object. If the class is not a transfer task, the cast
  // gives null and pObject deletes the object; otherwise pObject must release it, or it would be
  // deleted twice.
  std::unique_ptr<CTransferTask> pTask(dynamic_cast<CTransferTask*>(pObject.get()));
  if (!pTask) return nullptr;
  pObject.release();  // now owned as the task
  // Copies only the CTransfer part, leaving the derived class's own members as constructed. It
  // comes before InitLoad and LoadTaskData so that they find the row's values and the password in
  // place.
  static_cast<CTransfer&>(*pTask) = *pTransfer;
  // The FTP account's password lives in the credential store, not the row.
  if (pTask->ftPwd.IsEmpty() && !pTask->ftUser.IsEmpty())
    PelkGetSecret(PelkTransferSecretName(pTask->ftGuid), pTask->ftPwd);
  pTask->InitLoad();
  loaded = pTask->LoadTaskData();
  return pTask;
}

DWORD CTransferManager::StoreNewRow(CTransferTask* pTask) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data) return RESULT_INTERNAL_ERROR;
  // Works on a copy of the row part, so that masking the address and emptying the password do not
  // reach the task, which may still run from memory with the real values.
  CTransfer row(*pTask);
  row.ftUrl = PelkMaskSecrets(pTask->ftUrl);
  // The password is stored before the row, so a failure here leaves no row whose password cannot
  // be found. The secret's name comes from ftGuid, which must therefore be set by now.
  if (!row.ftPwd.IsEmpty()) {
    // The password goes to the credential store; the row keeps empty text.
    DWORD stored = PelkPutSecret(PelkTransferSecretName(row.ftGuid), row.ftPwd);
    if (stored != RESULT_OK) return stored;
    row.ftPwd.Empty();
  }
  // Every column except the id is written; the new row's id is read back from `row` after the
  // insert.
  row.m_ullMask = TransferCol::kAll & ~TransferCol::id;
  DWORD ret = data->AddTransfer(row);
  if (ret == RESULT_OK) pTask->id = row.id;
  return ret;
}

// m_ullMask names the columns to write and m_ullWhere the column to match, so nothing but the
// status changes. A null `error` leaves the stored error text alone, and id 0 is refused because
// it stands for a task without a row.
DWORD CTransferManager::SetRowStatus(UINT id, LPCWSTR status, LPCWSTR error) {
  CDataManager* data = CDataManager::GetInstance();
  if (!data || id == 0) return RESULT_INTERNAL_ERROR;
  CTransfer row;
  row.id = id;
  row.ftStatus = status;
  row.m_ullMask = TransferCol::ftStatus;
  if (error) {
    row.ftError = error;
    row.m_ullMask |= TransferCol::ftError;
  }
  row.m_ullWhere = TransferCol::id;
  return data->SetTransfer(row);
}

DWORD CTransferManager::NewTask(CTransferTask* pTask) {
  if (!pTask) return RESULT_INVALID_PARAM;
  MANAGER_LOG('i', "CTransferManager::NewTask",
              L"bSend=%d, kind=%s, local filename=%s, folder=%s, protocol=%s,bManualStart=%d",
              pTask->ftIsSend, static_cast<LPCWSTR>(pTask->ftKind),
              static_cast<LPCWSTR>(pTask->ftLocalFileName), static_cast<LPCWSTR>(pTask->ftLocalFolder),
              static_cast<LPCWSTR>(pTask->ftProtocol), pTask->m_bManualStart);
  if (pTask->ftKind.IsEmpty()) {
    MANAGER_LOG('e', "CTransferManager::NewTask", L"invalid kind=%s", static_cast<LPCWSTR>(pTask->ftKind));
    return RESULT_INVALID_PARAM;
  }
  if (!pTask->m_bManualStart && pTask->ftProtocol.IsEmpty()) {
    MANAGER_LOG('e', "CTransferManager::NewTask", L"invalid protocol=%s",
                static_cast<LPCWSTR>(pTask->ftProtocol));
    return RESULT_INVALID_PARAM;
  }
  // Comes before Clone and StoreNewRow so that the copy and the row both take over what it sets.
  // The guid is needed as early, since it names the stored password and is the key of the task
  // map.
  pTask->SaveTaskData();
  if (pTask->ftGuid.IsEmpty()) pTask->CreateFileGuid();

  // A copy held and run from memory; else the task runs from its row.
  std::unique_ptr<CTransferTask> pCopy;
  if (pTask->ftPriority >= FILE_PRIORITY_HIGH || pTask->m_bManualStart) {
    pCopy.reset(pTask->Clone());
    if (!pCopy) return RESULT_OUT_OF_MEMORY;
    MANAGER_LOG('d', "CTransferManager::NewTask",
                pTask->ftPriority >= FILE_PRIORITY_HIGH ? L"clone new task with high priority: ptask=%p"
                                                        : L"clone new task with manual start: ptask=%p",
                pCopy.get());
    // Set before the row is stored: MatrixLoadTasks reads only "WAIT" rows, so it does not load
    // this task a second time from the database.
    pCopy->ftStatus = L"TRANSFER";
  }
  CTransferTask* pRun = pCopy ? pCopy.get() : pTask;
  // A held task that records only its outcome gets its row when its run ends.
  DWORD ret = pCopy && pRun->m_bRowAtEnd ? RESULT_OK : StoreNewRow(pRun);
  if (ret != RESULT_OK) {
    MANAGER_LOG('e', "CTransferManager::NewTask", L"fail add file transfer to db: ret=%d,guid=%s,kind=%s",
                ret, static_cast<LPCWSTR>(pRun->ftGuid), static_cast<LPCWSTR>(pRun->ftKind));
    // A task that would only run from its row is lost without it; a copy runs from memory anyway.
    if (!pCopy) return ret;
  }
  // Read now because pRun may point to the copy. Once that is moved into HoldNoLock it can be
  // deleted, at once if its guid is already held, or later by the event thread.
  const bool manual = pRun->m_bManualStart;
  pTask->id = pRun->id;
  if (pCopy) {
    MANAGER_LOG('i', "CTransferManager::NewTask", L"[%u]add to wait queue : kind=%s, file=%s", pRun->id,
                static_cast<LPCWSTR>(pRun->ftKind), static_cast<LPCWSTR>(pRun->ftLocalFileName));
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    // On refusal the copy is already gone, so the log line takes the guid from the caller's task.
    if (!HoldNoLock(std::move(pCopy))) {
      MANAGER_LOG('e', "CTransferManager::NewTask", L"task already held:guid=%s",
                  static_cast<LPCWSTR>(pTask->ftGuid));
      return RESULT_ALREADY_RUNNING;
    }
  }
  // A manual task is not started by this check; it stays in its own list until StartTransferTask
  // names it.
  if (!manual) PostSelf(MTX_ONLINE_CHECK_START_WAIT_TASK, nullptr);
  return RESULT_OK;
}

CTransferTask* CTransferManager::HoldNoLock(std::unique_ptr<CTransferTask> pTask) {
  // Indexing creates an empty slot for a new guid, and that slot is filled before the function
  // returns. A filled slot therefore means that the guid is taken.
  std::unique_ptr<CTransferTask>& slot = m_tasks[static_cast<LPCWSTR>(pTask->ftGuid)];
  // The held one may be running: it stays, and the newcomer goes.
  if (slot) return nullptr;
  slot = std::move(pTask);
  MoveQueueNoLock(slot.get(), slot->m_bManualStart ? TRANSFER_QUEUE_MANUAL : TRANSFER_QUEUE_WAIT);
  return slot.get();
}

void CTransferManager::PostSelf(int nEventId, LPCWSTR guid) {
  // The event belongs to this function until ReceiveEvent accepts it. If the post fails, the
  // unique_ptr frees it and the request is only logged.
  auto pEvent = std::make_unique<CEventDataTransfer>();
  pEvent->SetKind(GetEventKind());
  pEvent->SetEventId(nEventId);
  if (guid) pEvent->AddParam(COleVariant(guid));
  if (ReceiveEvent(pEvent.get()) == RESULT_OK)
    pEvent.release();  // the event thread's now
  else
    MANAGER_LOG('e', "CTransferManager::PostSelf", L"post event failed:event=%d", nEventId);
}

// RESULT_OK means that the request was handed on, not that the task started. A held task is
// started by guid; for one that is not held, the event only triggers the general search of waiting
// tasks and stored rows.
DWORD CTransferManager::StartTransferTask(LPCWSTR guid) {
  bool held;
  {
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    held = FindNoLock(guid) != nullptr;
  }
  PostSelf(held ? MTX_ONLINE_START_TASK : MTX_ONLINE_CHECK_START_WAIT_TASK, held ? guid : nullptr);
  return RESULT_OK;
}

DWORD CTransferManager::StopTransferTask(LPCWSTR guid) {
  // A null guid becomes empty text so that the event still carries the parameter its handler
  // reads.
  PostSelf(MTX_ONLINE_STOP_TASK, guid ? guid : L"");
  return RESULT_OK;
}

DWORD CTransferManager::DeleteTransferTask(LPCWSTR guid) {
  PostSelf(MTX_ONLINE_DELETE_TASK, guid ? guid : L"");
  return RESULT_OK;
}

DWORD CTransferManager::DeleteAllTransferTasks() {
  PostSelf(MTX_ONLINE_DELETE_ALL_TASKS, nullptr);
  return RESULT_OK;
}

DWORD CTransferManager::SetCredentialTransferToWait(UINT bid) {
  CDataManager* data = CDataManager::GetInstance();
  DWORD ret = data ? data->SetCredentialTransferToWait() : RESULT_INTERNAL_ERROR;
  if (ret != RESULT_OK) {
    MANAGER_LOG('e', "CTransferManager::SetCredentialTransferToWait",
                L"reset credential transfer status faled:bid=%u,ret=%d", bid, ret);
    return ret;
  }
  PostSelf(MTX_ONLINE_CHECK_START_WAIT_TASK, nullptr);
  return RESULT_OK;
}

// The caller holds the lock, for reading or writing. A null guid is looked up as empty text.
CTransferTask* CTransferManager::FindNoLock(LPCWSTR guid) {
  auto it = m_tasks.find(guid ? guid : L"");
  return it == m_tasks.end() ? nullptr : it->second.get();
}

CTransferTask* CTransferManager::GetTransferTask(LPCWSTR guid) {
  m_lock.LockRead();
  CQVSmartLock unlock(&m_lock);
  return FindNoLock(guid);
}

std::vector<CTransferTask*> CTransferManager::GetAllTransferTask() {
  m_lock.LockRead();
  CQVSmartLock unlock(&m_lock);
  std::vector<CTransferTask*> tasks;
  tasks.reserve(m_tasks.size());
  for (const auto& entry : m_tasks) tasks.push_back(entry.second.get());
  return tasks;
}

UINT CTransferManager::GetRunningCount() {
  m_lock.LockRead();
  CQVSmartLock unlock(&m_lock);
  return static_cast<UINT>(m_running.size());
}

std::vector<std::unique_ptr<CTransferTask>> CTransferManager::TakeAllNoLock() {
  std::vector<std::unique_ptr<CTransferTask>> tasks;
  tasks.reserve(m_tasks.size());
  for (auto& entry : m_tasks) {
    // Clearing the lists invalidates each task's m_queuePos. With the queue set to none, a later
    // MoveQueueNoLock will not erase through it.
    entry.second->m_nQueue = TRANSFER_QUEUE_NONE;
    tasks.push_back(std::move(entry.second));
  }
  m_tasks.clear();
  m_manual.clear();
  m_wait.clear();
  m_running.clear();
  return tasks;
}

void CTransferManager::MoveQueueNoLock(CTransferTask* pTask, int queue) {
  // A task already in the wanted list keeps its position instead of going to the back.
  if (pTask->m_nQueue == queue) return;
  // The queue constants index this array, so manual, waiting and running must stay 1, 2 and 3 in
  // this order.
  TaskList* lists[] = {nullptr, &m_manual, &m_wait, &m_running};
  if (pTask->m_nQueue >= TRANSFER_QUEUE_MANUAL && pTask->m_nQueue <= TRANSFER_QUEUE_RUNNING)
    lists[pTask->m_nQueue]->erase(pTask->m_queuePos);
  if (queue >= TRANSFER_QUEUE_MANUAL && queue <= TRANSFER_QUEUE_RUNNING) {
    // Tasks join at the end, so waiting ones are tried in order of arrival. The kept iterator lets
    // a later move erase the entry without searching the list.
    pTask->m_queuePos = lists[queue]->insert(lists[queue]->end(), pTask);
    pTask->m_nQueue = queue;
  } else {
    pTask->m_nQueue = TRANSFER_QUEUE_NONE;
    pTask->m_queuePos = {};
  }
}
