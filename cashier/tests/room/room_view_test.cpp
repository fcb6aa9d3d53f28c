// The table view: tiles and totals from the stored tables, redrawn after a
// change through the API, command states, the detail panel and the menu.
#include <gtest/gtest.h>

#include "cashier/main/view_table.h"
#include "cashier/room/dlg_room_main.h"
#include "cashier/room/wnd_room_detail_float.h"
#include "cashier/skin_ids/dlg_room_main_ids.h"
#include "cashier/skin_ids/wnd_room_detail_float_ids.h"
#include "cashier/tests/support/room_env.h"
#include "cashier/ui/ui_events.h"
#include "data/data_manager.h"
#include "platform/ui/controls/menu.h"
#include "skin/api/qvs_api.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace cashier::tilltest {
namespace {

namespace ids = cashier::skin_ids::dlg_room_main;

class TableViewTest : public RoomViewTest {
 protected:
  // Moves A1, A2 and A10 by name, leaving B1 where it is. A test that moves them away must move
  // them back before it ends.
  void MoveTables(UINT from, UINT to) {
    for (UINT rid : {Tables().a1, Tables().a2, Tables().a10}) {
      CRoom room;
      room.id = rid;
      room.rStationId = to;
      // Only the station column is written, so each table keeps its stored state, guest and fee
      // although this record leaves them unset.
      room.m_ullMask = RoomCol::rStationId;
      room.m_ullWhere = RoomCol::id;
      EXPECT_EQ(Env().Data().SetRoom(room), 0u);
    }
    (void)from;
  }
  std::vector<std::wstring> Totals() { return RoomTotals(View()); }
  // The grid lays its tiles out on a timer of the virtual clock.
  static void Settle() {
    // The first pump handles waiting messages, so a layout timer they start is already running
    // when the clock moves; the second handles whatever the advance set off. Without this, tile
    // positions and pictures may predate the layout.
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }
  using Totals5 = std::vector<std::wstring>;
};

TEST_F(TableViewTest, TilesShowTheStationsTablesInNameOrder) {
  Shown().Then([&] {
    CDlgRoomMain& view = View();
    EXPECT_EQ(qvsGridGetItemCount(view.GetGrid()), 3);
    // Names sort as text, not by number: "A10" comes before "A2" because '1' sorts before '2' in
    // the second place.
    const UINT order[] = {Tables().a1, Tables().a10, Tables().a2};
    for (int i = 0; i < 3; ++i) {
      const CRoom* room = view.GetRoomOfItem(qvsGridGetItem(view.GetGrid(), i));
      // A grid item without a table counts as id 0, which fails the comparison instead of
      // dereferencing null.
      EXPECT_EQ(room != nullptr ? room->id : 0u, order[i]) << i;
    }
    EXPECT_EQ(TileText(view, Tables().a1, ids::kTileName), L"A1");
    EXPECT_EQ(TileText(view, Tables().a1, ids::kTileMinFee), L"￥12.50起");
    // A table with no minimum fee still shows the amount, as 0.00, rather than an empty text.
    EXPECT_EQ(TileText(view, Tables().a2, ids::kTileMinFee), L"￥0.00起");
    EXPECT_EQ(TileText(view, Tables().a1, ids::kTileLimit), L"座位4人");
    EXPECT_EQ(TileText(view, Tables().a1, ids::kTileStatus), L"空闲");
    EXPECT_EQ(TileProp(view, Tables().a1, ids::kTileBack, L"fillcolor"), L"#room.idle");
    // B1 stands at another station, so the lookup answers with its "no tile" text.
    EXPECT_EQ(TileText(view, Tables().b1, ids::kTileName), L"<no tile>");
    EXPECT_EQ(RoomTotals(view), (std::vector<std::wstring>{L"3", L"0", L"0", L"0", L"0"}));
    return true;
  });
  Run();
}

TEST_F(TableViewTest, EachStateHasItsTextColourAndGuestLine) {
  // Idle comes last on purpose of the check: the tile has just shown a guest for the paying state
  // and must lose both name and number.
  const struct {
    RoomState state;
    const wchar_t* text;
    const wchar_t* colour;
  } cases[] = {
      {RoomState::kReserved, L"已预订", L"#room.reserved"}, {RoomState::kOpen, L"已开台", L"#room.open"},
      {RoomState::kService, L"已下单", L"#room.service"},   {RoomState::kWaitPay, L"结帐中", L"#room.pay"},
      {RoomState::kIdle, L"空闲", L"#room.idle"},
  };
  Shown().Then([&] {
    for (const auto& c : cases) {
      // Each case starts from reset tables, so nothing of the state before it carries over.
      Env().ResetTables();
      Env().PutTable(Tables().a2, c.state, L"赵六", L"13600000000");
      // The tile is refreshed by a direct call, not by an event, so its texts can be read on the
      // next line without waiting.
      View().RefreshRoomItem(Tables().a2);
      EXPECT_EQ(TileText(View(), Tables().a2, ids::kTileStatus), c.text);
      EXPECT_EQ(TileProp(View(), Tables().a2, ids::kTileBack, L"fillcolor"), c.colour);
      const bool guests = c.state != RoomState::kIdle;
      EXPECT_EQ(TileText(View(), Tables().a2, ids::kTileUser), guests ? L"赵六" : L"");
      EXPECT_EQ(TileText(View(), Tables().a2, ids::kTileMobile), guests ? L"13600000000" : L"");
    }
    return true;
  });
  Run();
}

// A picture of the view with tables in three states, for a person to look at.
TEST_F(TableViewTest, PictureOfTheTiles) {
  Shown().Then([&] {
    Env().ResetTables();
    Env().PutTable(Tables().a1, RoomState::kService, L"张三", L"13800000000");
    Env().PutTable(Tables().a10, RoomState::kReserved, L"李四", L"13900000000");
    Env().PutTable(Tables().a2, RoomState::kOpen, L"王五", L"13700000000");
    for (UINT rid : {Tables().a1, Tables().a2, Tables().a10}) View().RefreshRoomItem(rid);
    // No event is posted here, so the totals are brought up to date by a call of their own.
    View().UpdateRoomCount();
    // The grid must have laid out its tiles before the picture is taken.
    Settle();
    // The areas' tool bar labels the list.
    void* bar = nullptr;
    qvsGetWindowSkin(View().GetSafeHwnd(), ids::kToolBarAreas, &bar);
    // The buffer starts zeroed, so a label that is not read compares as empty and fails the check
    // below.
    wchar_t label[16] = {};
    qvsTBGetItemText(bar, qvsTBFindItem(bar, L"m0"), ids::kAreaText, label, 16);
    EXPECT_STREQ(label, L"全部");
    // The result of saving is not checked: a picture that cannot be written does not fail the
    // test.
    pelk::testing::CaptureWindowImage(dlg_.GetSafeHwnd()).SaveShot("table-view.png");
    Env().ResetTables();
    return true;
  });
  Run();
}

TEST_F(TableViewTest, StationWithoutTablesShowsNoTileAndZeroTotals) {
  Shown()
      .Then([&] {
        // The move changes only the stored tables. The click on refresh makes the view read them
        // again, and the result is checked in the next step, once the click has been handled.
        MoveTables(Env().Station().sid, Tables().backStation);
        ClickElement(View().GetSafeHwnd(), L"refresh");
        return true;
      })
      .Then([&] {
        EXPECT_EQ(qvsGridGetItemCount(View().GetGrid()), 0);
        EXPECT_EQ(Totals(), (Totals5{L"0", L"0", L"0", L"0", L"0"}));
        // The tables return to their station in the same step that checks the empty view.
        MoveTables(Tables().backStation, Env().Station().sid);
        return true;
      });
  Run();
}

// Tablets change tables through the API: the tile and the totals follow the
// event; a table of another station changes nothing.
TEST_F(TableViewTest, RoomChangedRedrawsTheTileAndTheTotals) {
  Shown()
      .Then([&] {
        EXPECT_EQ(Totals(), (Totals5{L"3", L"0", L"0", L"0", L"0"}));
        // Both tables are stored before either event is posted, because the view redraws from what
        // is stored.
        Env().PutTable(Tables().a10, RoomState::kService);
        Env().PutTable(Tables().b1, RoomState::kOpen);
        // B1's event goes first: with events taken in the order posted, the wait for A10's tile
        // also covers this one, and the checks after it can tell that B1 changed nothing.
        PostUiEventInt(FORM_EVENT_ROOM_CHANGED, static_cast<int>(Tables().b1));
        PostUiEventInt(FORM_EVENT_ROOM_CHANGED, static_cast<int>(Tables().a10));
        return true;
      })
      .Until([&] { return TileText(View(), Tables().a10, ids::kTileStatus) == L"已下单"; })
      .Then([&] {
        // A10 moves from the first total to the fourth. The five still add up to 3, so the open B1
        // is not counted.
        EXPECT_EQ(Totals(), (Totals5{L"2", L"0", L"0", L"1", L"0"}));
        EXPECT_EQ(qvsGridGetItemCount(View().GetGrid()), 3);
        EXPECT_EQ(TileText(View(), Tables().b1, ids::kTileName), L"<no tile>");
        return true;
      });
  Run();
}

TEST_F(TableViewTest, CommandsFollowTheSelectedTile) {
  // The order matters: enabled[i] in the cases below belongs to commands[i] here, so a new command
  // needs a column in every row.
  const UINT commands[] = {ids::kCmdReserve, ids::kCmdOpen,   ids::kCmdOrder,      ids::kCmdPay,
                           ids::kCmdChange,  ids::kCmdCancel, ids::kCmdForceCancel};
  // For example, a table in service with cancelable 0 allows everything but reserving and the
  // plain cancel; the forced cancel stays enabled in every row.
  const struct {
    RoomState state;
    int cancelable;  // -1: as the room manager left it
    bool enabled[7];
  } cases[] = {
      {RoomState::kIdle, -1, {true, true, false, false, false, true, true}},
      {RoomState::kReserved, 0, {true, true, false, false, true, false, true}},
      {RoomState::kReserved, 1, {true, true, false, false, true, true, true}},
      {RoomState::kOpen, -1, {false, true, true, false, true, true, true}},
      {RoomState::kService, 0, {false, true, true, true, true, false, true}},
      {RoomState::kWaitPay, -1, {false, false, true, true, false, true, true}},
  };
  Shown()
      .Then([&] {
        // With no tile selected, the seven table commands are off, while the multi-table order and
        // refresh need no table.
        for (UINT id : commands) EXPECT_FALSE(ProbeCommand(dlg_, id).enabled) << id;
        EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdMultiOrder).enabled);
        EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdRefresh).enabled);
        return true;
      })
      .Then([&] { return pelk::testing::Pump() >= 0; })
      .Then([&] {
        // The buttons bound to the commands follow the same rules.
        EXPECT_FALSE(ElementEnabled(View().GetSafeHwnd(), L"actions/forcecancel"));
        EXPECT_TRUE(ElementEnabled(View().GetSafeHwnd(), L"actions/multiorder"));
        for (const auto& c : cases) {
          Env().ResetTables();
          Env().PutTable(Tables().a1, c.state);
          View().RefreshRoomItem(Tables().a1);
          // The flag is set on the view's own record, after the refresh that would read the record
          // anew and before the table is selected.
          if (c.cancelable >= 0)
            View().GetRoomOfItem(View().FindRoomItem(Tables().a1))->rCancelable = c.cancelable;
          SelectRoom(View(), Tables().a1);
          for (int i = 0; i < 7; ++i)
            EXPECT_EQ(ProbeCommand(dlg_, commands[i]).enabled, c.enabled[i])
                << "state " << static_cast<int>(c.state) << " command " << commands[i];
        }
        return true;
      });
  Run();
}

