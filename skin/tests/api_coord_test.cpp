// Coordinates of the till dialog through the exports: its skin space is its
// window's (no offset, scale 100 at every density), so skin and client differ
// by the frame and skin and screen by the window's place.
#include "platform/ui/metrics.h"
#include "skin/tests/api_skin_fixture.h"

namespace api_skin {
namespace {

// Checks point and rectangle conversions between skin, client and screen coordinates, by window
// handle and by control pointer. Tests that need exact values measure the dialog with
// GetWindowRect and ClientToScreen, so what they expect does not come from the exports under test.
// Shapes are converted in place, which is why a fresh copy is made wherever a known input is
// needed. Failing calls are expected to return a code and leave the shape alone.
class ApiCoordTest : public ApiSkinDpiTest {};

using WindowPoint = int (*)(HWND, void*, POINT&);
using WindowRect = int (*)(HWND, void*, RECT&);
using ControlPoint = int (*)(void*, POINT&);
using ControlRect = int (*)(void*, RECT&);

TEST_P(ApiCoordTest, PointsAndRectanglesConvertInEveryForm) {
  ASSERT_NE(TillDialog(), nullptr);
  RECT window{};
  GetWindowRect(dlg, &window);
  POINT client{0, 0};
  ClientToScreen(dlg, &client);
  // Where the client area starts in the window: the skin's frame, scaled.
  const POINT frame{client.x - window.left, client.y - window.top};
  // GetParam() is the density: at 96 the border keeps its nominal size, at 120 it becomes 120 / 96
  // = 1.25 times that, cut to a whole pixel by the integer division.
  EXPECT_EQ(frame.x, skinned_dialog::kBorder * GetParam() / 96);
  EXPECT_EQ(frame.y, (skinned_dialog::kBorder + skinned_dialog::kCaption) * GetParam() / 96);

  const POINT in{37, 52};
  struct Case {
    const char* what;
    // Point and rectangle forms share one export name; the member's function pointer type picks
    // the overload in each column of the table.
    WindowPoint point;
    WindowRect rect;
    ControlPoint ctrlPoint;
    ControlRect ctrlRect;
    POINT shift;  // what the conversion adds
  } const cases[] = {
      {"skin to client", qvsSkinToClient, qvsSkinToClient, qvsCtrlSkinToClient, qvsCtrlSkinToClient,
       POINT{-frame.x, -frame.y}},
      {"client to skin", qvsClientToSkin, qvsClientToSkin, qvsCtrlClientToSkin, qvsCtrlClientToSkin, frame},
      {"skin to screen", qvsSkinToScreen, qvsSkinToScreen, qvsCtrlSkinToScreen, qvsCtrlSkinToScreen,
       POINT{window.left, window.top}},
      {"screen to skin", qvsScreenToSkin, qvsScreenToSkin, qvsCtrlScreenToSkin, qvsCtrlScreenToSkin,
       POINT{-window.left, -window.top}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const POINT want{in.x + c.shift.x, in.y + c.shift.y};
    // A conversion only moves the rectangle, so both corners get the same shift and the size stays
    // 20 by 10. With a shift of (4, 30), for example, (37, 52, 57, 62) becomes (41, 82, 61, 92).
    const RECT wantRect{want.x, want.y, want.x + 20, want.y + 10};
    // Passing null must give the same result as passing the dialog's own instance.
    for (void* given : {static_cast<void*>(nullptr), instance}) {
      POINT p = in;
      EXPECT_EQ(c.point(dlg, given, p), QVS_OK);
      EXPECT_TRUE(p.x == want.x && p.y == want.y) << p.x << "," << p.y;
      RECT r{in.x, in.y, in.x + 20, in.y + 10};
      EXPECT_EQ(c.rect(dlg, given, r), QVS_OK);
      EXPECT_TRUE(EqualRect(&r, &wantRect));
    }
    POINT p = in;
    EXPECT_EQ(c.ctrlPoint(pxy, p), QVS_OK);
    EXPECT_TRUE(p.x == want.x && p.y == want.y) << p.x << "," << p.y;
    RECT r{in.x, in.y, in.x + 20, in.y + 10};
    EXPECT_EQ(c.ctrlRect(pxy, r), QVS_OK);
    EXPECT_TRUE(EqualRect(&r, &wantRect));
  }
}

INSTANTIATE_TEST_SUITE_P(Dpi, ApiCoordTest, ::testing::Values(96, 120), ::testing::PrintToStringParamName());

class ApiCoordErrorsTest : public ApiSkinTest {};

// At scale 100 a rectangle or point taken to client or screen coordinates and
// back is the one it was.
TEST_F(ApiCoordErrorsTest, RoundTripsLeaveShapesUnchanged) {
  ASSERT_NE(TillDialog(), nullptr);
  // The negative left edge checks that coordinates outside the window are carried through and not
  // clamped to zero.
  const RECT start{-5, 3, 141, 77};
  RECT r = start;
  ASSERT_EQ(qvsSkinToClient(dlg, nullptr, r), QVS_OK);
  ASSERT_EQ(qvsClientToSkin(dlg, nullptr, r), QVS_OK);
  EXPECT_TRUE(EqualRect(&r, &start));
  // The control forms continue from the first trip's result, so the rectangle must have come back
  // exact before this step.
  ASSERT_EQ(qvsCtrlSkinToScreen(pxy, r), QVS_OK);
  ASSERT_EQ(qvsCtrlScreenToSkin(pxy, r), QVS_OK);
  EXPECT_TRUE(EqualRect(&r, &start));
  POINT p{19, -4};
  ASSERT_EQ(qvsSkinToScreen(dlg, instance, p), QVS_OK);
  ASSERT_EQ(qvsScreenToSkin(dlg, instance, p), QVS_OK);
  EXPECT_TRUE(p.x == 19 && p.y == -4);
}

// A window that is not skinned answers 18, a null control 11; the shape stays.
TEST_F(ApiCoordErrorsTest, UnskinnedWindowAndNullControl) {
  HWND plain = MakeDialog();
  ASSERT_NE(plain, nullptr);
  POINT p{7, 8};
  RECT r{1, 2, 3, 4};
  // The casts choose the point overloads, as the bare export names would be ambiguous in this
  // list.
  for (WindowPoint convert :
       {static_cast<WindowPoint>(qvsSkinToClient), static_cast<WindowPoint>(qvsClientToSkin),
        static_cast<WindowPoint>(qvsSkinToScreen), static_cast<WindowPoint>(qvsScreenToSkin)})
    EXPECT_EQ(convert(plain, nullptr, p), QVS_E_NOTFOUND);
  for (WindowRect convert :
       {static_cast<WindowRect>(qvsSkinToClient), static_cast<WindowRect>(qvsClientToSkin),
        static_cast<WindowRect>(qvsSkinToScreen), static_cast<WindowRect>(qvsScreenToSkin)})
    EXPECT_EQ(convert(plain, nullptr, r), QVS_E_NOTFOUND);
  for (ControlPoint convert :
       {static_cast<ControlPoint>(qvsCtrlSkinToClient), static_cast<ControlPoint>(qvsCtrlClientToSkin),
        static_cast<ControlPoint>(qvsCtrlSkinToScreen), static_cast<ControlPoint>(qvsCtrlScreenToSkin)})
    EXPECT_EQ(convert(nullptr, p), QVS_E_NULLARG);
  for (ControlRect convert :
       {static_cast<ControlRect>(qvsCtrlSkinToClient), static_cast<ControlRect>(qvsCtrlClientToSkin),
        static_cast<ControlRect>(qvsCtrlSkinToScreen), static_cast<ControlRect>(qvsCtrlScreenToSkin)})
    EXPECT_EQ(convert(nullptr, r), QVS_E_NULLARG);
  // The same p and r went through all eight failing calls of their kind, so one comparison here
  // catches a change made by any of them.
  EXPECT_TRUE(p.x == 7 && p.y == 8);
  const RECT same{1, 2, 3, 4};
  EXPECT_TRUE(EqualRect(&r, &same));
}

class ApiCoordWndlessTest : public ApiSkinTest {};

// A windowless control's skin space starts at its place in the host window,
// moved back by its scroll origin; the host's frame and place follow as for
// the window.
TEST_F(ApiCoordWndlessTest, ControlOffsetsByItsPlaceLessItsScroll) {
  ASSERT_NE(TillDialog(), nullptr);
  CQVSWndless* control = DialogWndless(L"wl", 200, 30, 40, 100, 60);
  ASSERT_NE(control, nullptr);
  // SWP_NOSIZE makes the two zero sizes ignored, so only the scroll origin moves, to (5, 7); the
  // assertions below confirm this before any expected value is built on it.
  control->SetVisibleRect(5, 7, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  POINT scroll{};
  ASSERT_TRUE(control->GetScrollOrigin(&scroll));
  ASSERT_TRUE(scroll.x == 5 && scroll.y == 7);

  RECT window{};
  GetWindowRect(dlg, &window);
  POINT client{0, 0};
  ClientToScreen(dlg, &client);
  // Place less scroll gives (30 - 5, 40 - 7) = (25, 33), so the skin point (11, 13) lies at (36,
  // 46) in the window.
  const POINT skinInWindow{30 - 5, 40 - 7};
  // Client coordinates start inside the frame, so the frame's offset is taken off as well.
  const POINT skinInClient{skinInWindow.x - (client.x - window.left),
                           skinInWindow.y - (client.y - window.top)};
  const POINT in{11, 13};
  struct Case {
    const char* what;
    ControlPoint point;
    ControlRect rect;
    POINT shift;
  } const cases[] = {
      {"skin to client", qvsCtrlSkinToClient, qvsCtrlSkinToClient, skinInClient},
      {"client to skin", qvsCtrlClientToSkin, qvsCtrlClientToSkin, POINT{-skinInClient.x, -skinInClient.y}},
      {"skin to screen", qvsCtrlSkinToScreen, qvsCtrlSkinToScreen,
       POINT{window.left + skinInWindow.x, window.top + skinInWindow.y}},
      {"screen to skin", qvsCtrlScreenToSkin, qvsCtrlScreenToSkin,
       POINT{-window.left - skinInWindow.x, -window.top - skinInWindow.y}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    POINT p = in;
    EXPECT_EQ(c.point(control, p), QVS_OK);
    EXPECT_TRUE(p.x == in.x + c.shift.x && p.y == in.y + c.shift.y) << p.x << "," << p.y;
    RECT r{in.x, in.y, in.x + 20, in.y + 10};
    const RECT want{in.x + c.shift.x, in.y + c.shift.y, in.x + 20 + c.shift.x, in.y + 10 + c.shift.y};
    EXPECT_EQ(c.rect(control, r), QVS_OK);
    EXPECT_TRUE(EqualRect(&r, &want));
  }
}

}  // namespace
}  // namespace api_skin
