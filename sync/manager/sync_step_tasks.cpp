// The 19 sync steps: each builds its task with the current business, its
// account user and the step's arguments, and starts it as a manual-start task
// whose end reaches the sync manager as event 4 of the run's sequence.
#include "data/data_manager.h"
#include "data/order_columns.h"
#include "data/records/cashier.h"
#include "data/runtime_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/calls/sync_log.h"
#include "sync/catalogue/category_tasks.h"
#include "sync/catalogue/product_tasks.h"
#include "sync/catalogue/stock_tasks.h"
#include "sync/manager/sync_manager.h"
#include "sync/master/business_tasks.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/delivery_tasks.h"
#include "sync/master/printer_tasks.h"
#include "sync/master/room_tasks.h"
#include "sync/master/station_tasks.h"
#include "sync/members/member_tasks.h"
#include "sync/orders/order_list_tasks.h"
#include "sync/orders/order_tasks.h"
#include "transfer/transfer_manager.h"

// Row order is run order and differs from the order of the flag values: the order upload (0x100)
// stands before the order list (0x80), and the stock lists come before the confirmations and the
// stock upload. SYNC_STEP_ALL_STATIONS has no row, so the 20 flags give 19 rows. A new step needs
// its row here and a larger SYNC_STEP_COUNT; a count larger than the rows would leave a zeroed
// entry with a null method pointer.
const tagSYNC_STEP CSyncManager::s_syncSteps[SYNC_STEP_COUNT] = {
    {SYNC_STEP_GET_BUSINESS, &CSyncManager::SyncGetBusiness},
    {SYNC_STEP_GET_STATION, &CSyncManager::SyncGetStation},
    {SYNC_STEP_GET_CASHIER, &CSyncManager::SyncGetCashier},
    {SYNC_STEP_LIST_EMPLOYEE, &CSyncManager::SyncListEmployee},
    {SYNC_STEP_LIST_STATION, &CSyncManager::SyncListStation},
    {SYNC_STEP_LIST_CASHIER, &CSyncManager::SyncListCashier},
    {SYNC_STEP_LIST_ROOM, &CSyncManager::SyncListRoom},
    {SYNC_STEP_LIST_PRODUCT, &CSyncManager::SyncListProduct},
    {SYNC_STEP_LIST_CATEGORY, &CSyncManager::SyncListCategory},
    {SYNC_STEP_LIST_PRINTER, &CSyncManager::SyncListPrinter},
    {SYNC_STEP_LIST_CUSTOMER, &CSyncManager::SyncListCustomer},
    {SYNC_STEP_UPLOAD_ORDERS, &CSyncManager::SyncUploadOrders},
    {SYNC_STEP_LIST_ORDER, &CSyncManager::SyncListOrder},
    {SYNC_STEP_LIST_STOCK, &CSyncManager::SyncListStock},
    {SYNC_STEP_LIST_STOCK_ALLOCATION, &CSyncManager::SyncListStockAllocation},
    {SYNC_STEP_AUTO_CONFIRM_STOCK_ALLOCATION, &CSyncManager::SyncAutoConfirmStockAllocation},
    {SYNC_STEP_BATCH_CONFIRM_RECEIVE_STOCK, &CSyncManager::SyncBatchConfirmReceiveStock},
    {SYNC_STEP_UPLOAD_STOCKS, &CSyncManager::SyncUploadStocks},
    {SYNC_STEP_LIST_DELIVERY_COMPANY, &CSyncManager::SyncListDeliveryCompany},
};

// Fills bid and uid for the step named in step, which is used for the log. A bid of 0 fails for
// each step; a uid of 0 fails only with needUid set, otherwise it goes out with RESULT_OK and the
// task is built with it.
DWORD CSyncManager::StepIdentity(LPCSTR step, UINT& bid, UINT& uid, int needUid) {
  bid = GetBusinessId();
  if (bid == 0) {
    SYNC_LOG('e', L"CSyncManager", step, L"invalid bid");
    return RESULT_INVALID_PARAM;
  }
  uid = GetBusinessUserId();
  if (needUid && uid == 0) {
    SYNC_LOG('e', L"CSyncManager", step, L"invalid uid");
    return RESULT_INVALID_PARAM;
  }
  return RESULT_OK;
}

