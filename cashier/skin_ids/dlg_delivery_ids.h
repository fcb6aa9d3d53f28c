// The courier delivery dialog: courier company, tracking number, fee and
// receiver of an order sent by courier.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_delivery {

inline constexpr wchar_t kWindow[] = L"DlgDelivery";

// Controls.
inline constexpr int kEditTracking = 1020;  // tracking number
inline constexpr int kEditReceiver = 1018;
inline constexpr int kEditMobile = 1021;
inline constexpr int kEditFee = 1019;       // in yuan
inline constexpr int kComboCompany = 1053;  // "其他快递" first, then the courier companies
inline constexpr int kBtnOk = 1;
inline constexpr int kBtnCancel = 2;

// Elements.
inline constexpr wchar_t kOrderNumber[] = L"orderinfo/line1/ordernum";
inline constexpr wchar_t kSubject[] = L"orderinfo/line2/subject";
inline constexpr wchar_t kDeliveryType[] = L"orderinfo/line3/deliverytype";
inline constexpr wchar_t kCompany[] = L"delivery/line_com/comb_com";  // the company combo box's element

inline constexpr int kControls[] = {kEditTracking, kEditReceiver, kEditMobile, kEditFee,
                                    kComboCompany, kBtnOk,        kBtnCancel};
inline constexpr const wchar_t* kElements[] = {kOrderNumber, kSubject, kDeliveryType, kCompany};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"order.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_delivery
