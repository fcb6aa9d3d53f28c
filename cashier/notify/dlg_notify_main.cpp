/*
 * Shows stored notifications one page at a time. OnLogin loads the saved filter, column layout and
 * page size, then calls Reload, which reads the controls, builds m_condition, counts the matches
 * and has LoadPage fetch the first page. Paging and sorting go through LoadPage alone and reuse
 * the condition that Reload left. Each list row points at a record held in m_rows, so rows and
 * records are cleared together.
 */
#include "cashier/notify/dlg_notify_main.h"

#include <time.h>

#include "cashier/base/till_session.h"
#include "cashier/base/till_skin.h"
#include "cashier/skin_ids/dlg_notify_manager_ids.h"
#include "cashier/ui/list_columns.h"
#include "cashier/ui/my_ui_manager.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "platform/afx/win/ddx.h"
#include "platform/afx/win/header_ctrl.h"
#include "skin/api/qvs_api.h"

namespace ids = cashier::skin_ids::dlg_notify_manager;
namespace range = cashier::skin_ids::time_range_filter;

IMPLEMENT_DYNCREATE(CDlgNotifyMain, CDlgMainPanel)

BEGIN_MESSAGE_MAP(CDlgNotifyMain, CPager<CDlgMainPanel>)
ON_MESSAGE(WM_KICKIDLE, OnKickIdle)
ON_COMMAND(ids::kCmdQuery, OnReload)
ON_COMMAND(ids::kCmdRefresh, OnReload)
ON_UPDATE_COMMAND_UI(ids::kCmdRefresh, OnUpdateReload)
ON_COMMAND(ids::kCmdViewOrder, OnViewOrder)
ON_UPDATE_COMMAND_UI(ids::kCmdViewOrder, OnUpdateViewOrder)
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

constexpr wchar_t kTag[] = L"CDlgNotifyMain";
constexpr wchar_t kColumnsSection[] = L"PelkCashierNotifyListColumns";
// Grid lines, full-row select and info tips.
constexpr LPARAM kListStyles = 0x421;

}  // namespace

// The range starts out as today from 00:00:00 to 23:59:59. Day and time of day sit in separate
// pickers, and Reload joins each pair with PelkDateAtTime.
CDlgNotifyMain::CDlgNotifyMain() : CPager<CDlgMainPanel>(IDD, nullptr) {
  m_tFromDate = static_cast<__time64_t>(::time(nullptr));
  m_tFromTime = PelkTodayAt(0, 0, 0);
  m_tToDate = PelkTodayAt(23, 59, 59);
  m_tToTime = m_tToDate;
}

CDlgNotifyMain::~CDlgNotifyMain() = default;

BOOL CDlgNotifyMain::OnInitDialog() {
  qvsSkinWindow(GetCashierSkin(), m_hWnd, QVS_CTLTYPE_DIALOG, ids::kWindow, 0, 0);
  qvsSetNotifyWindow(m_hWnd, nullptr, m_hWnd);
  CPager<CDlgMainPanel>::OnInitDialog();
  return TRUE;
}

void CDlgNotifyMain::DoDataExchange(CDataExchange* pDX) {
  CPager<CDlgMainPanel>::DoDataExchange(pDX);
  DDX_Control(pDX, ids::kListNotify, m_list);
  DDX_Text(pDX, ids::kEditSender, m_condition.customer);
  DDX_Check(pDX, range::kCheckTimeRange, m_bTimeFilter);
  DDX_DateTimeCtrl(pDX, range::kStartDate, m_tFromDate);
  DDX_DateTimeCtrl(pDX, range::kStartTime, m_tFromTime);
  DDX_DateTimeCtrl(pDX, range::kEndDate, m_tToDate);
  DDX_DateTimeCtrl(pDX, range::kEndTime, m_tToTime);
}

void CDlgNotifyMain::OnDestroy() {
  // The rows must go while the list still has its window, because DeleteAllRows returns without
  // doing anything once the window is gone.
  DeleteAllRows();
  CPager<CDlgMainPanel>::OnDestroy();
}

