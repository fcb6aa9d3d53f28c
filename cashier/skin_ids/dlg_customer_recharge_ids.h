// Topping up a member's card: the amount, typed or one of eight presets,
// paid in cash, by bank card, by transfer or by WeChat.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_customer_recharge {

inline constexpr wchar_t kWindow[] = L"DlgCustomerRecharge";

// Controls.
inline constexpr int kEditAmount = 1016;  // in yuan
// Elements.
inline constexpr wchar_t kStatusText[] = L"group_top/msg";
// Commands: the preset amounts, in yuan.
inline constexpr int kCmdPreset10 = 1036;
inline constexpr int kCmdPreset20 = 1037;
inline constexpr int kCmdPreset50 = 1038;
inline constexpr int kCmdPreset100 = 1039;
inline constexpr int kCmdPreset200 = 1040;
inline constexpr int kCmdPreset500 = 1041;
inline constexpr int kCmdPreset1000 = 1042;
inline constexpr int kCmdPreset2000 = 1043;
// Commands: how the customer pays.
inline constexpr int kCmdCash = 32785;
inline constexpr int kCmdPos = 32920;  // bank card
inline constexpr int kCmdTransfer = 32921;
inline constexpr int kCmdWeixin = 32787;
inline constexpr int kCmdAlipay = 32788;  // shown, carries no action
inline constexpr int kCmdOk = 1;
inline constexpr int kCmdCancel = 2;

inline constexpr int kControls[] = {kEditAmount};
inline constexpr const wchar_t* kElements[] = {kStatusText};
inline constexpr int kCommands[] = {kCmdPreset10,  kCmdPreset20,  kCmdPreset50,   kCmdPreset100,
                                    kCmdPreset200, kCmdPreset500, kCmdPreset1000, kCmdPreset2000,
                                    kCmdCash,      kCmdPos,       kCmdTransfer,   kCmdWeixin,
                                    kCmdAlipay,    kCmdOk,        kCmdCancel};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"customer.xml", Placement::kOwnSize, kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_customer_recharge
