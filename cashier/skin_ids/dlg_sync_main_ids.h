// The sync view: start and stop a cloud sync by hand, its status, the times
// of the last and the next automatic sync, and the sync engine's progress log.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_sync_main {

inline constexpr wchar_t kWindow[] = L"DlgSyncMain";

// The progress lines: a multi-line, read-only edit of the view's template,
// placed by the skin.
inline constexpr int kEditLog = 1018;
// Elements.
inline constexpr wchar_t kStatus[] = L"content/status";  // "正在同步..." / "同步完成"
inline constexpr wchar_t kLastSyncTime[] = L"content/topbar/syncinfo/lastSyncTime";
inline constexpr wchar_t kNextSyncTime[] = L"content/topbar/syncinfo/nextSyncTime";
// Commands.
inline constexpr int kCmdStart = 32847;
inline constexpr int kCmdStop = 32848;

inline constexpr PlacedControl kPlaced[] = {{kEditLog, Made::kLogEdit}};
inline constexpr const wchar_t* kElements[] = {kStatus, kLastSyncTime, kNextSyncTime};
inline constexpr int kCommands[] = {kCmdStart, kCmdStop};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"summary.xml", Placement::kView, {}, kElements, kCommands, {}, {}, {}, kPlaced};

}  // namespace cashier::skin_ids::dlg_sync_main
