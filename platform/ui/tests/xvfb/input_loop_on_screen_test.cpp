// Real clicks and keys through menus, a modal box and the close box on both
// SDL screens, each sequence many times over: every expected command arrives
// once and nothing else does. Each step waits for the layer's notice that the
// input before it was routed, never for a fixed time.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "platform/ui/screen.h"
#include "platform/ui/tests/xvfb/screen_test.h"

namespace ui_xvfb {
namespace {

constexpr UINT kOpen = 101;
constexpr UINT kBox = 102;
constexpr UINT kCopy = 201;
constexpr UINT kPaste = 202;
constexpr UINT kBoxAnswered = 1000;  // + the box's answer
constexpr int kRounds = 50;
constexpr uint32_t kXK_Return = 0xff0d;
constexpr uint32_t kXK_F4 = 0xffc1;
constexpr uint32_t kXK_Alt_L = 0xffe9;
constexpr RECT kProgramRect{100, 100, 500, 400};

struct Program {
  HWND hwnd = nullptr;
  HMENU context = nullptr;
  std::vector<UINT> commands;  // WM_COMMAND ids and the box's answers
  std::vector<WPARAM> system;  // SC_ commands
  bool destroyed = false;
};
Program* g_program = nullptr;

LRESULT CALLBACK ProgramProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  Program& p = *g_program;
  switch (msg) {
    case WM_COMMAND:
      p.commands.push_back(LOWORD(wParam));
      if (LOWORD(wParam) == kBox) {
        p.commands.push_back(kBoxAnswered + MessageBoxW(hwnd, L"Go on?", L"Box", MB_OKCANCEL));
      }
      return 0;
    case WM_RBUTTONUP: {
      POINT pt{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      ClientToScreen(hwnd, &pt);
      TrackPopupMenu(p.context, TPM_RIGHTBUTTON, pt.x, pt.y, 0, hwnd, nullptr);
      return 0;
    }
    case WM_SYSCOMMAND:
      // The bar's own SC_MOUSEMENU and SC_KEYMENU are the way, not the goal.
      if ((wParam & 0xFFF0) != SC_MOUSEMENU && (wParam & 0xFFF0) != SC_KEYMENU)
        p.system.push_back(wParam & 0xFFF0);
      break;
    case WM_DESTROY: p.destroyed = true; return 0;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// One action, taken once the state before it holds.
struct Step {
  std::function<bool()> ready;
  std::function<void()> act;
};

class InputLoopOnScreenTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = ProgramProc;
    wc.lpszClassName = L"XvfbLoopProgram";
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    RegisterClassExW(&wc);
    ui::SetInputRoutedNotice([this](const ui::RoutedInput& in) {
      if (in.kind == ui::RoutedInput::Kind::MouseUp || in.kind == ui::RoutedInput::Kind::KeyUp) ++ups_;
    });
    g_program = &program_;
  }
  void TearDown() override {
    ui::SetIdleStep(nullptr);
    ui::SetInputRoutedNotice(nullptr);
    if (program_.context != nullptr) DestroyMenu(program_.context);
    ScreenTest::TearDown();
    UnregisterClassW(L"XvfbLoopProgram", nullptr);
    g_program = nullptr;
  }

  // The program's window with its menu bar, shown on the X screen.
  void Start() {
    // A window closed before is gone from the X screen first: the new one's white is its
    // own, and clicks made before it is on screen would be dropped.
    ASSERT_EQ(WaitForInk(ToPixels(kProgramRect), PixelRect{}, Bare()), PixelRect{});
    // The new window's close box stands where the old one's was just pressed.
    WaitOutLastPress();
    if (program_.context != nullptr) DestroyMenu(program_.context);
    program_ = Program{};
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    AppendMenuW(file, MF_STRING, kOpen, L"&Open");
    AppendMenuW(file, MF_STRING, kBox, L"&Box...");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&File");
    program_.context = CreatePopupMenu();
    AppendMenuW(program_.context, MF_STRING, kCopy, L"Copy");
    AppendMenuW(program_.context, MF_STRING, kPaste, L"Paste");
    program_.hwnd = CreateWindowExW(0, L"XvfbLoopProgram", L"Loop", WS_OVERLAPPEDWINDOW, kProgramRect.left,
                                    kProgramRect.top, kProgramRect.right - kProgramRect.left,
                                    kProgramRect.bottom - kProgramRect.top, nullptr, bar, nullptr, nullptr);
    ASSERT_NE(program_.hwnd, nullptr);
    ShowWindow(program_.hwnd, SW_SHOW);
    SetTimer(program_.hwnd, 1, 5, nullptr);  // wakes modal loops to look at the X screen again
    ASSERT_TRUE(ScreenShows(
        [&](const ScreenImage& s) { return s.Pixel(ClientPoint().x, ClientPoint().y) == 0xFFFFFF; }));
  }

  POINT ClientPoint(int dx = 0, int dy = 0) const {
    POINT pt{200 + dx, 150 + dy};
    ClientToScreen(program_.hwnd, &pt);
    return pt;
  }
  static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

  // The popup item shows on the X screen in the menu's colour.
  bool ItemShows(HMENU menu, UINT index, POINT* at) {
    RECT r{};
    if (FindWindowW(L"#32768", nullptr) == nullptr || !GetMenuItemRect(nullptr, menu, index, &r))
      return false;
    *at = POINT{r.left + 6, (r.top + r.bottom) / 2};
    return XScreen().Pixel(at->x, at->y) == Rgb(GetSysColor(COLOR_MENU));
  }
  HMENU FileMenu() const { return GetSubMenu(GetMenu(program_.hwnd), 0); }
  POINT FileOnBar() const {
    RECT r{};
    GetMenuItemRect(program_.hwnd, GetMenu(program_.hwnd), 0, &r);
    return Centre(r);
  }
  POINT CloseBox() const {
    RECT w{};
    GetWindowRect(program_.hwnd, &w);
    for (int x = w.right - 2; x > w.left; --x) {
      for (int y = w.top + 2; y < w.top + 30; ++y) {
        if (SendMessageW(program_.hwnd, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE)
          return POINT{x - 3, y + 3};
      }
    }
    return POINT{-1, -1};
  }

  // Clicks once the previous input was all routed.
  Step ClickWhen(std::function<bool(POINT*)> where, int button = 1) {
    auto at = std::make_shared<POINT>();
    return Step{[this, where, at] { return ups_ == sent_ && where(at.get()); },
                [this, at, button] {
                  ++sent_;
                  Input().Click(at->x, at->y, button);
                }};
  }
  Step KeysWhen(std::function<bool()> ready, std::vector<uint32_t> down, uint32_t key) {
    return Step{[this, ready] { return ups_ == sent_ && ready(); },
                [this, down, key] {
                  sent_ += static_cast<int>(down.size()) + 1;
                  for (uint32_t k : down) Input().KeyDown(k);
                  Input().Key(key);
                  for (auto it = down.rbegin(); it != down.rend(); ++it) Input().KeyUp(*it);
                }};
  }

  // Runs the steps in turn, from the test's loop and from any modal loop's
  // idle turn, until done holds once all were taken and routed.
  bool Drive(std::vector<Step> steps, const std::function<bool()>& done) {
    size_t next = 0;
    auto tick = [&] {
      if (next >= steps.size() || !steps[next].ready()) return false;
      steps[next++].act();
      return true;
    };
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    ui::SetIdleStep([&] {
      if (std::chrono::steady_clock::now() > deadline) {
        EndMenu();
        return false;
      }
      return tick();
    });
    const bool ok = RunUntil(
        [&] {
          tick();
          return next == steps.size() && ups_ == sent_ && done();
        },
        10s);
    ui::SetIdleStep(nullptr);
    return ok;
  }

  Program program_;
  int sent_ = 0;  // releases (buttons and keys) given
  int ups_ = 0;   // releases the layer routed
};

TEST_P(InputLoopOnScreenTest, MenusTheBoxAndClosingRepeatedWithoutLostOrDoubledInput) {
  ASSERT_NO_FATAL_FAILURE(Start());
  auto bar = [this](POINT* at) {
    *at = FileOnBar();
    return FindWindowW(L"#32768", nullptr) == nullptr;
  };
  auto fileItem = [this](UINT index) {
    return [this, index](POINT* at) { return ItemShows(FileMenu(), index, at); };
  };
  auto contextItem = [this](UINT index) {
    return [this, index](POINT* at) { return ItemShows(program_.context, index, at); };
  };
  auto inClient = [this](POINT* at) {
    *at = ClientPoint();
    return FindWindowW(L"#32768", nullptr) == nullptr;
  };
  auto boxShows = [] {
    HWND box = FindWindowW(L"#32770", nullptr);
    return box != nullptr && IsWindowVisible(box) && GetActiveWindow() == box;
  };
  struct Sequence {
    const char* name;
    std::function<std::vector<Step>()> steps;
    std::vector<UINT> commands;
    std::vector<WPARAM> system;
    bool closes;
  } sequences[] = {
      {"menu bar item",
       [&] {
         return std::vector<Step>{ClickWhen(bar), ClickWhen(fileItem(0))};
       },
       {kOpen},
       {},
       false},
      {"context menu item",
       [&] {
         return std::vector<Step>{ClickWhen(inClient, 3), ClickWhen(contextItem(1))};
       },
       {kPaste},
       {},
       false},
      {"context menu dismissed",
       [&] {
         return std::vector<Step>{ClickWhen(inClient, 3), ClickWhen([&](POINT* at) {
                                    POINT item;
                                    *at = ClientPoint(-150, 100);
                                    return ItemShows(program_.context, 0, &item);
                                  })};
       },
       {},
       {},
       false},
      {"box from a menu, then Enter",
       [&] {
         return std::vector<Step>{ClickWhen(bar), ClickWhen(fileItem(1)), KeysWhen(boxShows, {}, kXK_Return)};
       },
       {kBox, kBoxAnswered + IDOK},
       {},
       false},
      {"close box",
       [&] {
         return std::vector<Step>{ClickWhen([&](POINT* at) {
           *at = CloseBox();
           return at->x >= 0;
         })};
       },
       {},
       {SC_CLOSE},
       true},
      {"Alt+F4",
       [&] {
         return std::vector<Step>{
             KeysWhen([&] { return GetActiveWindow() == program_.hwnd; }, {kXK_Alt_L}, kXK_F4)};
       },
       {},
       {SC_CLOSE},
       true},
  };
  for (const Sequence& seq : sequences) {
    for (int round = 0; round < kRounds; ++round) {
      SCOPED_TRACE(::testing::Message() << seq.name << ", round " << round);
      program_.commands.clear();
      program_.system.clear();
      const bool ended = Drive(seq.steps(), [&] {
        const bool commandsIn = program_.commands.size() >= seq.commands.size();
        return seq.closes ? program_.destroyed : commandsIn && FindWindowW(L"#32768", nullptr) == nullptr;
      });
      ASSERT_TRUE(ended) << "sent " << sent_ << ", routed " << ups_ << ", commands "
                         << program_.commands.size();
      // Nothing late: whatever was still on its way is in.
      ASSERT_TRUE(RunUntil([&] { return ups_ == sent_; }));
      ASSERT_EQ(program_.commands, seq.commands);
      ASSERT_EQ(program_.system, seq.system);
      if (seq.closes) {
        ASSERT_FALSE(IsWindow(program_.hwnd));
        ASSERT_NO_FATAL_FAILURE(Start());
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, InputLoopOnScreenTest, ::testing::Values("sdl", "sdl-screen"), ScreenName);

}  // namespace
}  // namespace ui_xvfb
