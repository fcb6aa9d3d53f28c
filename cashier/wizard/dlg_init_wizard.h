// The first-run wizard (template 162, skin window "dlgInitWizard"): a new
// workstation logs in with the business account, syncs the business's master
// data, chooses or creates its station and cashier, syncs the cashier's data
// and stores the choice.
#pragma once

#include "data/records/business.h"
#include "data/records/cashier.h"
#include "data/records/station.h"
#include "platform/afx/afxwin.h"
#include "platform/afx/win/dialog_ex.h"
#include "sync/manager/sync_listeners.h"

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

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;
  afx_msg void OnDestroy();
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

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
};
