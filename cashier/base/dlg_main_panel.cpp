#include "cashier/base/dlg_main_panel.h"

IMPLEMENT_DYNAMIC(CDlgMainPanel, CNewDialog)

BEGIN_MESSAGE_MAP(CDlgMainPanel, CNewDialog)
ON_WM_INITMENUPOPUP()
END_MESSAGE_MAP()

BOOL CDlgMainPanel::GetStatusText(CString& text) {
  text = L"就绪";
  return TRUE;
}

namespace {

// A dialog has no frame to run the update pass of a popup menu: run it here,
// for the popup and every submenu below it.
void UpdatePopupCmdUI(CCmdTarget* target, CMenu* menu) {
  AfxUpdateMenuCmdUI(target, menu, FALSE);
  const int count = menu->GetMenuItemCount();
  for (int i = 0; i < count; ++i)
    if (CMenu* sub = menu->GetSubMenu(i)) UpdatePopupCmdUI(target, sub);
}

}  // namespace

void CDlgMainPanel::OnInitMenuPopup(CMenu* pPopupMenu, UINT, BOOL bSysMenu) {
  if (bSysMenu || pPopupMenu == nullptr) return;
  UpdatePopupCmdUI(this, pPopupMenu);
}
