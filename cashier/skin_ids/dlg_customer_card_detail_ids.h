// One card or coupon of a member: the card face in the card's colour, its
// code, description and details; OK redeems a usable card.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_customer_card_detail {

inline constexpr wchar_t kWindow[] = L"dlgCustomerCardDetail";

// Elements.
inline constexpr wchar_t kCardBack[] = L"cc_back";  // its "bordercolor" is the card's colour
inline constexpr wchar_t kTitleText[] = L"group_info/group_card/cc_title";
inline constexpr wchar_t kSubtitleText[] = L"group_info/group_card/cc_subtitle";
inline constexpr wchar_t kDurationText[] = L"group_info/group_card/cc_duration";  // "%s - %s"
inline constexpr wchar_t kCodeText[] = L"group_info/cc_code";
inline constexpr wchar_t kDescText[] = L"group_info/group_desc/cc_desc";
inline constexpr wchar_t kDetailText[] = L"group_info/group_detail/cc_detail";
// Commands.
inline constexpr int kCmdRedeem = 32809;  // enabled while the card is usable
inline constexpr int kCmdCancel = 2;      // close

inline constexpr const wchar_t* kElements[] = {kCardBack, kTitleText, kSubtitleText, kDurationText,
                                               kCodeText, kDescText,  kDetailText};
inline constexpr int kCommands[] = {kCmdRedeem, kCmdCancel};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"customer.xml", Placement::kOwnSize, {}, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_customer_card_detail
