// The stock-allocation list: goods sent to the stations, page by page, with
// the confirmation of their receipt.
#pragma once

#include <array>

#include "cashier/skin_ids/list_pager_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_stock_allocation_manager {

inline constexpr wchar_t kWindow[] = L"DlgStockAllocationManager";

// Controls.
// The template's report list view, columns from the allocation-list layout;
// the skin only places it.
inline constexpr int kListAllocations = 1049;
// Commands.
inline constexpr int kCmdQuery = 32806;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdSyncAllocations = 32925;
inline constexpr int kCmdConfirmReceive = 32927;       // of the selected allocation
inline constexpr int kCmdBatchConfirmReceive = 32971;  // every received allocation, with the cloud

inline constexpr int kControls[] = {list_pager::kEditPage, list_pager::kEditPageSize};
inline constexpr PlacedControl kPlaced[] = {{kListAllocations, Made::kReportList}};
inline constexpr const wchar_t* kElements[] = {list_pager::kPagesText};
inline constexpr auto kCommands = list_pager::WithPageCommands(
    std::array{kCmdQuery, kCmdRefresh, kCmdSyncAllocations, kCmdConfirmReceive, kCmdBatchConfirmReceive});
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"product.xml", Placement::kView,
                                    kControls, kElements,   kCommands,      {},
                                    {},        {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_stock_allocation_manager
