// The product list: a name search, a page of products and the pager, and the
// commands that change a product's stock and price or sync products and stock.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_product_manager {

inline constexpr wchar_t kWindow[] = L"DlgProductManager";

// Controls.
inline constexpr int kEditSearch = 1018;  // name, long name or pinyin
inline constexpr int kListProducts = 1049;
inline constexpr int kEditPage = 1006;      // the page number to go to
inline constexpr int kEditPageSize = 1007;  // rows per page
// Elements.
inline constexpr wchar_t kPagesText[] = L"pager/pages";  // "/共%u页(%u条)"
// Commands; the pager's are the same in every paged list.
inline constexpr int kCmdFirstPage = 32801;
inline constexpr int kCmdPrevPage = 32802;
inline constexpr int kCmdNextPage = 32803;
inline constexpr int kCmdLastPage = 32804;
inline constexpr int kCmdQuery = 32806;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdSyncProducts = 32924;
inline constexpr int kCmdChangeStock = 32926;    // of the selected product
inline constexpr int kCmdUploadStock = 32969;    // only on the till that keeps the main stock
inline constexpr int kCmdDownloadStock = 32970;  // only on the other tills


inline constexpr int kControls[] = {kEditSearch, kListProducts, kEditPage, kEditPageSize};
inline constexpr const wchar_t* kElements[] = {kPagesText};
inline constexpr int kCommands[] = {kCmdFirstPage,    kCmdPrevPage,     kCmdNextPage,    kCmdLastPage,
                                    kCmdQuery,        kCmdRefresh,      kCmdSyncProducts, kCmdChangeStock,
                                    kCmdUploadStock,  kCmdDownloadStock};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"product.xml", Placement::kView,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_product_manager
