// Window proxies on the headless screen: a test window class whose procedure
// hands the window's messages to the proxy bound to it (action messages, paint
// and size), as the window's panel will, and a Win32 proxy that records what
// it invalidates and presents.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <vector>

#include "skin/window/win32_pxy.h"
#include "testing/ui/ui_testing.h"

namespace pxy_test {

// The lParam of every QVS_MSG_PXYACT that reached a test window, in order.
inline std::vector<LPARAM>& Actions() {
  static std::vector<LPARAM> actions;
  return actions;
}

inline LRESULT CALLBACK PxyWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QVS_MSG_PXYACT) Actions().push_back(lParam);
  LRESULT result = 0;
  if (QvsHandlePxyMessage(hwnd, message, wParam, lParam, &result)) return result;
  CQVSWndPxy* proxy = QvsFindPxyByHwnd(hwnd);
  if (proxy && message == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    proxy->PaintClient(dc, 0);
    EndPaint(hwnd, &ps);
    return 0;
  }
  if (proxy && message == WM_SIZE) proxy->RequestRelayout(nullptr);
  // A frame of a 1-pixel border and a 20-pixel caption, whatever the metrics say.
  if (message == WM_NCCALCSIZE && (GetWindowLongW(hwnd, GWL_STYLE) & WS_CAPTION)) {
    RECT* r = reinterpret_cast<RECT*>(lParam);
    r->left += 1;
    r->top += 21;
    r->right -= 1;
    r->bottom -= 1;
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

constexpr const wchar_t* kClass = L"QvsPxyTestWindow";

// The headless screen with the skin tests' fonts, and a window class of the test's own.
inline bool OpenScreenWithClass(const wchar_t* className, WNDPROC proc) {
  setenv("FONTCONFIG_FILE", SKIN_TEST_FONTS_CONF, 1);
  if (!pelk::testing::OpenTestScreen()) return false;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = proc;
  wc.lpszClassName = className;
  RegisterClassExW(&wc);
  return true;
}

// A Win32 proxy that records its invalidations and presents; tests may give
// it a view rectangle of their own.
class TestPxy : public CQVSWin32Pxy {
 public:
  TestPxy(CQVSSet* set, HWND hwnd, const wchar_t* id = L"test") : CQVSWin32Pxy(set, hwnd, id) {}
  BOOL InvalidatePxyRect(const RECT* rect, BOOL erase) override {
    invalidated.push_back(rect ? *rect : RECT{-1, -1, -1, -1});
    return CQVSWin32Pxy::InvalidatePxyRect(rect, erase);
  }
  void OnPxyPresent() override { ++presents; }
  void OnPxyContentChanged(DWORD bits) override { contentChanges.push_back(bits); }
  BOOL GetViewRect(RECT* rect) override {
    if (!view) return CQVSWin32Pxy::GetViewRect(rect);
    *rect = *view;
    return TRUE;
  }
  void SetGeneration(int generation) { m_nDrawGeneration = generation; }

  std::vector<RECT> invalidated;
  std::vector<DWORD> contentChanges;
  int presents = 0;
  std::optional<RECT> view;
};

class PxyWindowTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(OpenScreenWithClass(kClass, PxyWndProc)); }
  void SetUp() override {
    pelk::testing::Pump();
    Actions().clear();
  }
  void TearDown() override {
    for (HWND h : windows_)
      if (IsWindow(h)) DestroyWindow(h);
    pelk::testing::Pump();
  }
  HWND Make(DWORD style = WS_POPUP | WS_VISIBLE, RECT r = RECT{40, 30, 240, 180}, HWND parent = nullptr,
            int id = 0, const wchar_t* text = L"") {
    HWND h = CreateWindowExW(0, kClass, text, style, r.left, r.top, r.right - r.left, r.bottom - r.top,
                             parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    EXPECT_NE(h, nullptr);
    if (!parent) windows_.push_back(h);
    return h;
  }
  // Runs the queue and hands back the actions that arrived.
  static std::vector<LPARAM> Run() {
    pelk::testing::Pump();
    std::vector<LPARAM> arrived;
    arrived.swap(Actions());
    return arrived;
  }

  std::vector<HWND> windows_;
};

// A rectangle as four numbers, for comparing and printing.
inline std::array<int, 4> Box(const RECT& r) { return {r.left, r.top, r.right, r.bottom}; }

}  // namespace pxy_test