LRESULT CDlgNotifyMain::OnKickIdle(WPARAM, LPARAM) {
  qvsUpdateCmdUI(m_hWnd, 1);
  return 0;
}

// The order matters: saved values are pushed into the controls with UpdateData(FALSE) before
// Reload, which reads the controls back and would otherwise replace them with what the pickers
// showed. The columns are also set up first, since AddRow fills cells by the column list.
void CDlgNotifyMain::OnLogin() {
  m_nBusinessId = tillsession::Business().id;
  m_nCashierId = tillsession::Cashier().id;
  CDataManager* data = CDataManager::GetInstance();
  if (m_nBusinessId != 0 && data != nullptr) {
    m_bTimeFilter = data->GetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_CHECK_SEND_AT) != 0;
    const LONG from = data->GetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_START_TIME_FILTER);
    const LONG to = data->GetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_END_TIME_FILTER);
    m_nCheckAll = data->GetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_CHECK_ALL);
    // A stored 0 keeps the pickers' own values (today's range).
    if (from != 0) m_tFromDate = m_tFromTime = from;
    // One stored time holds both a day and a time of day, so the same value goes to both pickers
    // of the pair.
    if (to != 0) m_tToDate = m_tToTime = to;
    UpdateData(FALSE);
  }

  m_columns.DBLoadColumnInfo(&m_nBusinessId, kColumnsSection);
  m_columns.SetupListColumn(m_list);
  m_list.SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, kListStyles);

  m_nPageSize = PELK_PAGER_DEFAULT_SIZE;
  if (data != nullptr && m_nCashierId != 0) {
    const LONG size = data->GetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_ITEMS_PER_PAGE);
    // A stored size counts only from 1 up to PELK_PAGER_MAX_SIZE; 0, a negative or a larger value
    // gives the default.
    m_nPageSize = size > 0 && size <= static_cast<LONG>(PELK_PAGER_MAX_SIZE) ? static_cast<UINT>(size)
                                                                             : PELK_PAGER_DEFAULT_SIZE;
  }
  InitPager();
  Reload();
}

int CDlgNotifyMain::OnActivateView(BOOL bActivate, CNewDialog* pOther) {
  UI_LOG('i', kTag, "CDlgNotifyMain::OnActivateView", L"bAcitavted=%d,pOther=%p", bActivate,
         static_cast<void*>(pOther));
  if (bActivate) Reload();
  return 1;
}

// Runs the whole query again from the first page. The list is emptied first, so a failed count
// leaves it empty and returns the error; the filter settings are then not written.
DWORD CDlgNotifyMain::Reload() {
  const char* const fn = "CDlgNotifyMain::Reload";
  DeleteAllRows();
  UpdateData(TRUE);
  m_strExtra.Empty();
  m_query.m_ullMask = NotifyCol::kAll;
  m_query.m_ullWhere = 0;

  // The mask is rebuilt from zero because its bits decide which fields of the condition apply.
  // With the time filter off, the times keep their earlier values but no bit asks for them.
  m_condition.conditionMask = 0;
  if (!m_condition.customer.IsEmpty()) m_condition.conditionMask |= NOTIFY_CONDITION_CUSTOMER;
  if (m_bTimeFilter) {
    m_condition.startTime = PelkDateAtTime(m_tFromDate, m_tFromTime);
    m_condition.endTime = PelkDateAtTime(m_tToDate, m_tToTime);
    // A joined time of 0 sets no bit, which leaves that end of the range open.
    if (m_condition.startTime != 0) m_condition.conditionMask |= NOTIFY_CONDITION_START_TIME;
    if (m_condition.endTime != 0) m_condition.conditionMask |= NOTIFY_CONDITION_END_TIME;
  }

  ResetPager();
  CDataManager* data = CDataManager::GetInstance();
  if (ReadPageSize() && m_nBusinessId != 0 && data != nullptr)
    data->SetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_ITEMS_PER_PAGE,
                                static_cast<LONG>(m_nPageSize));

  LONG total = 0;
  // Without a data manager the result is 1, so the code below treats it as a failed count.
  const DWORD ret = data != nullptr ? data->GetNotifyCount(m_query, &m_condition, m_strExtra, total) : 1;
  if (ret != 0) {
    UI_LOG('e', kTag, fn, L"get notify count fail=%d\n", static_cast<int>(ret));
    return ret;
  }
  UI_LOG('i', kTag, fn, L"get notify count=%u\n", static_cast<UINT>(total));
  if (SetPagerTotal(static_cast<UINT>(total))) LoadPage(0);
  if (m_nBusinessId != 0) WriteSettings();
  return 0;
}

