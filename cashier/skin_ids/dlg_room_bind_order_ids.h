// The dialog that seats the open order at a free table.
#pragma once

#include "cashier/skin_ids/dlg_change_room_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_room_bind_order {

inline constexpr wchar_t kWindow[] = L"DlgRoomBindOrder";

using dlg_change_room::kCmdCancel;
using dlg_change_room::kCmdOk;
using dlg_change_room::kComboFreeRooms;
// Elements.
inline constexpr wchar_t kNumberText[] = L"line1/line11/number";  // the order's number

inline constexpr const wchar_t* kElements[] = {kNumberText};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"room.xml", Placement::kOwnSize,
                                    dlg_change_room::kControls, kElements, dlg_change_room::kCommands,
                                    {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_room_bind_order
