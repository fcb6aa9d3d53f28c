/*
 * Opens one of the two SDL screens on an Xvfb server for each test, puts plain coloured windows on
 * it and looks at the result from both ends: the messages the windows received and the pixels the
 * X server shows. SolidProc appends to one shared log, which Take reads and empties. Every wait
 * ends up in RunUntil, which pumps the thread's messages; without that pumping nothing would be
 * painted or routed while a test waits. SetUp opens the screen before any window exists, and
 * TearDown destroys the windows before closing it.
 */
#include "platform/ui/tests/xvfb/screen_test.h"

#include <cstdlib>
#include <memory>

#include "platform/afx/afxwin.h"
#include "platform/ui/screen.h"
#include "testing/xvfb/program_xvfb.h"

namespace pelk::testing {
// GoogleTest finds this by argument-dependent lookup, so it sits in this namespace and not in
// ui_xvfb.
void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "{" << r.x << ", " << r.y << ", " << r.width << "x" << r.height << "}";
}
}  // namespace pelk::testing

namespace ui_xvfb {
namespace {

const wchar_t kSolidClass[] = L"XvfbSolid";

std::vector<Seen>& Log() {
  static std::vector<Seen> log;
  return log;
}

// Logs every message; paints the client area in the colour kept in the
// window's user data (0xRRGGBB).
LRESULT CALLBACK SolidProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Log().push_back(Seen{hwnd, msg, wParam, lParam, GetMessageTime()});
  // Claims the erase as done, so the only colour that reaches the window is the one WM_PAINT fills
  // in.
  if (msg == WM_ERASEBKGND) return 1;
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    const auto rgb = static_cast<uint32_t>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    HBRUSH brush = CreateSolidBrush(RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF));
    RECT client;
    GetClientRect(hwnd, &client);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

void RegisterSolidClass() {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  // The class outlives a single test, and registering the same name twice fails, so a later SetUp
  // stops here.
  if (GetClassInfoExW(nullptr, kSolidClass, &wc)) return;
  wc = WNDCLASSEXW{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = SolidProc;
  wc.lpszClassName = kSolidClass;
  ASSERT_NE(RegisterClassExW(&wc), 0);
}

BOOL CALLBACK Collect(HWND h, LPARAM lParam) {
  reinterpret_cast<std::vector<HWND>*>(lParam)->push_back(h);
  return TRUE;
}

}  // namespace

XvfbServer* Server() { return pelk::testing::ProgramXvfb(); }

// COLORREF keeps red in the low byte, while screen pixels are 0xRRGGBB: RGB(0xC0, 0x20, 0x10) is
// 0x1020C0 and comes out as 0xC02010.
uint32_t Rgb(COLORREF colour) {
  return (static_cast<uint32_t>(GetRValue(colour)) << 16) | (static_cast<uint32_t>(GetGValue(colour)) << 8) |
         GetBValue(colour);
}

PixelRect ToPixels(const RECT& r) { return PixelRect{r.left, r.top, r.right - r.left, r.bottom - r.top}; }

int DifferingPixels(const ScreenImage& a, PixelRect area, const ScreenImage& b, POINT bOrigin) {
  int differ = 0;
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      const int ax = area.x + x, ay = area.y + y, bx = bOrigin.x + x, by = bOrigin.y + y;
      const bool inA = ax >= 0 && ay >= 0 && ax < a.width && ay < a.height;
      const bool inB = bx >= 0 && by >= 0 && bx < b.width && by < b.height;
      // A pixel outside either image counts as different, so an area hanging over an edge can't
      // pass as equal.
      if (!inA || !inB || a.Pixel(ax, ay) != b.Pixel(bx, by)) ++differ;
    }
  }
  return differ;
}

// GoogleTest allows no dash in a parameter name, so "sdl-screen" becomes "sdl_screen".
std::string ScreenName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  for (char& ch : name) {
    if (ch == '-') ch = '_';
  }
  return name;
}

void ScreenTest::SetUp() {
  setenv("FONTCONFIG_FILE", UI_TEST_FONTS_CONF, 1);
  if (Server() == nullptr) GTEST_SKIP() << XvfbServer::kProgram << " is not installed";
  // Park the pointer where no test puts a window, so a window appearing
  // under it gets no motion the test did not make.
  Input().MoveTo(1020, 760);
  WaitOutLastPress();  // the test before may have pressed where this one presses
  std::string error;
  ASSERT_TRUE(ui::OpenScreen(GetParam(), &error)) << error;
  ASSERT_EQ(ui::GetScreenName(), GetParam());
  RegisterSolidClass();
  Log().clear();
}

