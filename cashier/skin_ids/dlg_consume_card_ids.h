// Redeeming a member's card or coupon in the cloud: the card's code and the
// redemption code; OK and Cancel are windows the dialog disables while the
// cloud answers.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_consume_card {

inline constexpr wchar_t kWindow[] = L"DlgConsumeCard";

// Controls.
inline constexpr int kEditCardCode = 1018;     // the card's code, read-only for a held card
inline constexpr int kEditConsumeCode = 1060;  // the code the customer shows
inline constexpr int kButtonOk = 1;
inline constexpr int kButtonCancel = 2;
// Elements.
inline constexpr wchar_t kStatusText[] = L"line1/status";

inline constexpr int kControls[] = {kEditCardCode, kEditConsumeCode, kButtonOk, kButtonCancel};
inline constexpr const wchar_t* kElements[] = {kStatusText};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"customer.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_consume_card
