#include "cashier/products/stock_list_base.h"

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_product_manager_ids.h"
#include "cashier/skin_ids/dlg_stock_allocation_manager_ids.h"
#include "cashier/ui/list_columns.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_list.h"
#include "skin/api/qvs_api.h"

namespace {

// Both pages place their list under the same id, so one message map serves them.
constexpr int kListId = cashier::skin_ids::dlg_product_manager::kListProducts;
static_assert(kListId == cashier::skin_ids::dlg_stock_allocation_manager::kListAllocations);
constexpr int kCmdQuery = cashier::skin_ids::dlg_product_manager::kCmdQuery;
constexpr int kCmdRefresh = cashier::skin_ids::dlg_product_manager::kCmdRefresh;

}  // namespace

IMPLEMENT_DYNAMIC(CStockListBase, CDialogEx)

BEGIN_MESSAGE_MAP(CStockListBase, CPager<CDialogEx>)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_NOTIFY(NM_RCLICK, kListId, OnListRightClick)
ON_COMMAND(kCmdQuery, OnCmdReload)
ON_COMMAND(kCmdRefresh, OnCmdReload)
END_MESSAGE_MAP()

CStockListBase::CStockListBase(const LIST_SETUP& setup, CPrintList& layout)
    : CPager<CDialogEx>(setup.nIDTemplate, nullptr), m_setup(setup), m_layout(layout) {}

BOOL CStockListBase::CreatePanel(CWnd* pParent) { return Create(m_setup.nIDTemplate, pParent); }

BOOL CStockListBase::OnInitDialog() {
  const char* const fn = "CStockListBase::OnInitDialog";
  // The view's tabs find the page by this text.
  SetWindowText(m_setup.windowText);
  const int code = qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, m_setup.skin, 0, 0);
  if (code != 0) UI_LOG('e', m_setup.tag, fn, L"skin window fail:ret=%d", code);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  CPager<CDialogEx>::OnInitDialog();
  if (!m_list.SubclassDlgItem(kListId, this)) UI_LOG('e', m_setup.tag, fn, L"no list:id=%d", kListId);

  m_nBusinessId = tillsession::Business().id;
  m_nCashierId = tillsession::Cashier().id;
  if (m_nBusinessId != 0) ExchangeControls(FALSE);
  SetupColumns();
  if (CDataManager* data = CDataManager::GetInstance()) {
    const LONG size =
        data->GetCashierSettingLong(m_nCashierId, CASHIER_SETTING_PRODUCT_MANAGER_ITEMS_PER_PAGE);
    m_nPageSize = size > 0 && size <= static_cast<LONG>(PELK_PAGER_MAX_SIZE) ? static_cast<UINT>(size)
                                                                             : PELK_PAGER_DEFAULT_SIZE;
  }
  InitPager();
  Reload();
  return TRUE;
}

void CStockListBase::SetupColumns() {
  if (m_list.GetSafeHwnd() == nullptr) return;
  m_layout.DBLoadColumnInfo(&m_nBusinessId, m_setup.layoutSection);
  m_layout.SetupListColumn(m_list);
  m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT |
                          LVS_EX_INFOTIP);
  const int sortRow = GetOrderByRow();
  m_nSortColumn = sortRow >= 0 ? PelkLayoutPositionOf(m_layout, sortRow) : -1;
  PelkShowSortArrow(m_list, m_nSortColumn, IsOrderAscending() ? HDF_SORTUP : HDF_SORTDOWN);
}

DWORD CStockListBase::Reload() {
  const char* const fn = "CStockListBase::Reload";
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ExchangeControls(TRUE);
  ResetPager();
  if (ReadPageSize()) {
    if (CDataManager* data = CDataManager::GetInstance()) {
      const DWORD ret = data->SetCashierSettingLong(
          m_nCashierId, CASHIER_SETTING_PRODUCT_MANAGER_ITEMS_PER_PAGE, static_cast<LONG>(m_nPageSize));
      if (ret != RESULT_OK) UI_LOG('e', m_setup.tag, fn, L"save page size fail:ret=%u", ret);
    }
  }
  LONG total = 0;
  const DWORD ret = CountRecords(total);
  if (ret != RESULT_OK) {
    UI_LOG('e', m_setup.tag, fn, L"get %s count fail=%d\n", m_setup.countName, static_cast<int>(ret));
    return ret;
  }
  UI_LOG('i', m_setup.tag, fn, L"get %s count=%u\n", m_setup.countName, static_cast<UINT>(total));
  if (SetPagerTotal(static_cast<UINT>(total))) LoadPage(0);
  return RESULT_OK;
}

