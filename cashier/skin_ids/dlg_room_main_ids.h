// The table view: the dining tables of the station as tiles of a grid, a total
// per table state, a tool bar of areas and the buttons of the table actions.
#pragma once

#include "cashier/skin_ids/skin_window_ids.h"

namespace cashier::skin_ids::dlg_room_main {

inline constexpr wchar_t kWindow[] = L"DlgRoomMain";

// Controls.
inline constexpr int kToolBarAreas = 1001;  // the areas; one item "全部" labels the list
inline constexpr int kGridRooms = 1002;     // one tile per table
// Elements: the number of tables in each state.
inline constexpr wchar_t kTotalIdle[] = L"group_sum/sum1/sum_idle/total_idle";
inline constexpr wchar_t kTotalReserved[] = L"group_sum/sum1/sum_reserved/total_reserved";
inline constexpr wchar_t kTotalOpen[] = L"group_sum/sum1/sum_open/total_open";
inline constexpr wchar_t kTotalService[] = L"group_sum/sum1/sum_service/total_service";
inline constexpr wchar_t kTotalPay[] = L"group_sum/sum1/sum_pay/total_pay";
// Commands: the table actions on the selected tile, with the enable rules of
// the right-click menu; refresh rebuilds the areas and the tiles.
inline constexpr int kCmdReserve = 32932;
inline constexpr int kCmdCancel = 32933;  // clear the table
inline constexpr int kCmdOpen = 32934;
inline constexpr int kCmdOrder = 32935;
inline constexpr int kCmdPay = 32936;
inline constexpr int kCmdChange = 32946;      // move the guests to another table
inline constexpr int kCmdMultiOrder = 32959;  // one order over several tables
inline constexpr int kCmdForceCancel = 32961;
inline constexpr int kCmdRefresh = 32807;

// The tool bar's item template and the elements of an item.
inline constexpr wchar_t kAreaTemplate[] = L"btn";
inline constexpr wchar_t kAreaText[] = L"text";
inline constexpr wchar_t kAreaIcon[] = L"icon";
// The grid's tile template (item id "r%u" with the table's row id) and the
// elements of a tile.
inline constexpr wchar_t kTileTemplate[] = L"btn";
inline constexpr wchar_t kTileName[] = L"content/titleline/name";
inline constexpr wchar_t kTileStatus[] = L"content/titleline/status";
inline constexpr wchar_t kTileLimit[] = L"content/propline/limit";    // "座位%d人"
inline constexpr wchar_t kTileMinFee[] = L"content/propline/minfee";  // "￥%s起"
inline constexpr wchar_t kTileService[] = L"content/serviceinfo";     // hidden while the table is idle
inline constexpr wchar_t kTileUser[] = L"content/serviceinfo/userline/user";
inline constexpr wchar_t kTileMobile[] = L"content/serviceinfo/userline/mobile";
inline constexpr wchar_t kTileRemark[] = L"content/serviceinfo/remarkline/remark";
inline constexpr wchar_t kTileBack[] = L"backrect";  // its "fillcolor" is the state's colour
inline constexpr const wchar_t* kTileElements[] = {kTileName,   kTileStatus, kTileLimit,
                                                   kTileMinFee, kTileService, kTileUser,
                                                   kTileMobile, kTileRemark, kTileBack};
// The colours of the table states, set as a tile's "fillcolor".
inline constexpr wchar_t kColourIdle[] = L"#room.idle";
inline constexpr wchar_t kColourReserved[] = L"#room.reserved";
inline constexpr wchar_t kColourOpen[] = L"#room.open";
inline constexpr wchar_t kColourService[] = L"#room.service";
inline constexpr wchar_t kColourPay[] = L"#room.pay";
inline constexpr const wchar_t* kStateColours[] = {kColourIdle, kColourReserved, kColourOpen,
                                                   kColourService, kColourPay};

inline constexpr int kControls[] = {kToolBarAreas, kGridRooms};
inline constexpr const wchar_t* kElements[] = {kTotalIdle, kTotalReserved, kTotalOpen, kTotalService,
                                               kTotalPay};
inline constexpr int kCommands[] = {kCmdReserve, kCmdOpen,   kCmdOrder,       kCmdPay,    kCmdMultiOrder,
                                    kCmdChange,  kCmdCancel, kCmdForceCancel, kCmdRefresh};
inline constexpr SkinWindowIds kIds{kWindow, kKindDialog, L"room.xml", Placement::kView,
                                    kControls, kElements, kCommands, {}, {}, {}};

}  // namespace cashier::skin_ids::dlg_room_main
