// The visibility rule: "state" and "invisiblestate" against the mouse-state
// word, the hover test, a hidden parent group and the repaint it reports.
#include <gtest/gtest.h>

#include "skin/tests/element_instance_fixture.h"

namespace {

// The hover verdicts in the table rest on these values: (20,20) lies well inside the square from
// 10 to 50 and (100,100) well outside it, so no row depends on how an edge pixel is counted.
constexpr RECT kArea{10, 10, 50, 50};
constexpr POINT kIn{20, 20}, kOut{100, 100};

// A null string leaves that attribute out of the definition, so a row sets just what it is about.
// The mouse word and the point are handed to SetMouseState as they stand.
struct VisibilityCase {
  const char* name;
  const wchar_t* state;
  const wchar_t* invisible;
  const wchar_t* enable;
  DWORD mouse;
  POINT point;
  bool visible;
};

// "over" needs the point inside and no QVS_MS_NOHOVER, "down" needs the point inside together with
// QVS_MS_DOWN, and "restore" fails for a maximized window as well as an iconic one. The invisible
// column turns the verdict round: "restore" there hides the element in a restored window and shows
// it in a maximized one.
const VisibilityCase kCases[] = {
    {"OverInside", L"over", nullptr, nullptr, 0, kIn, true},
    {"OverOutside", L"over", nullptr, nullptr, 0, kOut, false},
    {"OverWithoutHoverTest", L"over", nullptr, nullptr, QVS_MS_NOHOVER, kIn, false},
    {"DownInsidePressed", L"down", nullptr, nullptr, QVS_MS_DOWN, kIn, true},
    {"DownInsideReleased", L"down", nullptr, nullptr, 0, kIn, false},
    {"DownOutsidePressed", L"down", nullptr, nullptr, QVS_MS_DOWN, kOut, false},
    {"NormalOutside", L"normal", nullptr, nullptr, 0, kOut, true},
    {"NormalInside", L"normal", nullptr, nullptr, 0, kIn, false},
    {"DisableWhenDisabled", L"disable", nullptr, L"false", 0, kIn, true},
    {"DisableWhenEnabled", L"disable", nullptr, nullptr, 0, kIn, false},
    {"HiddenWhenDisabledElement", nullptr, L"disable", L"false", 0, kOut, false},
    {"HiddenWhenDisabledWindow", nullptr, L"disable", nullptr, QVS_MS_DISABLED, kOut, false},
    {"ShownWhenEnabled", nullptr, L"disable", nullptr, 0, kOut, true},
    {"HiddenOver", nullptr, L"over", nullptr, 0, kIn, false},
    {"HiddenOverOutside", nullptr, L"over", nullptr, 0, kOut, true},
    {"MaximizeWhenMaximized", L"maximize", nullptr, nullptr, QVS_MS_MAXIMIZED, kOut, true},
    {"MaximizeWhenRestored", L"maximize", nullptr, nullptr, 0, kOut, false},
    {"RestoreWhenRestored", L"restore", nullptr, nullptr, 0, kOut, true},
    {"RestoreWhenMaximized", L"restore", nullptr, nullptr, QVS_MS_MAXIMIZED, kOut, false},
    {"RestoreWhenIconic", L"restore", nullptr, nullptr, QVS_MS_ICONIC, kOut, false},
    {"HiddenRestoreWhenRestored", nullptr, L"restore", nullptr, 0, kOut, false},
    {"HiddenRestoreWhenMaximized", nullptr, L"restore", nullptr, QVS_MS_MAXIMIZED, kOut, true},
    {"HiddenMaximizeWhenMaximized", nullptr, L"maximize", nullptr, QVS_MS_MAXIMIZED, kOut, false},
    {"CheckedWhenChecked", L"checked", nullptr, nullptr, QVS_MS_CHECKED, kOut, true},
    {"CheckedWhenNot", L"checked", nullptr, nullptr, 0, kOut, false},
};

TEST_F(ElementInstanceTest, VisibilityFollowsTheMouseStateWord) {
  for (const VisibilityCase& c : kCases) {
    SCOPED_TRACE(c.name);
    Props props;
    if (c.state) props.emplace_back(L"state", c.state);
    if (c.invisible) props.emplace_back(L"invisiblestate", c.invisible);
    if (c.enable) props.emplace_back(L"enable", c.enable);
    CQVSDrawElementInst* inst = Make(L"e", props);
    // The area has to be in place before the state pass, because the hover test compares the point
    // with it. A failed assertion here ends the whole test, so the rows after it do not run.
    ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kArea, nullptr, 0, 0, 0, 0), QVS_OK);
    inst->SetMouseState(&proxy, c.mouse, c.point.x, c.point.y, nullptr, nullptr);
    EXPECT_EQ(inst->IsVisible(), c.visible);
  }
}

