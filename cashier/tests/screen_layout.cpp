/*
 * Shows skin windows one after another, measures and repaints each, and gathers whatever is wrong
 * into one list instead of stopping at the first failure. LayOutWindows creates and places a
 * window, then hands it to the layout checks along with the text runs that Repaint recorded, and
 * saves its picture last. The draw journal is shared state: Repaint switches it on, empties it and
 * switches it off again, so each window is judged by its own text alone.
 */
#include "cashier/tests/screen_layout.h"

#include "cashier/tests/layout_checks.h"
#include "cashier/tests/skin_session.h"
#include "cashier/tests/skin_walk.h"
#include "cashier/tests/skinned_window.h"
#include "skin/api/qvs_api.h"
#include "skin/window/wnd_mang.h"
#include "skin/window/wnd_pxy.h"
#include "testing/ui/ui_testing.h"

namespace cashier::skin_tests {

namespace {

// Dialogs and pop-ups must fit the smaller screen.
constexpr int kSmallWidth = 1024, kSmallHeight = 768;

// The text runs of one full repaint of the window as placed: skinned
// windows redraw their elements into memory, each in its own coordinates.
std::vector<gdi::TextRun> Repaint(HWND hwnd) {
  // Paints still pending are handled before recording starts, and the first take drops anything
  // left in the journal.
  pelk::testing::Pump();
  gdi::EnableDrawJournal(true);
  gdi::TakeDrawJournal();
  auto redraw = [](HWND window, LPARAM) -> BOOL {
    if (CQVSWndPxy* proxy = g_qvsWndMang.FindPxy(window)) {
      proxy->MarkFullRedraw();
      qvsRedraw(window, nullptr, nullptr, 1, 0);
    }
    return TRUE;
  };
  // EnumChildWindows leaves out the parent, so the window itself is done first.
  redraw(hwnd, 0);
  EnumChildWindows(hwnd, redraw, 0);
  RedrawWindow(hwnd, nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  pelk::testing::Pump();
  std::vector<gdi::TextRun> runs = gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
  return runs;
}

}  // namespace

Breaches LayOutWindows(void* skin, std::span<const skin_ids::SkinWindowIds* const> windows,
                       const skin_ids::SkinWindowIds* main, int width, int height) {
  Breaches found;
  const std::string size = SizeName(width, height);
  RECT view{};
  bool hasView = false;
  for (const skin_ids::SkinWindowIds* ids : windows) {
    if (ids->placement == skin_ids::Placement::kHidden) continue;
    // The host area is worked out once, for the first view, and kept. If that fails, each view
    // reports it and is skipped, while other windows go on.
    if (ids->placement == skin_ids::Placement::kView && !hasView) {
      hasView = main != nullptr && ViewArea(skin, *main, &view);
      if (!hasView) {
        found.push_back({ids->name, size, "no view host \"online/mainpanel\" in the main window"});
        continue;
      }
    }
    SkinnedWindow window(skin, *ids);
    if (window.code() != QVS_OK) {
      found.push_back({ids->name, size, SkinFailure(window.code())});
      continue;
    }
    window.Place(view);
    const RECT placed = ScreenRect(window.hwnd());
    // Exactly 1024 x 768 passes; 1025 x 700 is reported for its width alone.
    if (ids->placement == skin_ids::Placement::kOwnSize &&
        (placed.right - placed.left > kSmallWidth || placed.bottom - placed.top > kSmallHeight))
      found.push_back({ids->name, size,
                       "is " + SizeName(placed.right - placed.left, placed.bottom - placed.top) +
                           ", does not fit " + SizeName(kSmallWidth, kSmallHeight)});
    Append(&found, CheckLayout(PlacedWindow{*ids, window.hwnd(), size, Repaint(window.hwnd())}));
    const std::string shot = Narrow(ids->name) + "-" + size + ".png";
    if (!pelk::testing::CaptureWindowImage(window.hwnd()).SaveShot(shot))
      found.push_back({ids->name, size, "screenshot " + shot + " not written"});
  }
  return found;
}

}  // namespace cashier::skin_tests
