/*
 * Translates order statuses between enum value, stored code and display name through one table.
 * The row index is the status number, so table and enum must keep the same order. A number found
 * from a code can go straight to the name lookup, which turns the -1 of an unknown code into an
 * empty name.
 */
#include "data/records/order_status.h"

#include <cwchar>
#include <iterator>

namespace {

struct ORDER_STATUS_NAME {
  LPCTSTR code;
  LPCTSTR name;
};

// Indexed by EOrderStatus.
const ORDER_STATUS_NAME kStatus[] = {
    {L"INIT", L"未支付"},          {L"WAIT_PAY", L"待付款"}, {L"PAID", L"已付款"},
    {L"WAIT_DELIVERY", L"待发货"}, {L"DELIVERY", L"已发货"}, {L"WAIT_RECEIVE", L"待收货"},
    {L"RECEIVED", L"已收货"},      {L"COMPLETE", L"已完成"}, {L"CDELETE", L"客户取消"},
    {L"BDELETE", L"商家取消"},
};
// Checks only the number of rows, 10 for a last value of 9; two swapped rows would still compile.
static_assert(std::size(kStatus) == static_cast<size_t>(EOrderStatus::kBusinessDeleted) + 1);

}  // namespace

// The index is not checked, so status must be one of the enum's named values.
LPCTSTR PelkOrderStatusText(EOrderStatus status) { return kStatus[static_cast<int>(status)].code; }

// A null text matches no status.
bool PelkIsOrderStatus(LPCTSTR text, EOrderStatus status) {
  return text && wcscasecmp(text, PelkOrderStatusText(status)) == 0;
}

// Scans the table from the top: "paid" matches the third row and gives 2.
int PelkFindOrderStatus(LPCTSTR code) {
  if (!code) return -1;
  for (int i = 0; i < static_cast<int>(std::size(kStatus)); ++i)
    if (wcscasecmp(code, kStatus[i].code) == 0) return i;
  return -1;
}

LPCTSTR PelkOrderStatusName(int number) {
  return number >= 0 && number < static_cast<int>(std::size(kStatus)) ? kStatus[number].name : L"";
}
