// The commands the skin's buttons send, and when each is enabled. A command
// that arrives while it is disabled does nothing.
#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/wizard/dlg_init_wizard.h"

namespace ids = cashier::skin_ids::dlg_init_wizard;

BOOL CDlgInitWizard::IsCommandEnabled(UINT nID) const {
  const BOOL idle = !m_bBusy;
  const BOOL fromStep3 = m_nCurStep >= 2;
  switch (nID) {
    case ids::kCmdLoginBusiness:
      // One business log-in at a time: its button stays disabled while it runs.
      return !m_bBizLogin;
    case ids::kCmdChangeAccount: return idle;
    case ids::kCmdSyncAgain:
    case ids::kCmdChooseCashier:
    case ids::kCmdCommitStation: return HasBusiness() && idle;
    case ids::kCmdPrevStep:
      // Steps two and six cannot be left while their sync runs.
      return m_nCurStep > 0 && !((m_nCurStep == 1 || m_nCurStep == 5) && m_bBusy);
    case ids::kCmdNewStation: return fromStep3 && HasBusiness() && idle;
    case ids::kCmdNewCashier: return fromStep3 && HasBusiness() && m_nChosenStationId != 0;
    case ids::kCmdCommitCashier: return HasBusiness() && m_nChosenStationId != 0 && idle;
    case ids::kCmdConfirmChoice:
      // As the lists left it: with nothing to choose the button stays disabled.
      return m_nCurStep == 2 && m_comboCashier.GetSafeHwnd() != nullptr && m_comboCashier.GetCount() > 0;
    case ids::kCmdFinish: return m_nCurStep == 6;
    default: return FALSE;
  }
}

void CDlgInitWizard::OnUpdateCommand(CCmdUI* pCmdUI) { pCmdUI->Enable(IsCommandEnabled(pCmdUI->m_nID)); }

void CDlgInitWizard::OnCmdLoginBusiness() {
  if (IsCommandEnabled(ids::kCmdLoginBusiness)) LoginBusiness();
}

void CDlgInitWizard::OnCmdChangeAccount() {
  if (IsCommandEnabled(ids::kCmdChangeAccount)) GoToStep(0);
}

void CDlgInitWizard::OnCmdSyncAgain() {
  if (IsCommandEnabled(ids::kCmdSyncAgain)) StartWizardSync(kFirstSyncMask);
}

void CDlgInitWizard::OnCmdPrevStep() {
  if (IsCommandEnabled(ids::kCmdPrevStep)) GoToStep(m_nCurStep - 1);
}

void CDlgInitWizard::OnCmdChooseCashier() {
  if (IsCommandEnabled(ids::kCmdChooseCashier)) GoToStep(2);
}

void CDlgInitWizard::OnCmdNewStation() {
  if (IsCommandEnabled(ids::kCmdNewStation)) GoToStep(3);
}

void CDlgInitWizard::OnCmdCommitStation() {
  if (IsCommandEnabled(ids::kCmdCommitStation)) CommitStation();
}

void CDlgInitWizard::OnCmdNewCashier() {
  if (IsCommandEnabled(ids::kCmdNewCashier)) GoToStep(4);
}

void CDlgInitWizard::OnCmdCommitCashier() {
  if (IsCommandEnabled(ids::kCmdCommitCashier)) CommitCashier();
}

void CDlgInitWizard::OnCmdConfirmChoice() {
  if (IsCommandEnabled(ids::kCmdConfirmChoice)) OnConfirmChoice();
}

void CDlgInitWizard::OnCmdFinish() {
  if (IsCommandEnabled(ids::kCmdFinish)) EndDialog(IDOK);
}
