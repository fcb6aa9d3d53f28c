// The coupon dialog of the pay view: a coupon code redeemed against the
// order being paid.
#pragma once

#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_cash_card_pay {

inline constexpr wchar_t kWindow[] = L"DlgCashCardPay";

// Controls.
using pay_dialog_ids::kCancel;
using pay_dialog_ids::kEditAmount;  // amount in yuan
using pay_dialog_ids::kEditCode;    // coupon code
using pay_dialog_ids::kOk;
// Elements.
using pay_dialog_ids::kStatusText;

inline constexpr int kControls[] = {kOk, kCancel, kEditCode, kEditAmount};
inline constexpr const wchar_t* kElements[] = {kStatusText};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"pay.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_cash_card_pay
