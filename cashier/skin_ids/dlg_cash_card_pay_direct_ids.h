// Voucher write-off without an order of the order view, the twin of the coupon
// write-off: the dialog stores an order of its own and redeems the voucher
// against it.
#pragma once

#include "cashier/skin_ids/dlg_card_pay_direct_ids.h"
#include "cashier/skin_ids/pay_dialog_ids.h"

namespace cashier::skin_ids::dlg_cash_card_pay_direct {

// The controls, elements and commands of its twin.
using namespace dlg_card_pay_direct;

inline constexpr wchar_t kWindow[] = L"DlgCashCardPayDirect";

inline constexpr SkinWindowIds kIds = pay_dialog_ids::Twin(kWindow, dlg_card_pay_direct::kIds);

}  // namespace cashier::skin_ids::dlg_cash_card_pay_direct
