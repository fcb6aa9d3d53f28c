// The settings password prompt (template 157, "请输入密码"): a plain dialog
// that ends with IDOK only when the typed text is the expected password.
#pragma once

#include "platform/afx/afxwin.h"

// TRUE when both texts are the same, compared case-sensitively in a time
// that depends on the entered text's length only, never on where they differ.
BOOL PelkSamePassword(const CString& entered, const CString& expected);

class CDlgCheckSetPwd : public CDialog {
 public:
  explicit CDlgCheckSetPwd(const CString& expected, CWnd* pParent = nullptr);
  ~CDlgCheckSetPwd() override;

  enum { IDD = 157 };

 protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CString m_strExpected;
  CString m_strEntered;
};
