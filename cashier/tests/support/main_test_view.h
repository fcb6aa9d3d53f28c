// A view for the main window's tests: counts what the main window tells it
// and refuses a log-out while told to.
#pragma once

#include "cashier/base/dlg_main_panel.h"

namespace cashier::tilltest {

class CTestView : public CDlgMainPanel {
  DECLARE_DYNCREATE(CTestView)

 public:
  int OnActivateView(BOOL bActivate, CNewDialog* pOther) override;
  void OnLogin() override { ++logins; }
  BOOL CanLogout() override { return !refuseLogout; }

  // A command only this view answers: disabled and checked.
  static constexpr UINT kViewOnlyCommand = 40001;

  int activations = 0;
  int deactivations = 0;
  int logins = 0;
  // Shared by every test view: the next log-outs are refused while set.
  static bool refuseLogout;

 protected:
  afx_msg void OnUpdateViewOnly(CCmdUI* pCmdUI);
  DECLARE_MESSAGE_MAP()
};

// A class that is no view, for the wrong-class row.
class CNotAView : public CObject {
  DECLARE_DYNCREATE(CNotAView)
};

}  // namespace cashier::tilltest
