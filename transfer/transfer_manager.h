// The transfer service: takes transfer tasks, stores each one as a
// pelkTransfer row, keeps the tasks that run from memory in a guid map and
// three lists (manual, waiting, running), runs at most 10 stored tasks at a
// time, each on a thread of the manager's worker pool with up to 3 attempts, reports
// begin and end to the task's notify target and wakes a waiting caller.
//
// Every change to the lists happens under the lock; starts, stops, deletions
// and the wait queue are handled one event at a time on the manager's event
// thread. Workers never touch the lists: they report through posted events.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "foundation/framework/manager.h"
#include "foundation/framework/matrix.h"
#include "foundation/log/qv_lock.h"
#include "transfer/transfer_lease.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"
#include "transfer/transfer_workers.h"

class CTransferManager;

// Events of the manager's own kind.
enum E_MTX_TRANSFER_EVENT {
  MTX_ONLINE_START_TASK = 0,
  MTX_ONLINE_STOP_TASK = 1,
  MTX_ONLINE_DELETE_TASK = 2,
  MTX_ONLINE_DELETE_ALL_TASKS = 3,
  MTX_ONLINE_CHECK_START_WAIT_TASK = 4,
};

class CMatrixTransfer : public CMatrix {
 public:
  explicit CMatrixTransfer(CTransferManager* pManager);

 private:
  DWORD OnStartTask(CEventData* pEvent);
  DWORD OnStopTask(CEventData* pEvent);
  DWORD OnDeleteTask(CEventData* pEvent);
  DWORD OnDeleteAllTasks(CEventData* pEvent);
  DWORD OnCheckStartWaitTask(CEventData* pEvent);

  CTransferManager* m_pManager;
};

class CTransferManager : public CManager {
  DECLARE_DYNCREATE(CTransferManager)
  friend class CMatrixTransfer;

 public:
  CTransferManager();
  ~CTransferManager() override;

  static CTransferManager* GetInstance();

  DWORD Initialize() override;
  // Starts the event thread and the keeper of the rows it runs; stored tasks
  // resume at once when task types are registered (else at registration).
  DWORD Startup() override;
  // Stops the event thread, then every transfer under way (waiting for its
  // worker); tasks loaded from their rows and not started go back to "WAIT".
  void Shutdown() override;
  void Cleanup() override;

  // A started manager then looks for stored tasks it can now run.
  DWORD RegisterTransferTask(const tagTRANSFER_TASK_INFO* pInfo);
  DWORD RegisterTransferTasks(const tagTRANSFER_TASK_INFO* pInfos, UINT nCount);
  // A task of the row's registered class with the row copied in, then
  // InitLoad and LoadTaskData; null for an unregistered kind. The caller owns
  // the task (and deletes it).
  CTransferTask* CreateTransferTask(const CTransfer* pTransfer);

  // Stores and queues a task: 0, or 6 for a task without kind, or without
  // protocol when it is not manual-start, or 32 when a task of its guid is
  // held already. The caller keeps its own object.
  DWORD NewTask(CTransferTask* pTask);
  DWORD StartTransferTask(LPCWSTR guid);
  DWORD StopTransferTask(LPCWSTR guid);
  DWORD DeleteTransferTask(LPCWSTR guid);
  DWORD DeleteAllTransferTasks();
  DWORD SetCredentialTransferToWait(UINT bid);
  // The held task with that guid, or null. The manager keeps owning it: the
  // pointer is valid until the task is deleted.
  CTransferTask* GetTransferTask(LPCWSTR guid);
  // Every held task, owned by the manager as above.
  std::vector<CTransferTask*> GetAllTransferTask();
  UINT GetRunningCount();
  // How often the rows this manager runs are marked alive, and how long another
  // program's "TRANSFER" row may stay unmarked before it counts as abandoned.
  void SetLeaseTimes(std::chrono::milliseconds beat, std::chrono::milliseconds lease) {
    m_leases.SetTimes(beat, lease);
  }
  // Rounds of the keeper since Startup.
  UINT GetLeaseRounds() const { return m_leases.Rounds(); }

