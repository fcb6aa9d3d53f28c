// The dialog fixture driven with real X input on both SDL screens: a click
// and typing into an edit, Tab, a check box clicked, arrows in the radio
// group, Enter for the default button; checked by the controls' state, the
// draw journal and the X screen.
#include <gtest/gtest.h>
// clang-format off
#include <X11/keysym.h>
// clang-format on

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/tests/controls/dialog_fixture.h"
#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

using namespace ui_test;  // the fixture's ids

// Filled while the dialog still exists, since its controls can't be queried once
// DialogBoxIndirectParamW has returned.
struct Outcome {
  std::wstring name;
  int passwordLength = 0;
  UINT receipt = 0;
  UINT card = 0;
};

// Set on WM_INITDIALOG and cleared after the dialog returns; the stages and CentreOf look up
// controls through it, so they may run only in between.
HWND g_dialog = nullptr;
Outcome g_outcome;

// Text beyond 63 characters is cut, as the buffer keeps room for the terminator.
std::wstring ItemText(HWND dlg, int id) {
  wchar_t text[64] = {};
  GetDlgItemTextW(dlg, id, text, 64);
  return text;
}

INT_PTR CALLBACK FixtureProc(HWND dlg, UINT msg, WPARAM wParam, LPARAM) {
  switch (msg) {
    case WM_INITDIALOG:
      g_dialog = dlg;
      SetTimer(dlg, 1, 50, nullptr);  // keeps the loop stepping while X input is on its way
      return TRUE;
    case WM_COMMAND:
      // OK and Cancel both record the controls; the dialog's result, the button's id, tells them
      // apart.
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        g_outcome.name = ItemText(dlg, kName);
        g_outcome.passwordLength = GetWindowTextLengthW(GetDlgItem(dlg, kPassword));
        g_outcome.receipt = IsDlgButtonChecked(dlg, kReceipt);
        g_outcome.card = IsDlgButtonChecked(dlg, kCard);
        EndDialog(dlg, LOWORD(wParam));
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

// Screen coordinates, taken from the live window on each call because the dialog centres itself.
POINT CentreOf(int id) {
  RECT r;
  GetWindowRect(GetDlgItem(g_dialog, id), &r);
  return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
}

class DialogOnScreenTest : public ScreenTest {};

TEST_P(DialogOnScreenTest, FixtureDrivenWithRealInput) {
  // One step of the script: act runs once, then done is polled until the effect of the X input has
  // arrived.
  struct Stage {
    std::function<void()> act;
    std::function<bool()> done;
  };
  uint32_t nameField = 0;
  const std::vector<Stage> stages = {
      {[&] {
         const POINT p = CentreOf(kName);
         Input().Click(p.x, p.y);
         Input().TypeText("abc");
       },
       [] { return ItemText(g_dialog, kName) == L"abc"; }},
      {[&] { Input().Key(XK_Tab); }, [] { return GetFocus() == GetDlgItem(g_dialog, kPassword); }},
      {[&] { Input().TypeText("pw"); },
       [] { return GetWindowTextLengthW(GetDlgItem(g_dialog, kPassword)) == 2; }},
      {[&] {
         RECT r;
         GetWindowRect(GetDlgItem(g_dialog, kReceipt), &r);
         Input().Click(r.left + 6, (r.top + r.bottom) / 2);  // on the box
       },
       [] { return IsDlgButtonChecked(g_dialog, kReceipt) == BST_CHECKED; }},
      {[&] { Input().Key(XK_Tab); }, [] { return GetFocus() == GetDlgItem(g_dialog, kCash); }},
      {[&] { Input().Key(XK_Down); }, [] { return IsDlgButtonChecked(g_dialog, kCard) == BST_CHECKED; }},
      {[&] {
         // The name field is on the X screen where the layer put it.
         RECT r;
         GetWindowRect(GetDlgItem(g_dialog, kName), &r);
         // Samples a point inside the field's lower right corner, away from the short text at its
         // left. Enter goes out only if that pixel has the window colour; otherwise the dialog
         // ends with -3 and the IDOK check fails.
         if (ScreenShows([&](const ScreenImage& image) {
               nameField = image.Pixel(r.right - 4, r.bottom - 3);
               return nameField == Rgb(GetSysColor(COLOR_WINDOW));
             }))
           Input().Key(XK_Return);
         else
           EndDialog(g_dialog, -3);
       },
       [] { return false; }},
  };
  size_t stage = 0;
  bool acted = false;
  // One limit for the whole script, not for each stage.
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  // Runs from the dialog's own modal loop. It returns true when it acted or advanced, false when
  // there is nothing to do yet. The last stage's done stays false, so the script ends by the
  // dialog closing.
  ui::SetIdleStep([&] {
    if (g_dialog == nullptr || !IsWindow(g_dialog) || stage == stages.size()) return false;
    if (std::chrono::steady_clock::now() > deadline) {
      ADD_FAILURE() << "stage " << stage << " never finished";
      EndDialog(g_dialog, -2);
      return true;
    }
    if (!acted) {
      // Set before the action, so a step that came in while the action runs would not start it
      // twice.
      acted = true;
      stages[stage].act();
      return true;
    }
    if (!stages[stage].done()) return false;
    ++stage;
    acted = false;
    return true;
  });
  // On before the dialog opens, so that its first paint is recorded too.
  gdi::EnableDrawJournal(true);
  const std::vector<BYTE> bytes = FixtureTemplate(DS_CENTER);
  const INT_PTR result = DialogBoxIndirectParamW(nullptr, AsTemplate(bytes), nullptr, FixtureProc, 0);
  // The step holds references to this function's locals and must be gone before they are.
  ui::SetIdleStep(nullptr);
  g_dialog = nullptr;
  std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);

  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(g_outcome.name, L"abc");
  EXPECT_EQ(g_outcome.passwordLength, 2);
  EXPECT_EQ(g_outcome.receipt, static_cast<UINT>(BST_CHECKED));
  EXPECT_EQ(g_outcome.card, static_cast<UINT>(BST_CHECKED));
  bool typed = false;
  bool stars = false;
  // A run has to match as a whole: the two typed password characters must show up as "**", and
  // "pw" must not be drawn in any run.
  for (const gdi::TextRun& run : runs) {
    typed = typed || run.text == L"abc";
    stars = stars || run.text == L"**";
    EXPECT_NE(run.text, L"pw");
  }
  EXPECT_TRUE(typed);
  EXPECT_TRUE(stars);
}

INSTANTIATE_TEST_SUITE_P(Screens, DialogOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
