// The table view: tiles and totals from the stored tables, redrawn after a
// change through the API, command states, the detail panel and the menu.
#include <gtest/gtest.h>

#include "cashier/main/view_table.h"
#include "cashier/room/dlg_room_main.h"
#include "cashier/skin_ids/dlg_room_main.h"
#include "cashier/tests/support/room_env.h"
#include "skin/api/qvs_api.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_room_main;

using TableViewTest = RoomViewTest;

TEST_F(TableViewTest, TilesShowTheStationsTablesInNameOrder) {
  Shown().Then([&] {
    CDlgRoomMain& view = View();
    EXPECT_EQ(qvsGridGetItemCount(view.GetGrid()), 3);
    const UINT order[] = {Tables().a1, Tables().a10, Tables().a2};
    for (int i = 0; i < 3; ++i) {
      const CRoom* room = view.GetRoomOfItem(qvsGridGetItem(view.GetGrid(), i));
      EXPECT_EQ(room != nullptr ? room->id : 0u, order[i]) << i;
    }
    EXPECT_EQ(TileText(view, Tables().a1, ids::kTileName), L"A1");
    EXPECT_EQ(TileText(view, Tables().a1, ids::kTileMinFee), L"￥12.50起");
    EXPECT_EQ(TileText(view, Tables().a2, ids::kTileMinFee), L"￥0.00起");
    EXPECT_EQ(TileText(view, Tables().a1, ids::kTileLimit), L"座位4人");
    EXPECT_EQ(TileText(view, Tables().a1, ids::kTileStatus), L"空闲");
    EXPECT_EQ(TileProp(view, Tables().a1, ids::kTileBack, L"fillcolor"), L"#room.idle");
    EXPECT_EQ(TileText(view, Tables().b1, ids::kTileName), L"<no tile>");
    EXPECT_EQ(RoomTotals(view), (std::vector<std::wstring>{L"3", L"0", L"0", L"0", L"0"}));
    return true;
  });
  Run();
}

}  // namespace
}  // namespace cashier::tilltest
