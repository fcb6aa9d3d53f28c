#include "cashier/products/dlg_product_manager.h"

#include "cashier/base/cashier_resources.h"
#include "cashier/base/till_session.h"
#include "cashier/products/dlg_change_product_stock.h"
#include "cashier/skin_ids/dlg_product_main_ids.h"
#include "cashier/skin_ids/dlg_product_manager_ids.h"
#include "cashier/ui/edit_windows.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/like_pattern.h"
#include "data/settings.h"
#include "database/bound_statement.h"
#include "foundation/framework/result_codes.h"
#include "sync/manager/sync_manager.h"

namespace ids = cashier::skin_ids::dlg_product_manager;

IMPLEMENT_DYNAMIC(CDlgProductManager, CStockListBase)

BEGIN_MESSAGE_MAP(CDlgProductManager, CStockListBase)
ON_NOTIFY(NM_DBLCLK, ids::kListProducts, OnListDblClick)
ON_COMMAND(ids::kCmdSyncProducts, OnCmdSyncProducts)
ON_COMMAND(ids::kCmdChangeStock, OnCmdChangeStock)
ON_COMMAND(ids::kCmdUploadStock, OnCmdUploadStock)
ON_COMMAND(ids::kCmdDownloadStock, OnCmdDownloadStock)
ON_UPDATE_COMMAND_UI(ids::kCmdChangeStock, OnUpdateSelected)
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgProductManager";

const CStockListBase::LIST_SETUP kSetup{
    IDD_DLG_PRODUCT_MANAGER,
    cashier::skin_ids::dlg_product_main::kProductPage,
    ids::kWindow,
    L"PelkProductListColumns",
    IDR_MENU_PRODUCT,
    kTag,
    L"product",
};

// The search over the three names; each '?' takes the escaped pattern.
constexpr wchar_t kSearchCondition[] =
    L"(pName LIKE ? ESCAPE '!' OR pLongName LIKE ? ESCAPE '!' OR pPinyin LIKE ? ESCAPE '!')";

const CCashier* LoggedInCashier() { return &tillsession::Cashier(); }

DWORD PromptSync(DWORD flags) {
  CSyncManager* sync = CSyncManager::GetInstance();
  return sync != nullptr ? sync->PromptSync(flags, 0) : RESULT_INTERNAL_ERROR;
}

}  // namespace

CDlgProductManager::CDlgProductManager() : CStockListBase(kSetup, m_layout) {}
CDlgProductManager::~CDlgProductManager() = default;

void CDlgProductManager::BuildSearchCondition(LPCTSTR text, CDBStatement& condition) {
  condition.Clear();
  if (text == nullptr || *text == L'\0') return;
  condition += kSearchCondition;
  const CString pattern(PelkLikeContains(text).c_str());
  for (int i = 0; i < 3; ++i) condition.AddText(pattern);
}

void CDlgProductManager::ExchangeControls(BOOL bSave) {
  HWND search = ::GetDlgItem(m_hWnd, ids::kEditSearch);
  if (search == nullptr) return;
  if (bSave)
    m_strSearch = PelkWindowText(search);
  else
    ::SetWindowTextW(search, m_strSearch);
}

DWORD CDlgProductManager::CountRecords(LONG& count) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  m_filter = CProduct();
  m_filter.pDelete = 0;
  m_filter.m_ullMask = ProductCol::kAll;
  m_filter.m_ullWhere = ProductCol::pDelete;
  CDBStatement condition;
  BuildSearchCondition(m_strSearch, condition);
  return data->GetProductCount(m_filter, condition, count);
}

void CDlgProductManager::FillPage(int limit, int offset) {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  CDBStatement condition;
  BuildSearchCondition(m_strSearch, condition);
  m_filter.m_ullMask = ProductCol::kAll;
  CDBSmartQuery* cursor = data->StartGetProduct(m_filter, limit, offset, condition,
                                                m_layout.GetQueryOrderBy(), m_layout.IsAscending());
  if (cursor == nullptr) {
    if (data->LastCursorFailed()) UI_LOG('e', kTag, "CDlgProductManager::FillPage", L"query products fail");
    return;
  }
  CProduct product;
  product.m_ullMask = ProductCol::kAll;
  while (data->GetNextProduct(cursor, product)) AddRow(product.id, &product);
  data->EndQuery(cursor);
}

DWORD CDlgProductManager::LookupBarcode(const CString& strCode) {
  CDataManager* data = CDataManager::GetInstance();
  CProduct product;
  product.pBarcode = strCode;
  product.m_ullMask = ProductCol::id;
  product.m_ullWhere = ProductCol::pBarcode;
  if (data != nullptr && data->GetProduct(product) == RESULT_OK) return RESULT_OK;
  CString text;
  text.Format(L"商品没有找到\n%s", strCode.GetString());
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->ShowFloatMsg(text, TRUE, TRUE);
  return RESULT_NOT_EXIST;
}

void CDlgProductManager::OnListDblClick(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  const int row = reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem;
  if (row >= 0) ChangeStock(row);
}

INT_PTR CDlgProductManager::ChangeStock(int row) {
  const UINT id = GetRowId(row);
  if (id == 0) return IDCANCEL;
  CDlgChangeProductStock dlg(this);
  dlg.m_product.id = id;
  const INT_PTR result = dlg.DoModal();
  if (result == IDOK) SetRowTexts(row, &dlg.m_product);
  return result;
}

DWORD CDlgProductManager::SyncProducts() {
  if (MessageBox(L"是否仅仅同步更新内容？", L"同步确认", MB_YESNO) == IDNO) {
    // Everything again on the next product sync.
    if (CDataManager* data = CDataManager::GetInstance()) {
      data->SetSettingLong(&m_nBusinessId, SETTING_SYNC_PRODUCT_LAST_UPDATED, 0);
      data->SetSettingLong(&m_nBusinessId, SETTING_SYNC_CATEGORY_LAST_UPDATED, 0);
    }
  }
  const DWORD ret = PromptSync(SYNC_STEP_LIST_PRODUCT | SYNC_STEP_LIST_CATEGORY | SYNC_STEP_UPLOAD_STOCKS);
  Reload();
  return ret;
}

// Only the till that keeps the business's main stock uploads it; every other
// till only downloads.
DWORD CDlgProductManager::UploadStock() {
  const CCashier* cashier = LoggedInCashier();
  if (cashier == nullptr || cashier->cMainStock == 0) {
    MessageBox(L"当前配置禁止上传本地库存！", L"系统提示", MB_OK);
    return RESULT_CANCELLED;
  }
  if (MessageBox(L"是否使用本地库存覆盖云端库存？", L"同步确认", MB_YESNO) != IDYES) return RESULT_CANCELLED;
  PromptSync(SYNC_STEP_UPLOAD_STOCKS);
  Reload();
  return RESULT_OK;
}

DWORD CDlgProductManager::DownloadStock() {
  const CCashier* cashier = LoggedInCashier();
  if (cashier == nullptr || cashier->cMainStock != 0) {
    MessageBox(L"当前配置禁止下载云端库存！", L"系统提示", MB_OK);
    return RESULT_CANCELLED;
  }
  if (MessageBox(L"下载云端库存会覆盖本地库存信息？", L"同步确认", MB_YESNO) != IDYES)
    return RESULT_CANCELLED;
  PromptSync(SYNC_STEP_LIST_STOCK);
  Reload();
  return RESULT_OK;
}
