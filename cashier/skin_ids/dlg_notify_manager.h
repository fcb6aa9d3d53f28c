// The notification view: the notification records page by page, filtered by
// sender and send time, with the list pager under the list.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_notify_manager {

inline constexpr wchar_t kWindow[] = L"DlgNotifyManager";

// Controls.
inline constexpr int kListNotify = 1064;       // the notification records (report view)
inline constexpr int kEditSender = 1033;       // keyword the sender must contain
inline constexpr int kCheckTimeFilter = 1031;  // filter by send time
inline constexpr int kEditPage = 1006;         // page number to go to
inline constexpr int kEditPageSize = 1007;     // rows per page
// Date pickers of the send-time filter. The skin cannot make date pickers:
// they come from the view's dialog template, and the till places each over
// its slot element below.
inline constexpr int kPickFromDate = 1009;
inline constexpr int kPickFromTime = 1027;
inline constexpr int kPickToDate = 1010;
inline constexpr int kPickToTime = 1028;
// Elements.
inline constexpr wchar_t kPagerPages[] = L"pager/pages";  // "/共%u页(%u条)"
inline constexpr wchar_t kSlotFromDate[] = L"filter/from/date";
inline constexpr wchar_t kSlotFromTime[] = L"filter/from/time";
inline constexpr wchar_t kSlotToDate[] = L"filter/to/date";
inline constexpr wchar_t kSlotToTime[] = L"filter/to/time";
// Commands.
inline constexpr int kCmdFirstPage = 32801;
inline constexpr int kCmdPrevPage = 32802;
inline constexpr int kCmdNextPage = 32803;
inline constexpr int kCmdLastPage = 32804;
inline constexpr int kCmdQuery = 32806;
inline constexpr int kCmdRefresh = 32807;
inline constexpr int kCmdViewOrder = 32837;  // "查看订单": enabled while a row is selected

inline constexpr int kControls[] = {kListNotify, kEditSender, kCheckTimeFilter, kEditPage, kEditPageSize};
inline constexpr int kTemplatePickers[] = {kPickFromDate, kPickFromTime, kPickToDate, kPickToTime};
inline constexpr const wchar_t* kElements[] = {kPagerPages, kSlotFromDate, kSlotFromTime, kSlotToDate,
                                               kSlotToTime};
inline constexpr int kCommands[] = {kCmdFirstPage, kCmdPrevPage, kCmdNextPage, kCmdLastPage,
                                    kCmdQuery,     kCmdRefresh,  kCmdViewOrder};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"notify.xml", Placement::kView,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_notify_manager
