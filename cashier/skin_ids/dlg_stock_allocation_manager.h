// The stock-allocation list: goods sent to the stations, page by page, with
// the confirmation of their receipt.
#pragma once

#include "cashier/skin_ids/dlg_product_manager.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_stock_allocation_manager {

inline constexpr wchar_t kWindow[] = L"DlgStockAllocationManager";

// Controls, elements and the pager's commands as in the product list.
using dlg_product_manager::kCmdFirstPage;
using dlg_product_manager::kCmdLastPage;
using dlg_product_manager::kCmdNextPage;
using dlg_product_manager::kCmdPrevPage;
using dlg_product_manager::kCmdQuery;
using dlg_product_manager::kCmdRefresh;
using dlg_product_manager::kEditPage;
using dlg_product_manager::kEditPageSize;
using dlg_product_manager::kPagesText;
inline constexpr int kListAllocations = 1049;
// Commands.
inline constexpr int kCmdSyncAllocations = 32925;
inline constexpr int kCmdConfirmReceive = 32927;       // of the selected allocation
inline constexpr int kCmdBatchConfirmReceive = 32971;  // every received allocation, with the cloud

inline constexpr int kControls[] = {kListAllocations, kEditPage, kEditPageSize};
inline constexpr const wchar_t* kElements[] = {kPagesText};
inline constexpr int kCommands[] = {kCmdFirstPage, kCmdPrevPage,        kCmdNextPage,       kCmdLastPage,
                                    kCmdQuery,     kCmdRefresh,         kCmdSyncAllocations, kCmdConfirmReceive,
                                    kCmdBatchConfirmReceive};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"product.xml", Placement::kView,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_stock_allocation_manager
