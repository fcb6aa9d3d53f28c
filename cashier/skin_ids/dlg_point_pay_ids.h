// The points pay dialog: pays an order of the pay view with the member's
// points.
#pragma once

#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_point_pay {

inline constexpr wchar_t kWindow[] = L"DlgPointPay";

// Controls.
using pay_dialog_ids::kCancel;
using pay_dialog_ids::kEditAmount;  // amount in yuan
using pay_dialog_ids::kEditCode;    // member card number
using pay_dialog_ids::kOk;
// Elements.
using pay_dialog_ids::kCardAmountText;  // the member's points left
using pay_dialog_ids::kStatusText;

inline constexpr int kControls[] = {kOk, kCancel, kEditCode, kEditAmount};
inline constexpr const wchar_t* kElements[] = {kStatusText, kCardAmountText};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"pay.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_point_pay
