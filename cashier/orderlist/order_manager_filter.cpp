// The order list's filter: its controls, its saved settings, and the count
// and page queries it drives.
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/orderlist/order_list_rows.h"
#include "cashier/skin_ids/dlg_order_manager_ids.h"
#include "cashier/ui/edit_windows.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/like_pattern.h"
#include "data/settings.h"
#include "database/bound_statement.h"
#include "foundation/framework/result_codes.h"

namespace ids = cashier::skin_ids::dlg_order_manager;

namespace {

constexpr wchar_t kTag[] = L"CDlgOrderManager";

// A missing control yields the fallback instead of an empty text, so a caller that passes the
// member's current value keeps it.
CString ReadText(HWND dialog, int id, const CString& fallback) {
  HWND edit = ::GetDlgItem(dialog, id);
  return edit != nullptr ? PelkWindowText(edit) : fallback;
}

}  // namespace

// Copies the controls into the members that the queries and SaveFilter work from. Both Reload and
// SaveFilter call this before they use those members, so an edit on screen counts from then on.
void CDlgOrderManager::ReadControls() {
  HWND h = m_hWnd;
  m_strNumber = ReadText(h, ids::kEditNumber, m_strNumber);
  m_strKey = ReadText(h, ids::kEditKey, m_strKey);
  m_strSpare1 = ReadText(h, ids::kEditSpare1, m_strSpare1);
  m_strSpare2 = ReadText(h, ids::kEditSpare2, m_strSpare2);
  m_bCheckStockout = PelkReadCheck(h, ids::kCheckStockout, m_bCheckStockout);
  m_bCheckDelivery = PelkReadCheck(h, ids::kCheckDelivery, m_bCheckDelivery);
  m_filter.oIsOnline = PelkReadCheck(h, ids::kCheckOnline, m_filter.oIsOnline);
  m_range.ReadControls(h);
}

// The reverse of ReadControls, over the same controls. A control added to one belongs in the other
// too, or the next read replaces a loaded value with whatever the control happens to show.
void CDlgOrderManager::WriteControls() {
  HWND h = m_hWnd;
  ::SetDlgItemTextW(h, ids::kEditNumber, m_strNumber);
  ::SetDlgItemTextW(h, ids::kEditKey, m_strKey);
  ::SetDlgItemTextW(h, ids::kEditSpare1, m_strSpare1);
  ::SetDlgItemTextW(h, ids::kEditSpare2, m_strSpare2);
  PelkWriteCheck(h, ids::kCheckStockout, m_bCheckStockout);
  PelkWriteCheck(h, ids::kCheckDelivery, m_bCheckDelivery);
  PelkWriteCheck(h, ids::kCheckOnline, m_filter.oIsOnline);
  m_range.WriteControls(h);
}

// Brings back the cashier's saved range, boxes and stations. The number, key and spare texts are
// not among the settings read here, so they keep their current values.
void CDlgOrderManager::LoadFilter() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  const UINT cid = m_nCashierId;
  m_range.Load(*data, cid);
  auto get = [&](int row) { return data->GetCashierSettingLong(cid, row); };
  m_bCheckStockout = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_STOCKOUT_STATION);
  m_nStockoutStationId = static_cast<UINT>(get(CASHIER_SETTING_ORDER_MANAGER_STOCKOUT_STATION_ID));
  m_bCheckDelivery = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_DELIVERY_STATION);
  m_nDeliveryStationId = static_cast<UINT>(get(CASHIER_SETTING_ORDER_MANAGER_DELIVERY_STATION_ID));
  // Only the ids are copied to the filter here. The where bits that make them count are set in
  // Reload, and only while the matching box is ticked.
  m_filter.oStationId = m_nStockoutStationId;
  m_filter.oDeliveryStationId = m_nDeliveryStationId;
  m_filter.oIsOnline = get(CASHIER_SETTING_ORDER_MANAGER_ONLINE);
  // Comes last: Reload starts by reading the controls, which would otherwise overwrite the loaded
  // values.
  WriteControls();
}

// Does nothing before log-in, since the settings are stored under the cashier's id.
void CDlgOrderManager::SaveFilter() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr || !m_bLoggedIn) return;
  ReadControls();
  const UINT cid = m_nCashierId;
  // Flags, times and ids all fit one LONG, so a single loop can store them. The station and online
  // rows must match those LoadFilter reads.
  const struct {
    int row;
    LONG value;
  } rows[] = {
      {CASHIER_SETTING_ORDER_MANAGER_ORDERS_PER_PAGE, static_cast<LONG>(m_nPageSize)},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_COMMIT_AT, m_range.m_bCheckCommitAt},
      {CASHIER_SETTING_ORDER_MANAGER_START_TIME_FILTER, static_cast<LONG>(m_range.GetRangeStart())},
      {CASHIER_SETTING_ORDER_MANAGER_END_TIME_FILTER, static_cast<LONG>(m_range.GetRangeEnd())},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_ALL, m_range.m_bCheckAll},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_PAY, m_range.m_condition.isWaitPay},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_DELIVERY, m_range.m_condition.isWaitDelivery},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_RECEIVE, m_range.m_condition.isWaitReceive},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_CANCEL, m_range.m_condition.isCancel},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_COMPLETE, m_range.m_condition.isComplete},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_STOCKOUT_STATION, m_bCheckStockout},
      {CASHIER_SETTING_ORDER_MANAGER_STOCKOUT_STATION_ID, static_cast<LONG>(m_nStockoutStationId)},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_DELIVERY_STATION, m_bCheckDelivery},
      {CASHIER_SETTING_ORDER_MANAGER_DELIVERY_STATION_ID, static_cast<LONG>(m_nDeliveryStationId)},
      {CASHIER_SETTING_ORDER_MANAGER_ONLINE, m_filter.oIsOnline},
  };
  // Each row is stored on its own. A failure is logged and the loop goes on, so one bad row does
  // not cost the others.
  for (const auto& r : rows) {
    const DWORD ret = data->SetCashierSettingLong(cid, r.row, r.value);
    if (ret != RESULT_OK)
      UI_LOG('e', kTag, "CDlgOrderManager::SaveFilter", L"save setting fail:row=%d,ret=%u", r.row, ret);
  }
}

