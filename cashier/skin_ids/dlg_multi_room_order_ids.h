// The dialog that opens one order over several idle tables: a list of the
// tables with a check box each, and the guest's data.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_multi_room_order {

inline constexpr wchar_t kWindow[] = L"DlgMultiRoomOrder";

// Controls.
inline constexpr int kListRooms = 1013;  // items "r%d", text "%s(%d人)"
inline constexpr int kEditCustomer = 1014;
inline constexpr int kEditMobile = 1019;
inline constexpr int kEditRemark = 1017;
inline constexpr int kEditPeopleCount = 1018;
// Commands.
inline constexpr int kCmdOk = 1;
inline constexpr int kCmdCancel = 2;
// The element of a list item that marks the table as chosen.
inline constexpr wchar_t kItemCheck[] = L"line0/checkbox";

inline constexpr int kControls[] = {kListRooms, kEditCustomer, kEditMobile, kEditRemark, kEditPeopleCount};
inline constexpr int kCommands[] = {kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{kWindow, kKindOther, L"room.xml", Placement::kOwnSize,
                                    kControls, {}, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_multi_room_order
