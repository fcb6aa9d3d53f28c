#include "cashier/products/dlg_stock_allocation_manager.h"

#include "cashier/base/cashier_resources.h"
#include "cashier/products/dlg_confirm_receive_stock.h"
#include "cashier/skin_ids/dlg_product_main_ids.h"
#include "cashier/skin_ids/dlg_stock_allocation_manager_ids.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "sync/manager/sync_manager.h"

namespace ids = cashier::skin_ids::dlg_stock_allocation_manager;

IMPLEMENT_DYNAMIC(CDlgStockAllocationManager, CStockListBase)

BEGIN_MESSAGE_MAP(CDlgStockAllocationManager, CStockListBase)
ON_COMMAND(ids::kCmdSyncAllocations, OnCmdSyncAllocations)
ON_COMMAND(ids::kCmdConfirmReceive, OnCmdConfirmReceive)
ON_COMMAND(ids::kCmdBatchConfirmReceive, OnCmdBatchConfirmReceive)
ON_UPDATE_COMMAND_UI(ids::kCmdConfirmReceive, OnUpdateSelected)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgStockAllocationManager";

const CStockListBase::LIST_SETUP kSetup{
    IDD_DLG_STOCK_ALLOCATION_MANAGER,
    cashier::skin_ids::dlg_product_main::kStockAllocationPage,
    ids::kWindow,
    L"PelkStockAlocationListColumns",
    IDR_MENU_STOCK,
    kTag,
    L"stock allocation",
};

DWORD PromptSync(DWORD flags) {
  CSyncManager* sync = CSyncManager::GetInstance();
  return sync != nullptr ? sync->PromptSync(flags, 0) : RESULT_INTERNAL_ERROR;
}

}  // namespace

CDlgStockAllocationManager::CDlgStockAllocationManager() : CStockListBase(kSetup, m_layout) {}
CDlgStockAllocationManager::~CDlgStockAllocationManager() = default;

DWORD CDlgStockAllocationManager::CountRecords(LONG& count) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  // Every allocation of the local database, of every station.
  m_filter = CProductStockAllocation();
  m_filter.m_ullMask = ProductStockAllocationCol::kAll;
  m_filter.m_ullWhere = 0;
  return data->GetProductStockAllocationCount(m_filter, static_cast<LPCTSTR>(nullptr), count);
}

void CDlgStockAllocationManager::FillPage(int limit, int offset) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  m_filter.m_ullMask = ProductStockAllocationCol::kAll;
  CDBSmartQuery* cursor = data->StartGetProductStockAllocation(
      m_filter, limit, offset, nullptr, m_layout.GetQueryOrderBy(), m_layout.IsAscending());
  if (cursor == nullptr) {
    if (data->LastCursorFailed())
      UI_LOG('e', kTag, "CDlgStockAllocationManager::FillPage", L"query stock allocations fail");
    return;
  }
  CProductStockAllocation allocation;
  allocation.m_ullMask = ProductStockAllocationCol::kAll;
  while (data->GetNextProductStockAllocation(cursor, allocation)) AddRow(allocation.id, &allocation);
  data->EndQuery(cursor);
}

DWORD CDlgStockAllocationManager::LookupScanned(const CString& strCode) {
  CString text;
  text.Format(L"进货记录没有找到\n%s", strCode.GetString());
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->ShowFloatMsg(text, TRUE, TRUE);
  return RESULT_NOT_EXIST;
}

INT_PTR CDlgStockAllocationManager::ConfirmReceive(int row) {
  const UINT id = GetRowId(row);
  if (id == 0) return IDCANCEL;
  CDlgConfirmReceiveStock dlg(this);
  dlg.m_allocation.id = id;
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK) SetRowTexts(row, &dlg.m_allocation);
  return result;
}

DWORD CDlgStockAllocationManager::SyncAllocations() {
  if (CDataManager* data = CDataManager::GetInstance()) {
    data->SetSettingLong(&m_nBusinessId, SETTING_SYNC_PRODUCT_LAST_UPDATED, 0);
    data->SetSettingLong(&m_nBusinessId, SETTING_SYNC_CATEGORY_LAST_UPDATED, 0);
  }
  const DWORD ret = PromptSync(SYNC_STEP_LIST_STOCK_ALLOCATION);
  Reload();
  return ret;
}

DWORD CDlgStockAllocationManager::BatchConfirmReceive() {
  const DWORD ret = PromptSync(SYNC_STEP_BATCH_CONFIRM_RECEIVE_STOCK);
  Reload();
  return ret;
}
