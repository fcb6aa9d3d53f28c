// The open-table dialog: the same fields as the reservation, the time being
// when service starts.
#pragma once

#include "cashier/skin_ids/dlg_room_reserved_ids.h"
#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_room_open {

inline constexpr wchar_t kWindow[] = L"DlgRoomOpen";

using dlg_room_reserved::kCmdCancel;
using dlg_room_reserved::kCmdOk;
using dlg_room_reserved::kDate;
using dlg_room_reserved::kEditCustomer;
using dlg_room_reserved::kEditMobile;
using dlg_room_reserved::kEditPeopleCount;
using dlg_room_reserved::kEditRemark;
using dlg_room_reserved::kTime;

inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"room.xml", Placement::kOwnSize,
                                    dlg_room_reserved::kControls, {}, dlg_room_reserved::kCommands,
                                    {}, {}, {}, dlg_room_reserved::kPlaced};

}  // namespace cashier::skin_ids::dlg_room_open
