// Groups on a skinned dialog under real input: a check box item group flips
// its check with every click, and a "closebtn" group closes the window.
#include <gtest/gtest.h>

#include <vector>

#include "skin/elements/draw_group.h"
#include "skin/instances/ctrl_inst.h"
#include "skin/instances/element_instance.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "testing/ui/ui_input.h"

namespace {

using skinned_dialog::DialogSkinDesc;

class GroupClickTest : public skinned_dialog::SkinnedDialogTest {
 protected:
  CQVSDrawElementInst* Find(const wchar_t* path) {
    return control && control->GetInstance() ? control->GetInstance()->FindInstance(path) : nullptr;
  }
};

// The group's item skin is a check box button; it has no command, so no
// command reaches the dialog, yet every click flips "check".
TEST_F(GroupClickTest, CheckBoxItemFlipsOnEveryClick) {
  HWND dlg = SkinnedDialog(DialogSkinDesc{
      .elements =
          "<group id=\"box\" name=\"box\" window=\"tick\" left=\"10\" top=\"10\" width=\"40\" "
          "height=\"20\"><rect id=\"mark\" name=\"mark\" left=\"2\" top=\"2\" width=\"8\" height=\"8\" "
          "bkcolor=\"RGB(0,0,0)\" state=\"checked\"/></group>",
      .moreWindows = "<window name=\"tick\" type=\"button\"><buttoninfo subtype=\"checkbox\"/></window>"});
  ASSERT_NE(dlg, nullptr);
  CQVSDrawElementInst* box = Find(L"box");
  ASSERT_NE(box, nullptr);
  CQVSDrawElementInst* mark = Find(L"box/mark");
  ASSERT_NE(mark, nullptr);
  POINT at{20, 20};
  ClientToScreen(dlg, &at);
  pelk::testing::MoveMouse(at.x, at.y);
  pelk::testing::Pump();
  for (BOOL expected : {TRUE, FALSE, TRUE}) {
    pelk::testing::Click(at.x, at.y);
    pelk::testing::Pump();
    EXPECT_EQ(box->GetPropBool(L"check", !expected), expected);
    EXPECT_EQ(mark->IsVisible(), expected);  // the state pass shows the checked look
  }
  EXPECT_TRUE(skinned_dialog::Record().commands.empty());
}

// A "closebtn" group in the frame answers the close hit code anywhere in its
// area (its child answers nothing of its own), so a click there closes the window.
TEST_F(GroupClickTest, CloseButtonGroupClosesTheWindow) {
  HWND dlg = SkinnedDialog(
      DialogSkinDesc{.dialogInfo = "captionheight=\"0\"",
                     .elements = "<group id=\"x\" name=\"x\" left=\"8\" top=\"6\" width=\"20\" "
                                 "height=\"16\" disparea=\"nc\"><rect id=\"glyph\" name=\"glyph\" left=\"4\" "
                                 "top=\"4\" width=\"8\" height=\"8\" bkcolor=\"RGB(255,255,255)\"/></group>"},
      WS_POPUP | WS_SYSMENU | WS_VISIBLE);
  ASSERT_NE(dlg, nullptr);
  // A document gives a group its type through "ctlpart", which would also
  // ask the window for a part of that name; the type is set as loaded here.
  CQVSDrawElementInst* group = Find(L"x");
  ASSERT_NE(group, nullptr);
  static_cast<CQVSDrawElementGroup*>(group->GetDefinition())->m_nGroupType = 3;
  RECT window{};
  GetWindowRect(dlg, &window);
  const POINT glyph{window.left + 8 + 6, window.top + 6 + 6};
  EXPECT_EQ(SendMessageW(dlg, WM_NCHITTEST, 0, MAKELPARAM(glyph.x, glyph.y)), HTCLOSE);
  pelk::testing::MoveMouse(glyph.x, glyph.y);
  pelk::testing::Pump();
  pelk::testing::Click(glyph.x, glyph.y);
  pelk::testing::Pump();
  EXPECT_FALSE(IsWindow(dlg));
}

}  // namespace
