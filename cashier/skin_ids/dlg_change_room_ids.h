// The change-table dialog: the current table and a list of free tables to
// move its guests and order to.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_change_room {

inline constexpr wchar_t kWindow[] = L"DlgChangeRoom";

// Controls; the bind-order dialog has the same.
inline constexpr int kComboFreeRooms = 1052;  // the idle tables of the station
// Elements.
inline constexpr wchar_t kCurrentText[] = L"line1/line11/current";  // the table being left
// Commands.
inline constexpr int kCmdOk = 1;
inline constexpr int kCmdCancel = 2;

inline constexpr int kControls[] = {kComboFreeRooms};
inline constexpr const wchar_t* kElements[] = {kCurrentText};
inline constexpr int kCommands[] = {kCmdOk, kCmdCancel};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"room.xml", Placement::kOwnSize,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_change_room
