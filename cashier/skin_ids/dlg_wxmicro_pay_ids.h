// The WeChat pay-code dialog: the customer's pay code scanned, the wallet
// charged through the cloud.
#pragma once

#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_wxmicro_pay {

inline constexpr wchar_t kWindow[] = L"DlgWxmicroPay";

// Controls.
using pay_dialog_ids::kCancel;
using pay_dialog_ids::kEditAmount;  // amount in yuan
using pay_dialog_ids::kEditCode;    // the scanned pay code
using pay_dialog_ids::kOk;
// Elements.
using pay_dialog_ids::kStatusText;
// Commands.
inline constexpr int kCmdQuery = 32912;  // asks the cloud about an earlier payment with the code

inline constexpr int kControls[] = {kOk, kCancel, kEditCode, kEditAmount};
inline constexpr const wchar_t* kElements[] = {kStatusText};
inline constexpr int kCommands[] = {kCmdQuery};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindOther, L"pay.xml", Placement::kOwnSize, kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_wxmicro_pay