DWORD CStockListBase::LoadPage(UINT nPage) {
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ShowPage(nPage);
  FillPage(static_cast<int>(m_nPageSize), static_cast<int>(m_nPageSize * nPage));
  return RESULT_OK;
}

int CStockListBase::AddRow(UINT id, void* pRecord) {
  if (m_list.GetSafeHwnd() == nullptr) return -1;
  CString text;
  text.Format(L"%u", id);
  const int row = m_list.InsertItem(m_list.GetItemCount(), text);
  if (row < 0) return row;
  SetRowTexts(row, pRecord);
  m_list.SetItemData(row, id);
  return row;
}

void CStockListBase::SetRowTexts(int row, void* pRecord) {
  int sub = 0;
  CString scratch;
  const CColumnInfoList& columns = m_layout.GetColumnInfoList();
  for (POSITION pos = columns.GetHeadPosition(); pos != nullptr; ++sub) {
    const tagCOLUMN_INFO* column = columns.GetNext(pos);
    LPCTSTR text = column->formatter != nullptr ? column->formatter(pRecord, scratch) : L"";
    m_list.SetItemText(row, sub, text != nullptr ? text : L"");
  }
}

int CStockListBase::GetSelectedRow() const {
  return m_list.GetSafeHwnd() != nullptr ? m_list.GetNextItem(-1, LVNI_SELECTED) : -1;
}

UINT CStockListBase::GetRowId(int row) const {
  if (m_list.GetSafeHwnd() == nullptr || row < 0 || row >= m_list.GetItemCount()) return 0;
  return static_cast<UINT>(m_list.GetItemData(row));
}

void CStockListBase::SortByColumn(int column) {
  const int ascending = PelkToggleSortArrow(m_list, m_nSortColumn, column);
  if (ascending < 0) return;
  m_nSortColumn = column;
  // The header's position names a shown column; the layout sorts by its table row.
  const int row = PelkLayoutRowAt(m_layout, column);
  if (row >= 0) SetOrderBy(row, ascending ? TRUE : FALSE);
  // The count stays: sorting changes no row's membership.
  LoadPage(0);
}

BOOL CStockListBase::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const PelkHeaderNotice notice = PelkReadHeaderNotice(lParam);
  if (notice.kind == PelkHeaderNotice::kNone) return CPager<CDialogEx>::OnNotify(wParam, lParam, pResult);
  if (notice.kind == PelkHeaderNotice::kSort)
    SortByColumn(notice.column);
  else if (notice.kind == PelkHeaderNotice::kWidth)
    PelkStoreColumnWidth(m_list, m_layout, notice.column, notice.pixels, &m_nBusinessId,
                         m_setup.layoutSection);
  *pResult = 0;
  return TRUE;
}

void CStockListBase::OnListRightClick(NMHDR* pNotify, LRESULT* pResult) {
  *pResult = 0;
  if (reinterpret_cast<NMITEMACTIVATE*>(pNotify)->iItem < 0) return;
  if (!PelkTrackRowMenu(this, m_setup.menuId))
    UI_LOG('e', m_setup.tag, "CStockListBase::OnListRightClick", L"load menu fail:id=%u", m_setup.menuId);
}

LRESULT CStockListBase::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

BOOL CStockListBase::PreTranslateMessage(MSG* pMsg) {
  if (TranslateListKeys(pMsg, kListId)) return TRUE;
  return CPager<CDialogEx>::PreTranslateMessage(pMsg);
}

void CStockListBase::OnUpdateSelected(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedRow() >= 0); }