void ScreenTest::TearDown() {
  // Handles are gathered first and destroyed afterwards, so the enumeration doesn't run over a
  // list that is changing.
  std::vector<HWND> mine;
  EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(&mine));
  for (HWND h : mine) DestroyWindow(h);
  MSG msg;
  // Drops what is still queued without dispatching it, so the next test starts with an empty
  // queue.
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
  }
  ui::CloseScreen();
  Log().clear();
}

void ScreenTest::WaitOutLastPress() {
  // The layer times a press from when it took it, a moment after XTest made it.
  constexpr auto kMargin = 250ms;
  const auto wait = std::chrono::milliseconds(GetDoubleClickTime()) + kMargin;
  const auto past = Input().LastPress() + wait;
  // The timeout runs from now and the wait from the last press, so the condition is met first:
  // with a double-click time of 500 ms, 750 ms after the press against 850 ms from here.
  RunUntil([&] { return std::chrono::steady_clock::now() > past; }, wait + 100ms);
}

HWND ScreenTest::Solid(const RECT& rect, uint32_t rgb, bool show) {
  HWND h = CreateWindowExW(0, kSolidClass, L"solid", WS_POPUP, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, nullptr, nullptr, nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  // The colour is stored before the window is shown, so its first WM_PAINT already uses it.
  Paint(h, rgb);
  if (show) ShowWindow(h, SW_SHOW);
  return h;
}

HWND ScreenTest::SolidChild(HWND parent, const RECT& rect, uint32_t rgb) {
  HWND h = CreateWindowExW(0, kSolidClass, L"child", WS_CHILD, rect.left, rect.top, rect.right - rect.left,
                           rect.bottom - rect.top, parent, nullptr, nullptr, nullptr);
  EXPECT_NE(h, nullptr);
  Paint(h, rgb);
  ShowWindow(h, SW_SHOW);
  return h;
}

void ScreenTest::Paint(HWND hwnd, uint32_t rgb) {
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, static_cast<LONG_PTR>(rgb));
  InvalidateRect(hwnd, nullptr, FALSE);
}

bool ScreenTest::RunUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (AfxPreTranslateMessage(&msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    // Checked after the queue is drained and before the deadline, so the condition is tried at
    // least once and still counts if it came true in the last turn.
    if (done()) return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    // Presents what changed, then sleeps until input, a timer or 10 ms.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
}

bool ScreenTest::HoldsFor(const std::function<bool()>& holds, std::chrono::milliseconds period) {
  bool broke = false;
  // Here running into the timeout is the success: RunUntil stops early only when the condition
  // breaks, so its own result is ignored.
  RunUntil(
      [&] {
        broke = !holds();
        return broke;
      },
      period);
  return !broke;
}

bool ScreenTest::ScreenShows(const std::function<bool(const ScreenImage&)>& check,
                             std::chrono::milliseconds timeout) {
  return RunUntil([&] { return check(XScreen()); }, timeout);
}

PixelRect ScreenTest::WaitForInk(PixelRect area, PixelRect expected, uint32_t background) {
  PixelRect ink;
  ScreenShows([&](const ScreenImage& shot) {
    ink = InkBounds(shot, area, background);
    return ink == expected;
  });
  // Returns the last bounds measured even after a timeout, so the caller has to compare them, and
  // a failed comparison shows what was really on screen.
  return ink;
}

bool ScreenTest::ShowsInk(const RECT& rect) {
  const PixelRect area = ToPixels(rect);
  const uint32_t bare = Bare();
  return ScreenShows([&](const ScreenImage& shot) { return !InkBounds(shot, area, bare).Empty(); });
}

uint32_t ScreenTest::Bare() const {
  return ui::GetScreenName() == "sdl" ? 0u : Rgb(GetSysColor(COLOR_BACKGROUND));
}

// Empties the whole log, including messages not asked for. Types whose order matters must be
// requested in one call, and Take({}) simply discards everything so far.
std::vector<Seen> ScreenTest::Take(std::initializer_list<UINT> only) {
  std::vector<Seen> out;
  for (const Seen& s : Log()) {
    for (UINT m : only) {
      if (s.msg == m) out.push_back(s);
    }
  }
  Log().clear();
  return out;
}

}  // namespace ui_xvfb
