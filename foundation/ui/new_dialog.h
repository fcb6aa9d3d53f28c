// Bases of the cashier's views, dialogs and settings pages.
#pragma once

#include "platform/afx/afxwin.h"

class CNewDialog : public CDialog {
  DECLARE_DYNAMIC(CNewDialog)

 public:
  CNewDialog();
  CNewDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd);
  CNewDialog(UINT nIDTemplate, CWnd* pParentWnd);

  // A view being activated (bActivate) or left for pOther; TRUE by default.
  virtual int OnActivateView(BOOL bActivate, CNewDialog* pOther);
};

class CSettingPage : public CNewDialog {
  DECLARE_DYNCREATE(CSettingPage)

 public:
  CSettingPage();
  CSettingPage(LPCWSTR lpszTemplateName, CWnd* pParentWnd);
  CSettingPage(UINT nIDTemplate, CWnd* pParentWnd);

  // Saves the page's settings; TRUE by default.
  virtual int OnApply();

 protected:
  DWORD m_dwPageData = 0;  // the pages' own use
};
