// Dialog 104 "商家访问账户": the business's cloud account. OK stores the
// account (configuration and settings, the business row and its user row)
// and restarts the sync manager; a database failure keeps the dialog open.
#pragma once

#include "platform/afx/afxwin.h"

class CDlgSetBusinessAccount : public CDialog {
 public:
  explicit CDlgSetBusinessAccount(CWnd* pParent = nullptr);

  CString m_strServer;
  CString m_strAccount;
  CString m_strPassword;

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  // Steps 2 to 5 of OK: true when the rows were written.
  bool StoreAccount();
  // The business row of the account (added when missing); false after a failure.
  bool StoreBusiness(UINT& bid, UINT& uid);
  bool StoreUser(UINT bid, UINT uid);
};