// Polled from before the first hover, when the panel or its window may not exist yet; both are
// checked before the visibility is asked.
bool DetailShown(CDlgRoomMain& view) {
  CWndRoomDetailFloat* detail = view.GetDetailPanel();
  return detail != nullptr && detail->GetSafeHwnd() != nullptr && detail->IsWindowVisible();
}

TEST_F(TableViewTest, HoverShowsTheDetailPanel) {
  namespace panel = cashier::skin_ids::wnd_room_detail_float;
  Shown()
      .Then([&] {
        // A2 gets a guest and A1 stays idle, so the panel can be checked first with empty fields
        // and then with filled ones.
        Env().PutTable(Tables().a2, RoomState::kOpen, L"钱七", L"13500000000");
        View().RefreshRoomItem(Tables().a2);
        // Tile centres are taken from the laid-out grid, so the layout has to finish before the
        // mouse is aimed.
        Settle();
        const POINT at = TileCentre(Tables().a1);
        pelk::testing::MoveMouse(at.x, at.y);
        return true;
      })
      .Until([&] { return DetailShown(View()); })
      .Then([&] {
        HWND detail = View().GetDetailPanel()->GetSafeHwnd();
        EXPECT_EQ(ElementText(detail, panel::kRoomText), L"【 A1 】");
        for (const wchar_t* path : {panel::kCustomerText, panel::kMobileText, panel::kServiceAtText,
                                    panel::kPeopleCountText, panel::kSalerText, panel::kRemarkText})
          EXPECT_EQ(ElementText(detail, path), L"") << path;
        // The pointer goes straight from one tile to the other, so the panel has to take on the
        // new table's data.
        const POINT at = TileCentre(Tables().a2);
        pelk::testing::MoveMouse(at.x, at.y);
        return true;
      })
      .Until([&] {
        // The panel may still be visible from A1, so its visibility would prove nothing; the wait
        // is for the table name in it to change.
        return ElementText(View().GetDetailPanel()->GetSafeHwnd(), panel::kRoomText) == L"【 A2 】";
      })
      .Then([&] {
        HWND detail = View().GetDetailPanel()->GetSafeHwnd();
        EXPECT_EQ(ElementText(detail, panel::kCustomerText), L"钱七");
        EXPECT_EQ(ElementText(detail, panel::kMobileText), L"13500000000");
        // The guest count and the remark are not passed by this test; they come with the
        // environment's table data and must be changed together with it.
        EXPECT_EQ(ElementText(detail, panel::kPeopleCountText), L"2");
        EXPECT_EQ(ElementText(detail, panel::kRemarkText), L"靠窗");
        EXPECT_EQ(ElementText(detail, panel::kSalerText),
                  Env().ReadRoom(Tables().a2).rEmployeeName.GetString());
        return true;
      });
  Run();
}

