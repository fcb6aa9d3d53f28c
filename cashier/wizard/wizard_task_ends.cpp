// The ends of the wizard's cloud tasks, sent by the UI manager on the GUI
// thread; the task is valid only during the message. A station or cashier
// task for another record than the one being edited (an older task) is
// ignored.
#include <iterator>

#include "cashier/wizard/dlg_init_wizard.h"
#include "cashier/wizard/wizard_elements.h"
#include "cashier/wizard/wizard_log.h"
#include "data/data_manager.h"
#include "data/runtime_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/login/login_tasks.h"
#include "sync/manager/sync_manager.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/station_tasks.h"
#include "transfer/transfer_task.h"

using cashier::wizard::kCashierInputs;
using cashier::wizard::kLoginInputs;
using cashier::wizard::kStationInputs;

LRESULT CDlgInitWizard::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* pTask = reinterpret_cast<CTransferTask*>(lParam);
  if (wParam != TRANSFER_TASK_EVENT_END || pTask == nullptr) return 0;
  WIZARD_LOG('i', "CDlgInitWizard::OnTransferNotify", L"kind=%s,ret=%u", pTask->ftKind.GetString(),
             pTask->m_lResult);
  if (pTask->ftKind == L"BizPwdAuth")
    OnBizAuthEnd(pTask);
  else if (pTask->ftKind == L"AddStation" || pTask->ftKind == L"SetStation")
    OnStationTaskEnd(pTask, pTask->ftKind == L"SetStation");
  else if (pTask->ftKind == L"SyncAddCashier" || pTask->ftKind == L"SyncSetCashier")
    OnCashierTaskEnd(pTask, pTask->ftKind == L"SyncSetCashier");
  return 0;
}

void CDlgInitWizard::OnBizAuthEnd(CTransferTask* pTask) {
  auto* task = dynamic_cast<CBizAuthTask*>(pTask);
  if (task == nullptr) return;
  m_bBizLogin = FALSE;
  m_bBusy = FALSE;
  EnableElements(kLoginInputs, std::size(kLoginInputs), TRUE);
  if (task->m_lResult != RESULT_OK) {
    CString text;
    text.Format(L"账号确认失败：%s", task->ftError.GetString());
    SetStatus(text);
    return;
  }
  HideFloatMsg();
  m_business = task->GetBusiness();
  if (CDataManager* data = CDataManager::GetInstance())
    data->SetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, m_business.bUsername);
  if (CRuntimeManager* runtime = CRuntimeManager::GetInstance()) runtime->SetBusinessId(m_business.id);
  if (CSyncManager* sync = CSyncManager::GetInstance()) sync->Restart();
  // Moving on empties the status line: the outcome is written after it.
  GoToStep(1);
  SetStatus(L"账号确认成功");
}

void CDlgInitWizard::OnStationTaskEnd(CTransferTask* pTask, BOOL bSet) {
  auto* task = dynamic_cast<CStationTask*>(pTask);
  if (task == nullptr || task->GetStation().id != m_newStation.id) return;
  if (!OnUploadEnded(task, L"门店添加失败：%s", kStationInputs, std::size(kStationInputs))) return;
  m_nChosenStationId = task->GetStation().id;
  m_newStation = task->GetStation();
  m_chosenStation = task->GetStation();
  GoToStep(4);
  SetStatus(bSet ? L"门店更新成功！" : L"门店添加成功！");
}

void CDlgInitWizard::OnCashierTaskEnd(CTransferTask* pTask, BOOL bSet) {
  auto* task = dynamic_cast<CCashierTask*>(pTask);
  if (task == nullptr || task->GetCashier().id != m_newCashier.id) return;
  if (!OnUploadEnded(task, bSet ? L"收银台更新失败：%s" : L"收银台添加失败：%s", kCashierInputs,
                     std::size(kCashierInputs)))
    return;
  m_newCashier = task->GetCashier();
  m_nChosenCashierId = m_newCashier.id;
  // A new till syncs its own data as a chosen one does (its station's
  // tables, printers, stock), so it has them when the wizard ends. A till
  // that cannot be loaded has shown its message and stays here.
  const BOOL loaded = SaveCashier() == RESULT_OK;
  if (loaded) GoToStep(5);
  SetStatus(bSet ? L"收银台更新成功！" : L"收银台添加成功！");
}

BOOL CDlgInitWizard::OnUploadEnded(CTransferTask* pTask, LPCWSTR lpszFailFormat, const LPCWSTR* inputs,
                                   size_t count) {
  m_bBusy = FALSE;
  EnableElements(inputs, count, TRUE);
  HideFloatMsg();
  if (pTask->m_lResult == RESULT_OK) return TRUE;
  CString text;
  text.Format(lpszFailFormat, pTask->ftError.GetString());
  SetStatus(text);
  return FALSE;
}
