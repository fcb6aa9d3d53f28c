// How a dialog runs a cloud call or file transfer: the task reports its begin
// and end to the dialog's window through the UI manager (FILE_TASK_NOTIFY).
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "cashier/ui/ui_log.h"
#include "foundation/framework/result_codes.h"
#include "transfer/transfer_manager.h"

DWORD CMyUIManager::StartTransferTask(CTransferTask* pTask, HWND hwnd, LONG lData) {
  CTransferManager* transfers = CTransferManager::GetInstance();
  if (pTask == nullptr) return RESULT_INVALID_PARAM;
  if (transfers == nullptr) return RESULT_UNSUPPORTED;
  pTask->SetManualStart(1);
  pTask->SetPriority(FILE_PRIORITY_HIGH);
  // Window handles are 32-bit numbers, so the handle fits the task's data word.
  pTask->SetNotifyEvent(GetEventKind(), FORM_EVENT_FILE_TASK_NOTIFY,
                        static_cast<LONG>(reinterpret_cast<INT_PTR>(hwnd)), lData);
  const DWORD ret = transfers->NewTask(pTask);
  if (ret != RESULT_OK) {
    UI_LOG('e', L"CMyUIManager", "CMyUIManager::StartTransferTask", L"new task fail:ret=%u", ret);
    return ret;
  }
  return transfers->StartTransferTask(pTask->ftGuid);
}
