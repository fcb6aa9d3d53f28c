/*
 * Connects the wizard's window to its surroundings: the message map, opening and closing, the
 * exchange between controls and members, and small helpers for the skin and the floating message.
 * OnInitDialog opens the mailbox, starts the two sources that feed it, loads the cloud address and
 * then shows the first step. OnDestroy removes the log callback and closes the mailbox, while the
 * sync listener stays registered until the destructor.
 */
#include "cashier/wizard/dlg_init_wizard.h"

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/ui/ui_events.h"
#include "cashier/wizard/wizard_log.h"
#include "data/data_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/ui/ui_manager.h"
#include "skin/api/qvs_api.h"
#include "transfer/transfer_types.h"

namespace ids = cashier::skin_ids::dlg_init_wizard;

BEGIN_MESSAGE_MAP(CDlgInitWizard, CDialogEx)
ON_WM_DESTROY()
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_MESSAGE(WM_FILE_TASK_NOTIFY, OnFileTaskNotify)
ON_MESSAGE(WM_WIZARD_NOTICE, OnMailboxNotice)
ON_CBN_SELENDOK(ids::kComboStation, OnSelendokStation)
ON_COMMAND(ids::kCmdLoginBusiness, OnCmdLoginBusiness)
ON_COMMAND(ids::kCmdChangeAccount, OnCmdChangeAccount)
ON_COMMAND(ids::kCmdSyncAgain, OnCmdSyncAgain)
ON_COMMAND(ids::kCmdPrevStep, OnCmdPrevStep)
ON_COMMAND(ids::kCmdChooseCashier, OnCmdChooseCashier)
ON_COMMAND(ids::kCmdNewStation, OnCmdNewStation)
ON_COMMAND(ids::kCmdCommitStation, OnCmdCommitStation)
ON_COMMAND(ids::kCmdNewCashier, OnCmdNewCashier)
ON_COMMAND(ids::kCmdCommitCashier, OnCmdCommitCashier)
ON_COMMAND(ids::kCmdConfirmChoice, OnCmdConfirmChoice)
ON_COMMAND(ids::kCmdFinish, OnCmdFinish)
ON_UPDATE_COMMAND_UI(ids::kCmdLoginBusiness, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdChangeAccount, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdSyncAgain, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdPrevStep, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdChooseCashier, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdNewStation, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdCommitStation, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdNewCashier, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdCommitCashier, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdConfirmChoice, OnUpdateCommand)
ON_UPDATE_COMMAND_UI(ids::kCmdFinish, OnUpdateCommand)
END_MESSAGE_MAP()

CDlgInitWizard::CDlgInitWizard(DWORD dwStepMask, CWnd* pParent)
    : CDialogEx(IDD, pParent), m_dwStepMask(dwStepMask) {}

CDlgInitWizard::~CDlgInitWizard() {
  // Before the members go: unregistering waits for a notice still running in.
  UnregisterSyncEventListener();
}

BOOL CDlgInitWizard::OnInitDialog() {
  WIZARD_SCOPE("CDlgInitWizard::OnInitDialog", L"");
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  CDialogEx::OnInitDialog();

  // The mailbox must be open before the listener and the log callback are registered, since either
  // may post from another thread at once.
  m_mailbox.Open(m_hWnd);
  RegisterSyncEventListener();
  // A limit of 0 lifts the edit's default cap on text length to the control's maximum, as the log
  // grows line by line.
  SendDlgItemMessage(ids::kEditSyncLog, EM_LIMITTEXT, 0, 0);
  // Without a log manager the id stays 0, which OnDestroy takes as nothing to remove.
  if (CLogManager* log = CLogManager::GetInstance())
    m_dwLogCallbackId = log->AddLogCallback(&CDlgInitWizard::SyncLogCallback, this);

  m_strBaseUrl = CConfigManager::GetInstance()
                     ? CConfigManager::GetInstance()->GetStr(INI_PELKUN_SYNC_BASEURL)
                     : CString();
  // The configured address wins; the data manager's setting is read only when the configuration
  // gave an empty one or there is no configuration manager.
  if (m_strBaseUrl.IsEmpty())
    if (CDataManager* data = CDataManager::GetInstance())
      data->GetSettingStr(nullptr, SETTING_SYNC_BASEURL, m_strBaseUrl);
  WIZARD_LOG('i', "CDlgInitWizard::OnInitDialog", L"get baseUrl=%s", m_strBaseUrl.GetString());
  // The base class's OnInitDialog ran the first exchange before the address was known, so the edit
  // is filled again here.
  UpdateData(FALSE);

  GoToStep(0);
  if (m_bAutoCheck) AutoCheckStep();
  return TRUE;
}

