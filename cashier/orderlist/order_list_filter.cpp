/*
 * Carries the order lists' filter between the cashier's saved settings, the dialog's controls and
 * the query condition. Load and ReadControls fill the members, WriteControls shows them, and
 * BuildCondition turns them into range values and flags. Those flags are as old as the last
 * BuildCondition call, so it has to run again after the members change. Each range end is held as
 * two times, one supplying the day and the other the time of day.
 */
#include "cashier/orderlist/order_list_filter.h"

#include "cashier/skin_ids/dlg_customer_order_list_ids.h"
#include "cashier/skin_ids/dlg_order_manager_ids.h"
#include "cashier/ui/list_columns.h"
#include "cashier/ui/list_pager.h"
#include "data/data_manager.h"
#include "data/settings.h"
#include "platform/ui/controls/date_controls.h"

namespace ids = cashier::skin_ids::dlg_order_manager;
namespace range = cashier::skin_ids::time_range_filter;

// Both lists carry the boxes under the same ids (the member's list uses the
// order manager's template).
namespace member = cashier::skin_ids::dlg_customer_order_list;
// ReadControls and WriteControls use the order manager's ids for both lists. Should the ids drift
// apart, the build stops here instead of the member's list reading the wrong boxes.
static_assert(member::kCheckAll == ids::kCheckAllStatus && member::kCheckCancelled == ids::kCheckCancelled &&
              member::kCheckComplete == ids::kCheckComplete && member::kCheckWaitPay == ids::kCheckWaitPay &&
              member::kCheckWaitDelivery == ids::kCheckWaitDelivery &&
              member::kCheckWaitReceive == ids::kCheckWaitReceive);

// The fallback covers a missing picker and one with no date set. The null test is needed:
// SendMessage to no window returns 0, which equals GDT_VALID, and the zeroed st would then pass
// for a time.
CTime PelkReadPicker(HWND dialog, int id, const CTime& fallback) {
  HWND picker = ::GetDlgItem(dialog, id);
  SYSTEMTIME st{};
  if (picker == nullptr ||
      ::SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&st)) != GDT_VALID)
    return fallback;
  return CTime(st);
}

void PelkWritePicker(HWND dialog, int id, const CTime& time) {
  HWND picker = ::GetDlgItem(dialog, id);
  SYSTEMTIME st{};
  // A time that has no SYSTEMTIME form leaves the picker as it was.
  if (picker == nullptr || !time.GetAsSystemTime(st)) return;
  ::SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&st));
}

// Gives 1 for a ticked box and 0 for any other state, the indeterminate one included; the fallback
// is for a missing box alone.
int PelkReadCheck(HWND dialog, int id, int fallback) {
  HWND box = ::GetDlgItem(dialog, id);
  return box != nullptr ? (::SendMessageW(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0) : fallback;
}

void PelkWriteCheck(HWND dialog, int id, int value) {
  if (HWND box = ::GetDlgItem(dialog, id))
    ::SendMessageW(box, BM_SETCHECK, value ? BST_CHECKED : BST_UNCHECKED, 0);
}

// The date members also carry a time of day and the time members a date. Those parts are ignored
// when the range is put together.
COrderListFilter::COrderListFilter()
    : m_startDate(CTime::GetCurrentTime()),
      m_startTime(PelkTodayAt(0, 0, 0)),
      m_endDate(CTime::GetCurrentTime()),
      m_endTime(PelkTodayAt(23, 59, 59)) {}

void COrderListFilter::Load(CDataManager& data, UINT cashierId) {
  auto get = [&](int row) { return data.GetCashierSettingLong(cashierId, row); };
  m_bCheckCommitAt = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_COMMIT_AT);
  // Stored as 32-bit seconds; 0 keeps the pickers' own values.
  if (const LONG start = get(CASHIER_SETTING_ORDER_MANAGER_START_TIME_FILTER))
    m_startDate = m_startTime = CTime(start);
  // One stored moment fills both members of an end: 9 March 18:30 gives the date picker its day
  // and the time picker its 18:30.
  if (const LONG end = get(CASHIER_SETTING_ORDER_MANAGER_END_TIME_FILTER)) m_endDate = m_endTime = CTime(end);
  m_bCheckAll = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_ALL);
  m_condition.isWaitPay = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_PAY);
  m_condition.isWaitDelivery = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_DELIVERY);
  m_condition.isWaitReceive = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_WAIT_RECEIVE);
  m_condition.isCancel = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_CANCEL);
  m_condition.isComplete = get(CASHIER_SETTING_ORDER_MANAGER_CHECK_COMPLETE);
}

