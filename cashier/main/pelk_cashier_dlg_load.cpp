// Opening the main window: the business, station and cashier of the
// workstation (the first-run wizard when they are missing) and the log-in panel.
#include "cashier/base/cashier_resources.h"
#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/main/main_dlg_log.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "data/data_manager.h"
#include "data/runtime_manager.h"
#include "data/settings.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/resources.h"
#include "skin/api/qvs_api.h"
#include "sync/manager/sync_manager.h"

namespace ids = cashier::skin_ids::main_window;

namespace {

constexpr UINT kClockTimer = 1;

bool FileExists(const CString& path) { return ::GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

// The order matters: the skin is applied before any element text is set, and the station and
// cashier are loaded before the log-in panel, which needs the cashier's id to read its settings.
BOOL CPelkCashierDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();

  wchar_t about[128] = L"";
  ::LoadStringW(AfxGetResourceHandle(), IDS_ABOUTBOX, about, 128);
  // The item is added only when its caption could be loaded, so a missing string leaves the system
  // menu without a blank entry.
  if (CMenu* menu = GetSystemMenu(FALSE); menu != nullptr && about[0] != L'\0') {
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, IDM_ABOUTBOX, about);
  }
  SetIcon(m_hIcon, TRUE);
  SetIcon(m_hIcon, FALSE);
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  // The skin gives the main window no size: it fills the screen's work area.
  RECT work{};
  if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) MoveWindow(&work);

  LoadBusiness();
  // Ending the dialog does not leave this function, so the early return keeps the log-in panel,
  // the tray icon and the clock timer from being set up for a window that is going away.
  if (LoadStationCashier() != RESULT_OK) return TRUE;  // the window has been ended
  UpdateLoginPanel();

  CString version;
  version.Format(L"版本 %d.%d.%d %s", 5, 1, 262, L"标准版");
  SetElementText(ids::kVersion, version);
  if (CNotifyManager* notify = CNotifyManager::GetInstance()) notify->CreateTray();
  // The first tick comes after 1000 ms. OnTimer compares with the literal 1, so a new value for
  // kClockTimer has to be changed there too.
  SetTimer(kClockTimer, 1000);
  return TRUE;
}

// A failure is told but does not stop the opening: OnInitDialog goes on to the station and
// cashier, and the title and logo stay unset until OnLoadCashier sets them.
void CPelkCashierDlg::LoadBusiness() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  if (runtime == nullptr || runtime->LoadBusiness() != RESULT_OK) {
    MessageBox(L"载入商家信息失败");
    return;
  }
  UpdateBusinessInfo();
  UpdateWindowTitle();
}

// Sets the session's current business id again and then redraws what depends on it. Unlike
// LoadBusiness it stays silent on failure, leaving the shown title and logo as they were; Logout
// relies on this.
void CPelkCashierDlg::ReloadBusiness() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const UINT businessId = tillsession::Business().id;
  if (runtime == nullptr || businessId == 0 || runtime->SetBusinessId(businessId) != RESULT_OK) return;
  UpdateBusinessInfo();
  UpdateWindowTitle();
}

// Runs first from LoadBusiness, before LoadStationCashier has loaded the station, and again from
// OnLoadCashier, when the station's display name can be joined to the business name. Without a
// logo name, or without its file on disk, the element keeps its present picture.
void CPelkCashierDlg::UpdateBusinessInfo() {
  const CBusiness& business = tillsession::Business();
  SetElementText(ids::kBusinessTitle, business.bName + tillsession::Station().sDisplay);
  MAIN_DLG_LOG('i', "UpdateBusinessInfo", L"business logo file=%s", business.bLogo.GetString());
  if (business.bLogo.IsEmpty()) return;
  CFileManager* files = CFileManager::GetInstance();
  CString path;
  if (files == nullptr || files->GetLogoPath(business.id, business.bLogo, path) == nullptr) return;
  if (FileExists(path)) qvsSetElementProp(m_hWnd, nullptr, ids::kBusinessLogo, L"src", path, nullptr, 0);
}

