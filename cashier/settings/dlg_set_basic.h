// The basic settings page ("sys.basic", template 188): whether the till may
// use its own prices (the cashier's setting product.enableLocalPrice).
#pragma once

#include "cashier/settings/cashier_setting_page.h"

class CDlgSetBasic : public CCashierSettingPage {
  DECLARE_DYNCREATE(CDlgSetBasic)

 public:
  CDlgSetBasic();
  enum { IDD = 188 };

  int OnApply() override;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  afx_msg LRESULT OnKickIdle(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

 private:
  UINT m_nCashierId = 0;
  BOOL m_bLocalPrice = FALSE;
};
