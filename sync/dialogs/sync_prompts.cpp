// The sync dialogs as the hosts call them: the business account, the
// progress dialog, and the first-run and on-demand syncs built from both.
#include "data/data_manager.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "foundation/ui/ui_manager.h"
#include "sync/calls/sync_log.h"
#include "sync/dialogs/dlg_set_business_account.h"
#include "sync/dialogs/dlg_sync_log.h"
#include "sync/manager/sync_manager.h"

namespace {

// A missing runtime manager counts as no business, so the callers ask for the account instead of
// going on.
bool HasBusiness() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  return runtime && runtime->GetBusinessId() != 0;
}

void ShowFloatMsg(LPCWSTR text) {
  if (CUIManager* ui = CUIManager::GetInstance()) ui->ShowFloatMsg(text, FALSE, FALSE);
}

}  // namespace

// Cancelling fails only while no business is set. With one already configured, the user may
// dismiss the dialog and the caller still gets RESULT_OK.
DWORD CSyncManager::CheckBusiness() {
  CDlgSetBusinessAccount dlg;
  if (dlg.DoModal() != IDOK && !HasBusiness()) {
    ShowFloatMsg(L"请先配置商家信息");
    return RESULT_ALREADY_RUNNING;
  }
  return RESULT_OK;
}

DWORD CSyncManager::InternalUISync(DWORD flags) {
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::InternalUISync", L"start sync...");
  CDlgSyncLog dlg(flags);
  if (dlg.DoModal() == IDOK) {
    // IDOK says only that the run ended, not that it succeeded; the run's own code has to be read
    // from the dialog.
    const DWORD result = dlg.GetResult();
    if (result != RESULT_OK) ShowFloatMsg(L"数据同步失败！");
    return result;
  }
  // The run goes on without the dialog.
  ShowFloatMsg(L"数据未同步！");
  return RESULT_CANCELLED;
}

// A nonzero askAccount shows the account dialog even when a business is set; dismissing it then
// keeps that business and the sync still starts.
DWORD CSyncManager::PromptSync(DWORD flags, int askAccount) {
  if (!HasBusiness() || askAccount != 0) {
    const DWORD ret = CheckBusiness();
    if (ret != RESULT_OK) return ret;
  }
  return InternalUISync(flags);
}

// Syncs only when no successful sync time is stored. A registered m_pfnFirstSync replaces both
// dialogs, whether the business or the sync time is what is missing.
DWORD CSyncManager::CheckFirstSync(DWORD flags) {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const UINT bid = runtime ? runtime->GetBusinessId() : 0;
  if (bid == 0) {
    if (m_pfnFirstSync) return m_pfnFirstSync(flags);
    const DWORD ret = CheckBusiness();
    if (ret != RESULT_OK) return ret;
  }
  LONG last = 0;
  if (CDataManager* data = CDataManager::GetInstance())
    last = data->GetSettingLong(&bid, SETTING_SYNC_LAST_SYNC_SUCCESS_TIME);
  SYNC_LOG('i', L"CSyncManager", "CSyncManager::CheckFirstSync", L"last success sync at=%ld", last);
  if (last != 0) return RESULT_OK;
  if (m_pfnFirstSync) return m_pfnFirstSync(flags);
  // With bid 0 the account dialog was already shown above, so this test keeps it from appearing
  // twice in one call.
  if (bid != 0) {
    const DWORD ret = CheckBusiness();
    if (ret != RESULT_OK) return ret;
  }
  return InternalUISync(flags);
}
