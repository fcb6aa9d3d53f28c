// The skin windows of the document "pay.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_add_point_ids.h"
#include "cashier/skin_ids/dlg_alipay_bar_pay_ids.h"
#include "cashier/skin_ids/dlg_card_pay_direct_ids.h"
#include "cashier/skin_ids/dlg_cash_card_pay_direct_ids.h"
#include "cashier/skin_ids/dlg_cash_card_pay_ids.h"
#include "cashier/skin_ids/dlg_cash_pay_ids.h"
#include "cashier/skin_ids/dlg_customer_pay_direct_ids.h"
#include "cashier/skin_ids/dlg_customer_pay_ids.h"
#include "cashier/skin_ids/dlg_order_pay_ids.h"
#include "cashier/skin_ids/dlg_pay_main_ids.h"
#include "cashier/skin_ids/dlg_point_pay_ids.h"
#include "cashier/skin_ids/dlg_reduce_point_ids.h"
#include "cashier/skin_ids/dlg_wxmicro_pay_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids {

// Brings the id tables of thirteen windows into one array that a loop can walk without knowing
// their namespaces. A new window needs its header included, its table's address added and the
// length raised together. The tables are inline constants, so each has one address in the whole
// program and the pointers stay valid for as long as it runs.
inline constexpr std::array<const SkinWindowIds*, 13> kPayWindows{
    &dlg_order_pay::kIds,
    &dlg_pay_main::kIds,
    &dlg_cash_pay::kIds,
    &dlg_wxmicro_pay::kIds,
    &dlg_alipay_bar_pay::kIds,
    &dlg_customer_pay::kIds,
    &dlg_point_pay::kIds,
    &dlg_customer_pay_direct::kIds,
    &dlg_add_point::kIds,
    &dlg_reduce_point::kIds,
    &dlg_cash_card_pay::kIds,
    &dlg_card_pay_direct::kIds,
    &dlg_cash_card_pay_direct::kIds,
};

}  // namespace cashier::skin_ids
