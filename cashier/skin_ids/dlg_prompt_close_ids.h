// The close prompt: quit the till, or only minimise it.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_prompt_close {

inline constexpr wchar_t kWindow[] = L"DlgPromptClose";

// Commands.
inline constexpr int kCmdQuit = 1;      // OK: the till ends
inline constexpr int kCmdMinimise = 2;  // Cancel: the main window is minimised

inline constexpr int kCommands[] = {kCmdQuit, kCmdMinimise};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"main.xml", Placement::kOwnSize,
                                    {}, {}, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_prompt_close
