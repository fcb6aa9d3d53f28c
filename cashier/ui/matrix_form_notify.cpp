// The UI state machine's notifications, the same in both states: transfer
// tasks of dialogs, orders and tables changed through the API, online orders,
// the message server's log-in and log-out, and kitchen bills printed.
#include <atomic>

#include "cashier/base/dlg_main_panel.h"
#include "cashier/base/main_window.h"
#include "cashier/base/view_types.h"
#include "cashier/ui/matrix_form.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/records/order.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_manager.h"
#include "transfer/transfer_manager.h"

namespace {

constexpr wchar_t kTag[] = L"CMatrixForm";

std::atomic<OnlineOrderNotifier> g_onlineOrderNotifier{nullptr};

}  // namespace

void SetOnlineOrderNotifier(OnlineOrderNotifier notifier) { g_onlineOrderNotifier.store(notifier); }

DWORD CMatrixForm::OnFileTaskNotify(CEventData* pEvent) {
  const char* const fn = "CMatrixForm::MTX_ALL_FILE_TASK_NOTIFY";
  UI_METHOD_LOG(kTag, fn, L"pEvent=%p, UI Status=%d", pEvent, GetStatus());
  const LONG fileEvent = pEvent->GetParamLONG(0);
  const CString guid = pEvent->GetParamBSTRAsCString(1);
  const LONG window = pEvent->GetParamLONG(2);
  UI_LOG('i', kTag, fn, L"lFileEvent=%u, csGUID=%s, hwndDest=%d", fileEvent, guid.GetString(), window);
  CTransferManager* transfers = CTransferManager::GetInstance();
  CTransferTask* task = transfers != nullptr ? transfers->GetTransferTask(guid) : nullptr;
  if (task == nullptr) {
    UI_LOG('e', kTag, fn, L"transfer task not found:guid=%s", guid.GetString());
    return RESULT_NOT_EXIST;
  }
  // A task that has only begun is still being written by its transfer thread:
  // its fields are read once it has ended.
  if (fileEvent == TRANSFER_TASK_EVENT_END) {
    UI_LOG('i', kTag, fn, L"bUpload=%d, m_lResult=%d,m_bStopThread=%d, m_csLocalFile=%s, m_csFileName=%s",
           task->ftIsSend, static_cast<int>(task->m_lResult), static_cast<int>(task->m_bStopThread.load()),
           task->m_csLocalFile.GetString(), task->ftFileName.GetString());
  }
  // The dialog may have closed meanwhile: then nothing is sent, but an ended task still goes.
  HWND target = reinterpret_cast<HWND>(static_cast<INT_PTR>(window));
  if (target != nullptr && ::IsWindow(target)) {
    ::SendMessageW(target, WM_FILE_TASK_NOTIFY, static_cast<WPARAM>(fileEvent),
                   reinterpret_cast<LPARAM>(task));
  }
  if (fileEvent == TRANSFER_TASK_EVENT_END) transfers->DeleteTransferTask(guid);
  return RESULT_OK;
}

DWORD CMatrixForm::OnOrderChanged(CEventData* pEvent) {
  const char* const fn = "CMatrixForm::MTX_ALL_ORDER_CHANGED";
  const UINT oid = static_cast<UINT>(pEvent->GetParamLONG(0));
  UI_METHOD_LOG(kTag, fn, L"oid=%u", oid);
  CMainWindow* main = MainDlg();
  if (main == nullptr) return RESULT_OK;
  // The shown order is always re-read, whichever order changed.
  const int type = main->GetCurrentViewType();
  if (type == VIEW_ORDER || type == VIEW_PAY) {
    if (CDlgMainPanel* view = main->GetView(type)) view->ReloadChangedOrder(oid);
  }
  return RESULT_OK;
}

DWORD CMatrixForm::OnOrderRecvOnline(CEventData* pEvent) {
  const char* const fn = "CMatrixForm::MTX_ALL_ORDER_RECV_ONLINE";
  const UINT oid = static_cast<UINT>(pEvent->GetParamLONG(0));
  UI_METHOD_LOG(kTag, fn, L"oid=%u", oid);
  CDataManager* data = CDataManager::GetInstance();
  COrder order;
  order.id = oid;
  order.m_ullMask = OrderCol::kAll;
  order.m_ullWhere = OrderCol::id;
  const DWORD ret = data != nullptr ? data->GetOrder(order) : RESULT_UNSUPPORTED;
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"fail query order:ret=%d,oid=%u", static_cast<int>(ret), oid);
    return ret;
  }
  if (CMainWindow* main = MainDlg()) main->ShowOnlineOrder(&order);
  if (OnlineOrderNotifier notifier = g_onlineOrderNotifier.load()) notifier(order);
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const CCashier* cashier = runtime != nullptr ? runtime->GetCashier() : nullptr;
  CPrintManager* print = CPrintManager::GetInstance();
  if (cashier != nullptr && cashier->cPrintOnline && print != nullptr) print->PrintBill(oid, nullptr);
  return RESULT_OK;
}

DWORD CMatrixForm::OnRoomChanged(CEventData* pEvent) {
  const UINT rid = static_cast<UINT>(pEvent->GetParamLONG(0));
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_ALL_ROOM_CHANGED", L"rid=%u", rid);
  CMainWindow* main = MainDlg();
  if (main != nullptr && main->GetCurrentViewType() == VIEW_ROOM) {
    if (CDlgMainPanel* view = main->GetView(VIEW_ROOM)) view->OnRoomChanged(rid);
  }
  return RESULT_OK;
}

DWORD CMatrixForm::OnMsvrLoginNotify(CEventData*) {
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_MSVR_LOGIN_NOTIFY", L"");
  // The status shows what the chat manager now says, whatever the result was.
  if (CMainWindow* main = MainDlg()) main->UpdateMsvrStatus();
  return RESULT_OK;
}

DWORD CMatrixForm::OnMsvrLogoutNotify(CEventData*) {
  UI_METHOD_LOG(kTag, "CMatrixForm::MTX_MSVR_LOGOUT_NOTIFY", L"");
  if (CMainWindow* main = MainDlg()) main->UpdateMsvrStatus();
  return RESULT_OK;
}

DWORD CMatrixForm::OnKitchenPrinted(CEventData* pEvent) {
  const char* const fn = "CMatrixForm::MTX_ALL_KITCHEN_PRINTED";
  const UINT oid = static_cast<UINT>(pEvent->GetParamLONG(0));
  const int result = static_cast<int>(pEvent->GetParamLONG(1));
  const CString failure = pEvent->GetParamBSTRAsCString(2);
  UI_METHOD_LOG(kTag, fn, L"oid=%u,ret=%d", oid, result);
  if (result != RESULT_OK) UI_LOG('e', kTag, fn, L"print kitchen bill fail:ret=%d,oid=%u", result, oid);
  // Shown whichever view is up, or none: a lost dish must not go unseen. It
  // stays until the cashier moves it away.
  if (!failure.IsEmpty() && m_pManager != nullptr) m_pManager->ShowFloatMsg(failure, FALSE, TRUE);
  return RESULT_OK;
}
