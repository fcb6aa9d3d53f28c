#include "cashier/tests/support/main_test_view.h"

namespace cashier::tilltest {

IMPLEMENT_DYNCREATE(CTestView, CDlgMainPanel)
IMPLEMENT_DYNCREATE(CNotAView, CObject)

bool CTestView::refuseLogout = false;

int CTestView::OnActivateView(BOOL bActivate, CNewDialog*) {
  ++(bActivate ? activations : deactivations);
  return TRUE;
}

}  // namespace cashier::tilltest
