// The skin windows of the document "notify.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_notify_ids.h"
#include "cashier/skin_ids/dlg_notify_manager_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/skin_ids/system_tray_ids.h"

namespace cashier::skin_ids {

// Holds pointers to three id tables, the hidden tray host's last; a length larger than the list
// would leave a null pointer at the end.
inline constexpr std::array<const SkinWindowIds*, 3> kNotifyWindows{&dlg_notify_manager::kIds,
                                                                    &dlg_notify::kIds, &system_tray::kIds};

}  // namespace cashier::skin_ids
