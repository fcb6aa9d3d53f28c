// Steps four and five: a new (or the edited) station and cashier, stored
// locally first and then sent to the cloud as the wizard's tasks. A record
// stored before its cloud task failed keeps its id, so the next commit
// updates it.
#include <iterator>

#include "cashier/wizard/dlg_init_wizard.h"
#include "cashier/wizard/wizard_elements.h"
#include "cashier/wizard/wizard_log.h"
#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"
#include "sync/master/station_sync_manager.h"
#include "transfer/transfer_types.h"

using cashier::wizard::kCashierInputs;
using cashier::wizard::kStationInputs;

namespace {

// The columns of the cashier the wizard sends when it changes one.
constexpr ULONGLONG kCashierSetFields = CashierCol::cStationId | CashierCol::cName;
static_assert(kCashierSetFields == 0x28);

}  // namespace

DWORD CDlgInitWizard::CommitStation() {
  UpdateData(TRUE);
  if (m_newStation.sDisplay.IsEmpty()) {
    MessageBox(L"请填写门店名称");
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  DWORD ret;
  if (m_newStation.id != 0) {
    m_newStation.m_ullMask = StationCol::sDisplay | StationCol::sMobile | StationCol::sAddress;
    m_newStation.m_ullWhere = StationCol::id;
    if ((ret = data->SetStation(m_newStation)) != RESULT_OK) {
      WIZARD_LOG('e', "CDlgInitWizard::CommitStation", L"fail update station:ret=%d,sid=%u", ret,
                 m_newStation.id);
      MessageBox(L"无法添加门店！");
      return ret;
    }
  } else {
    m_newStation.InitStation(m_business.id);
    // The till finds its station by name at every start; the wizard asks only for the name shown,
    // so a new station is named by it rather than left without one.
    if (m_newStation.sName.IsEmpty()) m_newStation.sName = m_newStation.sDisplay;
    if ((ret = data->AddStation(m_newStation)) != RESULT_OK) {
      WIZARD_LOG('e', "CDlgInitWizard::CommitStation", L"fail add new station:ret=%d", ret);
      MessageBox(L"无法添加门店！");
      return ret;
    }
  }

  CString error;
  const CTransferNotify notify = MakeNotify();
  ret = m_newStation.sRid != 0 ? CStationSyncManager::SetStation(0, m_newStation.id, 0, error, &notify)
                               : CStationSyncManager::AddStation(0, m_newStation.id, 0, error, &notify);
  return OnUploadStarted(ret, L"门店添加失败！", L"正在添加门店，请稍后...", kStationInputs,
                         std::size(kStationInputs));
}

DWORD CDlgInitWizard::CommitCashier() {
  UpdateData(TRUE);
  if (m_newCashier.cName.IsEmpty()) {
    MessageBox(L"请填写收银台名称");
    return RESULT_INVALID_PARAM;
  }
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  m_newCashier.cStationId = m_nChosenStationId;
  DWORD ret;
  if (m_newCashier.id != 0) {
    m_newCashier.m_ullMask = kCashierSetFields;
    m_newCashier.m_ullWhere = CashierCol::id;
    if ((ret = data->SetCashier(m_newCashier)) != RESULT_OK) {
      WIZARD_LOG('e', "CDlgInitWizard::CommitCashier", L"fail update cashier:ret=%d,cid=%u", ret,
                 m_newCashier.id);
      MessageBox(L"无法更新收银台！");
      return ret;
    }
  } else {
    m_newCashier.InitCashier(m_business.id, m_nChosenStationId);
    if ((ret = data->AddCashier(m_newCashier)) != RESULT_OK) {
      WIZARD_LOG('e', "CDlgInitWizard::CommitCashier", L"fail add new cashier:ret=%d", ret);
      MessageBox(L"无法添加收银台！");
      return ret;
    }
  }

  CString error;
  const CTransferNotify notify = MakeNotify();
  ret = m_newCashier.cRid != 0
            ? CStationSyncManager::SetCashier(0, m_newCashier.id, kCashierSetFields, 0, error, &notify)
            : CStationSyncManager::AddCashier(0, m_newCashier.id, 0, error, &notify);
  return OnUploadStarted(ret, L"收银台添加失败！", L"正在添加收银台，请稍后...", kCashierInputs,
                         std::size(kCashierInputs));
}

DWORD CDlgInitWizard::OnUploadStarted(DWORD ret, LPCWSTR lpszRefused, LPCWSTR lpszStatus,
                                      const LPCWSTR* inputs, size_t count) {
  if (ret != RESULT_OK) {
    MessageBox(lpszRefused);
    return ret;
  }
  m_bBusy = TRUE;
  SetStatus(lpszStatus);
  EnableElements(inputs, count, FALSE);
  return RESULT_OK;
}
