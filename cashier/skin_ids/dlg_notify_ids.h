// The sliding pop-up that rises from the lower right corner of the work area
// to announce a notification (a new online order). Its title is the window
// text; a click anywhere on it dismisses it.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_notify {

inline constexpr wchar_t kWindow[] = L"DlgNotify";

// Elements.
inline constexpr wchar_t kContent[] = L"content";  // the notification's text, set by its property below
inline constexpr wchar_t kContentProp[] = L"content";
// Commands.
inline constexpr int kCmdClick = 32966;  // a click on the pop-up

inline constexpr const wchar_t* kElements[] = {kContent};
inline constexpr int kCommands[] = {kCmdClick};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"notify.xml", Placement::kOwnSize, {}, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_notify
