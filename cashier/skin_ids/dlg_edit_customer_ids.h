// Registering a new member: name, mobile, member number, e-mail, gender and
// birth date; OK stores the member and registers it in the cloud.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_edit_customer {

inline constexpr wchar_t kWindow[] = L"DlgEditCustomer";

// Controls.
inline constexpr int kEditName = 1018;
inline constexpr int kEditMobile = 1019;  // at least 11 characters
inline constexpr int kEditNumber = 1020;  // member number, may stay empty
inline constexpr int kEditEmail = 1021;
inline constexpr int kRadioMale = 1061;    // first of the gender group: 0
inline constexpr int kRadioFemale = 1062;  // any other button of the group: 1
inline constexpr int kDateBirth = 1063;    // the template's date picker, placed by the skin
// Commands.
inline constexpr int kCmdOk = 1;  // store and register
inline constexpr int kCmdCancel = 2;

inline constexpr int kControls[] = {kEditName,  kEditMobile, kEditNumber,
                                    kEditEmail, kRadioMale,  kRadioFemale};
inline constexpr PlacedControl kPlaced[] = {{kDateBirth, Made::kDatePicker}};
inline constexpr int kCommands[] = {kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"customer.xml", Placement::kOwnSize,
                                    kControls, {},          kCommands,       {},
                                    {},        {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_edit_customer
