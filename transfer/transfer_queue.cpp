// The manager's event handlers: starting, stopping and deleting held tasks,
// and filling free running places from the wait list and the stored rows.
#include "data/data_manager.h"
#include "foundation/framework/event_data.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/handle.h"
#include "platform/win/sync.h"
#include "platform/win/thread.h"
#include "transfer/transfer_log.h"
#include "transfer/transfer_manager.h"

// The five event ids run from 0 to 4 and fit the size 5 given to CMatrix. A further event needs a
// larger size as well as its own SetMatrixFunc line.
CMatrixTransfer::CMatrixTransfer(CTransferManager* pManager) : CMatrix(1, 5), m_pManager(pManager) {
  SetMatrixFunc(0, MTX_ONLINE_START_TASK, static_cast<MATRIX_FUNC>(&CMatrixTransfer::OnStartTask));
  SetMatrixFunc(0, MTX_ONLINE_STOP_TASK, static_cast<MATRIX_FUNC>(&CMatrixTransfer::OnStopTask));
  SetMatrixFunc(0, MTX_ONLINE_DELETE_TASK, static_cast<MATRIX_FUNC>(&CMatrixTransfer::OnDeleteTask));
  SetMatrixFunc(0, MTX_ONLINE_DELETE_ALL_TASKS, static_cast<MATRIX_FUNC>(&CMatrixTransfer::OnDeleteAllTasks));
  SetMatrixFunc(0, MTX_ONLINE_CHECK_START_WAIT_TASK,
                static_cast<MATRIX_FUNC>(&CMatrixTransfer::OnCheckStartWaitTask));
}

// Builds a handler that reads the guid from the event's first parameter and calls the manager. The
// action's result is dropped, since the poster has long since returned; failures show only in the
// log.
#define MATRIX_GUID_HANDLER(Handler, Action)                                            \
  DWORD CMatrixTransfer::Handler(CEventData* pEvent) {                                  \
    CString guid = pEvent->GetParamBSTRAsCString(0);                                    \
    __LogOutputA('d', L"CMatrixTransfer", this, "CMatrixTransfer::" #Handler, __LINE__, \
                 L"pEvent=%p,guid=%s", pEvent, static_cast<LPCWSTR>(guid));             \
    m_pManager->Action(guid);                                                           \
    return RESULT_OK;                                                                   \
  }

MATRIX_GUID_HANDLER(OnStartTask, MatrixStartTask)
MATRIX_GUID_HANDLER(OnStopTask, MatrixStopTask)
MATRIX_GUID_HANDLER(OnDeleteTask, MatrixDeleteTask)

DWORD CMatrixTransfer::OnDeleteAllTasks(CEventData* pEvent) {
  __LogOutputA('d', L"CMatrixTransfer", this, "CMatrixTransfer::OnDeleteAllTasks", __LINE__, L"pEvent=%p",
               pEvent);
  m_pManager->MatrixDeleteAllTasks();
  return RESULT_OK;
}

DWORD CMatrixTransfer::OnCheckStartWaitTask(CEventData* pEvent) {
  __LogOutputA('d', L"CMatrixTransfer", this, "CMatrixTransfer::OnCheckStartWaitTask", __LINE__, L"pEvent=%p",
               pEvent);
  m_pManager->MatrixCheckStartWaitQueueTasks();
  return RESULT_OK;
}

// Must be called without the lock, as the wait lasts until the run has ended. A null handle means
// no run to wait for. A run that already ended leaves its event signalled, so the wait returns at
// once and only the handle is closed.
void CTransferManager::JoinWorker(CTransferTask* pTask) {
  HANDLE hEnded = pTask->m_hRunEnded;
  if (!hEnded) return;
  pTask->RequestStop();
  WaitForSingleObject(hEnded, INFINITE);
  CloseHandle(hEnded);
  pTask->m_hRunEnded = nullptr;
}

