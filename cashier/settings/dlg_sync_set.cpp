/*
 * Edits the cashier's sync plan and offers two actions: reading the cashier again from the cloud
 * and detaching the till from its station. Load copies the window's cashier record into the page
 * and OnApply copies the plan back, while the two stock settings go straight to the data manager.
 * The cloud read is asynchronous: UpdateCashier starts it with this window's handle, and
 * OnFileTaskNotify later receives the result, refreshes the record and calls Load again.
 */
#include "cashier/settings/dlg_sync_set.h"

#include "cashier/base/main_window.h"
#include "cashier/base/till_session.h"
#include "cashier/settings/settings_log.h"
#include "cashier/skin_ids/dlg_sync_set_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "data/records/cashier.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/afx/win/ddx.h"
#include "skin/api/qvs_api.h"
#include "sync/master/cashier_tasks.h"
#include "sync/master/station_sync_manager.h"
#include "transfer/transfer_task.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_sync_set;

namespace {

constexpr wchar_t kTag[] = L"CDlgSyncSet";
constexpr wchar_t kGetCashierKind[] = L"SyncGetCashier";

}  // namespace

IMPLEMENT_DYNCREATE(CDlgSyncSet, CCashierSettingPage)

BEGIN_MESSAGE_MAP(CDlgSyncSet, CCashierSettingPage)
ON_COMMAND(ids::kCmdUpdateCashier, OnUpdateCashier)
ON_COMMAND(ids::kCmdLeaveStation, OnLeaveStation)
ON_UPDATE_COMMAND_UI(ids::kCheckUploadStock, OnUpdateStockCheck)
ON_UPDATE_COMMAND_UI(ids::kCheckDownloadStock, OnUpdateStockCheck)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
END_MESSAGE_MAP()

CDlgSyncSet::CDlgSyncSet() : CCashierSettingPage(IDD, nullptr) {}

void CDlgSyncSet::DoDataExchange(CDataExchange* pDX) {
  CCashierSettingPage::DoDataExchange(pDX);
  DDX_DateTimeCtrl(pDX, ids::kSyncTime, m_tSyncTime);
  DDX_Check(pDX, ids::kCheckCustomSync, m_bCustomSync);
  DDX_Check(pDX, ids::kCheckAutoSync, m_bAutoSync);
  DDX_Check(pDX, ids::kCheckUploadStock, m_bUploadStock);
  DDX_Check(pDX, ids::kCheckDownloadStock, m_bDownloadStock);
}

BOOL CDlgSyncSet::OnInitDialog() {
  SkinPage(ids::kWindow);
  CCashierSettingPage::OnInitDialog();
  Load();
  return TRUE;
}

void CDlgSyncSet::Load() {
  const CCashier* cashier = GetCashier();
  // With no cashier the members keep their values; on the first load that leaves the id 0, which
  // UpdateCashier refuses.
  if (cashier == nullptr) return;
  m_nCashierId = cashier->id;
  m_bCustomSync = cashier->cCustomSync != 0;
  m_bAutoSync = cashier->cAutoSync != 0;
  m_tSyncTime = cashier->cSyncTime;
  // One stored flag drives both boxes, so exactly one is checked: cMainStock 1 gives upload on and
  // download off, 0 gives the reverse.
  m_bUploadStock = cashier->cMainStock != 0;
  m_bDownloadStock = cashier->cMainStock == 0;
  UpdateData(FALSE);
}

void CDlgSyncSet::OnUpdateStockCheck(CCmdUI* pCmdUI) {
  // They show the till's stock mode, which the cloud decides.
  pCmdUI->Enable(FALSE);
}

LRESULT CDlgSyncSet::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  // This call sends the update commands that reach OnUpdateStockCheck; FALSE keeps controls
  // without a handler from being disabled.
  UpdateDialogControls(this, FALSE);
  return 0;
}

int CDlgSyncSet::OnApply() {
  const char* const fn = "CDlgSyncSet::OnApply";
  CCashier* cashier = GetCashier();
  if (cashier == nullptr || !UpdateData(TRUE)) return FALSE;
  cashier->cCustomSync = m_bCustomSync ? 1 : 0;
  cashier->cAutoSync = m_bAutoSync ? 1 : 0;
  cashier->cSyncTime = m_tSyncTime;
  // The bits are added with |= so that columns already marked in the record stay marked. The plan
  // is just placed in the record here; this method does not store it.
  cashier->m_ullMask |= CashierCol::cCustomSync | CashierCol::cAutoSync | CashierCol::cSyncTime;
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return FALSE;
  DWORD ret =
      data->SetCashierSettingLong(m_nCashierId, CASHIER_SETTING_SYNC_UPLOAD_STOCK, m_bUploadStock ? 1 : 0);
  // The download setting is written after the upload one succeeded, so ret keeps the first failure
  // for the log.
  if (ret == RESULT_OK)
    ret = data->SetCashierSettingLong(m_nCashierId, CASHIER_SETTING_SYNC_DOWNLOAD_STOCK,
                                      m_bDownloadStock ? 1 : 0);
  if (ret != RESULT_OK) {
    SETTINGS_LOG('e', kTag, fn, L"save stock setting fail:ret=%d,cid=%u", static_cast<int>(ret),
                 m_nCashierId);
    MessageBox(L"设置保存失败！");
    return FALSE;
  }
  return TRUE;
}

