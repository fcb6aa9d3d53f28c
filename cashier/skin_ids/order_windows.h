// The skin windows of the document "order.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_add_order_product_ids.h"
#include "cashier/skin_ids/dlg_confirm_delivery_ids.h"
#include "cashier/skin_ids/dlg_delivery_ids.h"
#include "cashier/skin_ids/dlg_order_main_ids.h"
#include "cashier/skin_ids/dlg_order_manager_ids.h"
#include "cashier/skin_ids/dlg_print_order_product_ids.h"
#include "cashier/skin_ids/ptp_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/skin_ids/wnd_search_product_ids.h"

namespace cashier::skin_ids {

// Collects pointers to eight id tables, among them the touch panel that sits inside another view
// and the search pop-up. A ninth entry fails to compile until the length is raised, while raising
// the length alone leaves a null pointer for a loop to hit.
inline constexpr std::array<const SkinWindowIds*, 8> kOrderWindows{
    &dlg_order_main::kIds,
    &ptp::kIds,
    &wnd_search_product::kIds,
    &dlg_add_order_product::kIds,
    &dlg_print_order_product::kIds,
    &dlg_order_manager::kIds,
    &dlg_delivery::kIds,
    &dlg_confirm_delivery::kIds,
};

}  // namespace cashier::skin_ids