// The handle comes as an argument because the pool may begin the run before MatrixStartTaskNoLock
// has stored it in the task.
void CTransferManager::RunOnWorker(CTransferTask* pTask, HANDLE hEnded) {
  MANAGER_LOG('d', "CTransferManager::RunOnWorker", L"Enter: p=%p", pTask);
  DoTransfer(pTask);
  MANAGER_LOG('d', "CTransferManager::RunOnWorker", L"Exit");
  SetEvent(hEnded);  // the task may be deleted from here on
}

DWORD CTransferManager::MatrixStartTaskNoLock(CTransferTask* pTask) {
  if (pTask->m_hRunEnded) {
    // A run under way is never started a second time; an ended one is let go.
    if (WaitForSingleObject(pTask->m_hRunEnded, 0) == WAIT_TIMEOUT) {
      MANAGER_LOG('e', "CTransferManager::MatrixStartTaskNoLock", L"task is running:guid=%s",
                  static_cast<LPCWSTR>(pTask->ftGuid));
      return RESULT_ALREADY_RUNNING;
    }
    // The handle of a finished run stays with the task until it is joined or, as here, started
    // again.
    CloseHandle(pTask->m_hRunEnded);
    pTask->m_hRunEnded = nullptr;
  }
  // Reset before the pool gets the task; done later, it could wipe out a stop meant for the new
  // run.
  pTask->m_bStopThread = FALSE;
  // Manual reset keeps the event signalled once the run has ended. With an automatic reset, the
  // zero-length check above would use up the signal and a later wait would never return.
  HANDLE hEnded = CreateEvent(nullptr, EVENT_MANUAL_RESET, EVENT_INITIALLY_CLEAR, nullptr);
  // If either the event or the pool fails, the task stays in its present list with a null handle,
  // so a later check can try it again.
  if (!hEnded || !m_workers.Run([this, pTask, hEnded] { RunOnWorker(pTask, hEnded); })) {
    MANAGER_LOG('e', "CTransferManager::MatrixStartTaskNoLock",
                L"create file transfer thread failed:guid=%s,error=%d", static_cast<LPCWSTR>(pTask->ftGuid),
                GetLastError());
    if (hEnded) CloseHandle(hEnded);
    return RESULT_CREATE_THREAD_FAILED;
  }
  // Stored only after the pool accepted the run, so a non-null handle means that a run was really
  // handed over and will signal it.
  pTask->m_hRunEnded = hEnded;
  MoveQueueNoLock(pTask, TRANSFER_QUEUE_RUNNING);
  return RESULT_OK;
}

// Starts the named task without looking at m_nMaxRunning. The limit applies to tasks taken from
// the wait list, so with 10 running an explicit start makes it 11.
DWORD CTransferManager::MatrixStartTask(LPCWSTR guid) {
  m_lock.LockWrite();
  CQVSmartLock unlock(&m_lock);
  CTransferTask* pTask = FindNoLock(guid);
  if (!pTask) {
    MANAGER_LOG('e', "CTransferManager::MatrixStartTask", L"file task not find:guid=%s", guid);
    return RESULT_NOT_EXIST;
  }
  return MatrixStartTaskNoLock(pTask);
}

void CTransferManager::StartWaitingNoLock() {
  // Each successful start adds to m_running, so the condition counts it at once: with 7 running
  // and 5 waiting, 3 start and 2 stay. A task that fails to start keeps its place, and the loop
  // goes on to the next.
  for (auto it = m_wait.begin(); it != m_wait.end() && m_running.size() < m_nMaxRunning;) {
    CTransferTask* pTask = *it++;  // a started task leaves the wait list
    if (MatrixStartTaskNoLock(pTask) != RESULT_OK)
      MANAGER_LOG('e', "CTransferManager::StartWaitingNoLock", L"start task fail:guid=%s",
                  static_cast<LPCWSTR>(pTask->ftGuid));
  }
}

