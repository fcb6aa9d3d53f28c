// Buttons and statics: clicks by message, mouse and Space for each kind of
// button, owner drawing, statics that notify or let the mouse through, and
// icons, cursors and bitmaps as resources of a module.
#include <cstring>
#include <utility>
#include <vector>

#include "platform/ui/controls/resource_images.h"
#include "platform/ui/tests/controls/dialog_fixture.h"
#include "platform/ui/tests/ui_test_env.h"
#include "testing/ui/ui_input.h"

namespace ui_test {
namespace {

using pelk::testing::Pump;

// Works on a fresh 400 x 300 parent at the screen's origin. A test makes child controls with Make,
// drives them by message or by simulated input, then reads the result from the control itself and
// from the log of what the parent received. Input is queued, so Pump has to run before the outcome
// is checked, and Log().Take() beforehand drops records of earlier steps.
class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    parent_ = TopLevel(Class(), WS_POPUP | WS_VISIBLE, RECT{0, 0, 400, 300});
  }
  // Takes rc as edges in the parent's client area and turns it into a position and size: the
  // default is 100 wide and 24 high. For a child window the menu argument carries the control id,
  // which comes back in the low word of WM_COMMAND's wParam. A failed creation is reported but
  // does not stop the test, and null is returned.
  HWND Make(const wchar_t* cls, DWORD style, int id, RECT rc = RECT{10, 10, 110, 34},
            const wchar_t* text = L"B") {
    HWND h = CreateWindowExW(0, cls, text, WS_CHILD | WS_VISIBLE | style, rc.left, rc.top, rc.right - rc.left,
                             rc.bottom - rc.top, parent_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                             nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    return h;
  }
  // Counts the notices of one control and code that reached the parent. It takes the whole log, so
  // a second call for another code would not see the same records; a test that needs several codes
  // must take the log once and count them itself.
  int Commands(int id, WORD code) {
    int n = 0;
    for (const Logged& e : Log().Take())
      if (e.hwnd == parent_ && e.msg == WM_COMMAND && LOWORD(e.wParam) == id && HIWORD(e.wParam) == code) ++n;
    return n;
  }
  // The result is in screen coordinates, as the mouse helpers expect; the default rectangle gives
  // (60, 22).
  static POINT Centre(HWND h) {
    RECT r;
    GetWindowRect(h, &r);
    return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  HWND parent_ = nullptr;
};

TEST_F(ButtonTest, ClicksByKind) {
  const struct {
    const char* name;
    DWORD style;
    std::vector<LRESULT> checks;  // BM_GETCHECK after each BM_CLICK
  } cases[] = {
      {"push", BS_PUSHBUTTON, {0, 0}},
      {"check box, not automatic", BS_CHECKBOX, {0, 0}},
      {"automatic check box", BS_AUTOCHECKBOX, {1, 0, 1}},
      {"automatic three states", BS_AUTO3STATE, {1, 2, 0}},
      {"automatic radio", BS_AUTORADIOBUTTON, {1, 1}},
  };
  for (const auto& c : cases) {
    HWND b = Make(L"Button", c.style, 1);
    // Drops what creating the button logged, so that only the clicks below are counted.
    Log().Take();
    for (size_t i = 0; i < c.checks.size(); ++i) {
      SendMessageW(b, BM_CLICK, 0, 0);
      EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), c.checks[i]) << c.name << " " << i;
    }
    // A click is notified even when the kind leaves its check alone: the push button stays at 0
    // twice and still sends two BN_CLICKED.
    EXPECT_EQ(Commands(1, BN_CLICKED), static_cast<int>(c.checks.size())) << c.name;
    // Values a kind cannot show are brought to one it can.
    SendMessageW(b, BM_SETCHECK, BST_INDETERMINATE, 0);
    // Only the three-state kind keeps the indeterminate value 2. A push button has no check and
    // stays at 0; the other kinds, which know just 0 and 1, end at 1.
    const LRESULT expected =
        c.style == BS_AUTO3STATE ? BST_INDETERMINATE : (c.style == BS_PUSHBUTTON ? 0 : 1);
    EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), expected) << c.name;
    DestroyWindow(b);
  }
  // Disabled buttons ignore BM_CLICK.
  HWND disabled = Make(L"Button", BS_AUTOCHECKBOX | WS_DISABLED, 2);
  SendMessageW(disabled, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(disabled, BM_GETCHECK, 0, 0), 0);
}

