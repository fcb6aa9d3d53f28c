// The button window under real clicks: the check-box cycle, radio groups,
// the pressed state, a release away from the button, double clicks, and a
// parent that destroys the button while it handles the click.
#include "skin/tests/button_fixture.h"

namespace button_test {
namespace {

TEST_F(ButtonTest, ACheckBoxCyclesOnClicksAndAnIndeterminateOneClicksToUnchecked) {
  ASSERT_NE(MakeHost(), nullptr);
  CQVSButton* check = Button(kCheckId);
  ASSERT_NE(check, nullptr);
  EXPECT_EQ(Check(kCheckId), BST_UNCHECKED);
  DWORD bits = 0;
  ClickOn(kCheckId);
  EXPECT_EQ(Check(kCheckId), BST_CHECKED);
  check->GetPxyStateBits(&bits);
  EXPECT_EQ(bits & 0x80, 0x80u) << "the skin draws the checked look from the state bit";
  ClickOn(kCheckId);
  EXPECT_EQ(Check(kCheckId), BST_UNCHECKED);
  bits = 0x80;
  check->GetPxyStateBits(&bits);
  EXPECT_EQ(bits & 0x80, 0u);
  SendMessageW(Child(kCheckId), BM_SETCHECK, BST_INDETERMINATE, 0);
  EXPECT_EQ(Check(kCheckId), BST_INDETERMINATE);
  ClickOn(kCheckId);
  EXPECT_EQ(Check(kCheckId), BST_UNCHECKED);
  EXPECT_EQ(CodesFrom(kCheckId), (std::vector<UINT>{BN_CLICKED, BN_CLICKED, BN_CLICKED}));
  EXPECT_FALSE(check->IsPressed());
}

TEST_F(ButtonTest, ACheckedRadioUnchecksItsGroupWithoutRegardToCaseAndLeavesOtherGroups) {
  ASSERT_NE(MakeHost(), nullptr);
  const int radios[] = {kRadioA1, kRadioA2, kRadioB1, kRadioB2};
  const struct {
    int click;
    LRESULT after[4];  // a1, a2, b1, b2
  } steps[] = {
      {0, {0, 0, 1, 0}},                                   // as the skin starts them
      {kRadioA1, {1, 0, 1, 0}}, {kRadioA2, {0, 1, 1, 0}},  // "a" is the group "A"
      {kRadioB2, {0, 1, 0, 1}}, {kRadioB2, {0, 1, 0, 1}},  // a checked radio stays checked
  };
  for (const auto& step : steps) {
    if (step.click != 0) ClickOn(step.click);
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(Check(radios[i]), step.after[i]) << "after " << step.click << ", radio " << i;
  }
  EXPECT_EQ(Check(kPushId), BST_UNCHECKED);
  // Checked by the program, the exclusion is the same.
  SendMessageW(Child(kRadioB1), BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(Check(kRadioB2), BST_UNCHECKED);
  EXPECT_EQ(Check(kRadioA2), BST_CHECKED);
}

TEST_F(ButtonTest, GetStateAddsFocusAndPushedWhilePressedAndAReleaseOffTheButtonStillClicks) {
  ASSERT_NE(MakeHost(), nullptr);
  HWND check = Child(kCheckId);
  SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
  EXPECT_EQ(SendMessageW(check, BM_GETSTATE, 0, 0), BST_CHECKED);
  SetFocus(check);
  EXPECT_EQ(SendMessageW(check, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);

  pelk::testing::Advance(GetDoubleClickTime() + 1);
  const POINT at = Centre(kCheckId);
  pelk::testing::MoveMouse(at.x, at.y);
  pelk::testing::MouseButton(1, true);
  Settle();
  EXPECT_EQ(SendMessageW(check, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS | BST_PUSHED);
  EXPECT_EQ(GetCapture(), check) << "the press holds the mouse";
  EXPECT_TRUE(CodesFrom(kCheckId).empty());

  // Released far off the button (and off the host): the click counts.
  pelk::testing::MoveMouse(at.x + 400, at.y + 300);
  pelk::testing::MouseButton(1, false);
  Settle();
  EXPECT_EQ(CodesFrom(kCheckId), std::vector<UINT>{BN_CLICKED});
  EXPECT_EQ(Check(kCheckId), BST_UNCHECKED);
  EXPECT_EQ(SendMessageW(check, BM_GETSTATE, 0, 0), BST_FOCUS);
  EXPECT_EQ(GetCapture(), nullptr);
}

// Two quick clicks on a push button are two clicks (the next page, twice).
TEST_F(ButtonTest, ADoubleClickSendsDoubleClickedBetweenItsTwoClicks) {
  ASSERT_NE(MakeHost(), nullptr);
  pelk::testing::Advance(GetDoubleClickTime() + 1);
  const POINT at = Centre(kPushId);
  pelk::testing::MoveMouse(at.x, at.y);
  pelk::testing::Click(at.x, at.y);
  pelk::testing::Click(at.x, at.y);
  Settle();
  EXPECT_EQ(CodesFrom(kPushId), (std::vector<UINT>{BN_CLICKED, BN_DOUBLECLICKED, BN_CLICKED}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ButtonTest, AParentDestroyingTheButtonOnItsClickEndsTheClickCleanly) {
  ASSERT_NE(MakeHost(), nullptr);
  Host().onClick = [](HWND child) { DestroyWindow(child); };
  ClickOn(kCheckId);
  EXPECT_FALSE(IsWindow(Child(kCheckId)));
  EXPECT_EQ(CodesFrom(kCheckId), std::vector<UINT>{BN_CLICKED});
  Host().onClick = nullptr;
  ClickOn(kPushId);  // the host goes on working
  EXPECT_EQ(CodesFrom(kPushId), std::vector<UINT>{BN_CLICKED});
}

}  // namespace
}  // namespace button_test
