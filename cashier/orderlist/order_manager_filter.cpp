// The order list's filter: its controls, its saved settings, and the count
// and page queries it drives.
#include "cashier/orderlist/dlg_order_manager.h"
#include "cashier/skin_ids/dlg_order_manager.h"
#include "cashier/ui/edit_windows.h"
#include "cashier/ui/list_columns.h"
#include "cashier/ui/ui_log.h"
#include "data/data_manager.h"
#include "data/like_pattern.h"
#include "data/settings.h"
#include "database/bound_statement.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"
#include "platform/ui/controls/date_controls.h"

namespace ids = cashier::skin_ids::dlg_order_manager;
namespace range = cashier::skin_ids::time_range_filter;

namespace {

constexpr wchar_t kTag[] = L"CDlgOrderManager";

CTime ReadPicker(HWND dialog, int id, const CTime& fallback) {
  HWND picker = ::GetDlgItem(dialog, id);
  SYSTEMTIME st{};
  if (picker == nullptr ||
      ::SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
    return fallback;
  return CTime(st);
}

void WritePicker(HWND dialog, int id, const CTime& time) {
  HWND picker = ::GetDlgItem(dialog, id);
  SYSTEMTIME st{};
  if (picker == nullptr || !time.GetAsSystemTime(st)) return;
  ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

int ReadCheck(HWND dialog, int id, int fallback) {
  HWND box = ::GetDlgItem(dialog, id);
  return box != nullptr ? (::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0) : fallback;
}

void WriteCheck(HWND dialog, int id, int value) {
  if (HWND box = ::GetDlgItem(dialog, id))
    ::SendMessageW(box, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

CString ReadText(HWND dialog, int id, const CString& fallback) {
  HWND edit = ::GetDlgItem(dialog, id);
  return edit != nullptr ? PelkWindowText(edit) : fallback;
}

}  // namespace

void CDlgOrderManager::ReadControls() {
  HWND h = m_hWnd;
  m_strNumber = ReadText(h, ids::kEditNumber, m_strNumber);
  m_strKey = ReadText(h, ids::kEditKey, m_strKey);
  m_strSpare1 = ReadText(h, ids::kEditSpare1, m_strSpare1);
  m_strSpare2 = ReadText(h, ids::kEditSpare2, m_strSpare2);
  m_bCheckAll = ReadCheck(h, ids::kCheckAllStatus, m_bCheckAll);
  m_bCheckStockout = ReadCheck(h, ids::kCheckStockout, m_bCheckStockout);
  m_bCheckDelivery = ReadCheck(h, ids::kCheckDelivery, m_bCheckDelivery);
  m_bCheckCommitAt = ReadCheck(h, range::kCheckTimeRange, m_bCheckCommitAt);
  m_condition.isComplete = ReadCheck(h, ids::kCheckComplete, m_condition.isComplete);
  m_condition.isCancel = ReadCheck(h, ids::kCheckCancelled, m_condition.isCancel);
  m_condition.isWaitPay = ReadCheck(h, ids::kCheckWaitPay, m_condition.isWaitPay);
  m_condition.isWaitDelivery = ReadCheck(h, ids::kCheckWaitDelivery, m_condition.isWaitDelivery);
  m_condition.isWaitReceive = ReadCheck(h, ids::kCheckWaitReceive, m_condition.isWaitReceive);
  m_filter.oIsOnline = ReadCheck(h, ids::kCheckOnline, m_filter.oIsOnline);
  m_startDate = ReadPicker(h, range::kStartDate, m_startDate);
  m_startTime = ReadPicker(h, range::kStartTime, m_startTime);
  m_endDate = ReadPicker(h, range::kEndDate, m_endDate);
  m_endTime = ReadPicker(h, range::kEndTime, m_endTime);
}

void CDlgOrderManager::WriteControls() {
  HWND h = m_hWnd;
  ::SetDlgItemTextW(h, ids::kEditNumber, m_strNumber);
  ::SetDlgItemTextW(h, ids::kEditKey, m_strKey);
  ::SetDlgItemTextW(h, ids::kEditSpare1, m_strSpare1);
  ::SetDlgItemTextW(h, ids::kEditSpare2, m_strSpare2);
  WriteCheck(h, ids::kCheckAllStatus, m_bCheckAll);
  WriteCheck(h, ids::kCheckStockout, m_bCheckStockout);
  WriteCheck(h, ids::kCheckDelivery, m_bCheckDelivery);
  WriteCheck(h, range::kCheckTimeRange, m_bCheckCommitAt);
  WriteCheck(h, ids::kCheckComplete, m_condition.isComplete);
  WriteCheck(h, ids::kCheckCancelled, m_condition.isCancel);
  WriteCheck(h, ids::kCheckWaitPay, m_condition.isWaitPay);
  WriteCheck(h, ids::kCheckWaitDelivery, m_condition.isWaitDelivery);
  WriteCheck(h, ids::kCheckWaitReceive, m_condition.isWaitReceive);
  WriteCheck(h, ids::kCheckOnline, m_filter.oIsOnline);
  WritePicker(h, range::kStartDate, m_startDate);
  WritePicker(h, range::kStartTime, m_startTime);
  WritePicker(h, range::kEndDate, m_endDate);
  WritePicker(h, range::kEndTime, m_endTime);
}

LONGLONG CDlgOrderManager::GetRangeStart() const {
  return PelkDateAtTime(m_startDate.GetTime(), m_startTime.GetTime());
}
LONGLONG CDlgOrderManager::GetRangeEnd() const {
  return PelkDateAtTime(m_endDate.GetTime(), m_endTime.GetTime());
}

void CDlgOrderManager::LoadFilter() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return;
  const UINT cid = m_nCashierId;
  auto get = [&](int row) { return data->GetCashierSettingLong(cid, row); };
  m_bCheckCommitAt = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_COMMIT_AT);
  // Stored as 32-bit seconds; 0 keeps the pickers' own values.
  if (const LONG start = get(CASHIER_SETTING_ORDER_MANAGER_START_TIME_FILTER))
    m_startDate = m_startTime = CTime(start);
  if (const LONG end = get(CASHIER_SETTING_ORDER_MANAGER_END_TIME_FILTER)) m_endDate = m_endTime = CTime(end);
  m_bCheckAll = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_ALL);
  m_condition.isWaitPay = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_PAY);
  m_condition.isWaitDelivery = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_DELIVERY);
  m_condition.isWaitReceive = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_RECEIVE);
  m_condition.isCancel = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_CANCEL);
  m_condition.isComplete = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_COMPLETE);
  m_bCheckStockout = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_STOCKOUT_STATION);
  m_nStockoutStationId = static_cast<UINT>(get(CASHIER_SETTING_ORDER_MANAGER_STOCKOUT_STATION_ID));
  m_bCheckDelivery = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_DELIVERY_STATION);
  m_nDeliveryStationId = static_cast<UINT>(get(CASHIER_SETTING_ORDER_MANAGER_DELIVERY_STATION_ID));
  m_filter.oStationId = m_nStockoutStationId;
  m_filter.oDeliveryStationId = m_nDeliveryStationId;
  m_filter.oIsOnline = get(CASHIER_SETTING_ORDER_MANAGER_ONLINE);
  WriteControls();
}

