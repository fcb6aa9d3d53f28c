// Credits points to a member afterwards.
#pragma once

#include "cashier/skin_ids/pay_dialog_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_add_point {

inline constexpr wchar_t kWindow[] = L"DlgAddPoint";

// Controls.
using pay_dialog_ids::kCancel;
using pay_dialog_ids::kEditAmount;  // points to credit
using pay_dialog_ids::kEditCode;    // member card number
using pay_dialog_ids::kOk;
// Elements.
using pay_dialog_ids::kPointText;
using pay_dialog_ids::kStatusText;

inline constexpr int kControls[] = {kOk, kCancel, kEditCode, kEditAmount};
inline constexpr const wchar_t* kElements[] = {kStatusText, kPointText};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"pay.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_add_point
