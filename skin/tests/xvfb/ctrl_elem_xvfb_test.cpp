// A dialog's Edit hosted at a control element on a real X screen: an XTest
// click into the element's rectangle focuses it and XTest typing lands in it;
// an XTest drag of the dialog's border resizes it and the Edit follows.
#include <gtest/gtest.h>

#include <string>

#include "platform/gdi/draw_journal.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
#include "skin/window/ctrl_element_inst.h"
#include "skin/window/wnd_pxy.h"

namespace {

// Elements() writes this id again as wndid="101"; the two must agree for the dialog's Edit to be
// matched with the element.
constexpr int kEditId = 101;
constexpr RECT kDialog{200, 150, 500, 350};
// Screen pixels compare as 0xRRGGBB: C8, DC, F0 are the 200, 220, 240 of the tint's bkcolor, so
// change both together.
constexpr uint32_t kBackground = 0xC8DCF0;  // the client rectangle below
constexpr uint32_t kEditWhite = 0xFFFFFF;

// TRUE for WM_INITDIALOG leaves the first focus to the dialog manager, which picks the first tab
// stop: the OK button, not the Edit.
INT_PTR CALLBACK PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class CtrlElemXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  std::string Elements() const override {
    // The Edit's element has a fixed left and height, but its right edge is held 80 short of the
    // right side, so widening the dialog by 60 widens the element by 60.
    return "<rect id=\"tint\" name=\"tint\" left=\"0\" top=\"0\" right=\"default:right,0\" "
           "bottom=\"default:bottom,0\" bkcolor=\"RGB(200,220,240)\" disparea=\"client\"/>"
           "<edit id=\"ed\" name=\"ed\" wndid=\"101\" left=\"10\" top=\"20\" right=\"default:right,-80\" "
           "height=\"24\"/>";
  }
  // The sizable dialog with its Edit, skinned and shown; false when it did not come up.
  bool OpenWithEdit() {
    // WS_THICKFRAME gives the border that the drag test pulls.
    dlg = Open(kDialog, PlainDialog, WS_POPUP | WS_SYSMENU | WS_THICKFRAME, [](ui::DialogTemplateBuilder& b) {
      b.Item(ui::DialogAtom::Button, IDOK, RECT{5, 60, 45, 74}, WS_CHILD | WS_VISIBLE | WS_TABSTOP, L"OK");
      b.Item(ui::DialogAtom::Edit, kEditId, RECT{5, 5, 45, 17},
             WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP);
    });
    if (dlg == nullptr) return false;
    edit = GetDlgItem(dlg, kEditId);
    return edit != nullptr && RunUntil([&] { return IsWindowVisible(dlg) != FALSE; });
  }
  // The element's area on the screen.
  RECT ElementOnScreen() {
    // A missing proxy, tree or element gives an empty rectangle, which fails the callers'
    // EqualRect against a real Edit instead of crashing.
    CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(dlg);
    CQVSCtrlInst* tree = proxy ? proxy->GetInstance() : nullptr;
    CQVSDrawElementInst* element = tree ? tree->FindInstance(L"ed") : nullptr;
    if (element == nullptr) return RECT{};
    RECT r = element->GetArea();
    proxy->SkinToScreen(&r);
    return r;
  }
  static RECT WindowRect(HWND h) {
    RECT r{};
    GetWindowRect(h, &r);
    return r;
  }
  static std::wstring Text(HWND h) {
    wchar_t buffer[64] = L"";
    GetWindowTextW(h, buffer, 64);
    return buffer;
  }

  HWND edit = nullptr;
};

TEST_P(CtrlElemXvfbTest, ClickIntoTheElementFocusesTheEditAndTypingLandsThere) {
  ASSERT_TRUE(OpenWithEdit());
  const RECT area = ElementOnScreen();
  const RECT placed = WindowRect(edit);
  ASSERT_TRUE(EqualRect(&area, &placed)) << "the Edit sits at its element";
  // With the focus already in the Edit, the wait after the click would prove nothing.
  ASSERT_NE(GetFocus(), edit);

  gdi::EnableDrawJournal(true);
  // The result is dropped so that text drawn before the click can't count.
  gdi::TakeDrawJournal();
  Input().Click((area.left + area.right) / 2, (area.top + area.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return GetFocus() == edit; })) << "the click focuses the hosted Edit";
  Input().TypeText("pelk");
  EXPECT_TRUE(RunUntil([&] { return Text(edit) == L"pelk"; })) << "typed into the Edit";
  // Kept outside the lambda because each poll takes the journal's runs; only a single run holding
  // the whole word counts.
  bool drawn = false;
  EXPECT_TRUE(RunUntil([&] {
    for (const gdi::TextRun& run : gdi::TakeDrawJournal()) drawn = drawn || run.text == L"pelk";
    return drawn;
  })) << "the Edit shows what was typed";
  gdi::EnableDrawJournal(false);
}

TEST_P(CtrlElemXvfbTest, BorderDragResizesTheDialogAndTheEditFollows) {
  ASSERT_TRUE(OpenWithEdit());
  const RECT before = WindowRect(dlg), editBefore = WindowRect(edit);
  const int midY = (editBefore.top + editBefore.bottom) / 2;
  // 20 pixels past the old right edge; after growing by 60 the point lies 40 pixels inside the new
  // one.
  const POINT beyond{editBefore.right + 20, midY};  // background now, inside the Edit after the drag
  ASSERT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    return shot.Pixel(beyond.x, beyond.y) == kBackground &&
           shot.Pixel(editBefore.right - 4, midY) == kEditWhite;
  })) << "the Edit stands on the tinted client";

  constexpr int kGrow = 60;
  // A RECT's right is exclusive, so right - 2 is the last pixel column but one, on the sizing
  // border.
  const POINT grip{before.right - 2, (before.top + before.bottom) / 2};
  Input().MoveTo(grip.x, grip.y);
  Input().Press();
  // The pointer goes 15, 30, 45, then 60 pixels from the grip with the button held; multiplying
  // before dividing keeps the last step at exactly kGrow.
  for (int step = 1; step <= 4; ++step) Input().MoveTo(grip.x + kGrow * step / 4, grip.y);
  Input().Release();
  ASSERT_TRUE(RunUntil([&] {
    const RECT now = WindowRect(dlg);
    return now.right - now.left == before.right - before.left + kGrow;
  })) << "the border drag widens the dialog";

  // Waited for separately, since the dialog's new width alone doesn't show that the Edit has been
  // moved.
  ASSERT_TRUE(RunUntil([&] {
    const RECT now = WindowRect(edit);
    return now.right - now.left == editBefore.right - editBefore.left + kGrow;
  })) << "the Edit follows its element";
  const RECT area = ElementOnScreen(), editAfter = WindowRect(edit);
  EXPECT_TRUE(EqualRect(&area, &editAfter));
  EXPECT_EQ(editAfter.left, editBefore.left);
  EXPECT_EQ(editAfter.top, editBefore.top);
  // White at the old background point proves the growth reached the screen; background 4 pixels
  // past the new edge proves it stopped there.
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    return shot.Pixel(beyond.x, beyond.y) == kEditWhite &&
           shot.Pixel(editAfter.right + 4, midY) == kBackground;
  })) << "the screen shows the Edit reaching its new right edge";
}

INSTANTIATE_TEST_SUITE_P(Screens, CtrlElemXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
