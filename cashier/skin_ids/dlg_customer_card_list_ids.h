// The member's usable cards and coupons in the member view, page by page; a
// double click on a row opens the card's detail.
#pragma once

#include <array>

#include "cashier/skin_ids/list_pager_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_customer_card_list {

inline constexpr wchar_t kWindow[] = L"dlgCustomerCardList";

// Controls.
// The template's report list view (类型, 标题, 状态, 次数, 使用期间, 代码), placed by
// the skin.
inline constexpr int kListCards = 1013;
// Commands.
inline constexpr int kCmdQuery = 32806;    // reload from the local database
inline constexpr int kCmdRefresh = 32807;  // from the cloud

inline constexpr int kControls[] = {list_pager::kEditPage, list_pager::kEditPageSize};
inline constexpr PlacedControl kPlaced[] = {{kListCards, Made::kReportList}};
inline constexpr const wchar_t* kElements[] = {list_pager::kPagesText};
inline constexpr auto kCommands = list_pager::WithPageCommands(std::array{kCmdQuery, kCmdRefresh});
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"customer.xml", Placement::kOwnSize,
                                    kControls, kElements,   kCommands,       {},
                                    {},        {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_customer_card_list
