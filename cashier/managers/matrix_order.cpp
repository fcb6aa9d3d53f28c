/*
 * Turns the online-order manager's events into calls on that manager. Initialize ties each event
 * to a handler, and the handlers read their parameters by position, so whoever posts an event must
 * add them in the same order. A new notice and a retry timer both lead to
 * OnMtxDownloadOnlineOrder; the end of a transfer leads to OnMtxEndDownloadOnlineOrder with the
 * task's result. The running downloads and the try counts are kept by the manager, not here.
 */
#include "cashier/managers/matrix_order.h"

#include "cashier/managers/order_manager.h"
#include "cashier/ui/matrix_form.h"
#include "cashier/ui/my_ui_manager.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/log/log_sink.h"
#include "transfer/transfer_manager.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace {
constexpr wchar_t kTag[] = L"CMatrixOrder";
}  // namespace

std::unique_ptr<CEventData> CEventDataOrder::Clone() const { return PelkCloneEvent(*this); }

CMatrixOrder::CMatrixOrder(CMyOrderManager* pManager)
    : CMatrix(MATRIX_ORDER_STATUS_COUNT, MATRIX_ORDER_EVENT_COUNT), m_pManager(pManager) {}

CMatrixOrder::~CMatrixOrder() = default;

// The results are ORed together, so the return is 0 only when all cells were set. Otherwise it may
// be a blend of codes: 1 and 2 would give 3.
DWORD CMatrixOrder::Initialize() {
  int ret = 0;
  ret |= SetMatrixFunc(MATRIX_ORDER_STATUS_ONLINE, MATRIX_ORDER_EVENT_RECV_ONLINE,
                       static_cast<MATRIX_FUNC>(&CMatrixOrder::MTX_ONLINE_RECV_ONLINE));
  ret |= SetMatrixFunc(MATRIX_ORDER_STATUS_ONLINE, MATRIX_ORDER_EVENT_DOWNLOAD_ONLINE,
                       static_cast<MATRIX_FUNC>(&CMatrixOrder::MTX_ONLINE_DOWNLOAD_ONLINE));
  ret |= SetMatrixFunc(MATRIX_ORDER_STATUS_ONLINE, MATRIX_ORDER_EVENT_END_DOWNLOAD_ONLINE,
                       static_cast<MATRIX_FUNC>(&CMatrixOrder::MTX_ONLINE_END_DOWNLOAD_ONLINE));
  return static_cast<DWORD>(ret);
}

void CMatrixOrder::OnTimer(DWORD idTimer, DWORD idTimerInfo, LONG lParam) {
  // An index of 0 or more means the timer is one of the manager's retry timers. Its lParam is the
  // order id PlanRetry gave it: order 57 comes back as 57 and becomes parameter 0 of the event.
  if (m_pManager != nullptr && m_pManager->RetryInfoIndex(idTimerInfo) >= 0) {
    // The timer thread only posts: the retry runs on the manager's thread.
    CEventManager* events = CEventManager::GetInstance();
    CEventDataOrder event;
    event.SetKind(m_pManager->GetEventKind());
    event.SetEventId(MATRIX_ORDER_EVENT_DOWNLOAD_ONLINE);
    event.AddParamInt(static_cast<int>(lParam));
    // The retry timers do not repeat, so when the post fails this try is lost and the log line is
    // its only trace.
    const DWORD ret = events != nullptr ? events->PostEvent(&event) : RESULT_INTERNAL_ERROR;
    if (ret != RESULT_OK)
      __LogOutputA('e', kTag, this, "CMatrixOrder::OnTimer", __LINE__, L"fail post retry:ret=%d,oid=%u", ret,
                   static_cast<UINT>(lParam));
    return;
  }
  CMyUIManager* ui = CMyUIManager::GetInstance();
  CMatrixForm* form = ui != nullptr ? ui->GetFormMatrix() : nullptr;
  if (form != nullptr) form->OnTimer(idTimer, idTimerInfo, lParam);
}

DWORD CMatrixOrder::MTX_ONLINE_RECV_ONLINE(CEventData* pEvent) {
  const UINT nid = static_cast<UINT>(pEvent->GetParamLONG(0));
  const UINT oid = static_cast<UINT>(pEvent->GetParamLONG(1));
  __LogOutputA('i', kTag, this, "CMatrixOrder::MTX_ONLINE_RECV_ONLINE", __LINE__, L"notify id=%u,oid=%u", nid,
               oid);
  // A new notice gives the order its three tries again.
  m_pManager->ResetTries(oid);
  return m_pManager->OnMtxDownloadOnlineOrder(oid);
}

DWORD CMatrixOrder::MTX_ONLINE_DOWNLOAD_ONLINE(CEventData* pEvent) {
  const UINT oid = static_cast<UINT>(pEvent->GetParamLONG(0));
  __LogOutputA('i', kTag, this, "CMatrixOrder::MTX_ONLINE_DOWNLOAD_ONLINE", __LINE__, L"order id=%u", oid);
  return m_pManager->OnMtxDownloadOnlineOrder(oid);
}

// Settles a finished transfer. The task is found by its GUID, its result goes to the manager if it
// belongs to the running attempt, and the task is then deleted.
DWORD CMatrixOrder::MTX_ONLINE_END_DOWNLOAD_ONLINE(CEventData* pEvent) {
  const char* const fn = "CMatrixOrder::MTX_ONLINE_END_DOWNLOAD_ONLINE";
  const LONG event = pEvent->GetParamLONG(0);
  const CString guid = pEvent->GetParamBSTRAsCString(1);
  const UINT oid = static_cast<UINT>(pEvent->GetParamLONG(2));
  const UINT attempt = static_cast<UINT>(pEvent->GetParamLONG(3));
  // Other transfer events are accepted without action and leave the task alone, as it is still
  // needed until its end.
  if (event != TRANSFER_TASK_EVENT_END) return RESULT_OK;
  CTransferManager* transfers = CTransferManager::GetInstance();
  CTransferTask* task = transfers != nullptr ? transfers->GetTransferTask(guid) : nullptr;
  if (task == nullptr) {
    __LogOutputA('w', kTag, this, fn, __LINE__, L"task gone:guid=%s,oid=%u", guid.GetString(), oid);
    return RESULT_NOT_EXIST;
  }
  // The result is read before DeleteTransferTask below, after which the task pointer must not be
  // used.
  const DWORD result = task->GetResult();
  __LogOutputA('i', kTag, this, fn, __LINE__, L"order id=%u,result=%d", oid, result);
  DWORD ret = RESULT_NOT_EXIST;
  // With attempt 2 of order 57 running, an end that carries attempt 1 is only logged and
  // RESULT_NOT_EXIST is returned. If no download of the order is marked as running, the end is
  // still passed to the manager.
  if (m_pManager->IsDownloading(oid) && !m_pManager->IsCurrentDownload(oid, attempt)) {
    // An older task of the order: its end must not settle the running download.
    __LogOutputA('w', kTag, this, fn, __LINE__, L"end of an older download:oid=%u,attempt=%u", oid, attempt);
  } else {
    ret = m_pManager->OnMtxEndDownloadOnlineOrder(oid, result);
  }
  // Deleted for an outdated end too, since its task is of no further use.
  transfers->DeleteTransferTask(guid);
  return ret;
}
