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
using pay_dialog_ids::kCmdQuery;

inline constexpr SkinWindowIds kIds{kWindow,
                                    kKindOther,
                                    L"pay.xml",
                                    Placement::kOwnSize,
                                    pay_dialog_ids::kPayCodeControls,
                                    pay_dialog_ids::kPayCodeElements,
                                    pay_dialog_ids::kPayCodeCommands,
                                    {},
                                    {},
                                    {}};

}  // namespace cashier::skin_ids::dlg_wxmicro_pay
