// The button window's start by subtype and its BM_* messages.
#include "platform/ui/controls/dialog.h"
#include "skin/tests/button_fixture.h"
#include "skin/tests/skin_log_capture.h"

namespace button_test {
namespace {

// These go on from the fixture's last id, 207. Child finds a button by its id alone, so the ids in
// one host must differ.
constexpr int kGroupBoxId = 208, kIndeterminateId = 209;

// One host carries all kinds, so each child's start state is read before any click or message has
// changed it.
TEST_F(ButtonTest, TheSubtypeGivesTheDialogCodeAndRadioButtonsStartAGroup) {
  ASSERT_NE(
      MakeHost(ButtonElements() + LinkElement({}) +
               ButtonElement("button", "box", kGroupBoxId, 170, 10, "subtype=\"groupbox\"") +
               ButtonElement("checkbox", "ind", kIndeterminateId, 170, 50, "buttonstate=\"indeterminate\"")),
      nullptr);
  // The link and the group box lack DLGC_BUTTON, and only the radio buttons have DLGC_RADIOBUTTON
  // and WS_GROUP.
  const struct {
    int id;
    LRESULT code;  // WM_GETDLGCODE
    bool group;    // WS_GROUP
    LRESULT check;
  } cases[] = {
      {kPushId, DLGC_BUTTON | DLGC_WANTARROWS, false, BST_UNCHECKED},
      {kCheckId, DLGC_BUTTON | DLGC_WANTARROWS, false, BST_UNCHECKED},
      {kRadioA1, DLGC_BUTTON | DLGC_RADIOBUTTON | DLGC_WANTARROWS, true, BST_UNCHECKED},
      {kRadioB1, DLGC_BUTTON | DLGC_RADIOBUTTON | DLGC_WANTARROWS, true, BST_CHECKED},
      {kLinkId, DLGC_WANTARROWS, false, BST_UNCHECKED},
      {kGroupBoxId, DLGC_WANTARROWS, false, BST_UNCHECKED},
      {kIndeterminateId, DLGC_BUTTON | DLGC_WANTARROWS, false, BST_UNCHECKED},  // starts unchecked
  };
  for (const auto& c : cases) {
    HWND child = Child(c.id);
    // Fatal on failure, because the object is dereferenced below.
    ASSERT_NE(Button(c.id), nullptr) << c.id;
    EXPECT_EQ(SendMessageW(child, WM_GETDLGCODE, 0, 0), c.code) << c.id;
    EXPECT_EQ((GetWindowLongPtrW(child, GWL_STYLE) & WS_GROUP) != 0, c.group) << c.id;
    // The object keeps a copy of the window style, which must include the WS_GROUP a radio button
    // starts with.
    EXPECT_EQ(Button(c.id)->GetCachedStyle(), static_cast<DWORD>(GetWindowLongPtrW(child, GWL_STYLE)))
        << c.id;
    EXPECT_EQ(Check(c.id), c.check) << c.id;
  }
}

// The rows run in order on one check box, so a refused state must show the state of the row
// before: 3 leaves it indeterminate and -1 leaves it unchecked.
TEST_F(ButtonTest, SetCheckTakesTheThreeStatesAndLogsAnyOther) {
  ASSERT_NE(MakeHost(), nullptr);
  LogCapture log(folder);
  HWND check = Child(kCheckId);
  const struct {
    WPARAM state;
    LRESULT after;
  } cases[] = {{BST_CHECKED, BST_CHECKED},
               {BST_INDETERMINATE, BST_INDETERMINATE},
               {3, BST_INDETERMINATE},
               {BST_UNCHECKED, BST_UNCHECKED},
               {static_cast<WPARAM>(-1), BST_UNCHECKED}};
  for (const auto& c : cases) {
    // The answer is 0 for a refused state too, so a caller learns of it only from the log.
    EXPECT_EQ(SendMessageW(check, BM_SETCHECK, c.state, 0), 0);
    EXPECT_EQ(Check(kCheckId), c.after) << c.state;
  }
  const std::string text = log.Text();
  EXPECT_NE(text.find("invalid state=3"), std::string::npos);
  // WPARAM is unsigned, yet the value is logged with its sign.
  EXPECT_NE(text.find("invalid state=-1"), std::string::npos);
  EXPECT_TRUE(CodesFrom(kCheckId).empty()) << "the program's changes are not clicks";
}

TEST_F(ButtonTest, SetStateSetsThePushedBitAndClickClicksWhereTheMouseIs) {
  ASSERT_NE(MakeHost(), nullptr);
  HWND check = Child(kCheckId);
  // Pushing by message sets neither the focus nor the check, so BST_PUSHED stands alone in the
  // state.
  EXPECT_EQ(SendMessageW(check, BM_SETSTATE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageW(check, BM_GETSTATE, 0, 0), BST_PUSHED);
  SendMessageW(check, BM_SETSTATE, FALSE, 0);
  EXPECT_EQ(SendMessageW(check, BM_GETSTATE, 0, 0), BST_UNCHECKED);

  const POINT at = Centre(kCheckId);
  // The mouse is put over the button first, as BM_CLICK clicks at the mouse's position.
  pelk::testing::MoveMouse(at.x, at.y);
  EXPECT_EQ(SendMessageW(check, BM_CLICK, 0, 0), 0);
  Settle();
  EXPECT_EQ(Check(kCheckId), BST_CHECKED);
  EXPECT_EQ(CodesFrom(kCheckId), std::vector<UINT>{BN_CLICKED});
  // The simulated press must not leave the mouse captured.
  EXPECT_EQ(GetCapture(), nullptr);
}

}  // namespace
}  // namespace button_test
