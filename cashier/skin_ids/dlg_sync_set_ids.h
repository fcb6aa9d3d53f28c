// The sync settings page: the sync plan, the stock mode of the till, and the
// buttons that reload the till's settings from the cloud or leave the station.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_sync_set {

inline constexpr wchar_t kWindow[] = L"DlgSyncSet";

// Controls.
// The time picker is the page template's own (the skin has no such control);
// the skin only places it.
inline constexpr int kSyncTime = 1033;
inline constexpr PlacedControl kPlaced[] = {{kSyncTime, Made::kTimePicker}};
inline constexpr int kCheckCustomSync = 1035;   // "自定义同步计划"
inline constexpr int kCheckAutoSync = 1036;     // "自动同步"
inline constexpr int kCheckUploadStock = 1037;  // shows the stock mode; always disabled
inline constexpr int kCheckDownloadStock = 1038;
// Commands.
inline constexpr int kCmdUpdateCashier = 1025;  // "更新收银台配置"
inline constexpr int kCmdLeaveStation = 1026;   // "切换门店"

inline constexpr int kControls[] = {kCheckCustomSync, kCheckAutoSync, kCheckUploadStock, kCheckDownloadStock};
inline constexpr int kCommands[] = {kCmdUpdateCashier, kCmdLeaveStation};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"set.xml", Placement::kOwnSize, kControls, {}, kCommands, {}, {}, {}, kPlaced};

}  // namespace cashier::skin_ids::dlg_sync_set
