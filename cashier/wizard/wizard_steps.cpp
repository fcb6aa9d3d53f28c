// The seven steps: which panel each shows, what entering it does and whether
// it may be left; how the wizard moves between them and where it starts.
#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "cashier/wizard/wizard_log.h"
#include "data/data_manager.h"
#include "data/records/business_columns.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"
#include "sync/manager/sync_manager.h"

namespace ids = cashier::skin_ids::dlg_init_wizard;

// Indexed by the zero-based step, so m_nCurStep 5 is step six. ShowNotice tests for 1 and 5, the
// two steps that sync, and relies on this order.
const CDlgInitWizard::tagWIZARD_STEP CDlgInitWizard::WizardStepTable[kStepCount] = {
    {ids::kPanelStep1, &CDlgInitWizard::OnStep1Active, L"步骤一，验证您的账号"},
    {ids::kPanelStep2, &CDlgInitWizard::OnStep2Active, L"步骤二，同步基础数据"},
    {ids::kPanelStep3, &CDlgInitWizard::OnStep3Active, L"步骤三，选择门店和收银台"},
    {ids::kPanelStep4, &CDlgInitWizard::OnStep4Active, L"步骤四，创建新的门店"},
    {ids::kPanelStep5, &CDlgInitWizard::OnStep5Active, L"步骤五，创建新的收银台"},
    // Step six shows the panel of step two (its sync log).
    {ids::kPanelStep2, &CDlgInitWizard::OnStep6Active, L"步骤六，更新收银台数据"},
    {ids::kPanelStep7, &CDlgInitWizard::OnStep7Active, L"恭喜，本机已经配置完成！"},
};

// The step being left can refuse the move, and then nothing on screen has changed yet. What the
// entered step's handler returns is ignored. Asking for the current step succeeds without running
// its handler again.
BOOL CDlgInitWizard::GoToStep(int nStep) {
  if (nStep < 0 || nStep >= kStepCount) return FALSE;
  if (nStep == m_nCurStep) return TRUE;
  // A negative m_nCurStep means no step has been entered, so there is no handler to ask and no
  // panel to hide.
  if (m_nCurStep >= 0) {
    const tagWIZARD_STEP& current = WizardStepTable[m_nCurStep];
    if (!(this->*current.pfnHandler)(FALSE)) return FALSE;
    // The old panel is hidden before the new one is shown. Steps two and six share a panel, and
    // the other order would leave it hidden on a move between them.
    qvsSetElementVisible(m_hWnd, nullptr, current.lpszPanel, FALSE, nullptr, 0);
  }
  const tagWIZARD_STEP& next = WizardStepTable[nStep];
  // Set before the handler runs, because steps five and six replace this name with their own on
  // entry.
  SetElementText(ids::kStepName, next.lpszName);
  SetStatus(L"");
  qvsSetElementVisible(m_hWnd, nullptr, next.lpszPanel, TRUE, nullptr, 0);
  (this->*next.pfnHandler)(TRUE);
  // Updated after the entry handler, which therefore still sees the previous step in m_nCurStep.
  m_nCurStep = nStep;
  return TRUE;
}

// Picks the starting step from what is stored locally. With no saved user name, or no business
// record for it, it returns without changing the step.
void CDlgInitWizard::AutoCheckStep() {
  WIZARD_SCOPE("CDlgInitWizard::AutoCheckStep", L"");
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  data->GetSettingStr(nullptr, SETTING_BUSINESS_USERNAME, m_business.bUsername);
  WIZARD_LOG('i', "CDlgInitWizard::AutoCheckStep", L"business=%s", m_business.bUsername.GetString());
  if (m_business.bUsername.IsEmpty()) {
    WIZARD_LOG('i', "CDlgInitWizard::AutoCheckStep", L"business has not been set!");
    return;
  }
  // The record is looked up by the user name; the mask asks for its id and bUid.
  m_business.m_ullMask = BusinessCol::id | BusinessCol::bUid;
  m_business.m_ullWhere = BusinessCol::bUsername;
  const DWORD ret = data->GetBusiness(m_business);
  if (ret != RESULT_OK) {
    m_business.id = 0;
    WIZARD_LOG('e', "CDlgInitWizard::AutoCheckStep", L"get business fail:ret=%d,username=%s", ret,
               m_business.bUsername.GetString());
    return;
  }
  const UINT bid = m_business.id;
  const LONG lastSuccess = data->GetSettingLong(&bid, SETTING_SYNC_LAST_SYNC_SUCCESS_TIME);
  WIZARD_LOG('i', "CDlgInitWizard::AutoCheckStep", L"last success sync at=%ld",
             static_cast<long>(lastSuccess));
  UpdateData(FALSE);
  // A last success time of 0 leads to index 1, step two, which starts a sync on entry. Another
  // value leads to index 2, step three, which loads the stations.
  GoToStep(lastSuccess != 0 ? 2 : 1);
}

void CDlgInitWizard::StartWizardSync(DWORD dwMask) {
  CSyncManager* sync = CSyncManager::GetInstance();
  if (sync == nullptr) return;
  sync->ResetLastSyncTime();
  m_dwStepMask = dwMask;
  sync->StartSync(dwMask);
}

BOOL CDlgInitWizard::OnStep1Active(BOOL) { return TRUE; }

// Leaving is refused while busy, so ShowNotice has to clear m_bBusy before it calls GoToStep at
// the end of a sync.
BOOL CDlgInitWizard::OnStep2Active(BOOL bEnter) {
  if (!bEnter) return !m_bBusy;
  if (!m_bBusy) StartWizardSync(kFirstSyncMask);
  return TRUE;
}

BOOL CDlgInitWizard::OnStep3Active(BOOL bEnter) {
  if (bEnter) LoadStations();
  return TRUE;
}

BOOL CDlgInitWizard::OnStep4Active(BOOL bEnter) {
  if (bEnter) return TRUE;
  return HasBusiness() && !m_bBusy;
}

// The same condition serves both ways: it must hold for leaving, while on entry it only decides
// whether the title names the chosen station.
BOOL CDlgInitWizard::OnStep5Active(BOOL bEnter) {
  const BOOL ready = HasBusiness() && m_nChosenStationId != 0 && !m_bBusy;
  if (!bEnter) return ready;
  if (ready) {
    CString name;
    name.Format(L"步骤五，在“%s”下创建新的收银台", m_chosenStation.sDisplay.GetString());
    SetElementText(ids::kStepName, name);
  }
  return TRUE;
}

// Entry starts the cashier sync only with a business, a station and a cashier chosen and nothing
// running; otherwise the panel is shown without a sync.
BOOL CDlgInitWizard::OnStep6Active(BOOL bEnter) {
  const BOOL ready = HasBusiness() && m_nChosenStationId != 0 && m_nChosenCashierId != 0 && !m_bBusy;
  if (!bEnter) return ready;
  if (ready) {
    SetElementText(ids::kStepName, L"步骤六，更新收银台信息");
    StartWizardSync(kCashierSyncMask);
  }
  return TRUE;
}

BOOL CDlgInitWizard::OnStep7Active(BOOL bEnter) {
  if (!bEnter) return TRUE;
  const DWORD ret = SaveCashier();
  if (ret != RESULT_OK) WIZARD_LOG('e', "CDlgInitWizard::OnStep7Active", L"fail save cashier:ret=%d", ret);
  return TRUE;
}
