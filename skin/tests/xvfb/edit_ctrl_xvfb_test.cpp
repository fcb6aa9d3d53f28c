// The engine's edit window on a real X screen: an XTest click into it gives
// it the keyboard, XTest keys typed there become its text, are drawn (the
// draw journal) and show as dark ink on its white face on the X screen;
// BackSpace takes the last one away again.
#include <gtest/gtest.h>

#include <memory>
#include <string>

// First: it names the fonts the dialog fixture's headers take.
#include "skin/tests/xvfb/skinned_dialog_xvfb_fixture.h"
//
#include "platform/gdi/draw_journal.h"
#include "skin/tests/edit_ctrl_fixture.h"

namespace {

constexpr RECT kDialog{200, 150, 500, 350};
constexpr int kEditId = 101;

INT_PTR CALLBACK PlainDialog(HWND, UINT msg, WPARAM, LPARAM) { return msg == WM_INITDIALOG; }

class EditCtrlXvfbTest : public skinned_dialog::SkinnedDialogXvfbFixture {
 protected:
  std::string MoreWindows() const override { return edit_ctrl_test::EditSkinWindows({}); }
  std::string MoreSections() const override { return edit_ctrl_test::EditFontSection(); }
  void TearDown() override {
    gdi::EnableDrawJournal(false);
    if (edit != nullptr && IsWindow(edit->GetHwnd())) DestroyWindow(edit->GetHwnd());
    edit.reset();
    SkinnedDialogXvfbFixture::TearDown();
  }

  // Dark pixels (text) inside the edit's face on the X screen.
  int InkInEdit(const ui_xvfb::ScreenImage& shot) {
    RECT face{};
    GetWindowRect(edit->GetHwnd(), &face);
    int dark = 0;
    for (int y = face.top + 3; y < face.bottom - 3; ++y)
      for (int x = face.left + 3; x < face.right - 3; ++x) {
        const uint32_t p = shot.Pixel(x, y);
        dark += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60 ? 1 : 0;
      }
    return dark;
  }
  std::wstring Text() {
    wchar_t buffer[64] = L"";
    const auto n = SendMessageW(edit->GetHwnd(), WM_GETTEXT, 64, reinterpret_cast<LPARAM>(buffer));
    return std::wstring(buffer, static_cast<size_t>(n));
  }

  std::unique_ptr<CQVSEditCtrl> edit;
};

TEST_P(EditCtrlXvfbTest, KeysTypedIntoTheEditAreDrawnOnTheScreen) {
  dlg = Open(kDialog, PlainDialog);
  ASSERT_NE(dlg, nullptr);
  edit = std::make_unique<CQVSEditCtrl>(set);
  const RECT rect{20, 20, 220, 60};
  ASSERT_EQ(edit->Create(set, L"edit", L"edit", L"", WS_CHILD | WS_VISIBLE, 0, &rect, dlg,
                         reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditId))),
            QVS_OK);
  ASSERT_TRUE(RunUntil([&] { return IsWindowVisible(edit->GetHwnd()) != FALSE; }));
  RECT face{};
  GetWindowRect(edit->GetHwnd(), &face);
  ASSERT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    return shot.Pixel((face.left + face.right) / 2, (face.top + face.bottom) / 2) == 0xFFFFFF;
  })) << "the empty edit's white face";

  Input().Click(face.left + 10, (face.top + face.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return edit->IsFocused() != FALSE; })) << "the click gives the edit the keyboard";
  const int inkBefore = InkInEdit(XScreen());

  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  Input().TypeText("pelk");
  ASSERT_TRUE(RunUntil([&] { return Text() == L"pelk"; })) << "typed into the edit";
  bool drawn = false;
  EXPECT_TRUE(RunUntil([&] {
    for (const gdi::TextRun& run : gdi::TakeDrawJournal()) drawn = drawn || run.text == L"pelk";
    return drawn;
  })) << "the edit draws what was typed";
  int inkTyped = 0;
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    inkTyped = InkInEdit(shot);
    return inkTyped > inkBefore + 20;
  })) << "the letters on the X screen: " << inkBefore << " dark pixels before, " << inkTyped << " after";

  Input().Key(0xFF08);  // BackSpace
  ASSERT_TRUE(RunUntil([&] { return Text() == L"pel"; })) << "BackSpace";
  EXPECT_TRUE(ScreenShows([&](const ui_xvfb::ScreenImage& shot) {
    const int ink = InkInEdit(shot);
    return ink < inkTyped && ink > inkBefore;
  })) << "one letter less on the X screen";
}

INSTANTIATE_TEST_SUITE_P(Screens, EditCtrlXvfbTest, ::testing::Values("sdl"), ui_xvfb::ScreenName);

}  // namespace
