// The skin windows of the document "product.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_change_product_stock_ids.h"
#include "cashier/skin_ids/dlg_confirm_receive_stock_ids.h"
#include "cashier/skin_ids/dlg_product_main_ids.h"
#include "cashier/skin_ids/dlg_product_manager_ids.h"
#include "cashier/skin_ids/dlg_stock_allocation_manager_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

// Lists five id tables by address, so a table edited in its own header is seen here without a
// change. Only adding or removing a window touches this array, and then its length too.
inline constexpr std::array<const SkinWindowIds*, 5> kProductWindows{
    &dlg_product_main::kIds, &dlg_product_manager::kIds, &dlg_stock_allocation_manager::kIds,
    &dlg_change_product_stock::kIds, &dlg_confirm_receive_stock::kIds,
};

}  // namespace cashier::skin_ids
