/*
 * Schedules the download of online orders and the retries after a failure. NotifyRecvOnlineOrder
 * only posts an event; the state machine handles it on the event thread and calls back into this
 * manager. PlanRetry counts an order's failures and starts one of three one-shot timers, whose
 * firing posts the download event again. The running downloads are kept under m_downloadingMutex
 * with their attempt numbers. The matrix serves both the event thread and the timers, so it must
 * be created before them and outlive them.
 */
#include "cashier/managers/order_manager.h"

#include <atomic>

#include "cashier/managers/instance_slot.h"
#include "cashier/managers/matrix_order.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/framework/timer_manager.h"
#include "foundation/log/log_sink.h"

namespace {
CInstanceSlot<CMyOrderManager> g_instance;
// Set and read through static functions that need no manager instance; being atomic, it can be
// used from several threads without a lock.
std::atomic<UINT> g_loginUserId{0};
constexpr wchar_t kTag[] = L"CMyOrderManager";
}  // namespace

IMPLEMENT_DYNCREATE(CMyOrderManager, COrderManager)

const DWORD CMyOrderManager::kRetryDelays[3] = {30000, 120000, 600000};

CMyOrderManager::CMyOrderManager() { g_instance.Enter(this); }

CMyOrderManager::~CMyOrderManager() {
  // The event thread and the timers call into the matrix: end them before it goes.
  StopEventThread();
  StopRetryTimers();
  m_pMatrix.reset();
  g_instance.Leave(this);
}

CMyOrderManager* CMyOrderManager::GetInstance() { return g_instance.Get(); }

void CMyOrderManager::SetLoginUserId(UINT uid) { g_loginUserId.store(uid); }
UINT CMyOrderManager::GetLoginUserId() { return g_loginUserId.load(); }

DWORD CMyOrderManager::Initialize() {
  // A second Initialize keeps the matrix, while one after Cleanup builds a new one.
  if (m_pMatrix == nullptr) {
    m_pMatrix = std::make_unique<CMatrixOrder>(this);
    m_pMatrix->Initialize();
  }
  const DWORD ret = COrderManager::Initialize();
  RegisterRetryTimers();
  return ret;
}

void CMyOrderManager::RegisterRetryTimers() {
  if (m_idRetryInfos[0] != 0) return;  // a restart keeps the infos it registered
  CTimerManager* timers = CTimerManager::GetInstance();
  if (timers == nullptr) {
    __LogOutputA('w', kTag, this, "CMyOrderManager::Initialize", __LINE__,
                 L"no timer manager:failed downloads are not tried again");
    return;
  }
  PELK_TIMER_INFO infos[3] = {};
  for (int i = 0; i < 3; ++i) {
    infos[i].dwElapse = kRetryDelays[i];
    // One-shot, since each failure picks its own timer with the next longer delay.
    infos[i].bRepeat = FALSE;
  }
  timers->RegisterTimers(GetEventKind(), infos, 3);
  // RegisterTimers leaves the ids in infos. Slot i must keep the timer with delay i, because
  // PlanRetry picks the slot by the number of the try.
  for (int i = 0; i < 3; ++i) m_idRetryInfos[i] = infos[i].idTimerInfo;
}

DWORD CMyOrderManager::Startup() {
  // The event thread must run before the base starts; if it cannot, the startup ends here with the
  // error.
  const DWORD ret = StartEventThread();
  if (ret != RESULT_OK) {
    __LogOutputA('e', kTag, this, "CMyOrderManager::Startup", __LINE__, L"start event thread failed:ret=%d",
                 ret);
    return ret;
  }
  return COrderManager::Startup();
}

void CMyOrderManager::Shutdown() {
  // The thread first, so no handler plans a retry after the timers are stopped.
  StopEventThread();
  StopRetryTimers();
  COrderManager::Shutdown();
}

void CMyOrderManager::StopRetryTimers() {
  // There is no matrix before Initialize or after Cleanup, and so nothing to stop through it.
  if (m_pMatrix == nullptr) return;
  for (DWORD info : m_idRetryInfos) {
    if (info != 0) m_pMatrix->StopInfoTimer(info);
  }
}

