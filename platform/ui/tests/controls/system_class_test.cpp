// Standard classes made on first use, and the frame drawing the controls share.
#include "platform/ui/controls/control_common.h"
#include "platform/ui/controls/system_classes.h"
#include "platform/ui/tests/ui_test_env.h"
#include "platform/ui/theme.h"
#include "platform/ui/user_drawing.h"

namespace ui_test {
namespace {

// Exercises a window class that is declared with a macro and never registered by the tests, then
// the helpers and frame drawing that controls share. The class lookup and the created windows both
// depend on StandardClass, whose procedure gives a recognisable answer. The notification test
// reads what reached the parent from the fixture's message log, and the drawing test counts pixels
// in a memory bitmap.
LRESULT CALLBACK StandardProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // DefWindowProcW answers 0 to WM_USER, so 42 shows that the message reached this procedure.
  if (m == WM_USER) return 42;
  return DefWindowProcW(h, m, w, l);
}

WNDCLASSEXW StandardClass() {
  // The style stays 0 here, yet the first test finds CS_GLOBALCLASS set: that bit is added outside
  // this function.
  WNDCLASSEXW wc{};
  wc.lpfnWndProc = StandardProc;
  wc.cbWndExtra = sizeof(void*);
  wc.lpszClassName = L"PelkStandardTest";
  return wc;
}

}  // namespace
}  // namespace ui_test

PELK_SYSTEM_CLASS(standard_test, ui_test::StandardClass)

namespace ui_test {
namespace {

class SystemClassTest : public UiTest {};

TEST_F(SystemClassTest, MadeOnFirstUseWithoutRegistration) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof info;
  ASSERT_TRUE(GetClassInfoExW(nullptr, L"pelkstandardtest", &info));  // names ignore case
  EXPECT_EQ(info.lpfnWndProc, &StandardProc);
  EXPECT_NE(info.style & CS_GLOBALCLASS, 0u);

  HWND control = CreateWindowExW(0, L"PelkStandardTest", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(SendMessageW(control, WM_USER, 0, 0), 42);
  DestroyWindow(control);
}

TEST_F(SystemClassTest, NotifyParentAndColours) {
  const wchar_t* parentClass = Class();
  HWND parent = TopLevel(parentClass);
  // For a child window the menu argument carries the control id, here 7.
  HWND control = CreateWindowExW(0, L"PelkStandardTest", L"", WS_CHILD, 0, 0, 10, 10, parent,
                                 reinterpret_cast<HMENU>(7), nullptr, nullptr);
  ASSERT_NE(control, nullptr);
  // Drops what creating the windows logged, so that exactly the two notifications below are left.
  Log().Take();
  ui::controls::NotifyParent(control, 3);
  NMHDR hdr{};
  ui::controls::SendNotify(control, &hdr, static_cast<UINT>(-2));
  EXPECT_EQ(hdr.idFrom, 7u);
  EXPECT_EQ(hdr.hwndFrom, control);
  const auto seen = Log().Take();
  ASSERT_EQ(seen.size(), 2u);
  // Id in the low word, code in the high one: MAKEWPARAM(7, 3) is 0x00030007.
  EXPECT_EQ(seen[0], (Logged{parent, WM_COMMAND, MAKEWPARAM(7, 3)}));
  EXPECT_EQ(seen[1], (Logged{parent, WM_NOTIFY, 7}));

  // The parent answers no brush (DefWindowProc): the field colour for an edit.
  HDC dc = GetDC(control);
  EXPECT_EQ(ui::controls::ControlColorBrush(control, dc, WM_CTLCOLOREDIT), GetSysColorBrush(COLOR_WINDOW));
  ReleaseDC(control, dc);
  DestroyWindow(parent);
}

TEST_F(SystemClassTest, FrameControlsInkInsideTheirBox) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 40, 40);
  HGDIOBJ old = SelectObject(dc, bitmap);
  const struct {
    UINT type;
    UINT state;
  } cases[] = {
      {DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_CHECKED},
      {DFC_BUTTON, DFCS_BUTTONRADIO | DFCS_CHECKED},
      {DFC_BUTTON, DFCS_BUTTONPUSH},
      {DFC_SCROLL, DFCS_SCROLLDOWN},
      {DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_PUSHED},
      {DFC_MENU, DFCS_MENUCHECK},
      {DFC_CAPTION, DFCS_CAPTIONCLOSE},
  };
  for (const auto& c : cases) {
    const RECT all{0, 0, 40, 40};
    // Wiped for each case, or ink from the previous one would be counted again.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    // Right and bottom are exclusive: the box covers pixels 10 to 25 both ways, leaving a white
    // margin on every side to catch stray ink.
    RECT box{10, 10, 26, 26};
    ASSERT_TRUE(DrawFrameControl(dc, &box, c.type, c.state)) << c.type << "/" << c.state;
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        if (GetPixel(dc, x, y) == RGB(255, 255, 255)) continue;
        (x >= 10 && x < 26 && y >= 10 && y < 26 ? inside : outside)++;
      }
    }
    EXPECT_GT(inside, 0) << c.type << "/" << c.state;
    EXPECT_EQ(outside, 0) << c.type << "/" << c.state;
  }
  RECT unknown{0, 0, 5, 5};
  EXPECT_FALSE(DrawFrameControl(dc, &unknown, 9, 0));

  // Edges: BF_ADJUST shrinks by both edges drawn; the flat theme draws its
  // line all round where the classic one draws light and shadow.
  const struct {
    ui::Theme theme;
    int bottomRight;
  } themes[] = {{ui::DefaultTheme(), COLOR_BTNSHADOW}, {ui::ClassicTheme(), COLOR_BTNHIGHLIGHT}};
  for (const auto& t : themes) {
    ui::SetTheme(t.theme);
    // A sunken edge is an outer and an inner line of one pixel each, so left goes from 0 to 2 and
    // bottom from 20 to 18.
    RECT edged{0, 0, 20, 20};
    DrawEdge(dc, &edged, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    EXPECT_EQ(edged.left, 2);
    EXPECT_EQ(edged.bottom, 18);
    EXPECT_EQ(GetPixel(dc, 0, 0), GetSysColor(COLOR_BTNSHADOW)) << t.theme.flat;
    EXPECT_EQ(GetPixel(dc, 19, 19), GetSysColor(t.bottomRight)) << t.theme.flat;
  }
  // The theme outlives this test, so the default is put back for those that follow.
  ui::SetTheme(ui::DefaultTheme());
  // GDI does not delete a bitmap that is still selected into a device context.
  SelectObject(dc, old);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

}  // namespace
}  // namespace ui_test
