// The member's orders in the member view, with the order manager's filters
// (order number, commit time range, status) and its column layout.
#pragma once

#include <array>

#include "cashier/skin_ids/list_pager_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/skin_ids/time_range_filter_ids.h"

namespace cashier::skin_ids::dlg_customer_order_list {

inline constexpr wchar_t kWindow[] = L"DlgCustomerOrderList";

// Controls.
// The order list: the template's report list view, columns from the order
// manager's layout; the skin only places it.
inline constexpr int kListOrders = 1035;
inline constexpr int kEditNumber = 1018;  // order number, matched exactly
inline constexpr int kCheckAll = 1017;    // every status; the boxes below are ignored
inline constexpr int kCheckCancelled = 1016;
inline constexpr int kCheckComplete = 1015;
inline constexpr int kCheckWaitPay = 1012;
inline constexpr int kCheckWaitDelivery = 1013;
inline constexpr int kCheckWaitReceive = 1014;
// Commands.
inline constexpr int kCmdQuery = 32806;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdViewOrder = 32837;  // open in the order view
inline constexpr int kCmdPrintBill = 32823;

inline constexpr int kControls[] = {kEditNumber,
                                    time_range_filter::kCheckTimeRange,
                                    kCheckAll,
                                    kCheckCancelled,
                                    kCheckComplete,
                                    kCheckWaitPay,
                                    kCheckWaitDelivery,
                                    kCheckWaitReceive,
                                    list_pager::kEditPage,
                                    list_pager::kEditPageSize};
inline constexpr auto kPlaced = time_range_filter::WithPickers({kListOrders, Made::kReportList});
inline constexpr const wchar_t* kElements[] = {list_pager::kPagesText};
inline constexpr auto kCommands =
    list_pager::WithPageCommands(std::array{kCmdQuery, kCmdRefresh, kCmdViewOrder, kCmdPrintBill});
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"customer.xml", Placement::kOwnSize,
                                    kControls, kElements,   kCommands,       {},
                                    {},        {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_customer_order_list
