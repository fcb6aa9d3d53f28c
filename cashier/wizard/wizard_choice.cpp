// Step three: the stations of the business and the cashiers of the chosen
// station, the choice, and storing it as this workstation's.
#include "cashier/skin_ids/dlg_init_wizard_ids.h"
#include "cashier/wizard/dlg_init_wizard.h"
#include "cashier/wizard/wizard_log.h"
#include "data/data_manager.h"
#include "data/runtime_manager.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/result_codes.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_init_wizard;

namespace {

// Fills the combo box with the rows matching the filter (text, item data id) and
// selects the item of chosenId, else the first; chosenId then holds the
// selected row's id. False when the list stayed empty.
template <class Record>
bool FillChoice(CDataManager& data, Record& filter,
                CDBSmartQuery* (CDataManager::*start)(Record&, int, int, LPCTSTR, ULONGLONG, int),
                int (CDataManager::*next)(CDBSmartQuery*, Record&), CString Record::*text, CComboBox& combo,
                UINT& chosenId) {
  CDBSmartQuery* cursor = (data.*start)(filter, 0, 0, nullptr, 0, 1);
  int chosenItem = -1;
  Record row;
  // The row carries the filter's column mask, so reading asks for the same columns as the query.
  row.m_ullMask = filter.m_ullMask;
  while (cursor != nullptr && (data.*next)(cursor, row)) {
    const int item = combo.AddString(row.*text);
    combo.SetItemData(item, row.id);
    if (row.id == chosenId) chosenItem = item;
  }
  if (cursor != nullptr) data.EndQuery(cursor);
  // An empty list returns before chosenId is touched, so the caller's earlier id survives.
  if (combo.GetCount() == 0) return false;
  // With ids 4, 9 and 12 listed in that order, a chosenId of 9 selects item 1 and stays 9; a
  // chosenId of 5 matches nothing, so item 0 is selected and chosenId becomes 4.
  if (chosenItem < 0) {
    chosenItem = 0;
    chosenId = static_cast<UINT>(combo.GetItemData(0));
  }
  // Selecting from code sends no CBN_SELENDOK, so OnSelendokStation does not run and LoadStations
  // has to load the cashiers itself.
  combo.SetCurSel(chosenItem);
  return true;
}

}  // namespace

void CDlgInitWizard::LoadStations() {
  WIZARD_LOG('i', "CDlgInitWizard::LoadStations", L"bid=%u", m_business.id);
  m_comboStation.ResetContent();
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  CStation filter;
  filter.sBusinessId = m_business.id;
  filter.m_ullMask = StationCol::kAll;
  filter.m_ullWhere = StationCol::sBusinessId;
  const bool any = FillChoice(*data, filter, &CDataManager::StartGetStation, &CDataManager::GetNextStation,
                              &CStation::sDisplay, m_comboStation, m_nChosenStationId);
  // This holds only while there are no stations; otherwise LoadCashiers sets the same element
  // again and the cashier list decides.
  qvsSetElementEnabled(m_hWnd, nullptr, ids::kStep3Select, any, nullptr, 0);
  if (any) LoadCashiers(m_nChosenStationId);
}

void CDlgInitWizard::LoadCashiers(UINT nStationId) {
  m_comboCashier.ResetContent();
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  // Only the guid and the display name are requested for the chosen station, looked up by its id.
  m_chosenStation.id = nStationId;
  m_chosenStation.m_ullMask = StationCol::sGuid | StationCol::sDisplay;
  m_chosenStation.m_ullWhere = StationCol::id;
  data->GetStation(m_chosenStation);
  CCashier filter;
  filter.cBusinessId = m_business.id;
  filter.cStationId = nStationId;
  filter.m_ullMask = CashierCol::kAll;
  // Both columns restrict the query, so only this business's cashiers at this station are listed.
  filter.m_ullWhere = CashierCol::cBusinessId | CashierCol::cStationId;
  const bool any = FillChoice(*data, filter, &CDataManager::StartGetCashier, &CDataManager::GetNextCashier,
                              &CCashier::cName, m_comboCashier, m_nChosenCashierId);
  qvsSetElementEnabled(m_hWnd, nullptr, ids::kStep3Select, any, nullptr, 0);
}

void CDlgInitWizard::OnSelendokStation() {
  const int item = m_comboStation.GetCurSel();
  if (item < 0) return;
  // The cashier id chosen under the previous station is kept here; FillChoice replaces it with the
  // first cashier listed when the new station does not have it.
  m_nChosenStationId = static_cast<UINT>(m_comboStation.GetItemData(item));
  LoadCashiers(m_nChosenStationId);
}

void CDlgInitWizard::OnConfirmChoice() {
  const int station = m_comboStation.GetCurSel();
  if (station < 0) {
    MessageBox(L"请选择门店");
    return;
  }
  const int cashier = m_comboCashier.GetCurSel();
  if (cashier < 0) {
    MessageBox(L"请选择收银台");
    return;
  }
  // Both ids are read from the lists again, because the message map handles a new pick in the
  // station list only: m_nChosenCashierId may still hold the cashier selected when the list was
  // filled.
  m_nChosenStationId = static_cast<UINT>(m_comboStation.GetItemData(station));
  m_nChosenCashierId = static_cast<UINT>(m_comboCashier.GetItemData(cashier));
  // A choice that cannot be loaded has shown its message: the user stays to choose again.
  if (SaveCashier() != RESULT_OK) return;
  // Steps count from 0, so 5 is step six.
  GoToStep(5);
}

// Makes the choice current in the runtime manager and writes what identifies it to the
// configuration, station first. If the cashier then fails to load, the station is already set and
// its name stored; confirming again repeats both halves.
DWORD CDlgInitWizard::SaveCashier() {
  WIZARD_SCOPE("CDlgInitWizard::SaveCashier", L"sid=%u,csid=%u", m_nChosenStationId, m_nChosenCashierId);
  CRuntimeManager* runtime = CRuntimeManager::GetInstance();
  CConfigManager* config = CConfigManager::GetInstance();
  if (runtime == nullptr || config == nullptr) return RESULT_INTERNAL_ERROR;
  DWORD ret = runtime->SetStationId(m_nChosenStationId);
  if (ret != RESULT_OK) {
    WIZARD_LOG('e', "CDlgInitWizard::SaveCashier", L"fail set station:sid=%u", m_nChosenStationId);
    ShowFloatMsg(L"门店信息载入失败");
    return ret;
  }
  // This stores sName, not the sDisplay text shown in the list; CommitStation gives a new station
  // a name for this reason.
  if (const CStation* station = runtime->GetStation()) config->SetStr(INI_STATION_NAME, station->sName);
  ret = runtime->SetCashierId(m_nChosenCashierId);
  if (ret != RESULT_OK) {
    WIZARD_LOG('e', "CDlgInitWizard::SaveCashier", L"fail set cashier:csid=%u", m_nChosenCashierId);
    ShowFloatMsg(L"收银台信息载入失败");
    return ret;
  }
  // The cashier is remembered by its guid, not by the local id used in the list.
  if (const CCashier* cashier = runtime->GetCashier()) config->SetStr(INI_CASHIER_GUID, cashier->cGuid);
  return RESULT_OK;
}
