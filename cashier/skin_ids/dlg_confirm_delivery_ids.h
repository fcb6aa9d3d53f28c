// The delivery confirmation of an in-store or pick-up order.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_confirm_delivery {

inline constexpr wchar_t kWindow[] = L"DlgConfirmDelivery";

// Controls.
inline constexpr int kBtnOk = 1;
// With kBtnOk these are the Windows numbers IDOK and IDCANCEL.
inline constexpr int kBtnCancel = 2;

// Elements.
inline constexpr wchar_t kOrderNumber[] = L"content/line1/ordernum";
inline constexpr wchar_t kSubject[] = L"content/line2/subject";
inline constexpr wchar_t kDeliveryType[] = L"content/line3/deliverytype";

// OK and Cancel are listed as controls here, not as commands as in the stock confirmation, so the
// commands place in kIds, right after kElements, stays empty.
inline constexpr int kControls[] = {kBtnOk, kBtnCancel};
inline constexpr const wchar_t* kElements[] = {kOrderNumber, kSubject, kDeliveryType};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"order.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_confirm_delivery
