// The order-entry view: the open order's lines, the product touch panel, the
// current line, the sums, the order's and the member's data and the actions
// on the order.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_order_main {

inline constexpr wchar_t kWindow[] = L"DlgOrderMain";

// Controls.
inline constexpr int kEditProduct = 1010;  // product code or name; scans land here
inline constexpr int kEditMember = 1033;   // member number, searched on Enter
inline constexpr int kEditWaiter = 1060;   // the waiter's employee number
// The lines grid: the view creates it itself (window class "MFCGridCtrl"), so
// it is not one of the skin's controls; the skin's element "list/grid" places it.
inline constexpr int kGridLines = 1012;
inline constexpr PlacedControl kPlaced[] = {{kGridLines, Made::kLinesGrid}};

// Elements.
inline constexpr wchar_t kRoomText[] = L"group_top/group_title/room";  // the order's table; hidden when none
inline constexpr wchar_t kProductName[] = L"group_top/group_title/pname";  // current line, or the scan prompt
inline constexpr wchar_t kProductPrice[] = L"group_top/group_price/price";  // "unit price x count"
inline constexpr wchar_t kProductTotal[] = L"group_top/group_price/total";  // the current line's total
inline constexpr wchar_t kSumUnits[] = L"group_sum/sum1/sum_total_product";
inline constexpr wchar_t kSumProductPrice[] = L"group_sum/sum1/sum_product_price";
inline constexpr wchar_t kSumPrice[] = L"group_sum/sum1/sum_total_price";  // what the order costs
inline constexpr wchar_t kSumPaid[] = L"group_sum/sum1/sum_paid";
inline constexpr wchar_t kSumPoints[] = L"group_sum/sum1/sum_point";
inline constexpr wchar_t kOrderNumber[] = L"group_order/order_line1/ordernumline/edit_onum";
inline constexpr wchar_t kOrderStatus[] = L"group_order/order_line1/orderstatusline/edit_status";
inline constexpr wchar_t kOrderDate[] = L"group_order/order_line1/ordercommitline/edit_odate";
inline constexpr wchar_t kMemberName[] = L"group_order/order_line2/csearchline/edit_customer";
inline constexpr wchar_t kMemberCard[] = L"group_order/order_line2/ccardline/edit_ccard";
inline constexpr wchar_t kMemberPoints[] = L"group_order/order_line2/cpointline/edit_cpoint";
inline constexpr wchar_t kMemberAmount[] = L"group_order/order_line2/camountline/edit_camount";
inline constexpr wchar_t kWaiterNumber[] = L"group_order/order_line3/serverline/edit_server";
inline constexpr wchar_t kLineList[] = L"list";   // the lines grid's area
inline constexpr wchar_t kTouchPanel[] = L"ptp";  // the touch panel's area; one of the two is visible

// Commands.
inline constexpr int kCmdNewOrder = 32776;
inline constexpr int kCmdCancelOrder = 32777;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdRecalculate = 32954;
inline constexpr int kCmdPay = 32778;
inline constexpr int kCmdEndOrder = 32780;
inline constexpr int kCmdTouchPanel = 32819;  // switches between the touch panel and the line list
inline constexpr int kCmdPrintBill = 32779;
inline constexpr int kCmdKitchenPrint = 32948;
inline constexpr int kCmdBindRoom = 32950;  // binds a table to the order

inline constexpr int kControls[] = {kEditProduct, kEditMember, kEditWaiter};
inline constexpr const wchar_t* kElements[] = {
    kRoomText,     kProductName,  kProductPrice, kProductTotal, kSumUnits,   kSumProductPrice, kSumPrice,
    kSumPaid,      kSumPoints,    kOrderNumber,  kOrderStatus,  kOrderDate,  kMemberName,      kMemberCard,
    kMemberPoints, kMemberAmount, kWaiterNumber, kLineList,     kTouchPanel,
};
inline constexpr int kCommands[] = {kCmdNewOrder,     kCmdCancelOrder, kCmdRefresh,    kCmdRecalculate,
                                    kCmdPay,          kCmdEndOrder,    kCmdTouchPanel, kCmdPrintBill,
                                    kCmdKitchenPrint, kCmdBindRoom};
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"order.xml", Placement::kView,
                                    kControls, kElements,   kCommands,    {},
                                    {},        {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_order_main