// 0 stands for all stations. It is returned when the run's mask holds SYNC_STEP_ALL_STATIONS, and
// also for a non-zero order list mode if the caller passes allForOrderMode. A current station of 0
// is logged as a warning and comes back as the same 0, so the caller cannot tell the two cases
// apart.
UINT CSyncManager::StepStation(LPCSTR step, int allForOrderMode) {
  int all;
  {
    // The mask and the mode belong to the run and are read together under its lock, which is
    // released before the runtime manager is asked for the station.
    std::lock_guard<std::mutex> guard(m_runMutex);
    all = (m_dwSyncSteps & SYNC_STEP_ALL_STATIONS) || (allForOrderMode && m_nOrderListMode != 0);
  }
  if (all) return 0;
  const UINT sid = GetStationId();
  if (sid == 0) SYNC_LOG('w', L"CSyncManager", step, L"invalid sid");
  return sid;
}

// Unlike in StepStation, a station of 0 is an error here: a stock step works on one station and
// does not start without it.
DWORD CSyncManager::StepRequiredStation(LPCSTR step, UINT& sid) {
  sid = GetStationId();
  if (sid != 0) return RESULT_OK;
  SYNC_LOG('e', L"CSyncManager", step, L"invalid sid");
  return RESULT_INVALID_PARAM;
}

// RESULT_OK means that NewTask accepted the task and its start was requested, not that the sync
// succeeded. The outcome comes later through the notify event set below.
DWORD CSyncManager::StartStepTask(CTransferTask& task, LPCSTR step) {
  CTransferManager* transfers = CTransferManager::GetInstance();
  if (!transfers) return RESULT_INTERNAL_ERROR;
  LONG sequence;
  {
    // The sequence is copied once under the lock, so the event and the log line carry the same
    // number even if m_lSequence changes meanwhile.
    std::lock_guard<std::mutex> guard(m_runMutex);
    sequence = m_lSequence;
  }
  // Both are set before NewTask receives the task: the event has to be in place before the task
  // can end, and the manual start leaves the starting to StartTransferTask below.
  task.SetManualStart(1);
  task.SetNotifyEvent(GetEventKind(), MTX_ALL_FILE_TASK_NOTIFY, 1, sequence);
  DWORD ret = transfers->NewTask(&task);
  if (ret != RESULT_OK) {
    SYNC_LOG('e', L"CSyncManager", step, L"start sync %s task fail:ret=%d,bid=%u",
             static_cast<LPCWSTR>(task.ftKind), ret, task.ftBusinessId);
    return ret;
  }
  // The task is started by its guid because the object passed in is a local of the step method and
  // is gone once that method returns.
  const CString guid = task.ftGuid;
  transfers->StartTransferTask(guid);
  SYNC_LOG('i', L"CSyncManager", step, L"start sync %s task:seq=%ld,guid=%s",
           static_cast<LPCWSTR>(task.ftKind), sequence, guid.GetString());
  return RESULT_OK;
}

