// What a cashier types into a modal dialog lands where the dialog put its
// focus, however the dialog was opened: by a tap whose release opens it (a
// product tile), by a press (its release then never reaches it), or by a key.
// The dialog's field takes the focus with its text selected, as the till's
// count does; "5" typed once the dialog is on screen replaces that text.
// And when the dialog closes, the keys go back to the field of the view the
// main window shows, not to a field of a view hidden under it that had the
// focus before.
#include <gtest/gtest.h>
// clang-format off
#include <X11/keysym.h>
// clang-format on

#include <string>
#include <vector>

#include "platform/afx/afxwin.h"
#include "platform/ui/controls/dialog_template.h"
#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

enum { kCount = 1001, kProduct = 1002, kReceived = 1003 };

constexpr uint32_t kMainColour = 0x208040;
constexpr uint32_t kOpenerColour = 0x2040C0;
constexpr RECT kMain{100, 100, 700, 500};
constexpr RECT kOpener{20, 20, 120, 120};  // main's client coordinates
constexpr POINT kTap{170, 170};            // on the opener

std::vector<BYTE> CountTemplate() {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  return ui::DialogTemplateBuilder(WS_POPUP | WS_CAPTION | DS_MODALFRAME, RECT{0, 0, 180, 60},
                                   L"添加订单商品")
      .Font(9, L"MS Shell Dlg")
      .Item(ui::DialogAtom::Button, IDOK, RECT{60, 38, 115, 52}, kChild | BS_DEFPUSHBUTTON, L"确定")
      .Item(ui::DialogAtom::Button, IDCANCEL, RECT{120, 38, 175, 52}, kChild, L"取消")
      .Item(ui::DialogAtom::Edit, kCount, RECT{10, 8, 170, 20}, kChild | WS_BORDER | ES_AUTOHSCROLL, L"1")
      .Bytes();
}

// The count takes the focus with its text selected; 确定 keeps what it holds.
class CCountDlg : public CDialog {
 public:
  CString count;

  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    CWnd* edit = GetDlgItem(kCount);
    edit->SetFocus();
    edit->SendMessage(EM_SETSEL, 0, -1);
    return FALSE;
  }
  void OnOK() override {
    GetDlgItemText(kCount, count);
    CDialog::OnOK();
  }
};

enum class Opener { kTapRelease, kPress, kKey };

struct Opening {
  Opener opener = Opener::kTapRelease;
  bool takesFocus = true;  // on a press, as a skinned list does; a skinned button does not
  HWND main = nullptr;
  int opened = 0;
  INT_PTR answer = 0;
  CString count;
};
Opening g_opening;
WNDPROC g_openerProc = nullptr;

void OpenCountDialog() {
  ++g_opening.opened;
  const std::vector<BYTE> bytes = CountTemplate();
  CCountDlg dlg;
  dlg.InitModalIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), CWnd::FromHandle(g_opening.main));
  g_opening.answer = dlg.DoModal();
  g_opening.count = dlg.count;
}

// The opener takes the focus on a press, as a skinned list does, and opens
// the dialog as its kind does.
LRESULT CALLBACK OpenerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_GETDLGCODE) return DLGC_WANTALLKEYS;
  const LRESULT result = CallWindowProcW(g_openerProc, hwnd, msg, wParam, lParam);
  if (msg == WM_LBUTTONDOWN) {
    if (g_opening.takesFocus) SetFocus(hwnd);
    if (g_opening.opener == Opener::kPress) OpenCountDialog();
  }
  if (msg == WM_LBUTTONUP && g_opening.opener == Opener::kTapRelease) OpenCountDialog();
  if (msg == WM_KEYDOWN && wParam == VK_RETURN && g_opening.opener == Opener::kKey) OpenCountDialog();
  return result;
}

HWND ActiveCountField() {
  HWND active = GetActiveWindow();
  return active != nullptr ? GetDlgItem(active, kCount) : nullptr;
}

// The steps run on a thread timer, inside the dialog's own loop: once the
// dialog is active and shown, and a moment more, "5" and
// Enter are typed.
struct Typing {
  ULONGLONG started = 0;
  ULONGLONG shownAt = 0;
  bool typed = false;
};
Typing g_typing;

void CALLBACK TypeOnceShown(HWND, UINT, UINT_PTR, DWORD) {
  HWND field = ActiveCountField();
  // A lost key ends the dialog instead of the test.
  if (field != nullptr && GetTickCount64() - g_typing.started > 10000) {
    PostMessageW(GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    return;
  }
  if (g_typing.typed) return;
  if (field == nullptr) return;
  if (!IsWindowVisible(GetActiveWindow())) return;
  if (g_typing.shownAt == 0) g_typing.shownAt = GetTickCount64();
  if (GetTickCount64() - g_typing.shownAt < 500) return;
  Server()->Input().TypeText("5\n");
  g_typing.typed = true;
}

class TypedIntoDialogOnScreenTest : public ScreenTest {
 protected:
  void TearDown() override {
    g_opening = Opening{};
    ScreenTest::TearDown();
  }
};

TEST_P(TypedIntoDialogOnScreenTest, ACountTypedOnceTheDialogShowsReplacesItsSelectedText) {
  for (Opener opener : {Opener::kTapRelease, Opener::kPress, Opener::kKey}) {
    SCOPED_TRACE(opener == Opener::kTapRelease ? "tap" : opener == Opener::kPress ? "press" : "key");
    g_opening = Opening{};
    g_opening.opener = opener;
    g_opening.main = Solid(kMain, kMainColour);
    HWND tile = SolidChild(g_opening.main, kOpener, kOpenerColour);
    g_openerProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(tile, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OpenerProc)));
    ASSERT_EQ(WaitForInk(ToPixels(kMain), ToPixels(kMain), Bare()), ToPixels(kMain));
    WaitOutLastPress();

    g_typing = Typing{};
    g_typing.started = GetTickCount64();
    const UINT_PTR timer = SetTimer(nullptr, 0, 20, TypeOnceShown);
    if (opener == Opener::kKey) {
      SetFocus(tile);
      Input().Key(XK_Return);
    } else {
      Input().Click(kTap.x, kTap.y);
    }
    ASSERT_TRUE(RunUntil([&] { return g_opening.answer != 0; }, 15s));
    KillTimer(nullptr, timer);
    EXPECT_EQ(g_opening.opened, 1);
    EXPECT_EQ(g_opening.answer, IDOK);
    EXPECT_EQ(std::wstring(g_opening.count.GetString()), L"5");
    DestroyWindow(g_opening.main);
    Take({});
  }
}

