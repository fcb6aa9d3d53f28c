// The product list: a name search, a page of products and the pager, and the
// commands that change a product's stock and price or sync products and stock.
#pragma once

#include <array>

#include "cashier/skin_ids/list_pager_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_product_manager {

inline constexpr wchar_t kWindow[] = L"DlgProductManager";

// Controls.
inline constexpr int kEditSearch = 1018;  // name, long name or pinyin
// The template's report list view, columns from the product-list layout; the
// skin only places it.
inline constexpr int kListProducts = 1049;
// Commands.
inline constexpr int kCmdQuery = 32806;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdSyncProducts = 32924;
inline constexpr int kCmdChangeStock = 32926;    // of the selected product
inline constexpr int kCmdUploadStock = 32969;    // only on the till that keeps the main stock
inline constexpr int kCmdDownloadStock = 32970;  // only on the other tills

inline constexpr int kControls[] = {kEditSearch, list_pager::kEditPage, list_pager::kEditPageSize};
inline constexpr PlacedControl kPlaced[] = {{kListProducts, Made::kReportList}};
inline constexpr const wchar_t* kElements[] = {list_pager::kPagesText};
inline constexpr auto kCommands = list_pager::WithPageCommands(std::array{
    kCmdQuery, kCmdRefresh, kCmdSyncProducts, kCmdChangeStock, kCmdUploadStock, kCmdDownloadStock});
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"product.xml", Placement::kView,
                                    kControls, kElements,   kCommands,      {},
                                    {},        {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_product_manager
