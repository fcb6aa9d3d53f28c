// The skin windows of the document "set.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_order_bill_print_set_ids.h"
#include "cashier/skin_ids/dlg_printer_manager_ids.h"
#include "cashier/skin_ids/dlg_set_basic_ids.h"
#include "cashier/skin_ids/dlg_set_printer_ids.h"
#include "cashier/skin_ids/dlg_setting_ids.h"
#include "cashier/skin_ids/dlg_sync_set_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

// Puts six id tables behind one array of pointers, the sync settings page among them. The array
// owns nothing: it refers to constants defined in the included headers, and its length has to
// match the entries.
inline constexpr std::array<const SkinWindowIds*, 6> kSetWindows{
    &dlg_setting::kIds,          &dlg_set_basic::kIds,       &dlg_sync_set::kIds,
    &dlg_order_bill_print_set::kIds, &dlg_printer_manager::kIds, &dlg_set_printer::kIds,
};

}  // namespace cashier::skin_ids
