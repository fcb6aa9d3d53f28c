// What the grid tells its host: moving over items by the real mouse, clicks,
// presses that select, the keys, and deletions; every item part carries the
// item id (mask 284) and selection changes and clicks send no WM_COMMAND.
#include "skin/tests/grid_ctrl_fixture.h"

namespace grid_test {
namespace {

using pelk::testing::Click;
using pelk::testing::MoveMouse;
using pelk::testing::Pump;

// The code and the id of the new item of each notification heard.
std::vector<std::pair<int, std::wstring>> Told() {
  std::vector<std::pair<int, std::wstring>> told;
  for (const Heard& h : Host().heard) told.emplace_back(h.code, h.newId);
  return told;
}

using Told_t = std::vector<std::pair<int, std::wstring>>;

TEST_F(GridCtrlTest, MouseMovingOverItems) {
  ASSERT_NE(MakeGrid(), nullptr);
  MoveMouse(kLeft - 20, kTop - 20);
  Pump();
  Host().heard.clear();
  const POINT t1 = ScreenOf(L"t1"), t2 = ScreenOf(L"t2");
  MoveMouse(t1.x, t1.y);
  Pump();
  MoveMouse(t1.x + 2, t1.y);  // on the same item: nothing more
  Pump();
  MoveMouse(t2.x, t2.y);
  Pump();
  EXPECT_EQ(Told(), (Told_t{{-501, L"t1"}, {-502, L"t1"}, {-501, L"t2"}}));
  // The point of each record is where the mouse was, in the window's skin coordinates.
  ASSERT_EQ(Host().heard.size(), 3u);
  EXPECT_EQ(Host().heard[2].point.x, t2.x - kLeft);
  EXPECT_EQ(Host().heard[2].point.y, t2.y - kTop);
  for (const Heard& h : Host().heard) EXPECT_EQ(h.newMask, QVS_LVIF_ITEMID);

  Host().heard.clear();
  MoveMouse(kLeft + kWidth + 50, kTop + kHeight + 50);
  for (int i = 0; i < 100 && Host().heard.empty(); ++i) Pump();
  ASSERT_EQ(Told(), (Told_t{{-502, L"t2"}}));
  EXPECT_EQ(Host().heard[0].point.x, 0);
  EXPECT_EQ(Host().heard[0].point.y, 0);
  EXPECT_EQ(grid->GetHovered(), nullptr);
}

TEST_F(GridCtrlTest, ClicksSelectAndReport) {
  ASSERT_NE(MakeGrid(), nullptr);
  const POINT t2 = ScreenOf(L"t2");
  MoveMouse(t2.x, t2.y);
  Pump();
  Host().heard.clear();
  Click(t2.x, t2.y);
  Pump();
  EXPECT_EQ(Told(), (Told_t{{QVS_LVN_SELCHANGED, L"t2"}, {QVS_LVN_CLICK, L"t2"}}));
  const Heard& changed = Host().heard.front();
  EXPECT_EQ(changed.action, QVS_LVA_MOUSE);
  EXPECT_EQ(changed.oldItem, nullptr);
  EXPECT_EQ(changed.newMask, QVS_LVIF_ITEMID);
  EXPECT_EQ(changed.newState & QVS_LVIS_SELECTED, QVS_LVIS_SELECTED);
  EXPECT_EQ(grid->GetSelected(), Item(L"t2"));
  // The focus may come with the press; nothing else is commanded.
  for (UINT command : Host().commands) EXPECT_EQ(command, static_cast<UINT>(LBN_SETFOCUS));

  // Pressed on one item and released over another: no click.
  const POINT t1 = ScreenOf(L"t1"), t3 = ScreenOf(L"t3");
  Host().heard.clear();
  MoveMouse(t1.x, t1.y);
  pelk::testing::MouseButton(1, true);
  MoveMouse(t3.x, t3.y);
  pelk::testing::MouseButton(1, false);
  Pump();
  for (const Heard& h : Host().heard) EXPECT_NE(h.code, QVS_LVN_CLICK);
  EXPECT_EQ(grid->GetSelected(), Item(L"t1"));
}

TEST_F(GridCtrlTest, KeysMoveTheSelection) {
  ASSERT_NE(MakeGrid(), nullptr);
  Click(ScreenOf(L"t1").x, ScreenOf(L"t1").y);
  Settle();
  const struct {
    int from;  // LB_SETCURSEL first; -1: nothing selected
    WORD key;
    const wchar_t* to;
  } cases[] = {
      {-1, VK_DOWN, L"t1"}, {-1, VK_UP, L"t4"}, {1, VK_DOWN, L"t3"},
      {1, VK_UP, L"t1"},    {3, VK_DOWN, L"t1"}, {0, VK_UP, L"t4"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " " << c.key);
    SendMessageW(hwnd, LB_SETCURSEL, static_cast<WPARAM>(c.from), 0);
    Host().heard.clear();
    Host().commands.clear();
    pelk::testing::Key(c.key);
    Settle();
    EXPECT_EQ(grid->GetSelected(), Item(c.to));
    ASSERT_EQ(Told(), (Told_t{{QVS_LVN_SELCHANGED, c.to}}));
    EXPECT_EQ(Host().heard[0].action, QVS_LVA_KEYBOARD);
    EXPECT_TRUE(Host().commands.empty());
  }
}

// Enter and Esc always command, whatever the skin says of command notifications.
TEST_F(GridCtrlTest, EnterAndEscAlwaysCommand) {
  for (const char* property : {"", "disablecommandnotify=\"true\""}) {
    SCOPED_TRACE(property);
    ASSERT_NE(MakeGrid(1, kCells, property), nullptr);
    Click(ScreenOf(L"t1").x, ScreenOf(L"t1").y);
    Settle();
    Host().commands.clear();
    pelk::testing::Key(VK_RETURN);
    pelk::testing::Key(VK_ESCAPE);
    Settle();
    EXPECT_EQ(Host().commands, (std::vector<UINT>{QVS_GRIDN_RETURN, LBN_SELCANCEL}));
    TearDown();
    SetUp();
  }
}

TEST_F(GridCtrlTest, Deleting) {
  ASSERT_NE(MakeGrid(), nullptr);
  // One item: the selection moves on first (by deletion), then the item goes.
  grid->SelectItem(Item(L"t4"), QVS_LVA_PROGRAM, FALSE);
  Host().heard.clear();
  EXPECT_EQ(SendMessageW(hwnd, LB_DELETESTRING, 3, 0), 3);
  ASSERT_EQ(Told(), (Told_t{{QVS_LVN_SELCHANGED, L"t3"}, {QVS_LVN_DELETEITEM, L""}}));
  EXPECT_EQ(Host().heard[0].action, QVS_LVA_DELETE);
  EXPECT_EQ(Order(), L"t1,t2,t3");

  // The hovered item is forgotten with it: leaving the window tells nobody.
  const POINT t1 = ScreenOf(L"t1");
  MoveMouse(t1.x, t1.y);
  Pump();
  EXPECT_EQ(grid->GetHovered(), Item(L"t1"));
  grid->DeleteItem(Item(L"t1"), TRUE);
  EXPECT_EQ(grid->GetHovered(), nullptr);

  // All items: nothing at all is told.
  Host().heard.clear();
  EXPECT_EQ(SendMessageW(hwnd, LB_RESETCONTENT, 0, 0), 1);
  Settle();
  EXPECT_TRUE(Host().heard.empty());
  EXPECT_EQ(grid->GetItemCount(), 0);
  EXPECT_EQ(grid->GetSelected(), nullptr);
}

}  // namespace
}  // namespace grid_test