void CDlgNotifyMain::WriteSettings() {
  // Reads the controls again for the time check box, while the two times come from m_condition as
  // Reload joined them. m_nCheckAll has no control in DoDataExchange and goes back as it was
  // loaded.
  UpdateData(TRUE);
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  data->SetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_CHECK_SEND_AT, m_bTimeFilter);
  data->SetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_START_TIME_FILTER,
                              static_cast<LONG>(m_condition.startTime));
  data->SetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_END_TIME_FILTER,
                              static_cast<LONG>(m_condition.endTime));
  data->SetCashierSettingLong(m_nCashierId, CASHIER_SETTING_NOTIFY_CHECK_ALL, m_nCheckAll);
}

// Pages count from 0 and the offset is nPage times the page size: page 2 at 50 rows a page starts
// at row 100. The filter controls are not read here, so text typed since the last Reload does not
// change the result halfway through the pages.
DWORD CDlgNotifyMain::LoadPage(UINT nPage) {
  DeleteAllRows();
  ShowPage(nPage);
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return 0;
  const int row = m_columns.GetOrderByColumnIndex();
  // A negative index means no column is sorted, and the query then gets 0 as its order.
  const ULONGLONG order = row >= 0 ? m_columns.GetColumnTable()[row].sortColumn : 0;
  CDBSmartQuery* query =
      data->StartGetNotify(m_query, static_cast<int>(m_nPageSize), static_cast<int>(nPage * m_nPageSize),
                           &m_condition, m_strExtra, order, m_columns.IsAscending());
  if (query == nullptr) return 0;
  CNotify record;
  record.m_ullMask = m_query.m_ullMask;
  while (data->GetNextNotify(query, record)) {
    AddRow(record);
    // A fresh record for each fetch keeps values of one row from showing up in the next. The mask
    // is lost with the old record and has to be set again.
    record = CNotify();
    record.m_ullMask = m_query.m_ullMask;
  }
  data->EndQuery(query);
  return 0;
}

// The row is inserted with the id as its text, and the formatters then fill the cells, the first
// one included if its column has a formatter. When the insertion fails, nothing has been added to
// m_rows yet.
void CDlgNotifyMain::AddRow(const CNotify& notify) {
  CString text;
  text.Format(L"%u", notify.id);
  const int item = m_list.InsertItem(m_list.GetItemCount(), text);
  if (item < 0) return;
  CNotify* copy = m_rows.Add(notify);
  int position = 0;
  CString scratch;
  for (POSITION pos = m_columns.GetColumnInfoList().GetHeadPosition(); pos != nullptr; ++position) {
    const tagCOLUMN_INFO* column = m_columns.GetColumnInfoList().GetNext(pos);
    // The position advances for a column without a formatter too, so later cells stay under their
    // own headers.
    if (column->formatter != nullptr) m_list.SetItemText(item, position, column->formatter(copy, scratch));
  }
  // The item data is the copy in m_rows, not the caller's record, which LoadPage overwrites on its
  // next fetch.
  m_list.SetItemData(item, CItemDataStore<CNotify>::ToItemData(copy));
}

void CDlgNotifyMain::DeleteAllRows() {
  if (m_list.GetSafeHwnd() == nullptr) return;
  // Items go before records, since their item data points into m_rows.
  m_list.DeleteAllItems();
  m_rows.Clear();
}

