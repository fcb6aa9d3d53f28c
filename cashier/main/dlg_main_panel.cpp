// PLACEHOLDER: replaced by the view base's implementation.
#include "cashier/main/dlg_main_panel.h"

IMPLEMENT_DYNAMIC(CDlgMainPanel, CNewDialog)

BEGIN_MESSAGE_MAP(CDlgMainPanel, CNewDialog)
END_MESSAGE_MAP()

BOOL CDlgMainPanel::GetStatusText(CString& text) {
  text = L"就绪";
  return TRUE;
}
void CDlgMainPanel::OnInitMenuPopup(CMenu*, UINT, BOOL) {}