DWORD CPelkCashierDlg::LoadStationCashier() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  CConfigManager* config = CConfigManager::GetInstance();
  // Starting from a failure code sends a missing manager down the same path as a missing station.
  DWORD ret = RESULT_NOT_EXIST;
  if (runtime != nullptr && config != nullptr) {
    ret = runtime->LoadStation();
    if (ret == RESULT_OK) ret = runtime->LoadCashier();
  }
  // A cashier that loads but has cUpdated at zero still goes through the wizard.
  if (ret == RESULT_OK && tillsession::Cashier().cUpdated) {
    OnLoadCashier();
    return RESULT_OK;
  }

  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask, this);
  if (wizard.DoModal() == IDOK && runtime != nullptr && config != nullptr) {
    // The station is set before the cashier, and each choice is written to the configuration only
    // after the runtime manager has accepted it.
    if (runtime->SetStationId(wizard.GetChosenStationId()) != RESULT_OK) {
      MessageBox(L"门店信息载入失败");
    } else {
      config->SetStr(INI_STATION_NAME, tillsession::Station().sName);
      if (runtime->SetCashierId(wizard.GetChosenCashierId()) != RESULT_OK) {
        MessageBox(L"收银台信息载入失败");
      } else {
        config->SetStr(INI_CASHIER_GUID, tillsession::Cashier().cGuid);
        OnLoadCashier();
        return RESULT_OK;
      }
    }
  }
  // Reached when the wizard is cancelled, a manager is missing, or the chosen station or cashier
  // is refused.
  EndDialog(IDCANCEL);
  return RESULT_CANCELLED;
}

// Shared by the first load and ReloadCashier. The stop branch matters on a reload, when cAutoSync
// may have been switched off while the timer is running.
void CPelkCashierDlg::OnLoadCashier() {
  UpdateBusinessInfo();
  UpdateWindowTitle();
  CSyncManager* sync = CSyncManager::GetInstance();
  if (tillsession::Cashier().cAutoSync) {
    MAIN_DLG_LOG('i', "OnLoadCashier", L"auto start sync timer now.");
    if (sync != nullptr) sync->StartSyncTimer();
  } else {
    MAIN_DLG_LOG('i', "OnLoadCashier", L"auto stop sync timer now.");
    if (sync != nullptr) sync->StopSyncTimer();
  }
}

DWORD CPelkCashierDlg::ReloadCashier() {
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  const UINT cashierId = tillsession::Cashier().id;
  if (runtime == nullptr || cashierId == 0) return RESULT_INVALID_PARAM;
  // On failure the code goes back to the caller, and the title and sync timer stay untouched.
  DWORD ret = runtime->SetCashierId(cashierId);
  if (ret != RESULT_OK) return ret;
  OnLoadCashier();
  return ret;
}

// Fills the panel from the settings OnLoginSuccess stored for this cashier. The two switches work
// separately: with the user remembered and the password not, only the name is filled in.
void CPelkCashierDlg::UpdateLoginPanel() {
  CDataManager* data = CDataManager::GetInstance();
  const UINT cashierId = tillsession::Cashier().id;
  if (cashierId == 0 || data == nullptr) {
    MAIN_DLG_LOG('e', "UpdateLoginPanel", L"cashier not initialized !");
    return;
  }
  const LONG rememberUser = data->GetCashierSettingLong(cashierId, CASHIER_SETTING_REMEMBER_USER);
  const LONG rememberPwd = data->GetCashierSettingLong(cashierId, CASHIER_SETTING_REMEMBER_PWD);
  CString text;
  if (rememberUser)
    SetDlgItemText(ids::kEditUserName,
                   data->GetCashierSettingStr(cashierId, CASHIER_SETTING_LOGIN_USER, text));
  if (rememberPwd)
    SetDlgItemText(ids::kEditPassword,
                   data->GetCashierSettingStr(cashierId, CASHIER_SETTING_LOGIN_PWD, text));
  // The boxes must mirror the stored switches, because OnLoginSuccess writes their state back at
  // the next log-in.
  CheckDlgButton(ids::kCheckRememberUser, rememberUser ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(ids::kCheckRememberPassword, rememberPwd ? BST_CHECKED : BST_UNCHECKED);
}