  DWORD NewSendTask(CString& guid, LPCWSTR kind, LPCWSTR localFile, LPCWSTR protocol, LPCWSTR url,
                    LPCWSTR user, LPCWSTR password, UINT priority, DWORD notifyKind, DWORD notifyEvent,
                    LONG data1, LONG data2, int bManualStart);
  DWORD NewRecvTask(CString& guid, LPCWSTR kind, LPCWSTR fileName, LPCWSTR localFile, LPCWSTR protocol,
                    LPCWSTR url, LPCWSTR user, LPCWSTR password, UINT priority, DWORD notifyKind,
                    DWORD notifyEvent, LONG data1, LONG data2, int bManualStart);

 protected:
  CMatrix* GetMatrix() override { return m_pMatrix.get(); }

  DWORD MatrixStartTask(LPCWSTR guid);
  DWORD MatrixStopTask(LPCWSTR guid);
  DWORD MatrixDeleteTask(LPCWSTR guid);
  DWORD MatrixDeleteAllTasks();
  DWORD MatrixCheckStartWaitQueueTasks();

 private:
  // The lists order the tasks that m_tasks owns.
  typedef std::list<CTransferTask*> TaskList;

  DWORD MatrixLoadTasks(UINT limit, UINT& count);
  // Queues a task built by NewSendTask or NewRecvTask through NewTask.
  DWORD QueueBuiltTask(CTransferTask& task, CString& guid, LPCWSTR kind, LPCWSTR protocol, LPCWSTR url,
                       LPCWSTR user, LPCWSTR password, UINT priority, DWORD notifyKind, DWORD notifyEvent,
                       LONG data1, LONG data2, int bManualStart);
  // CreateTransferTask, with LoadTaskData's result.
  std::unique_ptr<CTransferTask> MakeTask(const CTransfer* pTransfer, DWORD& loaded);
  DWORD MatrixStartTaskNoLock(CTransferTask* pTask);
  // Starts waiting tasks while fewer than the maximum run (lock held).
  void StartWaitingNoLock();
  void MoveQueueNoLock(CTransferTask* pTask, int queue);
  CTransferTask* FindNoLock(LPCWSTR guid);
  // Files a task in the guid map, which takes it over, and in the manual or
  // wait list (lock held); the task as held, or null (and the task gone) when
  // one of its guid is held already.
  CTransferTask* HoldNoLock(std::unique_ptr<CTransferTask> pTask);
  // Stops a task's worker and waits for it, outside the lock.
  static void JoinWorker(CTransferTask* pTask);
  void PostSelf(int nEventId, LPCWSTR guid);
  // Stores a task as a new row (secrets of the address masked); the data layer's code.
  DWORD StoreNewRow(CTransferTask* pTask);
  DWORD SetRowStatus(UINT id, LPCWSTR status, LPCWSTR error);
  // The row ids of the held tasks, for the keeper.
  std::vector<UINT> HeldRowIds();
  bool HasRegisteredKinds();
  // Asks the event thread to fill free places from the stored rows, once kinds are registered.
  void CheckStoredTasks();
  // Held tasks out of the map and the lists, for stopping and deleting outside the lock.
  std::vector<std::unique_ptr<CTransferTask>> TakeAllNoLock();

  // One run on a pool thread; `hEnded` is signalled after it, when the
  // worker no longer touches the task.
  void RunOnWorker(CTransferTask* pTask, HANDLE hEnded);
  void DoTransfer(CTransferTask* pTask);

  UINT m_nMaxRunning = 10;
  CQVLock m_lock;
  std::mutex m_registryMutex;
  std::map<std::wstring, CTransferTaskInfo> m_registry;
  std::unordered_map<std::wstring, std::unique_ptr<CTransferTask>> m_tasks;
  TaskList m_manual;
  TaskList m_wait;
  TaskList m_running;
  std::unique_ptr<CMatrixTransfer> m_pMatrix;
  // Its threads keep their database connections from task to task.
  CTransferWorkers m_workers;
  CTransferLeaseKeeper m_leases{[this] { return HeldRowIds(); }, [this] { CheckStoredTasks(); }};
};
