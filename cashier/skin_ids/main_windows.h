// The skin windows of the document "main.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_about_ids.h"
#include "cashier/skin_ids/dlg_prompt_close_ids.h"
#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/skin_ids/wnd_float_msg_ids.h"

namespace cashier::skin_ids {

// Gathers the id tables of this document's windows as pointers, so one loop can walk them; the
// length 4 must grow with each entry added.
inline constexpr std::array<const SkinWindowIds*, 4> kMainWindows{
    &main_window::kIds, &dlg_about::kIds, &dlg_prompt_close::kIds, &wnd_float_msg::kIds};

}  // namespace cashier::skin_ids
