// The product search panel: a borderless pop-up under the product code edit
// listing the products that match the typed text.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::wnd_search_product {

inline constexpr wchar_t kWindow[] = L"WndSearchProduct";

// Controls.
inline constexpr int kListProducts = 1013;
inline constexpr wchar_t kItemTemplate[] = L"product";  // one found product in the list
// Elements.
inline constexpr wchar_t kTipText[] = L"tip";  // how many products were found

inline constexpr int kControls[] = {kListProducts};
inline constexpr const wchar_t* kElements[] = {kTipText};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindOther, L"order.xml", Placement::kOwnSize, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::wnd_search_product
