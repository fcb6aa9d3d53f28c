// The cash, bank card and transfer pay dialog: books a payment taken outside
// the till in the cloud.
#pragma once

#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_cash_pay {

inline constexpr wchar_t kWindow[] = L"DlgCashPay";

// Controls.
using pay_dialog_ids::kCancel;
using pay_dialog_ids::kEditAmount;  // amount in yuan
using pay_dialog_ids::kEditCode;    // member number (read-only once the order has one)
using pay_dialog_ids::kOk;
// Elements.
using pay_dialog_ids::kStatusText;
inline constexpr wchar_t kMethodText[] = L"line1/method";  // the pay method in words
inline constexpr wchar_t kFeeLabel[] =
    L"line1/line12/fee_label";  // the amount's label ("充值金额" for a recharge)

inline constexpr int kControls[] = {kOk, kCancel, kEditCode, kEditAmount};
inline constexpr const wchar_t* kElements[] = {kStatusText, kMethodText, kFeeLabel};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"pay.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_cash_pay