// Each exchange moves all seven texts together. UpdateData(TRUE) in CommitCashier therefore
// rereads the station and account edits too, and UpdateData(FALSE) replaces typed text that was
// not read yet.
void CDlgInitWizard::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Text(pDX, ids::kEditAccount, m_business.bUsername);
  DDX_Text(pDX, ids::kEditPassword, m_business.bPassword);
  DDX_Text(pDX, ids::kEditCloudAddress, m_strBaseUrl);
  DDX_Text(pDX, ids::kEditStationName, m_newStation.sDisplay);
  DDX_Text(pDX, ids::kEditStationAddress, m_newStation.sAddress);
  DDX_Text(pDX, ids::kEditStationPhone, m_newStation.sMobile);
  DDX_Text(pDX, ids::kEditCashierName, m_newCashier.cName);
  DDX_Control(pDX, ids::kEditSyncLog, m_editSyncLog);
  DDX_Control(pDX, ids::kComboStation, m_comboStation);
  DDX_Control(pDX, ids::kComboCashier, m_comboCashier);
  DDX_Control(pDX, ids::kComboTemplate, m_comboTemplate);
}

// Enter logs in with the business account unless a log-in runs.
void CDlgInitWizard::OnOK() {
  // The base OnOK is not called, so Enter does not close the dialog; IDOK comes from OnCmdFinish.
  if (IsCommandEnabled(ids::kCmdLoginBusiness)) LoginBusiness();
}

void CDlgInitWizard::OnDestroy() {
  if (m_dwLogCallbackId != 0) {
    if (CLogManager* log = CLogManager::GetInstance()) log->RemoveLogCallback(m_dwLogCallbackId);
    m_dwLogCallbackId = 0;
  }
  m_mailbox.Close();
  CDialogEx::OnDestroy();
}

// The modal loop sends this when its queue runs empty. Returning 0 ends the idle rounds until
// another message arrives.
LRESULT CDlgInitWizard::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// The handle is cut to 32 bits, which loses nothing because Windows keeps only that many
// significant bits in a window handle, even in 64-bit programs. Without a UI manager the event
// kind is 0.
CTransferNotify CDlgInitWizard::MakeNotify() const {
  CUIManager* ui = CUIManager::GetInstance();
  return CTransferNotify(ui ? ui->GetEventKind() : 0, FORM_EVENT_FILE_TASK_NOTIFY,
                         static_cast<LONG>(reinterpret_cast<uintptr_t>(m_hWnd)), 0);
}

void CDlgInitWizard::SetElementText(LPCWSTR lpszPath, LPCWSTR lpszText, BOOL bRedraw) {
  qvsSetElementText(m_hWnd, nullptr, lpszPath, lpszText, nullptr, bRedraw);
}

// Every status write is drawn at once.
void CDlgInitWizard::SetStatus(LPCWSTR lpszText) { SetElementText(ids::kStatus, lpszText, TRUE); }

void CDlgInitWizard::EnableElements(const LPCWSTR* paths, size_t count, BOOL bEnable) {
  for (size_t i = 0; i < count; ++i) qvsSetElementEnabled(m_hWnd, nullptr, paths[i], bEnable, nullptr, 0);
}

void CDlgInitWizard::ShowFloatMsg(LPCWSTR lpszText) {
  if (CUIManager* ui = CUIManager::GetInstance()) ui->ShowFloatMsg(lpszText, TRUE, TRUE);
}

void CDlgInitWizard::HideFloatMsg() {
  if (CUIManager* ui = CUIManager::GetInstance()) ui->HideFloatMsg();
}
