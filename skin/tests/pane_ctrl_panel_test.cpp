// The panel window: a content group larger than the window brings the
// scroll bars; a missing "layoutelement" is logged and brings none.
#include <gtest/gtest.h>

#include "skin/tests/pane_ctrl_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace pane_ctrl_test {
namespace {

// Runs a panel window against content groups of several sizes and checks that each scroll bar
// depends on its own axis alone, then gives it a layout element name that finds nothing. The tests
// reach the window through the fixture's panel and hwnd once MakePanel has succeeded.
TEST_F(PaneCtrlTest, APanelShowsScrollBarsOnlyForContentLargerThanItself) {
  const struct {
    int width, height;
    // A content of 100 fits on either axis, while 400 across or 300 down does not, so the panel's
    // own size must stay between those limits for the table to hold.
    bool hBar, vBar;
  } cases[] = {{100, 100, false, false}, {400, 100, true, false}, {100, 300, false, true}, {400, 300, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    ASSERT_NE(MakePanel(PanelSkinWindows(c.width, c.height)), nullptr);
    EXPECT_EQ(panel->GetContentInstSize().cx, c.width);
    EXPECT_EQ(panel->GetContentInstSize().cy, c.height);
    EXPECT_EQ(panel->HasHScroll() != FALSE, c.hBar);
    EXPECT_EQ(panel->HasVScroll() != FALSE, c.vBar);
    // The window goes first, while its panel object still exists; the next round makes both anew.
    DestroyWindow(hwnd);
    Settle();
    panel.reset();
  }
}

TEST_F(PaneCtrlTest, APanelWithoutItsLayoutElementLogsAndShowsNoBars) {
  // The capture has to exist before the panel is made, or the message about the element could be
  // missed.
  LogCapture log(folder);
  ASSERT_NE(MakePanel(PanelSkinWindows(400, 300, "nothere")), nullptr);
  EXPECT_EQ(panel->GetContentInstance(), nullptr);
  EXPECT_EQ(panel->GetContentInstSize().cx, 0);
  EXPECT_EQ(panel->GetContentInstSize().cy, 0);
  EXPECT_FALSE(panel->HasHScroll());
  EXPECT_FALSE(panel->HasVScroll());
  EXPECT_NE(log.Text().find("layout element instance not find: element=nothere"), std::string::npos);
}

}  // namespace
}  // namespace pane_ctrl_test
