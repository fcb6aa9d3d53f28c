// The order manager view: the stored orders filtered by commit time, status,
// stations and origin, page by page (list_pager.h), with the actions on the
// selected order.
#pragma once

#include <array>

#include "cashier/skin_ids/list_pager_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/skin_ids/time_range_filter_ids.h"

namespace cashier::skin_ids::dlg_order_manager {

inline constexpr wchar_t kWindow[] = L"DlgOrderManager";

// Controls (and the pager's, list_pager.h).
// The order list: the template's report list view, one order per row, columns
// from the order-list layout; the skin only places it.
inline constexpr int kListOrders = 1035;
inline constexpr int kEditNumber = 1018;      // order number search
inline constexpr int kEditKey = 1033;         // second search key
inline constexpr int kCheckAllStatus = 1017;  // every status, no status or online filter
inline constexpr int kCheckStockout = 1019;   // only the stock-out station's orders
inline constexpr int kCheckDelivery = 1036;   // only the delivery station's orders
// The commit-time range: date and time pickers of the view's template, placed
// by the skin.
inline constexpr int kCheckComplete = 1015;
inline constexpr int kCheckCancelled = 1016;
inline constexpr int kCheckWaitPay = 1012;
inline constexpr int kCheckWaitDelivery = 1013;
inline constexpr int kCheckWaitReceive = 1014;
inline constexpr int kCheckOnline = 1020;  // only orders from the cloud
inline constexpr int kEditSpare1 = 1029;   // bound to the view's data but unused
inline constexpr int kEditSpare2 = 1030;

// Commands.
inline constexpr int kCmdQuery = 32806;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdSyncOrders = 32929;  // fetches the range's orders from the cloud
inline constexpr int kCmdPrintBill = 32823;
inline constexpr int kCmdScanMode = 32828;
inline constexpr int kCmdBatchDelivery = 32826;
inline constexpr int kCmdOpenOrder = 32837;  // in the order-entry view
inline constexpr int kCmdPay = 32778;
inline constexpr int kCmdDeliver = 32825;
inline constexpr int kCmdDownload = 32967;  // refreshes an online order from the cloud
inline constexpr int kCmdUpload = 32838;
inline constexpr int kCmdCancelOrder = 32777;

inline constexpr int kControls[] = {list_pager::kEditPage, list_pager::kEditPageSize,
                                    kEditNumber,           kEditKey,
                                    kCheckAllStatus,       kCheckStockout,
                                    kCheckDelivery,        time_range_filter::kCheckTimeRange,
                                    kCheckComplete,        kCheckCancelled,
                                    kCheckWaitPay,         kCheckWaitDelivery,
                                    kCheckWaitReceive,     kCheckOnline,
                                    kEditSpare1,           kEditSpare2};
inline constexpr auto kPlaced = time_range_filter::WithPickers({kListOrders, Made::kReportList});
inline constexpr const wchar_t* kElements[] = {list_pager::kPagesText};
inline constexpr auto kCommands = list_pager::WithPageCommands(
    std::array{kCmdQuery, kCmdRefresh, kCmdSyncOrders, kCmdPrintBill, kCmdScanMode, kCmdBatchDelivery,
               kCmdOpenOrder, kCmdPay, kCmdDeliver, kCmdDownload, kCmdUpload, kCmdCancelOrder});
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"order.xml", Placement::kView,
                                    kControls, kElements,   kCommands,    {},
                                    {},        {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_order_manager
