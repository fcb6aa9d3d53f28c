// The member panel of the member view: the member's data and the member
// commands (register, refresh, recharge, pay by card or voucher, points).
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::customer_info {

inline constexpr wchar_t kWindow[] = L"customer.info";

// Elements.
inline constexpr wchar_t kDisplayText[] = L"group_info/group_reg/reg_line1/c_display";  // name
inline constexpr wchar_t kNumberText[] = L"group_info/group_reg/reg_line1/c_number";    // member number
inline constexpr wchar_t kClassText[] = L"group_info/group_reg/reg_line2/c_class";      // member class
inline constexpr wchar_t kBlackText[] = L"group_info/group_reg/reg_line2/c_black";    // blacklisted: 是/否
// Ends in c_class just like kClassText; only reg_line3 against reg_line2 tells the two apart, so
// the whole path is needed to address either.
inline constexpr wchar_t kPointText[] = L"group_info/group_reg/reg_line3/c_class";    // points
inline constexpr wchar_t kAmountText[] = L"group_info/group_reg/reg_line3/c_amount";  // balance, as money
inline constexpr wchar_t kGenderText[] = L"group_info/group_personal/personal_line1/c_gender";
inline constexpr wchar_t kBirthText[] = L"group_info/group_personal/personal_line2/c_birth";
inline constexpr wchar_t kMobileText[] = L"group_info/group_contact/contact_line1/c_mobile";
inline constexpr wchar_t kEmailText[] = L"group_info/group_contact/contact_line1/c_email";
inline constexpr wchar_t kQqText[] = L"group_info/group_contact/contact_line2/c_qq";
inline constexpr wchar_t kWechatText[] = L"group_info/group_contact/contact_line2/c_wechat";
inline constexpr wchar_t kSubscribeText[] =
    L"group_info/group_contact/contact_line2/c_subscribe";  // 已关注/未关注
inline constexpr wchar_t kAddressText[] = L"group_info/group_contact/contact_line3/c_address";
inline constexpr wchar_t kPostalText[] = L"group_info/group_contact/contact_line4/c_postal";
// Commands.
inline constexpr int kCmdNewMember = 32799;
inline constexpr int kCmdRefreshMember = 32800;  // from the cloud
inline constexpr int kCmdRecharge = 32853;
inline constexpr int kCmdPayByCard = 32840;  // pay with the member card
inline constexpr int kCmdPayByVoucher = 32842;
inline constexpr int kCmdAddPoint = 32915;
inline constexpr int kCmdReducePoint = 32916;

// kIds knows the elements through this array alone, so a path constant added above must be entered
// here as well. The same holds for kCommands below.
inline constexpr const wchar_t* kElements[] = {
    kDisplayText, kNumberText, kClassText, kBlackText,  kPointText,     kAmountText,  kGenderText, kBirthText,
    kMobileText,  kEmailText,  kQqText,    kWechatText, kSubscribeText, kAddressText, kPostalText,
};
inline constexpr int kCommands[] = {kCmdNewMember,    kCmdRefreshMember, kCmdRecharge,   kCmdPayByCard,
                                    kCmdPayByVoucher, kCmdAddPoint,      kCmdReducePoint};
// The fields are filled by position. The first {} stands where windows with controls pass
// kControls, as this panel lists none; leaving it out would move kElements into that place. Being
// an inline constant, kIds has one address in the whole program, which the pointer lists rely on.
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"customer.xml", Placement::kOwnSize, {}, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::customer_info
