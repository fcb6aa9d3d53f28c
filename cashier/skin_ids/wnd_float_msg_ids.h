// The floating message: one line of text shown over the main window for a
// while ("正在身份认证...", "登录认证失败：...").
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::wnd_float_msg {

inline constexpr wchar_t kWindow[] = L"WndFloatMsg";

// Elements.
inline constexpr wchar_t kMessage[] = L"msg";

inline constexpr const wchar_t* kElements[] = {kMessage};
inline constexpr SkinWindowIds kIds{kWindow, kKindOther, L"main.xml", Placement::kOwnSize,
                                    {}, kElements, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::wnd_float_msg
