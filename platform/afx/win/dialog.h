// CDialog: a dialog box made from a dialog template, modal (DoModal) or
// modeless (Create).
#pragma once

#include "platform/afx/win/wnd.h"

class CDataExchange;

class CDialog : public CWnd {
  DECLARE_DYNAMIC(CDialog)

 public:
  CDialog();
  CDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

  // IDOK, IDCANCEL or the EndDialog value; -1 when the dialog cannot be made.
  virtual INT_PTR DoModal();
  virtual BOOL Create(LPCWSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
  virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
  void EndDialog(int nResult);

  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX) { (void)pDX; }
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  LPCWSTR m_lpszTemplateName = nullptr;
  UINT m_nIDHelp = 0;
  CWnd* m_pParentWnd = nullptr;

 protected:
  int m_nModalResult = -1;

  DECLARE_MESSAGE_MAP()
};
