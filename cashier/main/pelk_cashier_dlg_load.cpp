// Opening the main window: the business, station and cashier of the
// workstation (the first-run wizard when they are missing) and the log-in panel.
#include "cashier/base/cashier_resources.h"
#include "cashier/base/till_skin.h"
#include "cashier/main/main_dlg_log.h"
#include "cashier/main/pelk_cashier_dlg.h"
#include "cashier/managers/notify_manager.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "data/credentials/secret_records.h"
#include "data/data_manager.h"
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

BOOL CPelkCashierDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();

  wchar_t about[128] = L"";
  ::LoadStringW(AfxGetResourceHandle(), IDS_ABOUTBOX, about, 128);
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
  if (LoadStationCashier() != RESULT_OK) return TRUE;  // the window has been ended
  UpdateLoginPanel();

  CString version;
  version.Format(L"版本 %d.%d.%d %s", 5, 1, 262, L"标准版");
  SetElementText(ids::kVersion, version);
  if (CNotifyManager* notify = CNotifyManager::GetInstance()) notify->CreateTray();
  SetTimer(kClockTimer, 1000);
  return TRUE;
}

void CPelkCashierDlg::LoadBusiness() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  CString username;
  data->GetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, username);
  MAIN_DLG_LOG('i', "LoadBusiness", L"get business=%s", username.GetString());
  m_business.bUsername = username;
  m_business.m_ullMask = BusinessCol::kAll;
  m_business.m_ullWhere = BusinessCol::bUsername;
  if (data->GetBusiness(m_business) != RESULT_OK) {
    MessageBox(L"载入商家信息失败");
    return;
  }
  UpdateBusinessInfo();
  UpdateWindowTitle();
}

void CPelkCashierDlg::ReloadBusiness() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr || m_business.id == 0) return;
  CBusiness business;
  business.id = m_business.id;
  business.m_ullMask = BusinessCol::kAll & ~BusinessCol::id;
  business.m_ullWhere = BusinessCol::id;
  if (data->GetBusiness(business) != RESULT_OK) return;
  m_business = business;
  UpdateBusinessInfo();
  UpdateWindowTitle();
}

void CPelkCashierDlg::UpdateBusinessInfo() {
  SetElementText(ids::kBusinessTitle, m_business.bName + m_station.sDisplay);
  MAIN_DLG_LOG('i', "UpdateBusinessInfo", L"business logo file=%s", m_business.bLogo.GetString());
  if (m_business.bLogo.IsEmpty()) return;
  CFileManager* files = CFileManager::GetInstance();
  CString path;
  if (files == nullptr || files->GetLogoPath(m_business.id, m_business.bLogo, path) == nullptr) return;
  if (FileExists(path)) qvsSetElementProp(m_hWnd, nullptr, ids::kBusinessLogo, L"src", path, nullptr, 0);
}

DWORD CPelkCashierDlg::ReadCashier(CCashier& cashier) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  DWORD ret = data->GetCashier(cashier);
  // The settings password lives in the credential store; the row holds none.
  if (ret == RESULT_OK) PelkGetCashierSecret(cashier.id, cashier.cPassword);
  return ret;
}

DWORD CPelkCashierDlg::LoadStationCashier() {
  CDataManager* data = CDataManager::GetInstance();
  CConfigManager* config = CConfigManager::GetInstance();
  DWORD ret = RESULT_NOT_EXIST;
  if (data != nullptr && config != nullptr) {
    m_station.sName = config->GetStr(INI_STATION_NAME);
    if (!m_station.sName.IsEmpty()) {
      m_station.m_ullMask = StationCol::kAll;
      m_station.m_ullWhere = StationCol::sName;
      ret = data->GetStation(m_station);
    }
    if (ret == RESULT_OK) {
      m_cashier.cGuid = config->GetStr(INI_CASHIER_GUID);
      ret = RESULT_NOT_EXIST;
      if (!m_cashier.cGuid.IsEmpty()) {
        m_cashier.m_ullMask = CashierCol::kAll;
        m_cashier.m_ullWhere = CashierCol::cGuid;
        ret = ReadCashier(m_cashier);
      }
    }
  }
  if (ret == RESULT_OK && m_cashier.cUpdated) {
    OnLoadCashier();
    return RESULT_OK;
  }

  CDlgInitWizard wizard(CDlgInitWizard::kFirstSyncMask, this);
  if (wizard.DoModal() == IDOK && data != nullptr && config != nullptr) {
    CStation station;
    station.id = wizard.GetChosenStationId();
    station.m_ullMask = StationCol::kAll & ~StationCol::id;
    station.m_ullWhere = StationCol::id;
    CCashier cashier;
    cashier.id = wizard.GetChosenCashierId();
    cashier.m_ullMask = CashierCol::kAll & ~CashierCol::id;
    cashier.m_ullWhere = CashierCol::id;
    if (data->GetStation(station) != RESULT_OK) {
      MessageBox(L"门店信息载入失败");
    } else {
      m_station = station;
      config->SetStr(INI_STATION_NAME, station.sName);
      if (ReadCashier(cashier) != RESULT_OK) {
        MessageBox(L"收银台信息载入失败");
      } else {
        m_cashier = cashier;
        config->SetStr(INI_CASHIER_GUID, cashier.cGuid);
        OnLoadCashier();
        return RESULT_OK;
      }
    }
  }
  EndDialog(IDCANCEL);
  return RESULT_CANCELLED;
}

void CPelkCashierDlg::OnLoadCashier() {
  UpdateBusinessInfo();
  UpdateWindowTitle();
  CSyncManager* sync = CSyncManager::GetInstance();
  if (m_cashier.cAutoSync) {
    MAIN_DLG_LOG('i', "OnLoadCashier", L"auto start sync timer now.");
    if (sync != nullptr) sync->StartSyncTimer();
  } else {
    MAIN_DLG_LOG('i', "OnLoadCashier", L"auto stop sync timer now.");
    if (sync != nullptr) sync->StopSyncTimer();
  }
}

DWORD CPelkCashierDlg::ReloadCashier() {
  if (m_cashier.id == 0) return RESULT_INVALID_PARAM;
  CCashier cashier;
  cashier.id = m_cashier.id;
  cashier.m_ullMask = CashierCol::kAll & ~CashierCol::id;
  cashier.m_ullWhere = CashierCol::id;
  DWORD ret = ReadCashier(cashier);
  if (ret != RESULT_OK) return ret;
  m_cashier = cashier;
  OnLoadCashier();
  return ret;
}

void CPelkCashierDlg::UpdateLoginPanel() {
  CDataManager* data = CDataManager::GetInstance();
  if (m_cashier.id == 0 || data == nullptr) {
    MAIN_DLG_LOG('e', "UpdateLoginPanel", L"cashier not initialized !");
    return;
  }
  const LONG rememberUser = data->GetCashierSettingLong(m_cashier.id, CASHIER_SETTING_REMEMBER_USER);
  const LONG rememberPwd = data->GetCashierSettingLong(m_cashier.id, CASHIER_SETTING_REMEMBER_PWD);
  CString text;
  if (rememberUser)
    SetDlgItemText(ids::kEditUserName,
                   data->GetCashierSettingStr(m_cashier.id, CASHIER_SETTING_LOGIN_USER, text));
  if (rememberPwd)
    SetDlgItemText(ids::kEditPassword,
                   data->GetCashierSettingStr(m_cashier.id, CASHIER_SETTING_LOGIN_PWD, text));
  CheckDlgButton(ids::kCheckRememberUser, rememberUser ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(ids::kCheckRememberPassword, rememberPwd ? BST_CHECKED : BST_UNCHECKED);
}