// Fills free places in two steps: first from the tasks held in memory, then from the stored rows
// if places remain. Runs on the event thread.
DWORD CTransferManager::MatrixCheckStartWaitQueueTasks() {
  UINT running = GetRunningCount();
  if (running >= m_nMaxRunning) {
    MANAGER_LOG('d', "CTransferManager::MatrixCheckStartWaitQueueTasks", L"current rnning tasks=%u,max=%u",
                running, m_nMaxRunning);
    return RESULT_OK;
  }
  {
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    StartWaitingNoLock();
    running = static_cast<UINT>(m_running.size());
  }
  if (running >= m_nMaxRunning) return RESULT_OK;
  MANAGER_LOG('d', "CTransferManager::MatrixCheckStartWaitQueueTasks",
              L"load tasks from db: running=%u,max=%u", running, m_nMaxRunning);
  UINT loaded = 0;
  // Called without the lock, because it queries the database and takes the lock itself for each
  // row it files. With 7 of 10 running it asks for at most 3 tasks. `loaded` alone decides whether
  // a second pass is worthwhile.
  MatrixLoadTasks(m_nMaxRunning - running, loaded);
  if (loaded > 0) {
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    StartWaitingNoLock();
  }
  return RESULT_OK;
}

DWORD CTransferManager::MatrixLoadTasks(UINT limit, UINT& count) {
  count = 0;
  CDataManager* data = CDataManager::GetInstance();
  if (!data || limit == 0) return RESULT_INTERNAL_ERROR;
  if (!HasRegisteredKinds()) return RESULT_OK;
  // Rows that another program took, or that cannot run and are failed, leave
  // the query, so read again until the free places are filled or no stored
  // row is left.
  for (UINT gone = 1; gone > 0 && count < limit;) {
    // Counts rows that have left the "WAIT" query. With limit 3, if two rows are filed and one was
    // taken elsewhere, count is 2 and gone is 1, so the next query asks for one more. When nothing
    // is gone the loop ends, as another query could return the same rows.
    gone = 0;
    // The rows are collected and the query closed before any claim, so no row is changed while the
    // query is still open on the table.
    std::vector<CTransfer> rows;
    CTransfer filter;
    filter.ftStatus = L"WAIT";
    filter.m_ullMask = TransferCol::kAll;
    filter.m_ullWhere = TransferCol::ftStatus;
    CDBSmartQuery* query = data->StartGetTransfer(filter, static_cast<int>(limit - count), 0, nullptr, 0, 1);
    if (!query) break;
    CTransfer row;
    row.m_ullMask = TransferCol::kAll;
    while (rows.size() < limit - count && data->GetNextTransfer(query, row)) rows.push_back(row);
    data->EndQuery(query);

    for (const CTransfer& stored : rows) {
      if (GetTransferTask(stored.ftGuid)) continue;  // already held: never run one row twice
      // Only the manager whose claim changed the row runs it, whichever
      // program or till shares the table.
      const DWORD claimed = m_leases.Claim(stored.id);
      // A failed claim does not count as gone: the row may still be waiting, and reading it again
      // at once could repeat without end. It is left for a later check.
      if (claimed != RESULT_OK) {
        if (claimed == RESULT_NOT_EXIST)
          ++gone;
        else
          MANAGER_LOG('e', "CTransferManager::MatrixLoadTasks", L"claim transfer fail:ret=%d,id=%u", claimed,
                      stored.id);
        continue;
      }
      DWORD loaded = RESULT_OK;
      std::unique_ptr<CTransferTask> pTask = MakeTask(&stored, loaded);
      // RESULT_UNSUPPORTED from LoadTaskData is accepted and the task runs; any other failure, or
      // no task at all, fails the row.
      if (!pTask || (loaded != RESULT_OK && loaded != RESULT_UNSUPPORTED)) {
        // A row nobody can run would hold its place in the queue for ever.
        MANAGER_LOG('e', "CTransferManager::MatrixLoadTasks", L"create transfer task fail:id=%u,kind=%s",
                    stored.id, static_cast<LPCWSTR>(stored.ftKind));
        SetRowStatus(stored.id, L"FAIL", pTask ? L"invalid task data" : L"unregistered kind");
        ++gone;
        continue;
      }
      // The map needs a distinct key; two rows without a guid would otherwise both be filed under
      // empty text and the second refused.
      if (pTask->ftGuid.IsEmpty()) pTask->CreateFileGuid();
      // Tells Shutdown that this task came from a waiting row and may return to "WAIT" if it never
      // started.
      pTask->m_bLoaded = TRUE;
      pTask->ftStatus = L"TRANSFER";
      // Taken for one row at a time and released at the end of each pass, so claims and credential
      // lookups do not hold up other threads.
      m_lock.LockWrite();
      CQVSmartLock unlock(&m_lock);
      // Only this thread files loaded rows, and it looked for the guid above.
      if (HoldNoLock(std::move(pTask))) ++count;
    }
  }
  return RESULT_OK;
}

