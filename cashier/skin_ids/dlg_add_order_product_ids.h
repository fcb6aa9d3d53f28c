// The add-product dialog: sets up one order line (count or weight, extra fee,
// attribute choices, remark, name) and shows its price as it changes.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_add_order_product {

inline constexpr wchar_t kWindow[] = L"DlgAddOrderProduct";

// Controls.
inline constexpr int kEditCount = 1016;
inline constexpr int kEditWeight = 1017;  // in the product's unit
inline constexpr int kEditFee = 1018;     // extra fee in yuan
inline constexpr int kEditRemark = 1054;
inline constexpr int kEditName = 1014;  // shown while the name is being edited
inline constexpr int kBtnCountUp = 1027;
inline constexpr int kBtnCountDown = 1026;
inline constexpr int kBtnWeightUp = 1029;
inline constexpr int kBtnWeightDown = 1028;
inline constexpr int kBtnFeeUp = 1031;    // +1.00
inline constexpr int kBtnFeeDown = 1030;  // -1.00
inline constexpr int kBtnOk = 1;          // IDOK; also the element kOk
inline constexpr int kBtnCancel = 2;      // IDCANCEL

// Elements.
inline constexpr wchar_t kNameText[] = L"line0/line01/pname";
inline constexpr wchar_t kNameEditor[] = L"line0/line01/edit_name";  // swapped in for kNameText
inline constexpr wchar_t kAttributesText[] = L"line0/attributes";
inline constexpr wchar_t kPriceText[] = L"line1/line1_right/price";  // the price formula
inline constexpr wchar_t kWeightInput[] = L"line1/line1_right/line2_weights";
inline constexpr wchar_t kWeightUnit[] = L"line1/line1_right/line2_weights/wunit";
inline constexpr wchar_t kCountInput[] = L"line1/line1_right/line1_count";
inline constexpr wchar_t kPicture[] = L"line1/pimage";  // the product's picture ("src")
inline constexpr wchar_t kAttributeRows[] = L"propline";
// Templates (group elements, not shown) of the attribute rows: a row named by
// the attribute, holding its display name and its options, one radio per option.
inline constexpr wchar_t kAttributeRow[] = L"propline/prop";
inline constexpr wchar_t kAttributeRowName[] = L"propline/prop/propname";
inline constexpr wchar_t kAttributeRowOptions[] = L"propline/prop/propvals";
inline constexpr wchar_t kAttributeOption[] = L"propline/prop/propvals/option";
inline constexpr wchar_t kRegionLine[] = L"arealine";  // regional stock; hidden for other products
inline constexpr wchar_t kRegionAddress[] = L"arealine/address";
inline constexpr wchar_t kRegionStock[] = L"arealine/areainfo";
inline constexpr wchar_t kOk[] = L"bottomline/ok";

// Commands.
inline constexpr int kCmdEditName = 32958;

inline constexpr int kControls[] = {kEditCount,  kEditWeight,   kEditFee,     kEditRemark,    kEditName,
                                    kBtnCountUp, kBtnCountDown, kBtnWeightUp, kBtnWeightDown, kBtnFeeUp,
                                    kBtnFeeDown, kBtnOk,        kBtnCancel};
inline constexpr const wchar_t* kElements[] = {
    kNameText, kNameEditor,    kAttributesText, kPriceText,     kWeightInput, kWeightUnit, kCountInput,
    kPicture,  kAttributeRows, kRegionLine,     kRegionAddress, kRegionStock, kOk,
};
inline constexpr int kCommands[] = {kCmdEditName};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"order.xml", Placement::kOwnSize, kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_add_order_product