// Builds the text search as SQL with one placeholder per bound text, added in the same order. With
// number "12" and key "139" it gives the number test AND the bracketed group, with four texts
// bound; with both empty the statement stays empty.
void CDlgOrderManager::BuildSearchCondition(CDBStatement& extra) const {
  extra.Clear();
  if (!m_strNumber.IsEmpty()) {
    extra += L"oNumber LIKE ? ESCAPE '!'";
    extra.AddText(CString(PelkLikeContains(m_strNumber).c_str()));
  }
  if (!m_strKey.IsEmpty()) {
    // The joining AND is needed only when the number test stands before it.
    if (!extra.Text().empty()) extra += L" AND ";
    // The brackets keep the three ORs together; without them AND would bind to the receiver test
    // alone and a phone match would ignore the number.
    extra +=
        L"(oReceiver LIKE ? ESCAPE '!' OR oMobile LIKE ? ESCAPE '!' OR oCustomerNumber LIKE ? ESCAPE '!')";
    const CString pattern(PelkLikeContains(m_strKey).c_str());
    // One copy of the pattern for each of the three placeholders above.
    for (int i = 0; i < 3; ++i) extra.AddText(pattern);
  }
}

// Starts the query afresh: reads the controls, rebuilds the filter, counts the matches, sizes the
// pager and shows the first page. Row clicks and page changes afterwards work on the filter built
// here.
DWORD CDlgOrderManager::Reload() {
  const char* const fn = "CDlgOrderManager::Reload";
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ReadControls();
  m_strExtraCondition.Empty();

  m_filter.m_ullMask = OrderCol::kAll;
  m_filter.oHidden = 0;
  // Assigned, not OR-ed, so conditions left from the previous query drop out before the bits below
  // are added.
  m_filter.m_ullWhere = OrderCol::oHidden;  // hidden orders are never listed
  COrderQueryCondition1& condition = m_range.m_condition;
  // The range and status flags; the online box filters with the statuses.
  const BOOL byStatus = m_range.BuildCondition();
  if (byStatus && m_filter.oIsOnline) m_filter.m_ullWhere |= OrderCol::oIsOnline;
  if (!m_strNumber.IsEmpty()) m_filter.oNumber = m_strNumber;
  if (!m_strKey.IsEmpty()) {
    condition.customer = m_strKey;
    condition.flags |= OQC1_FLAG_CUSTOMER;
  }
  // A ticked box with no station chosen (id 0) adds no condition, so the list is not narrowed to
  // station 0. The delivery station follows the same rule.
  if (m_bCheckStockout && m_nStockoutStationId != 0) {
    m_filter.oStationId = m_nStockoutStationId;
    m_filter.m_ullWhere |= OrderCol::oStationId;
  }
  if (m_bCheckDelivery && m_nDeliveryStationId != 0) {
    m_filter.oDeliveryStationId = m_nDeliveryStationId;
    m_filter.m_ullWhere |= OrderCol::oDeliveryStationId;
  }

  ResetPager();
  // Stored at once because a failed count returns before SaveFilter, which would otherwise be the
  // one to write the page size.
  if (ReadPageSize() && m_bLoggedIn) {
    if (CDataManager* data = CDataManager::GetInstance())
      data->SetCashierSettingLong(m_nCashierId, CASHIER_SETTING_ORDER_MANAGER_ORDERS_PER_PAGE,
                                  static_cast<LONG>(m_nPageSize));
  }

  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  CDBStatement extra;
  BuildSearchCondition(extra);
  LONG total = 0;
  // The count takes the same filter, range condition and search text as LoadPage, so the pager's
  // total agrees with the rows the pages bring.
  const DWORD ret = data->GetOrderCount(m_filter, &condition, extra, total);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"get user count fail=%d\n", static_cast<int>(ret));
    return ret;
  }
  UI_LOG('i', kTag, fn, L"get user count=%u\n", static_cast<UINT>(total));
  // When the pager reports no page to show, the list stays as emptied at the top.
  if (SetPagerTotal(static_cast<UINT>(total))) LoadPage(0);
  // Reached only after a successful count; the early returns above leave the other filter settings
  // as stored before.
  SaveFilter();
  return RESULT_OK;
}

// Shows one page, counted from 0, replacing the rows of the last one. It works from the members
// and does not read the controls; SortByColumn also comes here after changing the layout's sort
// column.
DWORD CDlgOrderManager::LoadPage(UINT nPage) {
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ShowPage(nPage);
  CDBStatement extra;
  BuildSearchCondition(extra);
  // The layout goes along with the filter, and each order is appended as it arrives, so the rows
  // keep the query's order.
  const DWORD ret = PelkForEachOrderOfPage(m_filter, m_range.m_condition, extra, m_layout, m_nPageSize, nPage,
                                           [this](const COrder& order) { AppendRow(order); });
  if (ret != RESULT_OK)
    UI_LOG('e', kTag, "CDlgOrderManager::LoadPage", L"get order page fail:ret=%u,page=%u", ret, nPage);
  return RESULT_OK;
}
