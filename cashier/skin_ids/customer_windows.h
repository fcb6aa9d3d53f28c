// The skin windows of the document "customer.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/customer_info.h"
#include "cashier/skin_ids/dlg_consume_card.h"
#include "cashier/skin_ids/dlg_customer_card_detail.h"
#include "cashier/skin_ids/dlg_customer_card_list.h"
#include "cashier/skin_ids/dlg_customer_main.h"
#include "cashier/skin_ids/dlg_customer_order_list.h"
#include "cashier/skin_ids/dlg_customer_recharge.h"
#include "cashier/skin_ids/dlg_edit_customer.h"
#include "cashier/skin_ids/dlg_input_customer.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

inline constexpr std::array<const SkinWindowIds*, 9> kCustomerWindows{
    &dlg_customer_main::kIds,      &customer_info::kIds,
    &dlg_customer_card_list::kIds, &dlg_customer_order_list::kIds,
    &dlg_edit_customer::kIds,      &dlg_input_customer::kIds,
    &dlg_customer_recharge::kIds,  &dlg_customer_card_detail::kIds,
    &dlg_consume_card::kIds,
};

}  // namespace cashier::skin_ids