TEST_F(ButtonTest, AutomaticRadioButtonsShareTheirGroup) {
  // WS_GROUP starts a group that runs to the next control with that style, so a, b and c belong
  // together and the fourth button stands alone.
  HWND a = Make(L"Button", BS_AUTORADIOBUTTON | WS_GROUP, 1, RECT{10, 10, 110, 30});
  HWND b = Make(L"Button", BS_AUTORADIOBUTTON, 2, RECT{10, 30, 110, 50});
  HWND c = Make(L"Button", BS_AUTORADIOBUTTON, 3, RECT{10, 50, 110, 70});
  HWND other = Make(L"Button", BS_AUTORADIOBUTTON | WS_GROUP, 4, RECT{10, 70, 110, 90});
  // Checked before the clicks, so that a click reaching beyond its own group would show as a lost
  // check.
  SendMessageW(other, BM_SETCHECK, BST_CHECKED, 0);
  SendMessageW(a, BM_CLICK, 0, 0);
  // Checking c has to clear a, which the click before had checked.
  SendMessageW(c, BM_CLICK, 0, 0);
  EXPECT_EQ(SendMessageW(a, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), 0);
  EXPECT_EQ(SendMessageW(c, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(SendMessageW(other, BM_GETCHECK, 0, 0), 1);  // another group
  // The tab stop moves along with the check, so Tab enters the group at the checked button.
  EXPECT_NE(GetWindowLongW(c, GWL_STYLE) & WS_TABSTOP, 0);
  EXPECT_EQ(GetWindowLongW(a, GWL_STYLE) & WS_TABSTOP, 0);
}

TEST_F(ButtonTest, MouseAndSpace) {
  HWND b = Make(L"Button", BS_AUTOCHECKBOX | BS_NOTIFY, 1);
  Pump();
  Log().Take();
  const POINT centre = Centre(b);
  pelk::testing::Click(centre.x, centre.y);
  Pump();
  EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), 1);
  EXPECT_EQ(GetFocus(), b);
  const auto seen = Log().Take();
  // The comparisons below add 0 or 1 each. One full click must give exactly one of each notice:
  // lit on the press, unlit on the release, and clicked.
  int clicked = 0, hilite = 0, unhilite = 0;
  for (const Logged& e : seen) {
    if (e.msg != WM_COMMAND) continue;
    clicked += HIWORD(e.wParam) == BN_CLICKED;
    hilite += HIWORD(e.wParam) == BN_HILITE;
    unhilite += HIWORD(e.wParam) == BN_UNHILITE;
  }
  EXPECT_EQ(clicked, 1);
  EXPECT_EQ(hilite, 1);
  EXPECT_EQ(unhilite, 1);

  // Pressed inside, released outside: no click. (Pumped after the press:
  // the layer routes queued input before the press sets the capture.)
  pelk::testing::Advance(1000);  // no double click
  // The pointer still rests on the button from the click above, so the press lands there.
  pelk::testing::MouseButton(1, true);
  Pump();
  EXPECT_NE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  // 300 to the right of the centre is x = 360, past the button's edge at 110. The button hears of
  // the move because the press gave it the capture, and it drops its pushed look.
  pelk::testing::MoveMouse(centre.x + 300, centre.y);
  Pump();
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  pelk::testing::MouseButton(1, false);
  Pump();
  // Still checked from the first click; a release outside must not toggle it.
  EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), 1);
  // Compares the whole state, not one bit, so a pushed bit left behind would fail here too.
  EXPECT_EQ(SendMessageW(b, BM_GETSTATE, 0, 0), BST_CHECKED | BST_FOCUS);

  // Space pushes on the way down and clicks on the way up.
  pelk::testing::KeyDown(VK_SPACE);
  Pump();
  // The key reaches the button because the mouse click gave it the focus. While Space is held only
  // the look changes; the check goes from 1 to 0 on release.
  EXPECT_NE(SendMessageW(b, BM_GETSTATE, 0, 0) & BST_PUSHED, 0);
  pelk::testing::KeyUp(VK_SPACE);
  Pump();
  EXPECT_EQ(SendMessageW(b, BM_GETCHECK, 0, 0), 0);
}

// What a procedure subclassing a button saw of its check and pushed look.
std::vector<std::pair<UINT, WPARAM>> g_buttonMessages;
// The procedure that ButtonSubclass replaced. It is a global because a window procedure is a plain
// function and can capture nothing; it must be set before messages are forwarded.
WNDPROC g_buttonProc = nullptr;
// Records the two state messages in order and forwards every message, so the button behaves as if
// it were not subclassed.
LRESULT CALLBACK ButtonSubclass(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == BM_SETCHECK || m == BM_SETSTATE) g_buttonMessages.emplace_back(m, w);
  return CallWindowProcW(g_buttonProc, h, m, w, l);
}