void COrderListFilter::ReadControls(HWND h) {
  m_bCheckAll = PelkReadCheck(h, ids::kCheckAllStatus, m_bCheckAll);
  m_bCheckCommitAt = PelkReadCheck(h, range::kCheckTimeRange, m_bCheckCommitAt);
  m_condition.isComplete = PelkReadCheck(h, ids::kCheckComplete, m_condition.isComplete);
  m_condition.isCancel = PelkReadCheck(h, ids::kCheckCancelled, m_condition.isCancel);
  m_condition.isWaitPay = PelkReadCheck(h, ids::kCheckWaitPay, m_condition.isWaitPay);
  m_condition.isWaitDelivery = PelkReadCheck(h, ids::kCheckWaitDelivery, m_condition.isWaitDelivery);
  m_condition.isWaitReceive = PelkReadCheck(h, ids::kCheckWaitReceive, m_condition.isWaitReceive);
  m_startDate = PelkReadPicker(h, range::kStartDate, m_startDate);
  m_startTime = PelkReadPicker(h, range::kStartTime, m_startTime);
  m_endDate = PelkReadPicker(h, range::kEndDate, m_endDate);
  m_endTime = PelkReadPicker(h, range::kEndTime, m_endTime);
}

void COrderListFilter::WriteControls(HWND h) const {
  PelkWriteCheck(h, ids::kCheckAllStatus, m_bCheckAll);
  PelkWriteCheck(h, range::kCheckTimeRange, m_bCheckCommitAt);
  PelkWriteCheck(h, ids::kCheckComplete, m_condition.isComplete);
  PelkWriteCheck(h, ids::kCheckCancelled, m_condition.isCancel);
  PelkWriteCheck(h, ids::kCheckWaitPay, m_condition.isWaitPay);
  PelkWriteCheck(h, ids::kCheckWaitDelivery, m_condition.isWaitDelivery);
  PelkWriteCheck(h, ids::kCheckWaitReceive, m_condition.isWaitReceive);
  PelkWritePicker(h, range::kStartDate, m_startDate);
  PelkWritePicker(h, range::kStartTime, m_startTime);
  PelkWritePicker(h, range::kEndDate, m_endDate);
  PelkWritePicker(h, range::kEndTime, m_endTime);
}

// Example: m_startDate at 5 May 14:20 and m_startTime at 1 May 08:30 give 5 May 08:30.
LONGLONG COrderListFilter::GetRangeStart() const {
  return PelkDateAtTime(m_startDate.GetTime(), m_startTime.GetTime());
}

LONGLONG COrderListFilter::GetRangeEnd() const {
  return PelkDateAtTime(m_endDate.GetTime(), m_endTime.GetTime());
}

// Flags start from zero so that a box unticked since the last call leaves nothing behind. With the
// range box off, startTime and endTime keep their old values but get no flag, so the flags must be
// looked at before the times.
BOOL COrderListFilter::BuildCondition() {
  COrderQueryCondition1& c = m_condition;
  c.flags = 0;
  if (m_bCheckCommitAt) {
    c.startTime = GetRangeStart();
    c.endTime = GetRangeEnd();
    // The two ends are flagged apart, so a range may have just one of them.
    if (c.startTime != 0) c.flags |= OQC1_FLAG_START_TIME;
    if (c.endTime != 0) c.flags |= OQC1_FLAG_END_TIME;
  }
  // The range flags set above stay: the all box lifts the status filter, not the dates. With
  // neither this box nor a status box ticked the result is TRUE with no status flag set.
  if (m_bCheckAll) return FALSE;
  if (c.isCancel) c.flags |= OQC1_FLAG_CANCEL;
  if (c.isComplete) c.flags |= OQC1_FLAG_COMPLETE;
  if (c.isWaitPay) c.flags |= OQC1_FLAG_WAIT_PAY;
  if (c.isWaitDelivery) c.flags |= OQC1_FLAG_WAIT_DELIVERY;
  if (c.isWaitReceive) c.flags |= OQC1_FLAG_WAIT_RECEIVE;
  return TRUE;
}

// A saved 50 is used as it is, while 0, a negative number or 501 gives the default; a value out of
// range is not clamped to the nearest limit.
UINT COrderListFilter::LoadPageSize(CDataManager& data, UINT cashierId) {
  const LONG size = data.GetCashierSettingLong(cashierId, CASHIER_SETTING_ORDER_MANAGER_ORDERS_PER_PAGE);
  return size > 0 && size <= static_cast<LONG>(PELK_PAGER_MAX_SIZE) ? static_cast<UINT>(size)
                                                                    : PELK_PAGER_DEFAULT_SIZE;
}
