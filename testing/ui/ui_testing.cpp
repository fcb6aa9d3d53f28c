/*
 * Drives the window layer from the test's own thread by draining messages, stepping the clock and
 * reading back what was drawn. Pump is the base: Advance calls it between timers, so handlers run
 * at the time their timer is due.
 */
#include "testing/ui/ui_testing.h"

#include "platform/gdi/draw_journal.h"
#include "platform/ui/window_internal.h"
#include "testing/ui/ui_input.h"

namespace pelk::testing {
namespace {

ScreenImage ToRgb(const ui::Image& img) {
  ScreenImage out;
  out.width = img.width;
  out.height = img.height;
  out.rgb.resize(img.pixels.size());
  for (size_t i = 0; i < img.pixels.size(); ++i) out.rgb[i] = img.pixels[i] & 0x00FFFFFFu;
  return out;
}

}  // namespace

bool OpenTestScreen(const std::string& name) {
  if (ui::IsScreenOpen()) return true;
  std::string error;
  return ui::OpenScreen(name, &error);
}

int Pump() {
  int n = 0;
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT) {
      // PeekMessageW has already removed the quit message, so it is posted again; it is not
      // counted.
      PostQuitMessage(static_cast<int>(msg.wParam));  // leave it for the loop under test
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
    ++n;
  }
  ui::internal::Present(true);
  return n;
}

std::vector<std::wstring> DrawnTexts(HWND hwnd) {
  gdi::EnableDrawJournal(true);
  // Throws away older entries, so the next take holds just this repaint.
  gdi::TakeDrawJournal();
  ::InvalidateRect(hwnd, nullptr, TRUE);
  ::UpdateWindow(hwnd);
  std::vector<std::wstring> texts;
  for (const gdi::TextRun& run : gdi::TakeDrawJournal()) texts.push_back(run.text);
  return texts;
}

std::vector<std::wstring> AnswerMessageBox(HWND box, WORD key) {
  std::vector<std::wstring> texts = DrawnTexts(box);
  // The texts are read first, since the key may close the box once its messages are dispatched.
  Key(key);
  return texts;
}

// With the clock at 100, ms 50 and timers due at 120 and 200, it steps to 120, pumps, then goes
// straight to 150.
void Advance(DWORD ms) {
  const DWORD target = ui::ClockNow() + ms;
  Pump();
  for (;;) {
    DWORD due;
    bool any;
    {
      // The lock ends with this block, before Pump runs handlers.
      ui::internal::Lock lock(ui::internal::StateLock());
      any = ui::internal::NextTimerDueLocked(ui::internal::CurrentThread(), &due);
    }
    const DWORD now = ui::ClockNow();
    // The signed difference keeps the order right when the 32-bit clock wraps.
    if (!any || static_cast<int32_t>(due - target) > 0) break;
    if (static_cast<int32_t>(due - now) > 0) ui::AdvanceClock(due - now);
    if (Pump() == 0 && static_cast<int32_t>(due - now) <= 0) break;  // due timers nobody takes
  }
  const DWORD now = ui::ClockNow();
  if (static_cast<int32_t>(target - now) > 0) ui::AdvanceClock(target - now);
  Pump();
}

void SetIdleStep(std::function<bool()> step) { ui::SetIdleStep(std::move(step)); }

ScreenImage CaptureScreenImage() {
  ui::Image img;
  ui::CaptureScreen(&img);
  return ToRgb(img);
}

ScreenImage CaptureWindowImage(HWND hwnd) {
  ui::Image img;
  ui::CaptureWindow(hwnd, &img);
  return ToRgb(img);
}

}  // namespace pelk::testing
