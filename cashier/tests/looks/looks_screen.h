// The looks tests' screen: the program's private X server at the size of
// this run, the composed "sdl-screen" open on it before any till starts, and
// pictures of it once it has settled.
//
// One screen size a run: the size whose name the test filter holds (ctest
// runs one process per size), else 1024x768; tests of the other size skip.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/gdi/draw_journal.h"
#include "platform/ui/screen.h"
#include "testing/ui/ui_testing.h"
#include "testing/xvfb/scoped_display.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::tilltest {

struct ScreenSize {
  int width;
  int height;
  std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};
inline const ScreenSize kSizes[] = {{1024, 768}, {1366, 768}};

inline std::string SizeName(const ::testing::TestParamInfo<ScreenSize>& info) {
  return "At" + info.param.Name();
}

class LooksScreen : public ::testing::Environment {
 public:
  static std::optional<ScreenSize>& Size() {
    static std::optional<ScreenSize> size;
    return size;
  }
  static pelk::testing::XvfbServer* Server() { return server_.get(); }

  void SetUp() override {
    if (access(pelk::testing::XvfbServer::kProgram, X_OK) != 0) return;
    const std::string filter = ::testing::GTEST_FLAG(filter);
    ScreenSize size = kSizes[0];
    for (const ScreenSize& s : kSizes)
      if (filter.find(s.Name()) != std::string::npos) size = s;
    setenv("FONTCONFIG_FILE", CASHIER_SKIN_FONTS_CONF, 1);
    server_ = std::make_unique<pelk::testing::XvfbServer>(size.width, size.height);
    display_.emplace(server_->DisplayName());
    setenv("SDL_VIDEODRIVER", "x11", 1);
    std::string error;
    if (!ui::OpenScreen("sdl-screen", &error)) {
      ADD_FAILURE() << "no screen on the X server: " << error;
      return;
    }
    Size() = size;
  }
  void TearDown() override {
    if (!Size()) return;
    ui::CloseScreen();
    display_.reset();
    server_.reset();
  }

 private:
  static inline std::unique_ptr<pelk::testing::XvfbServer> server_;
  std::optional<pelk::testing::ScopedDisplay> display_;
};
// Registered once for the program, whichever test files include this.
inline ::testing::Environment* const kLooksScreen = ::testing::AddGlobalTestEnvironment(new LooksScreen);

// Skips a test whose size is not this run's.
#define SKIP_UNLESS_SIZE(size)                                                                      \
  do {                                                                                              \
    if (!LooksScreen::Size()) GTEST_SKIP() << pelk::testing::XvfbServer::kProgram << " is missing"; \
    if (LooksScreen::Size()->width != (size).width) GTEST_SKIP() << "another size's run";           \
  } while (0)

// The X screen once it shows what the layer presented: two pictures a
// moment apart alike.
inline pelk::testing::ScreenImage XScreen() {
  using namespace std::chrono_literals;
  pelk::testing::Pump();
  pelk::testing::ScreenImage last = LooksScreen::Server()->Screenshot();
  const auto end = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < end) {
    std::this_thread::sleep_for(30ms);
    pelk::testing::Pump();
    pelk::testing::ScreenImage now = LooksScreen::Server()->Screenshot();
    if (now.rgb == last.rgb) return now;
    last = std::move(now);
  }
  ADD_FAILURE() << "the screen did not settle";
  return last;
}

// The settled screen, kept as "till-<window>-<size>.png".
inline pelk::testing::ScreenImage Keep(const std::string& window) {
  pelk::testing::ScreenImage screen = XScreen();
  screen.SaveShot("till-" + window + "-" + LooksScreen::Size()->Name() + ".png");
  return screen;
}

// The window's text runs, painted again with the journal on.
inline std::vector<gdi::TextRun> Repainted(HWND window) {
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  return runs;
}

// A cell of a list or grid: its text and rectangle (the column's full width),
// in the control's client coordinates.
struct CellText {
  std::wstring text;
  RECT cell;
};
enum class CellsChecked {
  kAll,           // every text, which must also lie inside the control's client area
  kWhereTheyFit,  // the texts their column could hold whole (two pixels either side)
};

// The cells' texts drawn whole (in `font`, as the journal of a repaint shows
// them), each inside its cell.
inline void ExpectCellsWhole(HWND control, HFONT font, const std::vector<CellText>& cells,
                             CellsChecked which) {
  const std::vector<gdi::TextRun> runs = Repainted(control);
  RECT client{};
  ::GetClientRect(control, &client);
  HDC measure = ::CreateCompatibleDC(nullptr);
  ::SelectObject(measure, font);
  int checked = 0;
  for (const CellText& c : cells) {
    if (c.text.empty()) continue;
    SIZE whole{};
    ::GetTextExtentPoint32W(measure, c.text.c_str(), static_cast<int>(c.text.size()), &whole);
    if (which == CellsChecked::kWhereTheyFit && whole.cx + 4 > c.cell.right - c.cell.left) continue;
    ++checked;
    SCOPED_TRACE(::testing::PrintToString(c.text));
    const gdi::TextRun* run = nullptr;
    for (const gdi::TextRun& t : runs)
      if (t.text == c.text && t.rect.top >= c.cell.top && t.rect.bottom <= c.cell.bottom &&
          t.rect.left >= c.cell.left && t.rect.left < c.cell.right)
        run = &t;
    if (run == nullptr) {
      ADD_FAILURE() << "not drawn in its cell";
      continue;
    }
    EXPECT_GE(run->rect.right - run->rect.left, whole.cx - 1) << "cut";
    EXPECT_LE(run->rect.right, c.cell.right) << "beyond its cell";
    if (which == CellsChecked::kAll) {
      EXPECT_LE(run->rect.right, client.right) << "beyond the visible area";
    }
  }
  ::DeleteDC(measure);
  EXPECT_GT(checked, 0);
}

}  // namespace cashier::tilltest
