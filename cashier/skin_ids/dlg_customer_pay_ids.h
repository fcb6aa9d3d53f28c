// The member-card pay dialog: pays an order of the pay view from the
// member's card balance.
#pragma once

#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_customer_pay {

inline constexpr wchar_t kWindow[] = L"DlgCustomerPay";

// Controls.
using pay_dialog_ids::kCancel;
using pay_dialog_ids::kEditAmount;  // amount in yuan
using pay_dialog_ids::kEditCode;    // member card number
using pay_dialog_ids::kOk;
inline constexpr int kEditPassword = 1020;  // the card's payment password
// Elements.
using pay_dialog_ids::kCardAmountText;  // the card's balance
using pay_dialog_ids::kStatusText;

inline constexpr int kControls[] = {kOk, kCancel, kEditCode, kEditAmount, kEditPassword};
inline constexpr const wchar_t* kElements[] = {kStatusText, kCardAmountText};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"pay.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_customer_pay
