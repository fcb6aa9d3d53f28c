/*
 * Passes a template name or id through to CDialog and gives the two overridable hooks their
 * defaults: activating or leaving a view and applying a page both report TRUE, so a derived class
 * overrides just what it needs.
 */
#include "foundation/ui/new_dialog.h"

IMPLEMENT_DYNAMIC(CNewDialog, CDialog)
IMPLEMENT_DYNCREATE(CSettingPage, CNewDialog)

CNewDialog::CNewDialog() = default;
CNewDialog::CNewDialog(LPCWSTR lpszTemplateName, CWnd* pParentWnd) : CDialog(lpszTemplateName, pParentWnd) {}
CNewDialog::CNewDialog(UINT nIDTemplate, CWnd* pParentWnd) : CDialog(nIDTemplate, pParentWnd) {}

int CNewDialog::OnActivateView(BOOL, CNewDialog*) { return TRUE; }

CSettingPage::CSettingPage() = default;
CSettingPage::CSettingPage(LPCWSTR lpszTemplateName, CWnd* pParentWnd)
    : CNewDialog(lpszTemplateName, pParentWnd) {}
CSettingPage::CSettingPage(UINT nIDTemplate, CWnd* pParentWnd) : CNewDialog(nIDTemplate, pParentWnd) {}

int CSettingPage::OnApply() { return TRUE; }
