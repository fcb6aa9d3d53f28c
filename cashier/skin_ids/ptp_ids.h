// The product touch panel: category and sub-category bars, the category's
// product tiles and the order's items with their count, change and delete
// buttons. A child dialog of the order-entry view, over its element "ptp".
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::ptp {

inline constexpr wchar_t kWindow[] = L"ptp";

// Controls.
inline constexpr int kBarCategories = 1055;     // tool bar of top categories, items "m<id>"
inline constexpr int kBarSubCategories = 1056;  // tool bar of sub-categories, items "s<id>"
inline constexpr int kGridProducts = 1057;      // product tiles "p<id>"
inline constexpr int kListOrdered = 1013;       // the order's items "op<line id>"

// Inside the controls' items (paths within one item, not the window's).
inline constexpr wchar_t kTileTemplate[] = L"btn";  // a product tile
inline constexpr wchar_t kTileIcon[] = L"icon";     // its picture ("src")
inline constexpr wchar_t kTilePrice[] = L"price";
inline constexpr wchar_t kTileStock[] = L"stock";
inline constexpr wchar_t kItemPrice[] = L"priceline/price";  // "unit price x count"
inline constexpr wchar_t kItemTotal[] = L"priceline/total";
inline constexpr wchar_t kItemMealMark[] = L"nameline/iconline/tao";  // shown on a set meal's sub line
// The item's buttons, told apart by name in the element command.
inline constexpr wchar_t kItemAdd[] = L"add";
inline constexpr wchar_t kItemMinus[] = L"minus";
inline constexpr wchar_t kItemModify[] = L"modify";
inline constexpr wchar_t kItemDelete[] = L"delete";

inline constexpr int kControls[] = {kBarCategories, kBarSubCategories, kGridProducts, kListOrdered};
// Placed as a view: the touch panel fills the view's element "ptp", which
// takes most of the view; its layout serves any such area.
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"order.xml", Placement::kView, kControls, {}, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::ptp
