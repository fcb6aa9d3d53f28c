// The sync settings page ("sys.sync", template 145): the cashier's sync plan
// (custom plan, automatic sync and its time), the till's stock mode shown
// (never changed here), reloading the cashier from the cloud, and leaving
// the station.
#pragma once

#include "cashier/settings/cashier_setting_page.h"

class CDlgSyncSet : public CCashierSettingPage {
  DECLARE_DYNCREATE(CDlgSyncSet)

 public:
  CDlgSyncSet();
  enum { IDD = 145 };

  int OnApply() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg void OnUpdateCashier();
  afx_msg void OnLeaveStation();
  afx_msg void OnUpdateStockCheck(CCmdUI* pCmdUI);
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  afx_msg LRESULT OnFileTaskNotify(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  // The page's values from the cashier record, into the controls.
  void Load();
  // 32 without a cashier; else the code of starting the cloud read.
  DWORD UpdateCashier();

  UINT m_nCashierId = 0;
  __time64_t m_tSyncTime = 0;
  BOOL m_bCustomSync = FALSE;
  BOOL m_bAutoSync = FALSE;
  BOOL m_bUploadStock = FALSE;
  BOOL m_bDownloadStock = FALSE;
};
