// Shared by the window layer's tests on a real X screen: the program's private
// Xvfb, a fixture that opens the "sdl" or "sdl-screen" screen for each test,
// solid-coloured windows that log what they receive, a message loop run
// against a deadline, and the X screen read back.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/windows_ui.h"
#include "testing/ink_bounds.h"
#include "testing/xvfb/xvfb_server.h"

namespace pelk::testing {
void PrintTo(const PixelRect& r, std::ostream* os);
}  // namespace pelk::testing

namespace ui_xvfb {

using pelk::testing::PixelRect;
using pelk::testing::ScreenImage;
using pelk::testing::XTestInput;
using pelk::testing::XvfbServer;
using namespace std::chrono_literals;

// The program's X server (1024x768); null when Xvfb is not installed.
XvfbServer* Server();

struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
  LONG time = 0;  // the message's time (GetMessageTime)
};

// 0xRRGGBB, as screen images hold colours.
uint32_t Rgb(COLORREF colour);
PixelRect ToPixels(const RECT& rect);
// Pixels of a that differ from b, a's area at a's top left against b's at b's.
int DifferingPixels(const ScreenImage& a, PixelRect area, const ScreenImage& b, POINT bOrigin);

class ScreenTest : public ::testing::TestWithParam<std::string> {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A top-level window (WS_POPUP) painted in rgb through WM_PAINT, shown
  // (activated) unless show is false.
  HWND Solid(const RECT& rect, uint32_t rgb, bool show = true);
  // A child painted in rgb; rect in the parent's client coordinates.
  HWND SolidChild(HWND parent, const RECT& rect, uint32_t rgb);
  static void Paint(HWND hwnd, uint32_t rgb);

  // Runs the thread's messages as a program's loop does (AfxPreTranslateMessage
  // first, then TranslateMessage and DispatchMessageW) until done holds;
  // false when timeout passes first.
  bool RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = 3s);
  // Runs the loop for the whole period; false as soon as holds fails.
  bool HoldsFor(const std::function<bool()>& holds, std::chrono::milliseconds period);
  // Runs the loop until the X screen passes check.
  bool ScreenShows(const std::function<bool(const ScreenImage&)>& check,
                   std::chrono::milliseconds timeout = 3s);
  // Runs the loop until the ink on the X screen inside area (pixels other than
  // background) is exactly expected; returns the last ink seen.
  PixelRect WaitForInk(PixelRect area, PixelRect expected, uint32_t background);
  // Runs the loop until the X screen shows something other than the bare
  // screen inside rect (screen coordinates): a window there is on screen, so
  // the window system's clicks made from now on reach it.
  bool ShowsInk(const RECT& rect);
  ScreenImage XScreen() const { return Server()->Screenshot(); }
  XTestInput& Input() { return Server()->Input(); }
  // Runs the loop until the last press is past the double-click time: a press
  // at its spot made sooner does not reach a window shown since (a new test's,
  // a program started again), as the second tap of a double tap.
  void WaitOutLastPress();
  // What the open screen shows where no window is: the desktop screen the
  // black X root, the composed one the layer's desktop colour.
  uint32_t Bare() const;

  // The listed messages the test's windows received since the last call, in order.
  std::vector<Seen> Take(std::initializer_list<UINT> only);
};

// Names the parameterised cases after the screen ("sdl_screen").
std::string ScreenName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace ui_xvfb