// The steps that take only the business and its user.
#define PELK_PLAIN_STEP(Name, Task, NeedUid)                             \
  DWORD CSyncManager::Name() {                                           \
    UINT bid = 0, uid = 0;                                               \
    DWORD ret = StepIdentity("CSyncManager::" #Name, bid, uid, NeedUid); \
    if (ret != RESULT_OK) return ret;                                    \
    Task task(bid, uid);                                                 \
    return StartStepTask(task, "CSyncManager::" #Name);                  \
  }

// The business query insists on a user id; the list steps below it also run with a uid of 0.
PELK_PLAIN_STEP(SyncGetBusiness, CGetBusinessTask, 1)
PELK_PLAIN_STEP(SyncListEmployee, CListEmployeeTask, 0)
PELK_PLAIN_STEP(SyncListStation, CListStationTask, 0)
PELK_PLAIN_STEP(SyncListCashier, CListCashierTask, 0)
PELK_PLAIN_STEP(SyncListCategory, CListCategoryTask, 0)
PELK_PLAIN_STEP(SyncListCustomer, CListCustomerTask, 0)
PELK_PLAIN_STEP(SyncListDeliveryCompany, CListDeliveryCompanyTask, 0)
#undef PELK_PLAIN_STEP

DWORD CSyncManager::SyncUploadOrders() {
  UINT bid = 0, uid = 0;
  DWORD ret = StepIdentity("CSyncManager::SyncUploadOrders", bid, uid, 0);
  if (ret != RESULT_OK) return ret;
  // The comparison makes the flag 0 while no retry has been made and 1 from the first retry on.
  CUploadOrdersTask task(bid, uid);
  // The hot retries are for the connection: what the cloud refused waits for the next run.
  task.SetSkipRefused(GetRetriesMade() > 0);
  return StartStepTask(task, "CSyncManager::SyncUploadOrders");
}

// The list steps of one station, or of all.
#define PELK_STATION_LIST_STEP(Name, Task)                         \
  DWORD CSyncManager::Name() {                                     \
    UINT bid = 0, uid = 0;                                         \
    DWORD ret = StepIdentity("CSyncManager::" #Name, bid, uid, 0); \
    if (ret != RESULT_OK) return ret;                              \
    Task task(bid, uid, StepStation("CSyncManager::" #Name, 0));   \
    return StartStepTask(task, "CSyncManager::" #Name);            \
  }

// The 0 these steps pass to StepStation keeps the order list mode from widening them;
// SYNC_STEP_ALL_STATIONS does so for all three.
PELK_STATION_LIST_STEP(SyncListRoom, CListRoomTask)
PELK_STATION_LIST_STEP(SyncListProduct, CListProductTask)
PELK_STATION_LIST_STEP(SyncListPrinter, CListPrinterTask)
#undef PELK_STATION_LIST_STEP

// The stock steps, which need the current station.
#define PELK_STOCK_STEP(Name, Task, ...)                           \
  DWORD CSyncManager::Name() {                                     \
    UINT bid = 0, uid = 0, sid = 0;                                \
    DWORD ret = StepIdentity("CSyncManager::" #Name, bid, uid, 0); \
    if (ret != RESULT_OK) return ret;                              \
    ret = StepRequiredStation("CSyncManager::" #Name, sid);        \
    if (ret != RESULT_OK) return ret;                              \
    Task task(bid, uid, sid __VA_ARGS__);                          \
    return StartStepTask(task, "CSyncManager::" #Name);            \
  }

PELK_STOCK_STEP(SyncListStock, CListStockTask)
PELK_STOCK_STEP(SyncListStockAllocation, CListStockAllocationTask)
PELK_STOCK_STEP(SyncAutoConfirmStockAllocation, CBatchConfirmReceiveStockTask, , 1)
PELK_STOCK_STEP(SyncBatchConfirmReceiveStock, CBatchConfirmReceiveStockTask, , 0)
PELK_STOCK_STEP(SyncUploadStocks, CUploadStationStockTask)
#undef PELK_STOCK_STEP

DWORD CSyncManager::SyncGetStation() { return RESULT_STEP_SKIPPED; }

// The configuration holds the cashier's guid, while the cloud task needs the numeric id, so the
// local table translates one into the other. No configured guid, or a guid without a row, gives
// RESULT_STEP_SKIPPED; a missing business or user is a real failure.
DWORD CSyncManager::SyncGetCashier() {
  UINT bid = 0, uid = 0;
  DWORD ret = StepIdentity("CSyncManager::SyncGetCashier", bid, uid, 1);
  if (ret != RESULT_OK) return ret;
  CConfigManager* config = CConfigManager::GetInstance();
  const CString guid = config ? config->GetStr(INI_CASHIER_GUID) : CString();
  if (guid.IsEmpty()) return RESULT_STEP_SKIPPED;
  CDataManager* data = CDataManager::GetInstance();
  CCashier cashier;
  cashier.cGuid = guid;
  // m_ullMask names the columns to read and m_ullWhere the columns to match: the row is found by
  // cGuid, and id and cName are filled in.
  cashier.m_ullMask = CashierCol::id | CashierCol::cName;
  cashier.m_ullWhere = CashierCol::cGuid;
  if (!data || data->GetCashier(cashier) != RESULT_OK) {
    SYNC_LOG('e', L"CSyncManager", "CSyncManager::SyncGetCashier", L"fail get cashier info:guid=%s",
             guid.GetString());
    return RESULT_STEP_SKIPPED;
  }
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::SyncGetCashier", L"Sync update cashier info:id=%u,name=%s",
           cashier.id, cashier.cName.GetString());
  CGetCashierTask task(bid, uid, cashier.id);
  return StartStepTask(task, "CSyncManager::SyncGetCashier");
}

DWORD CSyncManager::SyncListOrder() {
  UINT bid = 0, uid = 0;
  DWORD ret = StepIdentity("CSyncManager::SyncListOrder", bid, uid, 0);
  if (ret != RESULT_OK) return ret;
  // Called before the block below because StepStation locks m_runMutex itself, and a std::mutex
  // must not be locked twice by the same thread. The 1 lets a non-zero order list mode ask for all
  // stations even without the flag.
  const UINT sid = StepStation("CSyncManager::SyncListOrder", 1);
  int mode;
  __int64 start, end;
  {
    // Mode, start and end are copied under one hold of the lock, so the task does not get the mode
    // of one request with the time range of another.
    std::lock_guard<std::mutex> guard(m_runMutex);
    mode = m_nOrderListMode;
    start = m_tOrderListStart;
    end = m_tOrderListEnd;
  }
  CListOrderTask task(bid, uid, sid, mode, static_cast<ULONGLONG>(start), static_cast<ULONGLONG>(end));
  return StartStepTask(task, "CSyncManager::SyncListOrder");
}