void CDlgOrderManager::SaveFilter() {
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr || !m_bLoggedIn) return;
  ReadControls();
  const UINT cid = m_nCashierId;
  const struct {
    int row;
    LONG value;
  } rows[] = {
      {CASHIER_SETTING_ORDER_MANAGER_ORDERS_PER_PAGE, static_cast<LONG>(m_nPageSize)},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_COMMIT_AT, m_bCheckCommitAt},
      {CASHIER_SETTING_ORDER_MANAGER_START_TIME_FILTER, static_cast<LONG>(GetRangeStart())},
      {CASHIER_SETTING_ORDER_MANAGER_END_TIME_FILTER, static_cast<LONG>(GetRangeEnd())},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_ALL, m_bCheckAll},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_PAY, m_condition.isWaitPay},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_DELIVERY, m_condition.isWaitDelivery},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_RECEIVE, m_condition.isWaitReceive},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_CANCEL, m_condition.isCancel},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_COMPLETE, m_condition.isComplete},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_STOCKOUT_STATION, m_bCheckStockout},
      {CASHIER_SETTING_ORDER_MANAGER_STOCKOUT_STATION_ID, static_cast<LONG>(m_nStockoutStationId)},
      {CASHIER_SETTING_ORDER_MANAGER_CHECK_DELIVERY_STATION, m_bCheckDelivery},
      {CASHIER_SETTING_ORDER_MANAGER_DELIVERY_STATION_ID, static_cast<LONG>(m_nDeliveryStationId)},
      {CASHIER_SETTING_ORDER_MANAGER_ONLINE, m_filter.oIsOnline},
  };
  for (const auto& r : rows) {
    const DWORD ret = data->SetCashierSettingLong(cid, r.row, r.value);
    if (ret != RESULT_OK)
      UI_LOG('e', kTag, "CDlgOrderManager::SaveFilter", L"save setting fail:row=%d,ret=%u", r.row, ret);
  }
}

