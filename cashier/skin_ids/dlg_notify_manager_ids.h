// The notification view: the notification records page by page, filtered by
// sender and send time, with the list pager (list_pager.h) under the list.
#pragma once

#include <array>

#include "cashier/skin_ids/list_pager_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/skin_ids/time_range_filter_ids.h"

namespace cashier::skin_ids::dlg_notify_manager {

inline constexpr wchar_t kWindow[] = L"DlgNotifyManager";

// Controls.
// The notification records: the template's report list view, placed by the
// skin.
inline constexpr int kListNotify = 1064;
inline constexpr int kEditSender = 1033;  // keyword the sender must contain
// The send-time range: date and time pickers of the view's template, placed
// by the skin.
// Commands.
inline constexpr int kCmdQuery = 32806;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdViewOrder = 32837;  // "查看订单": enabled while a row is selected

inline constexpr int kControls[] = {kEditSender, time_range_filter::kCheckTimeRange, list_pager::kEditPage,
                                    list_pager::kEditPageSize};
inline constexpr auto kPlaced = time_range_filter::WithPickers({kListNotify, Made::kReportList});
inline constexpr const wchar_t* kElements[] = {list_pager::kPagesText};
inline constexpr auto kCommands =
    list_pager::WithPageCommands(std::array{kCmdQuery, kCmdRefresh, kCmdViewOrder});
inline constexpr SkinWindowIds kIds{kWindow,   kKindDialog, L"notify.xml", Placement::kView,
                                    kControls, kElements,   kCommands,     {},
                                    {},        {},          kPlaced};

}  // namespace cashier::skin_ids::dlg_notify_manager
