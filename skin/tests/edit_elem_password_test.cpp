// A password edit made by a dialog's edit element ("create" with a window
// skin): what is typed or set is drawn masked, with or without a prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "skin/tests/edit_ctrl_fixture.h"
#include "skin/tests/skinned_dialog_fixture.h"
#include "skin/windowed/edits/edit_wnd.h"
#include "testing/ui/ui_input.h"
#include "testing/ui/ui_testing.h"

namespace skinned_dialog {
namespace {

constexpr int kPwdId = 1019;

// The element's edit takes this window skin: margins and a prompt font, no prompt.
const char* const kPwdEditSkin =
    "<window name=\"pwdedit\" type=\"edit\"><property bkcolor=\"RGB(255,255,255)\" "
    "txtcolor=\"RGB(0,0,0)\" font=\"editfont\"/><editinfo marginleft=\"4\" marginright=\"4\" "
    "promptfont=\"promptfont\"/></window>";

std::wstring Joined(const std::vector<gdi::TextRun>& runs) {
  std::wstring text;
  for (const gdi::TextRun& run : runs) text += run.text;
  return text;
}

class EditElemPasswordTest : public SkinnedDialogTest {
 protected:
  void TearDown() override {
    gdi::EnableDrawJournal(false);
    SkinnedDialogTest::TearDown();
  }

  static void Settle() {
    pelk::testing::Pump();
    pelk::testing::Advance(60);
    pelk::testing::Pump();
  }
};

TEST_F(EditElemPasswordTest, TypedOrSetTextIsDrawnMaskedWithOrWithoutAPrompt) {
  struct Case {
    const char* more;    // more attributes of the edit element
    bool typed;          // typed with the focus, else set with WM_SETTEXT
    bool inRow = false;  // inside a row group
  } const cases[] = {
      {" width=\"120\" height=\"40\"", true},
      {" width=\"120\" height=\"40\"", false},
      {" width=\"120\" height=\"40\" prompt=\"enter\"", true},
      {" width=\"120\" height=\"40\" prompt=\"enter\"", false},
      // Sized by the layout: the dialog's edge decides the width.
      {" right=\"default:right,0\" bottom=\"default:bottom,0\"", true},
      {" right=\"default:right,0\" bottom=\"default:bottom,0\"", false},
      // Inside a row group, beside its label, as a form lays it out.
      {" left=\"60\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\"", true, true},
      {" left=\"60\" top=\"0\" right=\"default:right,0\" bottom=\"default:bottom,0\"", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.more) + (c.typed ? " typed" : " set"));
    DialogSkinDesc desc;
    desc.moreWindows = kPwdEditSkin;
    desc.moreSections = edit_ctrl_test::EditFontSection();
    const std::string place = c.inRow ? "" : " left=\"10\" top=\"10\"";
    desc.elements = std::string("<edit id=\"pwd\" name=\"pwd\" window=\"pwdedit\" create=\"true\" wndid=\"") +
                    std::to_string(kPwdId) + "\"" + place + " password=\"true\"" + c.more + "/>";
    if (c.inRow)
      desc.elements =
          "<group id=\"form\" name=\"form\" left=\"8\" top=\"8\" right=\"default:right,-8\" "
          "height=\"100\"><group id=\"row\" name=\"row\" left=\"0\" top=\"40\" "
          "right=\"default:right,0\" height=\"44\">" +
          desc.elements + "</group></group>";
    HWND dlg = SkinnedDialog(desc, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE, RECT{10, 10, 260, 160});
    ASSERT_NE(dlg, nullptr);
    HWND pwd = GetDlgItem(dlg, kPwdId);
    ASSERT_NE(pwd, nullptr);
    auto* edit = dynamic_cast<CQVSEditCtrl*>(g_qvsWndMang.FindPxy(pwd));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(edit->IsPassword());
    // The dialog's data exchange sets the empty text first.
    SendMessageW(pwd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L""));
    Settle();

    gdi::EnableDrawJournal(true);
    gdi::TakeDrawJournal();
    if (c.typed) {
      SetFocus(pwd);
      Settle();
      // As a form fills a box: all of it selected, then typed over.
      SendMessageW(pwd, EM_SETSEL, 0, -1);
      pelk::testing::TypeText(L"demo123");
    } else {
      SendMessageW(pwd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"demo123"));
    }
    Settle();
    // What the box shows now: the last run drawn holds the whole line.
    const std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
    gdi::EnableDrawJournal(false);
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().text, L"*******") << "drawn: " << ::testing::PrintToString(Joined(runs));
    EXPECT_EQ(runs.back().color, RGB(0, 0, 0));
    wchar_t text[32] = {};
    GetWindowTextW(pwd, text, 32);
    EXPECT_STREQ(text, L"demo123");
    DestroyWindow(dlg);
    Settle();
  }
}

}  // namespace
}  // namespace skinned_dialog