// The panel stands beside the pointer, not under it: a click there selects the tile.
TEST_F(TableViewTest, AClickOnAHoveredTileSelectsIt) {
  // Kept across the steps so that the click lands on the very point that was hovered.
  POINT at{};
  Shown()
      .Then([&] {
        Settle();
        at = TileCentre(Tables().a1);
        pelk::testing::MoveMouse(at.x, at.y);
        return true;
      })
      .Until([&] { return DetailShown(View()); })
      .Then([&] {
        // Were the panel the window at this point, the click would go to it and the tile would
        // never be selected.
        EXPECT_NE(::WindowFromPoint(at), View().GetDetailPanel()->GetSafeHwnd());
        pelk::testing::Click(at.x, at.y);
        return true;
      })
      .Until([&] { return View().GetSelectedRoom() != nullptr; })
      .Then([&] {
        EXPECT_EQ(View().GetSelectedRoom()->id, Tables().a1);
        // A1 is idle, and an idle table can be opened.
        EXPECT_TRUE(ProbeCommand(dlg_, ids::kCmdOpen).enabled);
        return true;
      });
  Run();
}

// A right click on a tile tracks the table menu; the entries and their
// states are read while it is up.
TEST_F(TableViewTest, RightClickOnATileOpensTheTableMenu) {
  std::vector<std::wstring> entries;
  // Both start as the opposite of what is expected at the end, so the test fails if the menu is
  // never read.
  bool orderGrey = false, reserveGrey = true;
  Shown()
      .Then([&] {
        // The entries' states follow the selected table, so A1 is selected before the menu opens.
        SelectRoom(View(), Tables().a1);
        Settle();
        const POINT at = TileCentre(Tables().a1);
        pelk::testing::MoveMouse(at.x, at.y);
        pelk::testing::Click(at.x, at.y, 3);
        return true;
      })
      .Until([&] {
        // "#32768" is the window class Windows gives its pop-up menus. Until one is up and visible
        // the step answers false and is tried again.
        HWND menu = ::FindWindowW(L"#32768", nullptr);
        if (menu == nullptr || !::IsWindowVisible(menu)) return false;
        HMENU popup = reinterpret_cast<HMENU>(::SendMessageW(menu, MN_GETHMENU, 0, 0));
        // Reached only on the pass that ends the wait, so the entries are collected once. A
        // separator has no text and adds an empty string, hence the empty entries in the expected
        // list.
        for (int i = 0, n = ::GetMenuItemCount(popup); i < n; ++i) {
          wchar_t text[64] = {};
          ::GetMenuStringW(popup, i, text, 64, MF_BYPOSITION);
          entries.push_back(text);
        }
        orderGrey = (::GetMenuState(popup, ids::kCmdOrder, MF_BYCOMMAND) & MF_GRAYED) != 0;
        reserveGrey = (::GetMenuState(popup, ids::kCmdReserve, MF_BYCOMMAND) & MF_GRAYED) != 0;
        // Tracking a menu runs its own message loop until the menu closes; Escape ends it so that
        // the script can finish.
        pelk::testing::Key(VK_ESCAPE);
        return true;
      });
  Run();
  EXPECT_EQ(entries, (std::vector<std::wstring>{L"预订", L"开台", L"下单", L"付款", L"", L"多桌下单", L"换桌",
                                                L"", L"撤台", L"", L"强制撤台"}));
  // The selected idle tile: ordering is greyed, reserving is not.
  EXPECT_TRUE(orderGrey);
  EXPECT_FALSE(reserveGrey);
}

}  // namespace
}  // namespace cashier::tilltest
