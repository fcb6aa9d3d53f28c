// The skin windows of the document "room.xml".
#pragma once

#include <array>

#include "cashier/skin_ids/dlg_change_room_ids.h"
#include "cashier/skin_ids/dlg_multi_room_order_ids.h"
#include "cashier/skin_ids/dlg_room_bind_order_ids.h"
#include "cashier/skin_ids/dlg_room_main_ids.h"
#include "cashier/skin_ids/dlg_room_open_ids.h"
#include "cashier/skin_ids/dlg_room_reserved_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"
#include "cashier/skin_ids/wnd_room_detail_float_ids.h"

namespace cashier::skin_ids {

// Joins seven id tables in one array of pointers, the views and dialogs together with the floating
// detail panel. Each table carries its own placement, so code walking the array can tell them
// apart without relying on their order.
inline constexpr std::array<const SkinWindowIds*, 7> kRoomWindows{
    &dlg_room_main::kIds,   &wnd_room_detail_float::kIds, &dlg_room_reserved::kIds,
    &dlg_room_open::kIds,   &dlg_change_room::kIds,       &dlg_room_bind_order::kIds,
    &dlg_multi_room_order::kIds,
};

}  // namespace cashier::skin_ids
