// The products and stock view: a tab bar over two pages, the product list and
// the stock-allocation list (child dialogs that the code creates; the skin
// shows them as the tabs' pages).
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_product_main {

inline constexpr wchar_t kWindow[] = L"DlgProductMain";

// Controls.
inline constexpr int kTabPages = 1050;
// The tab items, by name: selecting the products tab reloads the product list.
inline constexpr wchar_t kTabProducts[] = L"p_mang";
inline constexpr wchar_t kTabStockAllocations[] = L"s_mang";
// The window texts of the two child dialogs, by which the pages hold them.
inline constexpr wchar_t kProductPage[] = L"product.mang";
inline constexpr wchar_t kStockAllocationPage[] = L"stockalloc.mang";

inline constexpr int kControls[] = {kTabPages};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"product.xml", Placement::kView,
                                    kControls, {}, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_product_main