// A hidden group hides its children whatever their state; the window's
// visibility does the same for top-level instances.
TEST_F(ElementInstanceTest, HiddenParentHidesChildren) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {{L"visible", L"false"}});
  CQVSDrawElementInst* child = Make(L"c", {}, group);
  // Only the group is realized and given a mouse state. The child is never called directly, so
  // what it reports has to come down through the group.
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kArea, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, kOut.x, kOut.y, nullptr, nullptr);
  EXPECT_FALSE(group->IsVisible());
  EXPECT_FALSE(child->IsVisible());
  // The child is checked after another state pass over the group, not straight after the setter.
  ASSERT_EQ(group->SetProp(L"visible", L"true", 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, kOut.x, kOut.y, nullptr, nullptr);
  EXPECT_TRUE(child->IsVisible());

  CQVSDrawElementInst* top = Make(L"t", {});
  // This element has no state condition and no parent group, so the hidden window is the one thing
  // left that can make it invisible.
  proxy.shown = FALSE;
  top->SetMouseState(&proxy, 0, kOut.x, kOut.y, nullptr, nullptr);
  EXPECT_FALSE(top->IsVisible());
}

// A change of visibility asks for its area to be repainted once; the same
// state again asks for nothing.
TEST_F(ElementInstanceTest, VisibilityChangeReportsItsAreaOnce) {
  CQVSDrawElementInst* inst = Make(L"e", {{L"state", L"over"}});
  ASSERT_EQ(inst->RealizeArea(&proxy, nullptr, nullptr, &kArea, nullptr, 0, 0, 0, 0), QVS_OK);
  RECT update{};
  // The point is outside an "over" element, yet the first pass after realizing returns true and
  // reports the whole area.
  EXPECT_TRUE(inst->SetMouseState(&proxy, 0, kOut.x, kOut.y, &update, nullptr));  // made visible
  EXPECT_TRUE(EqualRect(&update, &kArea));
  // Emptied by hand before the quiet pass, since a rectangle left from the previous call would
  // make the emptiness check below fail.
  SetRectEmpty(&update);
  EXPECT_FALSE(inst->SetMouseState(&proxy, 0, kOut.x, kOut.y, &update, nullptr));
  EXPECT_TRUE(IsRectEmpty(&update));
  EXPECT_TRUE(inst->SetMouseState(&proxy, 0, kIn.x, kIn.y, &update, nullptr));
  EXPECT_TRUE(EqualRect(&update, &kArea));
  EXPECT_TRUE(inst->GetStateFlags() & QVS_INST_NEEDDRAW);
  SetRectEmpty(&update);
  // Moving from (20,20) to (21,20) stays inside the area, so the verdict is the same and a mouse
  // move alone causes no repaint.
  EXPECT_FALSE(inst->SetMouseState(&proxy, 0, kIn.x + 1, kIn.y, &update, nullptr));
  EXPECT_TRUE(IsRectEmpty(&update));
  // A state-flag change of a visible instance repaints it too.
  EXPECT_TRUE(inst->SetMouseState(&proxy, QVS_MS_CHECKED, kIn.x, kIn.y, &update, nullptr));
  EXPECT_TRUE(inst->GetStateFlags() & QVS_INST_CHECKED);
}

// "hoverrange" parent tests the point against the parent's area.
TEST_F(ElementInstanceTest, HoverRangeParentUsesTheGroupArea) {
  CQVSDrawElementGroupInst* group = MakeGroup(L"g", {});
  // The width of 5 keeps the child much narrower than its 40 pixel group. Measured from the
  // group's left edge it would end at 15, so a hit at (40,40) can only come from testing the
  // group's area.
  CQVSDrawElementInst* child =
      Make(L"c", {{L"state", L"over"}, {L"hoverrange", L"parent"}, {L"width", L"5"}}, group);
  ASSERT_EQ(group->RealizeArea(&proxy, nullptr, nullptr, &kArea, nullptr, 0, 0, 0, 0), QVS_OK);
  group->SetMouseState(&proxy, 0, 40, 40, nullptr, nullptr);
  EXPECT_TRUE(child->IsVisible());
  group->SetMouseState(&proxy, 0, kOut.x, kOut.y, nullptr, nullptr);
  EXPECT_FALSE(child->IsVisible());
}

}  // namespace