// Input reaches the check and the pushed look through BM_SETSTATE and
// BM_SETCHECK sent to the button itself, as a subclassing procedure expects.
TEST_F(ButtonTest, InputChangesStateThroughTheButtonsOwnMessages) {
  HWND b = Make(L"Button", BS_AUTOCHECKBOX, 1);
  g_buttonProc = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ButtonSubclass)));
  Pump();
  const POINT centre = Centre(b);
  using Seen = std::vector<std::pair<UINT, WPARAM>>;
  // The order matters: the pushed look is taken back before the check changes.
  const Seen pressAndToggle{{BM_SETSTATE, TRUE}, {BM_SETSTATE, FALSE}, {BM_SETCHECK, BST_CHECKED}};
  g_buttonMessages.clear();
  pelk::testing::Click(centre.x, centre.y);
  Pump();
  EXPECT_EQ(g_buttonMessages, pressAndToggle);

  // Starts the record afresh, so that the list below holds what Space caused and nothing from the
  // click.
  g_buttonMessages.clear();
  pelk::testing::Key(VK_SPACE);
  Pump();
  // The same three steps as for the mouse, but the click left the box checked, so this time the
  // toggle clears it.
  EXPECT_EQ(g_buttonMessages,
            (Seen{{BM_SETSTATE, TRUE}, {BM_SETSTATE, FALSE}, {BM_SETCHECK, BST_UNCHECKED}}));
  // Puts the button's own procedure back, so that messages from here on are no longer recorded.
  SetWindowLongPtrW(b, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_buttonProc));
}

// A copy of the latest WM_DRAWITEM data. Its device context is meant for use during the message,
// so tests read just the plain fields afterwards.
DRAWITEMSTRUCT g_drawn;
int g_drawCount = 0;
// Answers TRUE to say the drawing is done, though it paints nothing, and passes the rest to the
// logging procedure.
LRESULT CALLBACK OwnerDrawParent(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_DRAWITEM) {
    // Copied by value because the structure behind lParam belongs to the sender and need not
    // outlive the message.
    g_drawn = *reinterpret_cast<DRAWITEMSTRUCT*>(l);
    ++g_drawCount;
    return TRUE;
  }
  return LoggingProc(h, m, w, l);
}

TEST_F(ButtonTest, OwnerDrawnButtonsAndStaticsDrawThroughTheirParent) {
  HWND parent = TopLevel(Class(OwnerDrawParent), WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200});
  HWND button = CreateWindowExW(0, L"Button", L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 5, 5, 60, 20, parent,
                                reinterpret_cast<HMENU>(9), nullptr, nullptr);
  Pump();
  // The first paint has been pumped already, so a count above zero after this shows that the
  // change of state itself caused a redraw. How many redraws there are is left open.
  g_drawCount = 0;
  SendMessageW(button, BM_SETSTATE, TRUE, 0);
  Pump();
  EXPECT_GE(g_drawCount, 1);
  EXPECT_EQ(g_drawn.CtlType, static_cast<UINT>(ODT_BUTTON));
  EXPECT_EQ(g_drawn.CtlID, 9u);
  EXPECT_NE(g_drawn.itemState & ODS_SELECTED, 0u);
  // rcItem is in the control's own client coordinates: the right edge is the width 60, not 65 as
  // it would be in the parent.
  EXPECT_EQ(g_drawn.rcItem.right, 60);
  HWND label = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW, 5, 40, 60, 20, parent,
                               reinterpret_cast<HMENU>(10), nullptr, nullptr);
  (void)label;
  Pump();
  // The label is the last thing drawn, so its data has replaced the button's in g_drawn.
  EXPECT_EQ(g_drawn.CtlType, static_cast<UINT>(ODT_STATIC));
  EXPECT_EQ(g_drawn.CtlID, 10u);
}

