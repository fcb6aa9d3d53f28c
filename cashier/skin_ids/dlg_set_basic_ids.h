// The basic settings page.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_set_basic {

inline constexpr wchar_t kWindow[] = L"DlgSetBasic";

// Controls.
inline constexpr int kCheckLocalPrice = 1055;  // the till may use its own prices

inline constexpr int kControls[] = {kCheckLocalPrice};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"set.xml", Placement::kOwnSize,
                                    kControls, {}, {}, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_set_basic