// The till's main window: a dialog whose product field belongs to a view
// hidden under the one shown, whose received-amount field has the focus.
std::vector<BYTE> MainTemplate() {
  constexpr DWORD kChild = WS_CHILD | WS_VISIBLE | WS_TABSTOP;
  return ui::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, L"收银")
      .Font(9, L"MS Shell Dlg")
      .Item(ui::DialogAtom::Edit, kProduct, RECT{10, 10, 150, 22}, kChild | WS_BORDER | ES_AUTOHSCROLL)
      .Item(ui::DialogAtom::Edit, kReceived, RECT{10, 40, 150, 52}, kChild | WS_BORDER | ES_AUTOHSCROLL)
      .Bytes();
}

INT_PTR CALLBACK MainProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

// Escape a moment after the pay dialog is up.
void CALLBACK EscapeOnceUp(HWND, UINT, UINT_PTR, DWORD) {
  HWND field = ActiveCountField();
  if (field == nullptr) return;
  if (GetTickCount64() - g_typing.started > 10000) {
    PostMessageW(GetActiveWindow(), WM_COMMAND, IDOK, 0);
    return;
  }
  if (g_typing.typed) return;
  if (g_typing.shownAt == 0) g_typing.shownAt = GetTickCount64();
  if (GetTickCount64() - g_typing.shownAt < 500) return;
  Server()->Input().Key(XK_Escape);
  g_typing.typed = true;
}

TEST_P(TypedIntoDialogOnScreenTest, AfterADialogClosesKeysGoToTheFieldOfTheShownView) {
  const std::vector<BYTE> bytes = MainTemplate();
  HWND main = CreateDialogIndirectParamW(nullptr, reinterpret_cast<LPCDLGTEMPLATE>(bytes.data()), nullptr,
                                         MainProc, 0);
  ASSERT_NE(main, nullptr);
  SetWindowPos(main, nullptr, kMain.left, kMain.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  g_opening = Opening{};
  g_opening.main = main;
  g_opening.takesFocus = false;
  // The pay view's button: a tap opens the pay dialog on its release.
  HWND payButton = SolidChild(main, RECT{20, 100, 220, 180}, kOpenerColour);
  g_openerProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(payButton, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OpenerProc)));
  HWND product = GetDlgItem(main, kProduct);
  HWND received = GetDlgItem(main, kReceived);
  ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == main && ShowsInk(kMain); }));
  // The product field had the focus when the main window last lost the
  // activation (to a window of its own, shown and gone); then the pay view
  // came over the order view and put the focus in its field.
  SetFocus(product);
  HWND other = Solid(RECT{750, 100, 850, 200}, kOpenerColour);
  ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == other; }));
  DestroyWindow(other);
  ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == main && GetFocus() == product; }));
  ShowWindow(product, SW_HIDE);
  SetFocus(received);
  WaitOutLastPress();

  RECT button;
  GetWindowRect(payButton, &button);
  g_typing = Typing{};
  g_typing.started = GetTickCount64();
  const UINT_PTR timer = SetTimer(nullptr, 0, 20, EscapeOnceUp);
  Input().Click((button.left + button.right) / 2, (button.top + button.bottom) / 2);
  ASSERT_TRUE(RunUntil([&] { return g_opening.answer != 0; }, 15s));
  KillTimer(nullptr, timer);
  ASSERT_EQ(g_opening.answer, IDCANCEL);

  ASSERT_TRUE(RunUntil([&] { return GetActiveWindow() == main; }));
  EXPECT_EQ(GetFocus(), received);
  Input().TypeText("7");
  RunUntil([&] { return GetWindowTextLengthW(received) > 0 || GetWindowTextLengthW(product) > 0; }, 5s);
  wchar_t text[16] = {};
  GetWindowTextW(received, text, 16);
  EXPECT_EQ(std::wstring(text), L"7");
  EXPECT_EQ(GetWindowTextLengthW(product), 0) << "the keys went to the hidden view's field";
  DestroyWindow(main);
}

INSTANTIATE_TEST_SUITE_P(Screens, TypedIntoDialogOnScreenTest, ::testing::Values("sdl", "sdl-screen"),
                         ScreenName);

}  // namespace
}  // namespace ui_xvfb
