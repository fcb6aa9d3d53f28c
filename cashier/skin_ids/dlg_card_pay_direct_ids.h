// Coupon write-off without an order of the order view: the dialog stores an
// order of its own and redeems the coupon against it.
#pragma once

#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_card_pay_direct {

inline constexpr wchar_t kWindow[] = L"DlgCardPayDirect";

// Controls.
using pay_dialog_ids::kCancel;
using pay_dialog_ids::kEditAmount;   // amount of the purchase in yuan
using pay_dialog_ids::kEditCode;     // coupon code
using pay_dialog_ids::kEditSubject;  // goods description
using pay_dialog_ids::kOk;
// Elements.
using pay_dialog_ids::kCardAmountText;  // what the coupon paid and what is still due
using pay_dialog_ids::kStatusText;

inline constexpr int kControls[] = {kOk, kCancel, kEditCode, kEditAmount, kEditSubject};
inline constexpr const wchar_t* kElements[] = {kStatusText, kCardAmountText};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"pay.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_card_pay_direct