DWORD CTransferManager::MatrixStopTask(LPCWSTR guid) {
  CTransferTask* pTask;
  {
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    pTask = FindNoLock(guid);
    MANAGER_LOG('d', "CTransferManager::MatrixStopTask", L"find file task by guid pszGUID=%s,pTask=%p", guid,
                pTask);
    if (!pTask) return RESULT_NOT_EXIST;
  }
  // Only this thread deletes held tasks, so the task outlives the wait; the
  // lock is free meanwhile, so lookups are answered.
  JoinWorker(pTask);
  bool moved = false;
  {
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    // Only a task in the running list gives up a place. One that was waiting or manual stays where
    // it is, and no check follows.
    if (pTask->m_nQueue == TRANSFER_QUEUE_RUNNING) {
      MoveQueueNoLock(pTask, pTask->m_bManualStart ? TRANSFER_QUEUE_MANUAL : TRANSFER_QUEUE_WAIT);
      moved = true;
    }
  }
  if (moved) {
    MANAGER_LOG('d', "CTransferManager::MatrixStopTask", L"check start waiting tasks");
    MatrixCheckStartWaitQueueTasks();
  }
  return RESULT_OK;
}

DWORD CTransferManager::MatrixDeleteTask(LPCWSTR guid) {
  std::unique_ptr<CTransferTask> pTask;
  bool wasRunning;
  {
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    auto it = m_tasks.find(guid ? guid : L"");
    MANAGER_LOG('d', "CTransferManager::MatrixDeleteTask", L"find file task by guid pszGUID=%s,pTask=%p",
                guid, it == m_tasks.end() ? nullptr : it->second.get());
    if (it == m_tasks.end()) return RESULT_NOT_EXIST;
    // Ownership is taken before the erase, which would otherwise destroy the task while its worker
    // may still use it. From here on lookups no longer find the guid.
    pTask = std::move(it->second);
    m_tasks.erase(it);
    // Read before the move below sets the queue to none; it decides later whether a place has
    // become free.
    wasRunning = pTask->m_nQueue == TRANSFER_QUEUE_RUNNING;
    // The lists hold plain pointers, so the task must leave its list before it is freed.
    MoveQueueNoLock(pTask.get(), TRANSFER_QUEUE_NONE);
  }
  JoinWorker(pTask.get());
  // Freed only after the worker has ended, and before the check that may start other tasks.
  pTask.reset();
  if (wasRunning) {
    MANAGER_LOG('d', "CTransferManager::MatrixDeleteTask", L"check start waiting tasks");
    MatrixCheckStartWaitQueueTasks();
  }
  return RESULT_OK;
}

// Empties the map and all three lists in one step under the lock, then waits for the workers
// outside it. The tasks are freed when the vector goes out of scope, after the last worker has
// ended.
DWORD CTransferManager::MatrixDeleteAllTasks() {
  std::vector<std::unique_ptr<CTransferTask>> tasks;
  {
    m_lock.LockWrite();
    CQVSmartLock unlock(&m_lock);
    tasks = TakeAllNoLock();
  }
  for (const std::unique_ptr<CTransferTask>& pTask : tasks) {
    MANAGER_LOG('d', "CTransferManager::MatrixDeleteAllTasks", L"stop file thread:guid=%s",
                static_cast<LPCWSTR>(pTask->ftGuid));
    JoinWorker(pTask.get());
    MANAGER_LOG('d', "CTransferManager::MatrixDeleteAllTasks", L"stop file thread done:guid=%s",
                static_cast<LPCWSTR>(pTask->ftGuid));
  }
  return RESULT_OK;
}
