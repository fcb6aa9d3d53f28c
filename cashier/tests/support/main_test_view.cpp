/*
 * Gives the main window a view whose activations are counted in both directions and whose one
 * command has a recognisable state, disabled yet checked, which a probe can read back.
 */
#include "cashier/tests/support/main_test_view.h"

namespace cashier::tilltest {

IMPLEMENT_DYNCREATE(CTestView, CDlgMainPanel)
IMPLEMENT_DYNCREATE(CNotAView, CObject)

bool CTestView::refuseLogout = false;

BEGIN_MESSAGE_MAP(CTestView, CDlgMainPanel)
ON_UPDATE_COMMAND_UI(CTestView::kViewOnlyCommand, OnUpdateViewOnly)
END_MESSAGE_MAP()

void CTestView::OnUpdateViewOnly(CCmdUI* pCmdUI) {
  pCmdUI->Enable(FALSE);
  pCmdUI->SetCheck(1);
}

int CTestView::OnActivateView(BOOL bActivate, CNewDialog*) {
  ++(bActivate ? activations : deactivations);
  return TRUE;
}

}  // namespace cashier::tilltest
