// The skin windows of the document "customer.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/customer_info_ids.h"
#include "cashier/skin_ids/dlg_consume_card_ids.h"
#include "cashier/skin_ids/dlg_customer_card_detail_ids.h"
#include "cashier/skin_ids/dlg_customer_card_list_ids.h"
#include "cashier/skin_ids/dlg_customer_main_ids.h"
#include "cashier/skin_ids/dlg_customer_order_list_ids.h"
#include "cashier/skin_ids/dlg_customer_recharge_ids.h"
#include "cashier/skin_ids/dlg_edit_customer_ids.h"
#include "cashier/skin_ids/dlg_input_customer_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

// The size is written out, so it must grow with the list: a tenth entry under size 9 does not
// compile, while a size larger than the list compiles and leaves null pointers at the end, which
// AllSkinWindows would pass on to its callers.
inline constexpr std::array<const SkinWindowIds*, 9> kCustomerWindows{
    &dlg_customer_main::kIds,      &customer_info::kIds,
    &dlg_customer_card_list::kIds, &dlg_customer_order_list::kIds,
    &dlg_edit_customer::kIds,      &dlg_input_customer::kIds,
    &dlg_customer_recharge::kIds,  &dlg_customer_card_detail::kIds,
    &dlg_consume_card::kIds,
};

}  // namespace cashier::skin_ids