void CDlgOrderManager::BuildSearchCondition(CDBStatement& extra) const {
  extra.Clear();
  if (!m_strNumber.IsEmpty()) {
    extra += L"oNumber LIKE ? ESCAPE '!'";
    extra.AddText(CString(PelkLikeContains(m_strNumber).c_str()));
  }
  if (!m_strKey.IsEmpty()) {
    if (!extra.Text().empty()) extra += L" AND ";
    extra +=
        L"(oReceiver LIKE ? ESCAPE '!' OR oMobile LIKE ? ESCAPE '!' OR oCustomerNumber LIKE ? ESCAPE '!')";
    const CString pattern(PelkLikeContains(m_strKey).c_str());
    for (int i = 0; i < 3; ++i) extra.AddText(pattern);
  }
}

DWORD CDlgOrderManager::Reload() {
  const char* const fn = "CDlgOrderManager::Reload";
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ReadControls();
  m_strExtraCondition.Empty();

  m_filter.m_ullMask = ORDER_COLUMN_ALL;
  m_filter.oHidden = 0;
  m_filter.m_ullWhere = OrderCol::oHidden;  // hidden orders are never listed
  m_condition.flags = 0;
  if (!m_strNumber.IsEmpty()) m_filter.oNumber = m_strNumber;
  if (!m_strKey.IsEmpty()) {
    m_condition.customer = m_strKey;
    m_condition.flags |= OQC1_FLAG_CUSTOMER;
  }
  if (m_bCheckStockout && m_nStockoutStationId != 0) {
    m_filter.oStationId = m_nStockoutStationId;
    m_filter.m_ullWhere |= OrderCol::oStationId;
  }
  if (m_bCheckDelivery && m_nDeliveryStationId != 0) {
    m_filter.oDeliveryStationId = m_nDeliveryStationId;
    m_filter.m_ullWhere |= OrderCol::oDeliveryStationId;
  }
  if (m_bCheckCommitAt) {
    m_condition.startTime = GetRangeStart();
    m_condition.endTime = GetRangeEnd();
    if (m_condition.startTime != 0) m_condition.flags |= OQC1_FLAG_START_TIME;
    if (m_condition.endTime != 0) m_condition.flags |= OQC1_FLAG_END_TIME;
  }
  if (!m_bCheckAll) {
    if (m_condition.isCancel) m_condition.flags |= OQC1_FLAG_CANCEL;
    if (m_condition.isComplete) m_condition.flags |= OQC1_FLAG_COMPLETE;
    if (m_condition.isWaitPay) m_condition.flags |= OQC1_FLAG_WAIT_PAY;
    if (m_condition.isWaitDelivery) m_condition.flags |= OQC1_FLAG_WAIT_DELIVERY;
    if (m_condition.isWaitReceive) m_condition.flags |= OQC1_FLAG_WAIT_RECEIVE;
    if (m_filter.oIsOnline) m_filter.m_ullWhere |= OrderCol::oIsOnline;
  }

  ResetPager();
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
  const DWORD ret = data->GetOrderCount(m_filter, &m_condition, extra, total);
  if (ret != RESULT_OK) {
    UI_LOG('e', kTag, fn, L"get user count fail=%d\n", static_cast<int>(ret));
    return ret;
  }
  UI_LOG('i', kTag, fn, L"get user count=%u\n", static_cast<UINT>(total));
  if (SetPagerTotal(static_cast<UINT>(total))) LoadPage(0);
  SaveFilter();
  return RESULT_OK;
}

DWORD CDlgOrderManager::LoadPage(UINT nPage) {
  if (m_list.GetSafeHwnd() != nullptr) m_list.DeleteAllItems();
  ShowPage(nPage);
  CDataManager* data = CDataManager::GetInstance();
  if (data == nullptr) return RESULT_OK;
  CDBStatement extra;
  BuildSearchCondition(extra);
  COrder order;
  m_filter.m_ullMask = ORDER_COLUMN_ALL;
  CDBSmartQuery* cursor =
      data->StartGetOrder(m_filter, static_cast<int>(m_nPageSize), static_cast<int>(m_nPageSize * nPage),
                          &m_condition, extra, 0, m_layout.GetQueryOrderBy(), m_layout.IsAscending());
  if (cursor == nullptr) return RESULT_OK;
  order.m_ullMask = m_filter.m_ullMask;
  CString package;
  while (data->GetNextOrder(cursor, order, 0, package)) AppendRow(order);
  data->EndQuery(cursor);
  return RESULT_OK;
}