// Searching from -1 finds the first selected row. The pointer belongs to m_rows and is good only
// until the next DeleteAllRows, so do not keep it across a reload or a page change.
const CNotify* CDlgNotifyMain::GetSelectedNotify() const {
  if (m_list.GetSafeHwnd() == nullptr) return nullptr;
  const int item = m_list.GetNextItem(-1, LVNI_SELECTED);
  return item >= 0 ? CItemDataStore<CNotify>::FromItemData(m_list.GetItemData(item)) : nullptr;
}

void CDlgNotifyMain::OnReload() { Reload(); }

void CDlgNotifyMain::OnUpdateReload(CCmdUI* pCmdUI) { pCmdUI->Enable(TRUE); }

void CDlgNotifyMain::OnViewOrder() {
  const CNotify* notify = GetSelectedNotify();
  if (notify == nullptr) return;
  UI_LOG('i', kTag, "CDlgNotifyMain::OnViewOrder", L"id=%u,oid=%u", notify->id, notify->oid);
}

void CDlgNotifyMain::OnUpdateViewOrder(CCmdUI* pCmdUI) { pCmdUI->Enable(GetSelectedNotify() != nullptr); }

void CDlgNotifyMain::OnScanCode(const CString& strCode) {
  CString message;
  message.Format(L"通知没有找到\n%s", strCode.GetString());
  if (CMyUIManager* ui = CMyUIManager::GetInstance()) ui->ShowFloatMsg(message, TRUE, TRUE);
}

BOOL CDlgNotifyMain::PreTranslateMessage(MSG* pMsg) {
  if (TranslateListKeys(pMsg, ids::kListNotify)) return TRUE;
  return CPager<CDlgMainPanel>::PreTranslateMessage(pMsg);
}

BOOL CDlgNotifyMain::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  CHeaderCtrl* headerCtrl = m_list.GetSafeHwnd() != nullptr ? m_list.GetHeaderCtrl() : nullptr;
  // The sender is compared with the list's own header, so the same codes from another control are
  // not taken for a column action. The base class gets the message in either case.
  if (header != nullptr && headerCtrl != nullptr && header->hwndFrom == headerCtrl->GetSafeHwnd()) {
    if (header->code == HDN_ENDTRACKW) OnHeaderEndTrack(reinterpret_cast<const NMHEADERW*>(lParam));
    if (header->code == HDN_ITEMCLICKW) OnHeaderItemClick(reinterpret_cast<const NMHEADERW*>(lParam));
  }
  return CPager<CDlgMainPanel>::OnNotify(wParam, lParam, pResult);
}

void CDlgNotifyMain::OnHeaderEndTrack(const NMHEADERW* pHeader) {
  // The width in cxy is valid only when the mask has HDI_WIDTH.
  if (pHeader->pitem == nullptr || (pHeader->pitem->mask & HDI_WIDTH) == 0) return;
  PelkStoreColumnWidth(m_list, m_columns, pHeader->iItem, pHeader->pitem->cxy, &m_nBusinessId,
                       kColumnsSection);
}

void CDlgNotifyMain::OnHeaderItemClick(const NMHEADERW* pHeader) {
  // The column-info list is in display order; its rows name the table's.
  const int row = PelkLayoutRowAt(m_columns, pHeader->iItem);
  if (row < 0) return;
  // The old sort position has to be looked up before SetOrderByColumn replaces it; -1 stands for
  // no earlier sort column.
  const int sortRow = m_columns.GetOrderByColumnIndex();
  const int previous = sortRow >= 0 ? PelkLayoutPositionOf(m_columns, sortRow) : -1;
  const int ascending = PelkToggleSortArrow(m_list, previous, pHeader->iItem);
  if (ascending < 0) return;
  m_columns.SetOrderByColumn(row, ascending ? TRUE : FALSE);
  // Sorting changes the order but not the number of matches, so the first page is loaded again
  // without a new count.
  LoadPage(0);
}
