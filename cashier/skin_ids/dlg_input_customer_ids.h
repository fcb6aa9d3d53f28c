// Choosing the member of the current order: a card scanned or typed, the
// member found shown below it; a second OK takes that member.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_input_customer {

inline constexpr wchar_t kWindow[] = L"DlgInputCustomer";

// Controls.
inline constexpr int kEditCard = 1018;  // member number, mobile or card number
// Elements.
inline constexpr wchar_t kStatusText[] = L"line1/status";  // prompt and lookup state
inline constexpr wchar_t kNameText[] = L"line1/line12/name";
inline constexpr wchar_t kCardText[] = L"line1/line13/card";      // member number
inline constexpr wchar_t kAmountText[] = L"line1/line14/amount";  // balance, "￥%ld.%02ld"
inline constexpr wchar_t kPointText[] = L"line1/line15/point";
// Commands.
inline constexpr int kCmdOk = 1;  // look the card up, or take the member shown
inline constexpr int kCmdCancel = 2;

inline constexpr int kControls[] = {kEditCard};
inline constexpr const wchar_t* kElements[] = {kStatusText, kNameText, kCardText, kAmountText, kPointText};
inline constexpr int kCommands[] = {kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"customer.xml", Placement::kOwnSize, kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_input_customer
