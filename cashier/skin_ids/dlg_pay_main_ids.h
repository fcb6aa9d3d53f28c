// The direct payments view: member-card consumption and coupon and voucher
// write-off without an order of the order view.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_pay_main {

inline constexpr wchar_t kWindow[] = L"DlgPayMain";

// Commands.
inline constexpr int kCmdCustomerPayDirect = 32840;  // member-card consumption
inline constexpr int kCmdCashCardPayDirect = 32842;  // voucher write-off
inline constexpr int kCmdCardPayDirect = 32851;      // coupon write-off

inline constexpr int kCommands[] = {kCmdCustomerPayDirect, kCmdCashCardPayDirect, kCmdCardPayDirect};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"pay.xml", Placement::kView, {}, {}, kCommands,
                                    {},      {},          {}};

}  // namespace cashier::skin_ids::dlg_pay_main