TEST_F(ButtonTest, StaticsNotifyOnlyWhenAsked) {
  HWND quiet = Make(L"Static", SS_LEFT, 1, RECT{10, 10, 110, 30}, L"quiet");
  HWND notify = Make(L"Static", SS_LEFT | SS_NOTIFY, 2, RECT{10, 40, 110, 60}, L"notify");
  Pump();
  Log().Take();
  POINT p = Centre(quiet);
  pelk::testing::Click(p.x, p.y);
  Pump();
  // The click passes through to the parent.
  EXPECT_EQ(Log().Take({WM_LBUTTONDOWN}), (std::vector<std::pair<HWND, UINT>>{{parent_, WM_LBUTTONDOWN}}));
  p = Centre(notify);
  pelk::testing::Click(p.x, p.y);
  Pump();
  // With SS_NOTIFY the static takes the click itself and reports it to its parent by id.
  EXPECT_EQ(Commands(2, STN_CLICKED), 1);
  EXPECT_EQ(SendMessageW(quiet, WM_GETDLGCODE, 0, 0), DLGC_STATIC);
}

// A one-size icon or cursor file (type 1 or 2) of a solid colour, 32-bit.
std::vector<BYTE> IconFile(WORD type, int size, uint32_t argb, WORD hotX = 0, WORD hotY = 0) {
  std::vector<BYTE> out;
  // Writes the low byte first whatever the machine's byte order, as icon files require: 40 becomes
  // 40, 0.
  auto put16 = [&](uint16_t v) {
    out.push_back(static_cast<BYTE>(v));
    out.push_back(static_cast<BYTE>(v >> 8));
  };
  auto put32 = [&](uint32_t v) {
    put16(static_cast<uint16_t>(v));
    put16(static_cast<uint16_t>(v >> 16));
  };
  // The mask has one bit per pixel, with rows padded to 32 bits. Both 16 and 32 pixels need one
  // such unit, so 4 bytes a row.
  const uint32_t maskStride = ((static_cast<uint32_t>(size) + 31) / 32) * 4;
  // Header, colour pixels and mask together: for size 16 that is 40 + 1024 + 64 = 1128 bytes.
  const uint32_t imageBytes = 40 + size * size * 4 + maskStride * size;
  put16(0);
  put16(type);
  put16(1);
  // Width and height are single bytes in the directory entry, so sizes up to 255 are stored as
  // they are.
  out.push_back(static_cast<BYTE>(size));
  out.push_back(static_cast<BYTE>(size));
  out.push_back(0);
  out.push_back(0);
  // The same two fields mean different things by type: the hot spot in a cursor, planes and bits
  // per pixel in an icon. An icon therefore ignores hotX and hotY.
  put16(type == 2 ? hotX : 1);
  put16(type == 2 ? hotY : 32);
  put32(imageBytes);
  // The image starts right after the 6-byte directory and its one 16-byte entry.
  put32(22);
  put32(40);
  put32(static_cast<uint32_t>(size));
  // The height covers the colour rows and the mask rows together, so 16 pixels are written as 32.
  put32(static_cast<uint32_t>(size * 2));
  put16(1);
  put16(32);
  for (int i = 0; i < 6; ++i) put32(0);
  // Written low byte first, so 0xAARRGGBB lands in the file as blue, green, red, alpha.
  for (int i = 0; i < size * size; ++i) put32(argb);
  // A clear mask bit means the pixel is drawn, so the whole image is opaque.
  for (uint32_t i = 0; i < maskStride * size; ++i) out.push_back(0);
  return out;
}

// A bottom-up 24-bit BMP file, 2x2, of one colour.
std::vector<BYTE> BitmapFile(BYTE r, BYTE g, BYTE b) {
  std::vector<BYTE> out = {'B', 'M', 70, 0, 0, 0, 0, 0, 0, 0,  54, 0, 0, 0, 40, 0,  0, 0, 2,
                           0,   0,   0,  2, 0, 0, 0, 1, 0, 24, 0,  0, 0, 0, 0,  16, 0, 0, 0};
  // Zeros fill the rest of the headers up to byte 54, where the pixels begin.
  out.resize(54, 0);
  for (int row = 0; row < 2; ++row) {
    for (int x = 0; x < 2; ++x) {
      out.push_back(b);
      out.push_back(g);
      out.push_back(r);
    }
    // Rows must be a multiple of four bytes long: two pixels take 6, and two zeros make 8.
    out.push_back(0);
    out.push_back(0);
  }
  return out;
}

// What HookModule returns. The hook is a plain function pointer, so the module has to reach it
// through a global.
HINSTANCE g_hookModule = nullptr;
HINSTANCE HookModule() { return g_hookModule; }

