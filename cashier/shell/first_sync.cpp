// The sync manager's first-sync handler: a workstation that has no business
// or never synchronised goes through the first-run wizard before the main
// window opens.
#include "cashier/shell/cashier_app.h"
#include "cashier/wizard/dlg_init_wizard.h"

DWORD FirstSyncHandler(DWORD dwFlags) {
  CDlgInitWizard wizard(dwFlags, nullptr);
  if (wizard.DoModal() == IDOK) return 0;
  // Closed before the end: the last sync result decides whether start-up goes on.
  return wizard.GetResult();
}
