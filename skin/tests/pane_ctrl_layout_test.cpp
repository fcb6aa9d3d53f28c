// The pane window shares its height: titles, fixed heights, equal shares
// within minimum and maximum, collapsed and hidden panes, the pixels an
// integer share leaves over; and its titles toggle their panes under real
// clicks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "skin/instances/ctrl_inst.h"
#include "skin/tests/pane_ctrl_fixture.h"

namespace pane_ctrl_test {
namespace {

struct ShareCase {
  const char* name;
  std::string a, b, c;  // more attributes of the three panes
  std::vector<int> heights;
};

// H = 330, T = 20, S = 5.
const ShareCase kShares[] = {
    // G = 330 - 2 x 5 - 3 x 20 = 260, 86 each: 12 pixels stay empty below.
    {"three auto panes", "", "", "", {106, 106, 106}},
    // 86 is below the minimum: the first takes 200, the others share 60.
    {"a minimum above the share", "minheight=\"200\"", "", "", {220, 50, 50}},
    // 86 is above the maximum: the first takes 50, the others share 210.
    {"a maximum below the share", "maxheight=\"50\"", "", "", {70, 125, 125}},
    // A fixed pane takes its title and height before the shares: G = 220.
    {"a fixed pane", "sizemode=\"fixed\" height=\"40\"", "", "", {60, 130, 130}},
    // A collapsed pane is its title; two shares of 260.
    {"a collapsed pane", "", "expand=\"false\"", "", {150, 20, 150}},
    // A hidden pane takes no title, no space and no share: G = 330 - 5 - 40.
    {"a hidden pane", "", "visible=\"false\"", "", {162, 0, 162}},
    // More fixed height than the window has: the auto panes get their titles.
    {"fixed heights beyond the window", "sizemode=\"fixed\" height=\"400\"", "", "minheight=\"10\"",
     {420, 20, 30}},
};

TEST_F(PaneCtrlTest, TheWindowsHeightIsSharedAmongThePanes) {
  for (const ShareCase& c : kShares) {
    SCOPED_TRACE(c.name);
    ASSERT_NE(MakePanes(ThreePanes(c.a, c.b, c.c)), nullptr);
    EXPECT_EQ(Heights(), c.heights);
    // The container stacks the visible panes without gaps from the top.
    int y = 0;
    for (const wchar_t* id : {L"a", L"b", L"c"}) {
      CQVSPaneInst* pane = Pane(id);
      if (!pane->IsVisible()) continue;
      EXPECT_EQ(pane->GetArea().top, y);
      y = pane->GetArea().bottom;
    }
    DestroyWindow(hwnd);
    Settle();
    panes.reset();
  }
}

TEST_F(PaneCtrlTest, ATitleClickTogglesItsPaneAndAContentClickDoesNot) {
  ASSERT_NE(MakePanes(ThreePanes("", "expand=\"false\"")), nullptr);
  ASSERT_EQ(Heights(), (std::vector<int>{150, 20, 150}));
  // The content part follows the state.
  EXPECT_FALSE(Pane(L"b")->FindChild(L"content")->IsVisible());

  ClickAt(ScreenIn(L"b", 10));
  EXPECT_EQ(Heights(), (std::vector<int>{106, 106, 106}));
  EXPECT_TRUE(Pane(L"b")->FindChild(L"content")->IsVisible());

  ClickAt(ScreenIn(L"a", kTitle + 40));  // a's content
  EXPECT_EQ(Heights(), (std::vector<int>{106, 106, 106}));

  ClickAt(ScreenIn(L"a", 2));
  EXPECT_EQ(Heights(), (std::vector<int>{20, 150, 150}));
  EXPECT_FALSE(Pane(L"a")->FindChild(L"content")->IsVisible());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(PaneCtrlTest, TheContentAndRealtimeModesShareAndToggleAlike) {
  for (const char* mode : {"content", "realtime"}) {
    SCOPED_TRACE(mode);
    ASSERT_NE(MakePanes(ThreePanes(), mode), nullptr);
    EXPECT_EQ(Heights(), (std::vector<int>{106, 106, 106}));
    EXPECT_EQ(Pane(L"c")->GetArea().top, 212);
    ClickAt(ScreenIn(L"b", 10));
    EXPECT_EQ(Heights(), (std::vector<int>{150, 20, 150}));
    EXPECT_EQ(Pane(L"c")->GetArea().top, 170);
    DestroyWindow(hwnd);
    Settle();
    panes.reset();
  }
}

TEST_F(PaneCtrlTest, APaneWhoseInstanceGoesLeavesTheListAndTheRestShare) {
  ASSERT_NE(MakePanes(ThreePanes()), nullptr);
  panes->GetInstance()->RemoveInstance(Pane(L"b"));
  Settle();
  EXPECT_EQ(panes->GetPanes().GetCount(), 2);
  // Two panes: G = 330 - 5 - 40 = 285.
  EXPECT_EQ(Heights(), (std::vector<int>{162, 162}));
}

TEST_F(PaneCtrlTest, AReleaseOnAnotherTitleTogglesNothing) {
  ASSERT_NE(MakePanes(ThreePanes()), nullptr);
  const POINT onA = ScreenIn(L"a", 10), onC = ScreenIn(L"c", 10);
  pelk::testing::MoveMouse(onA.x, onA.y);
  pelk::testing::MouseButton(1, true);
  Settle();
  EXPECT_EQ(panes->GetPressedPane(), Pane(L"a"));
  pelk::testing::MoveMouse(onC.x, onC.y);
  pelk::testing::MouseButton(1, false);
  Settle();
  EXPECT_EQ(Heights(), (std::vector<int>{106, 106, 106}));
  EXPECT_EQ(panes->GetPressedPane(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace pane_ctrl_test
