// Member-card consumption without an order of the order view: the dialog
// stores an order of its own and pays it from the card.
#pragma once

#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_customer_pay_direct {

inline constexpr wchar_t kWindow[] = L"DlgCustomerPayDirect";

// Controls.
using pay_dialog_ids::kCancel;
using pay_dialog_ids::kEditAmount;   // amount in yuan
using pay_dialog_ids::kEditCode;     // member card number
using pay_dialog_ids::kEditSubject;  // goods description
using pay_dialog_ids::kOk;
inline constexpr int kEditPassword = 1021;  // the card's payment password
// Elements.
using pay_dialog_ids::kCardAmountText;  // the card's balance after the payment
using pay_dialog_ids::kStatusText;

inline constexpr int kControls[] = {kOk, kCancel, kEditCode, kEditAmount, kEditSubject, kEditPassword};
inline constexpr const wchar_t* kElements[] = {kStatusText, kCardAmountText};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"pay.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_customer_pay_direct
