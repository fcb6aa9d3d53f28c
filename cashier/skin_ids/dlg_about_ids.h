// The about box: edition, version and the update check.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_about {

inline constexpr wchar_t kWindow[] = L"DlgAbout";

// Elements.
inline constexpr wchar_t kEdition[] = L"line1/line12/type";              // "标准版"
inline constexpr wchar_t kVersion[] = L"line1/line12/line121/version";  // "版本 5.1.262"
inline constexpr wchar_t kCheckUpdate[] = L"line1/line12/line121/checkupdate";    // the button, hidden while checking
inline constexpr wchar_t kUpdateStatus[] = L"line1/line12/line121/updatestatus";  // shown while checking

// Commands.
inline constexpr int kCmdOk = 1;  // closes the box
inline constexpr int kCmdCheckUpdate = 32911;

inline constexpr const wchar_t* kElements[] = {kEdition, kVersion, kCheckUpdate, kUpdateStatus};
inline constexpr int kCommands[] = {kCmdOk, kCmdCheckUpdate};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"main.xml", Placement::kOwnSize,
                                    {}, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_about
