// Skinned buttons on a dialog: the skin shows the check of check boxes and
// radio buttons and the press of a push button, driven by real input.
#include "platform/ui/controls/button.h"
#include "skin/tests/std_ctrl_fixture.h"
#include "skin/window/stdpaint/std_paint.h"

namespace std_ctrl {
namespace {

// Real mouse and key input is sent to buttons on a skinned dialog, and the outcome is compared in
// up to three places: the control's own messages, the state bits of its proxy, and a pixel the
// skin paints. The proxy is found by window handle and used without a null check, so StateBits
// needs a window that is already skinned.
class StdCtrlButtonTest : public StdCtrlTest {
 protected:
  static DWORD StateBits(HWND hwnd) {
    DWORD bits = 0;
    g_qvsWndMang.FindPxy(hwnd)->GetPxyStateBits(&bits);
    return bits;
  }
};

TEST_F(StdCtrlButtonTest, CheckBoxShowsItsCheckWhetherClickedOrToggledByKey) {
  HWND dlg = Dialog([](ui::DialogTemplateBuilder& b) {
    b.Item(L"Button", 101, RECT{5, 5, 80, 17}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX,
           L"Check");
  });
  ASSERT_NE(dlg, nullptr);
  HWND box = GetDlgItem(dlg, 101);
  ASSERT_NE(dynamic_cast<CQVSButtonData*>(g_qvsWndMang.FindPxy(box)), nullptr);
  EXPECT_EQ(MarkPixel(box), kFace);

  // Each step starts from the state the one before left, so the order can't be changed. The key
  // steps name no window: they reach the box because the clicks gave it the focus.
  const struct {
    const char* name;
    std::function<void()> toggle;
    bool checked;
  } steps[] = {
      {"click", [&] { ClickOn(box); }, true},
      {"click again", [&] { ClickOn(box); }, false},
      {"space", [] { pelk::testing::Key(VK_SPACE); }, true},
      {"space again", [] { pelk::testing::Key(VK_SPACE); }, false},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.name);
    step.toggle();
    pelk::testing::Pump();
    ASSERT_EQ(SendMessageW(box, BM_GETCHECK, 0, 0), step.checked ? BST_CHECKED : BST_UNCHECKED);
    // Bit 0x80 must agree with the control's check, so a stale proxy state is caught even if the
    // painted pixel is right.
    EXPECT_EQ((StateBits(box) & 0x80) != 0, step.checked);
    EXPECT_EQ(MarkPixel(box), step.checked ? kChecked : kFace);
  }
}

TEST_F(StdCtrlButtonTest, RadioGroupShowsOnlyTheCheckedButton) {
  HWND dlg = Dialog([](ui::DialogTemplateBuilder& b) {
    // WS_GROUP on the first button only puts both in one group, which is what makes the system
    // clear one when the other is clicked.
    b.Item(L"Button", 101, RECT{5, 5, 80, 17}, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_AUTORADIOBUTTON, L"One");
    b.Item(L"Button", 102, RECT{5, 20, 80, 32}, WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON, L"Two");
  });
  ASSERT_NE(dlg, nullptr);
  HWND one = GetDlgItem(dlg, 101), two = GetDlgItem(dlg, 102);
  // Returning to the first button makes each of the two lose its check once, after having shown
  // it.
  for (HWND clicked : {one, two, one}) {
    ClickOn(clicked);
    HWND other = clicked == one ? two : one;
    EXPECT_EQ(MarkPixel(clicked), kChecked);
    EXPECT_EQ(MarkPixel(other), kFace);
    EXPECT_EQ(StateBits(other) & 0x80, 0u);
  }
}

TEST_F(StdCtrlButtonTest, PushButtonShowsThePressWhileTheButtonIsDown) {
  HWND dlg = Dialog([](ui::DialogTemplateBuilder& b) {
    b.Item(L"Button", 101, RECT{5, 5, 80, 20}, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, L"Push");
  });
  ASSERT_NE(dlg, nullptr);
  HWND push = GetDlgItem(dlg, 101);
  const POINT p = Centre(push);
  pelk::testing::MoveMouse(p.x, p.y);
  // Press and release are sent apart, with the messages pumped in between, so that the held state
  // can be inspected before it ends.
  pelk::testing::MouseButton(1, true);
  pelk::testing::Pump();
  EXPECT_NE(SendMessageW(push, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  EXPECT_EQ(MarkPixel(push), kPressed);
  pelk::testing::MouseButton(1, false);
  pelk::testing::Pump();
  EXPECT_EQ(MarkPixel(push), kFace);
  // The full press and release must leave exactly one command in the dialog's record.
  EXPECT_EQ(skinned_dialog::Record().commands.size(), 1u);
}

}  // namespace
}  // namespace std_ctrl