void CMyOrderManager::Cleanup() {
  COrderManager::Cleanup();
  // The timers are stopped through the matrix, so this must precede the reset; the other way round
  // StopRetryTimers would return at once and leave them running.
  StopRetryTimers();
  m_pMatrix.reset();
}

CMatrix* CMyOrderManager::GetMatrix() { return m_pMatrix.get(); }

DWORD CMyOrderManager::NotifyRecvOnlineOrder(UINT nid, UINT oid) {
  const char* const fn = "CMyOrderManager::NotifyRecvOnlineOrder";
  __LogOutputA('i', kTag, this, fn, __LINE__, L"nid=%u,oid=%u", nid, oid);
  CEventManager* events = CEventManager::GetInstance();
  if (events == nullptr) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"no event manager:oid=%u", oid);
    return RESULT_INTERNAL_ERROR;
  }
  CEventDataOrder event;
  event.SetKind(GetEventKind());
  event.SetEventId(MATRIX_ORDER_EVENT_RECV_ONLINE);
  // The order of the parameters is fixed by MTX_ONLINE_RECV_ONLINE: 0 is the notification, 1 the
  // order.
  event.AddParamInt(static_cast<int>(nid));
  event.AddParamInt(static_cast<int>(oid));
  const DWORD ret = events->PostEvent(&event);
  if (ret != RESULT_OK)
    __LogOutputA('e', kTag, this, fn, __LINE__, L"fail post online order:ret=%d,oid=%u", ret, oid);
  return ret;
}

BOOL CMyOrderManager::IsDownloading(UINT oid) const {
  std::lock_guard<std::mutex> lock(m_downloadingMutex);
  UINT value = 0;
  return m_downloading.Lookup(oid, value);
}

int CMyOrderManager::RetryInfoIndex(DWORD idTimerInfo) const {
  for (int i = 0; i < 3; ++i) {
    // Slots never registered hold 0, so an id of 0 is refused rather than matched with one of
    // them.
    if (idTimerInfo != 0 && m_idRetryInfos[i] == idTimerInfo) return i;
  }
  return -1;
}

// With the count gone, the next failure counts as the first again. An order without a count is no
// error.
void CMyOrderManager::ResetTries(UINT oid) { m_tries.erase(oid); }

// True only if the order is marked as running and with this very attempt number; an order without
// a mark gives FALSE.
BOOL CMyOrderManager::IsCurrentDownload(UINT oid, UINT attempt) const {
  std::lock_guard<std::mutex> lock(m_downloadingMutex);
  UINT current = 0;
  return m_downloading.Lookup(oid, current) && current == attempt;
}

// Called for a failed download: the first failure waits 30000 ms, the second 120000, the third
// 600000. The fourth makes tried 4, and the order is given up until something starts its download
// again.
void CMyOrderManager::PlanRetry(UINT oid) {
  const char* const fn = "CMyOrderManager::PlanRetry";
  {
    // The running mark goes first, so the order no longer counts as downloading while it waits.
    // The block frees the lock before the timer is started.
    std::lock_guard<std::mutex> lock(m_downloadingMutex);
    m_downloading.RemoveKey(oid);
  }
  const int tried = ++m_tries[oid];
  if (tried > 3) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"give up download:oid=%u,tries=%d", oid, tried);
    // The count is erased as well, so a later download of this order starts with its full number
    // of tries.
    m_tries.erase(oid);
    return;
  }
  const DWORD info = m_idRetryInfos[tried - 1];
  // The order id travels as the timer's lParam and comes back in CMatrixOrder::OnTimer. An id of 0
  // means the timer was never registered, in which case no retry is planned.
  if (info == 0 || StartInfoTimer(info, static_cast<LONG>(oid)) == 0) {
    __LogOutputA('e', kTag, this, fn, __LINE__, L"fail start retry timer:oid=%u,try=%d", oid, tried);
    return;
  }
  __LogOutputA('i', kTag, this, fn, __LINE__, L"retry download:oid=%u,try=%d,delay=%u", oid, tried,
               kRetryDelays[tried - 1]);
}
