/*
 * Skins the prompt's window once the base class has initialised it; OK and Cancel are left to the
 * base class.
 */
#include "cashier/ui/close_prompt.h"

#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_prompt_close_ids.h"
#include "skin/api/qvs_api.h"

CDlgPromptClose::CDlgPromptClose(CWnd* pParent) : CDialogEx(IDD, pParent) {}

BOOL CDlgPromptClose::OnInitDialog() {
  CDialogEx::OnInitDialog();
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, cashier::skin_ids::dlg_prompt_close::kWindow, 0,
                0);
  return TRUE;
}