void CDlgSyncSet::OnUpdateCashier() { UpdateCashier(); }

DWORD CDlgSyncSet::UpdateCashier() {
  if (m_nCashierId == 0) return RESULT_ALREADY_RUNNING;
  CMyUIManager* ui = CMyUIManager::GetInstance();
  const CTransferNotify notify(ui != nullptr ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                               static_cast<LONG>(reinterpret_cast<intptr_t>(m_hWnd)), 0);
  CString error;
  // RESULT_OK here means that the read was started, not finished; the float message shown below
  // stays up until OnFileTaskNotify hides it.
  const DWORD ret = CStationSyncManager::GetCashier(0, m_nCashierId, 0, error, &notify);
  if (ret != RESULT_OK) {
    SETTINGS_LOG('e', kTag, "CDlgSyncSet::UpdateCashier", L"get cashier fail:ret=%d,cid=%u,error=%s",
                 static_cast<int>(ret), m_nCashierId, error.GetString());
    MessageBox(L"收银台更新失败！");
    return ret;
  }
  if (ui != nullptr) ui->ShowFloatMsg(L"正在更新收银台信息，请稍后...", FALSE, FALSE);
  return ret;
}

LRESULT CDlgSyncSet::OnFileTaskNotify(WPARAM wParam, LPARAM lParam) {
  auto* task = reinterpret_cast<CTransferTask*>(lParam);
  // Other events, kinds of task and cashiers are passed over with 0, so a read made for another
  // cashier neither hides the message nor reloads this page.
  if (wParam != TRANSFER_TASK_EVENT_END || task == nullptr || task->ftKind != kGetCashierKind) return 0;
  auto* read = dynamic_cast<CCashierTask*>(task);
  if (read == nullptr || read->GetCashier().id != m_nCashierId) return 0;
  CMyUIManager* ui = CMyUIManager::GetInstance();
  // Hidden before the result is looked at, so it goes on failure as well as on success.
  if (ui != nullptr) ui->HideFloatMsg();
  const DWORD result = task->GetResult();
  SETTINGS_LOG('i', kTag, "CDlgSyncSet::OnFileTaskNotify", L"get cashier end:ret=%d,cid=%u,error=%s",
               static_cast<int>(result), m_nCashierId, task->GetError().GetString());
  if (result != RESULT_OK) {
    MessageBox(L"收银台信息更新失败！");
    return 0;
  }
  MessageBox(L"收银台信息更新成功！");
  // The session has to be reloaded first, since the copy below is taken from it; Load then shows
  // the new values in place of edits not yet applied.
  if (CMainWindow* main = MainDlg()) main->ReloadCashier();
  // The window edits a copy of the session's cashier: it takes the one read again.
  if (CCashier* cashier = GetCashier()) *cashier = tillsession::Cashier();
  Load();
  return 0;
}

void CDlgSyncSet::OnLeaveStation() {
  const char* const fn = "CDlgSyncSet::OnLeaveStation";
  CConfigManager* config = CConfigManager::GetInstance();
  CDataManager* data = CDataManager::GetInstance();
  if (config == nullptr || data == nullptr) return;
  DWORD ret = config->SetStr(INI_STATION_NAME, L"");
  // The GUID is cleared after the name, and a failed first write skips it.
  if (ret == RESULT_OK) ret = config->SetStr(INI_CASHIER_GUID, L"");
  if (ret != RESULT_OK) {
    // Not told as done: the next start would not be the fresh one the cashier expects.
    SETTINGS_LOG('e', kTag, fn, L"clear station config fail:ret=%d", static_cast<int>(ret));
    MessageBox(L"切换门店失败！");
    return;
  }
  const UINT bid = GetBusinessId();
  ret = data->SetSettingLong(&bid, SETTING_SYNC_ROOM_LAST_UPDATED, 0);
  // A failure here is just logged: the station's config is already cleared, so the user is still
  // asked to restart.
  if (ret != RESULT_OK)
    SETTINGS_LOG('e', kTag, fn, L"reset room sync fail:ret=%d,bid=%u", static_cast<int>(ret), bid);
  MessageBox(L"请退出后重新运行程序");
}
