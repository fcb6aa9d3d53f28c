// The reservation dialog of a table: guest, telephone, head count, remark and
// the reserved date and time.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_room_reserved {

inline constexpr wchar_t kWindow[] = L"DlgRoomReserved";

// Controls; the open-table dialog has the same.
inline constexpr int kEditCustomer = 1014;  // guest name
inline constexpr int kEditMobile = 1019;    // telephone
inline constexpr int kEditPeopleCount = 1016;
inline constexpr int kEditRemark = 1017;
// The date and time pickers are the dialog template's own (the skin has no
// such control); the skin only places them.
inline constexpr int kDate = 1051;
inline constexpr int kTime = 1052;
inline constexpr PlacedControl kPlaced[] = {{kDate, Made::kDatePicker}, {kTime, Made::kTimePicker}};
// Commands.
inline constexpr int kCmdOk = 1;
inline constexpr int kCmdCancel = 2;

inline constexpr int kControls[] = {kEditCustomer, kEditMobile, kEditPeopleCount, kEditRemark};
inline constexpr int kCommands[] = {kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{
    kWindow, kKindDialog, L"room.xml", Placement::kOwnSize, kControls, {}, kCommands, {}, {}, {}, kPlaced};

}  // namespace cashier::skin_ids::dlg_room_reserved
