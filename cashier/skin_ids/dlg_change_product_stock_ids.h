// The dialog that changes one product's stock and price.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_change_product_stock {

inline constexpr wchar_t kWindow[] = L"DlgChangeProductStock";

// Controls.
inline constexpr int kEditStock = 1018;
inline constexpr int kEditPrice = 1015;  // in yuan
// Elements.
inline constexpr wchar_t kNameText[] = L"line1/line10/name";  // the long name
inline constexpr wchar_t kStockUnitText[] = L"line1/line11/stockunit";
inline constexpr wchar_t kUnitText[] = L"line1/line12/unit";  // the unit of sale
// Commands.
inline constexpr int kCmdOk = 1;
inline constexpr int kCmdCancel = 2;

inline constexpr int kControls[] = {kEditStock, kEditPrice};
inline constexpr const wchar_t* kElements[] = {kNameText, kStockUnitText, kUnitText};
inline constexpr int kCommands[] = {kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"product.xml", Placement::kOwnSize,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_change_product_stock
