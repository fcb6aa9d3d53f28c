// A host may destroy a skinned control from the notification the control
// sends while its skin data passes it a message (focus, drop, keys): the skin
// data must not touch itself once the control is gone.
#include "platform/ui/controls/combobox.h"
#include "platform/ui/controls/commctrl.h"
#include "skin/tests/std_ctrl_fixture.h"

namespace std_ctrl {
namespace {

// The notification on which the dialog destroys the control that sent it.
struct Doom {
  UINT message;  // WM_COMMAND or WM_HSCROLL
  WORD code;     // the command's notification code (WM_COMMAND only)
  bool fired;
};
// A dialog procedure gets no context argument, so the current row's notification is kept in a
// global that the loop sets before acting.
Doom g_doom{};

// Stands in for the host: on the awaited notification it destroys the sender while the sender is
// still inside its own message handling, then reports the message as handled.
INT_PTR CALLBACK DestroyingDlgProc(HWND, UINT msg, WPARAM wParam, LPARAM lParam) {
  const bool match = msg == g_doom.message && (msg != WM_COMMAND || HIWORD(wParam) == g_doom.code);
  // lParam holds the sending control's window and is 0 for menu commands, which leave nothing to
  // destroy.
  if (!match || !lParam || g_doom.fired) return FALSE;
  // Set before the destruction, because a control being destroyed can send further notifications
  // that re-enter this procedure.
  g_doom.fired = true;
  DestroyWindow(reinterpret_cast<HWND>(lParam));
  return TRUE;
}

TEST_F(StdCtrlTest, HostDestroyingTheControlFromItsNotificationIsSafe) {
  const struct {
    const char* name;
    const wchar_t* cls;
    DWORD style;
    Doom doom;
    void (*act)(HWND control, HWND other);
  } cases[] = {
      {"combo box losing the focus",
       L"ComboBox",
       CBS_DROPDOWNLIST,
       {WM_COMMAND, CBN_KILLFOCUS, false},
       [](HWND control, HWND other) {
         // The control must hold the focus first, or moving it to the button would send no
         // CBN_KILLFOCUS.
         SetFocus(control);
         SetFocus(other);
       }},
      {"combo box taking the focus",
       L"ComboBox",
       CBS_DROPDOWNLIST,
       {WM_COMMAND, CBN_SETFOCUS, false},
       [](HWND control, HWND other) {
         // The focus starts elsewhere, since focusing a window that already has it sends nothing.
         SetFocus(other);
         SetFocus(control);
       }},
      {"combo box dropped by message",
       L"ComboBox",
       CBS_DROPDOWNLIST,
       {WM_COMMAND, CBN_DROPDOWN, false},
       [](HWND control, HWND) { SendMessageW(control, CB_SHOWDROPDOWN, TRUE, 0); }},
      {"track bar moved by a key",
       TRACKBAR_CLASSW,
       0,
       {WM_HSCROLL, 0, false},
       [](HWND control, HWND) {
         SetFocus(control);
         pelk::testing::Key(VK_RIGHT);
       }},
      {"track bar dragged by the mouse",
       TRACKBAR_CLASSW,
       0,
       {WM_HSCROLL, 0, false},
       [](HWND control, HWND) {
         RECT thumb{};
         SendMessageW(control, TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
         // The thumb's rectangle is in client coordinates; its centre, for example 15 for edges 10
         // and 20, is turned into screen coordinates for the mouse.
         POINT grab{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
         ClientToScreen(control, &grab);
         pelk::testing::MoveMouse(grab.x, grab.y);
         pelk::testing::MouseButton(1, true);
         // Moves 15, 30 and 45 pixels from the grab point; input goes on even when an earlier move
         // has already destroyed the track bar.
         for (int step = 1; step <= 3; ++step) pelk::testing::MoveMouse(grab.x + step * 15, grab.y);
         pelk::testing::MouseButton(1, false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The standard windows include none for a slider, so this entry adds one instead of replacing
    // one.
    HWND dlg = Dialog(
        [&](ui::DialogTemplateBuilder& b) {
          b.Item(c.cls, 101, RECT{5, 5, 100, 60}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | c.style, L"");
          b.Item(L"Button", 102, RECT{110, 5, 150, 20}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON,
                 L"x");
        },
        {{"slider", Window("slider", "slider", kFaceProperty)}});
    ASSERT_NE(dlg, nullptr);
    HWND control = GetDlgItem(dlg, 101);
    ASSERT_NE(g_qvsWndMang.FindPxy(control), nullptr);
    pelk::testing::Pump();
    g_doom = c.doom;
    // Installed only after skinning and pumping, so notifications sent during setup cannot destroy
    // the control early.
    SetWindowLongPtrW(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(&DestroyingDlgProc));
    c.act(control, GetDlgItem(dlg, 102));
    pelk::testing::Pump();
    // Shows that the row really reached the destruction; otherwise an unsent notification could go
    // unnoticed.
    EXPECT_TRUE(g_doom.fired);
    EXPECT_FALSE(IsWindow(control));
    EXPECT_EQ(g_qvsWndMang.FindPxy(control), nullptr);
    // CloseDialogOf finds the dialog through its child, which is gone by now, so the dialog is
    // destroyed directly.
    DestroyWindow(dlg);
    EXPECT_EQ(g_qvsWndMang.UnloadSkin(set), QVS_OK);
  }
}

}  // namespace
}  // namespace std_ctrl
