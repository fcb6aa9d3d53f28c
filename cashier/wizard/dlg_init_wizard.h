// The first-run wizard (template 162, skin window "dlgInitWizard"): a new
// workstation logs in with the business account, syncs the business's master
// data, chooses or creates its station and cashier, syncs the cashier's data
// and stores the choice.
//
// Everything of the wizard runs on the GUI thread. The sync listener
// operations and the log callback come from the sync manager's and the log
// manager's threads: they only queue a notice in the mailbox, which wakes the
// window; the window shows the notices in order.
#pragma once

#include "cashier/wizard/wizard_mailbox.h"
#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/station.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"
#include "sync/manager/sync_listeners.h"

class CTransferTask;
class CTransferNotify;

class CDlgInitWizard : public CDialogEx, public CSyncEventListener {
 public:
  CDlgInitWizard(DWORD dwStepMask, CWnd* pParent = nullptr);
  ~CDlgInitWizard() override;

  enum { IDD = 162 };
  static constexpr DWORD kFirstSyncMask = 0x2203F;
  static constexpr DWORD kCashierSyncMask = 0x3C600;

  // After IDOK: what the user chose.
  UINT GetChosenStationId() const { return m_nChosenStationId; }
  UINT GetChosenCashierId() const { return m_nChosenCashierId; }
  // The last sync result reported to the wizard (1 until a sync ended).
  DWORD GetResult() const { return m_dwResult; }
  // 0 to 6 (step 1 to 7); -1 before the first step is shown.
  int GetCurrentStep() const { return m_nCurStep; }

  // CSyncEventListener: called on the sync manager's thread; they only post.
  void OnStartSync(int retries, int maxRetries) override;
  void OnWaitRetry(DWORD result, int retries, int maxRetries) override;
  void OnEndSync(DWORD result) override;

  // The log manager's callback (on the thread writing the line): a "syncdisp"
  // line is posted to the window while it exists. pUserData is the wizard.
  static int SyncLogCallback(void* pUserData, char chLevel, LPCWSTR lpszClass, const void* pObject,
                             LPCWSTR lpszFunction, int nLine, LPCWSTR lpszText);

  // The longest sync log line shown.
  static constexpr int kMaxLogLine = 10000;
  static constexpr int kStepCount = 7;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnDestroy();
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnMailboxNotice(WPARAM wParam, LPARAM lParam);
  afx_msg void OnSelendokStation();
  DECLARE_MESSAGE_MAP()

  // One row of the step table: the panel shown, the handler (entered 1, left
  // 0; FALSE when leaving refuses) and the step's title.
  struct tagWIZARD_STEP {
    LPCWSTR lpszPanel;
    BOOL (CDlgInitWizard::*pfnHandler)(BOOL bEnter);
    LPCWSTR lpszName;
  };
  static const tagWIZARD_STEP WizardStepTable[kStepCount];

  // --- Steps (wizard_steps.cpp) ---
  BOOL GoToStep(int nStep);
  void AutoCheckStep();
  BOOL OnStep1Active(BOOL bEnter);
  BOOL OnStep2Active(BOOL bEnter);
  BOOL OnStep3Active(BOOL bEnter);
  BOOL OnStep4Active(BOOL bEnter);
  BOOL OnStep5Active(BOOL bEnter);
  BOOL OnStep6Active(BOOL bEnter);
  BOOL OnStep7Active(BOOL bEnter);
  // Clears the list marks and starts a sync of the mask (kept as the step mask).
  void StartWizardSync(DWORD dwMask);

  // --- Business log-in (wizard_login.cpp) ---
  DWORD LoginBusiness();

  // --- Sync progress (wizard_sync.cpp) ---
  void ShowNotice(const WizardNotice& notice);
  // Appends the text and "\r\n" to the sync log; the characters added (0:
  // too long or no log edit).
  int AppendSyncLog(LPCWSTR lpszText);

  // --- Station and cashier (wizard_choice.cpp) ---
  void LoadStations();
  void LoadCashiers(UINT nStationId);
  void OnConfirmChoice();
  DWORD SaveCashier();
  DWORD CommitStation();
  DWORD CommitCashier();
  // A commit's cloud task: started (busy, the status, the inputs disabled) or
  // refused (the message box); the call's result.
  DWORD OnUploadStarted(DWORD ret, LPCWSTR lpszRefused, LPCWSTR lpszStatus, const LPCWSTR* inputs,
                        size_t count);

  // --- Task ends (wizard_task_ends.cpp) ---
  void OnBizAuthEnd(CTransferTask* pTask);
  void OnStationTaskEnd(CTransferTask* pTask, BOOL bSet);
  void OnCashierTaskEnd(CTransferTask* pTask, BOOL bSet);
  // What every end of an upload does (not busy, the inputs enabled, the
  // floating message hidden); a failure is shown with the format. TRUE on success.
  BOOL OnUploadEnded(CTransferTask* pTask, LPCWSTR lpszFailFormat, const LPCWSTR* inputs, size_t count);

  // --- Commands (wizard_commands.cpp) ---
  // Whether the command may run now (its update handler and its handler ask).
  BOOL IsCommandEnabled(UINT nID) const;
  afx_msg void OnCmdLoginBusiness();
  afx_msg void OnCmdChangeAccount();
  afx_msg void OnCmdSyncAgain();
  afx_msg void OnCmdPrevStep();
  afx_msg void OnCmdChooseCashier();
  afx_msg void OnCmdNewStation();
  afx_msg void OnCmdCommitStation();
  afx_msg void OnCmdNewCashier();
  afx_msg void OnCmdCommitCashier();
  afx_msg void OnCmdConfirmChoice();
  afx_msg void OnCmdFinish();
  afx_msg void OnUpdateCommand(CCmdUI* pCmdUI);

  // --- Helpers (dlg_init_wizard.cpp) ---
  // The notify target of the wizard's cloud calls: (UI kind, 6, this window, 0).
  CTransferNotify MakeNotify() const;
  void SetElementText(LPCWSTR lpszPath, LPCWSTR lpszText, BOOL bRedraw = FALSE);
  void SetStatus(LPCWSTR lpszText);
  void EnableElements(const LPCWSTR* paths, size_t count, BOOL bEnable);
  void ShowFloatMsg(LPCWSTR lpszText);
  void HideFloatMsg();
  BOOL HasBusiness() const { return m_business.id != 0; }

  int m_nCurStep = -1;
  BOOL m_bAutoCheck = TRUE;
  BOOL m_bBizLogin = FALSE;
  DWORD m_dwResult = 1;
  BOOL m_bBusy = FALSE;
  DWORD m_dwLogCallbackId = 0;
  DWORD m_dwStepMask;
  CString m_strBaseUrl;
  CBusiness m_business;
  UINT m_nChosenStationId = 0;
  CStation m_chosenStation;
  UINT m_nChosenCashierId = 0;
  CStation m_newStation;
  CCashier m_newCashier;

  CEdit m_editSyncLog;
  CComboBox m_comboStation;
  CComboBox m_comboCashier;
  CComboBox m_comboTemplate;
  CWizardMailbox m_mailbox;
};