TEST_F(ButtonTest, ImagesAndDialogsFromModuleResources) {
  HMODULE module = win::RegisterModule(L"pelkdlgtest.dll");
  ui::AddIconResource(module, MAKEINTRESOURCEW(300), IconFile(1, 16, 0xFF00FF00u));
  ui::AddCursorResource(module, L"HAND", IconFile(2, 32, 0xFF000000u, 5, 7));
  ui::AddBitmapResource(module, MAKEINTRESOURCEW(301), BitmapFile(200, 10, 20));
  // Has a bitmap's signature but ends after four bytes. The resource exists and cannot be decoded,
  // so loading it must report bad data rather than a missing name.
  ui::AddBitmapResource(module, MAKEINTRESOURCEW(302), std::vector<BYTE>{'B', 'M', 1, 2});
  const struct {
    UINT type;
    LPCWSTR name;
    bool found;
    DWORD error;
  } cases[] = {
      {IMAGE_ICON, MAKEINTRESOURCEW(300), true, 0},
      {IMAGE_CURSOR, L"hand", true, 0},  // names ignore case
      {IMAGE_BITMAP, MAKEINTRESOURCEW(301), true, 0},
      {IMAGE_BITMAP, MAKEINTRESOURCEW(302), false, ERROR_INVALID_DATA},
      {IMAGE_ICON, MAKEINTRESOURCEW(399), false, ERROR_RESOURCE_NAME_NOT_FOUND},
  };
  for (const auto& c : cases) {
    // Cleared for each case, so that an error left by the one before cannot pass the check.
    SetLastError(0);
    HANDLE image = LoadImageW(module, c.name, c.type, 0, 0, 0);
    EXPECT_EQ(image != nullptr, c.found) << c.type;
    if (!c.found) {
      EXPECT_EQ(GetLastError(), c.error) << c.type;
    }
  }
  ICONINFO info{};
  ASSERT_TRUE(GetIconInfo(LoadCursorW(module, L"HAND"), &info));
  EXPECT_EQ(info.xHotspot, 5u);
  EXPECT_EQ(info.yHotspot, 7u);
  // GetIconInfo makes both bitmaps for the caller, who has to delete them.
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  HBITMAP bitmap = LoadBitmapW(module, MAKEINTRESOURCEW(301));
  BITMAP bm{};
  GetObjectW(bitmap, sizeof bm, &bm);
  EXPECT_EQ(bm.bmWidth, 2);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, bitmap);
  // The file stores the colour as blue, green, red; reading it back as RGB(200, 10, 20) shows the
  // channels were not swapped.
  EXPECT_EQ(GetPixel(dc, 1, 1), RGB(200, 10, 20));
  // A bitmap should not be deleted while selected into a device context, so the old one goes back
  // first.
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(bitmap);
  EXPECT_NE(LoadIconW(nullptr, IDI_QUESTION), nullptr);

  // A dialog template of the module: not found from the program until the
  // current resource handle names the module; its icon static finds its icon there.
  ui::DialogTemplateBuilder(WS_POPUP, RECT{0, 0, 100, 60}, L"res")
      .ItemWithResource(ui::DialogAtom::Static, 7, RECT{4, 4, 24, 24}, WS_CHILD | WS_VISIBLE | SS_ICON, 300)
      .Register(module, MAKEINTRESOURCEW(200));
  EXPECT_EQ(CreateDialogParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND));
  // Set before the hook is installed, as the hook returns this value when it is asked.
  g_hookModule = module;
  ui::SetResourceHandleHook(&HookModule);
  HWND dlg = CreateDialogParamW(nullptr, MAKEINTRESOURCEW(200), nullptr, nullptr, 0);
  // Removed before the ASSERT, which leaves the test on failure and would otherwise keep the hook
  // in place for later tests.
  ui::SetResourceHandleHook(nullptr);
  ASSERT_NE(dlg, nullptr);
  EXPECT_NE(SendDlgItemMessageW(dlg, 7, STM_GETICON, 0, 0), 0);
  HICON replaced = LoadIconW(nullptr, IDI_HAND);
  // STM_SETICON returns the icon it replaces, here the one loaded from the template's resource
  // 300.
  const LRESULT previous = SendDlgItemMessageW(dlg, 7, STM_SETICON, reinterpret_cast<WPARAM>(replaced), 0);
  EXPECT_NE(previous, 0);
  EXPECT_EQ(SendDlgItemMessageW(dlg, 7, STM_GETICON, 0, 0), reinterpret_cast<LRESULT>(replaced));
  DestroyWindow(dlg);
  // Takes the module's resources away again, after the dialog that used them is gone.
  win::RemoveResources(module);
}

}  // namespace
}  // namespace ui_test
