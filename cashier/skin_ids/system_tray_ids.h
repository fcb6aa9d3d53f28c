// The hidden host of the notification-area icon: its tray control shows the
// icon, the tip and the balloon the till fills in when the tray asks.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::system_tray {

inline constexpr wchar_t kWindow[] = L"SystemTray";

// Controls.
inline constexpr int kTray = 199;
// Images (held by the package's main document).
inline constexpr wchar_t kIconOnline[] = L"#tray.online";    // a cashier is logged in
inline constexpr wchar_t kIconOffline[] = L"#tray.offline";  // nobody is logged in

inline constexpr int kControls[] = {kTray};
inline constexpr const wchar_t* kImages[] = {kIconOnline, kIconOffline};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"notify.xml", Placement::kHidden, kControls, {}, {}, {}, kImages, {}};

}  // namespace cashier::skin_ids::system_tray
