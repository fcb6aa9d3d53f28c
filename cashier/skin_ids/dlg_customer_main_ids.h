// The member view: the search field above the member panel, the member's
// cards and coupons and the member's orders, each a child dialog of its own.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_customer_main {

inline constexpr wchar_t kWindow[] = L"DlgCustomerMain";

// Controls.
inline constexpr int kEditSearch = 1023;  // member number, mobile or card number; Enter finds
// Elements: where the child dialogs stand, each found by its window text.
inline constexpr wchar_t kInfoPanel[] = L"side/info";       // "customer.info"
inline constexpr wchar_t kCardsPanel[] = L"lists/cards";    // "customer.cardlist"
inline constexpr wchar_t kOrdersPanel[] = L"lists/orders";  // "customer.orderlist"

inline constexpr int kControls[] = {kEditSearch};
inline constexpr const wchar_t* kElements[] = {kInfoPanel, kCardsPanel, kOrdersPanel};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"customer.xml", Placement::kView, kControls, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_customer_main
