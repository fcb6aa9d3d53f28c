// A 1024x768 window painting 200 cells (a filled rectangle and an ellipsized
// line of text each) through BeginPaint, beside the same drawing with raw
// cairo and one reused Pango layout.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/cell_grid.h"
#include "platform/ui/windows_ui.h"

namespace {

using bench::kCellH;
using bench::kCellW;
using bench::kCols;
using bench::kRows;

// Set before the window is created, since CellsProc has no other way to get its font and brush and
// may be asked to paint from then on.
HFONT g_font = nullptr;
HBRUSH g_brush = nullptr;

LRESULT CALLBACK CellsProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_PAINT) return DefWindowProcW(h, m, w, l);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  SelectObject(dc, g_font);
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < kCols * kRows; ++i) {
    // Cells fill row by row: i = kCols gives column 0 of row 1. Taking 2 off the right and bottom
    // edges leaves a gap between neighbours.
    RECT r{(i % kCols) * kCellW, (i / kCols) * kCellH, (i % kCols + 1) * kCellW - 2,
           (i / kCols + 1) * kCellH - 2};
    FillRect(dc, &r, g_brush);
    DrawTextW(dc, bench::CellLabel(i), -1, &r,
              DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  EndPaint(h, &ps);
  return 0;
}

void BM_WindowCells(benchmark::State& state) {
  bench::UseBenchFonts();
  // The library may call this function several times with growing iteration counts, so the screen
  // is opened once, while the class, window, font and brush are made and released on each call.
  if (!ui::IsScreenOpen()) ui::OpenScreen("headless:1024x768");
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = CellsProc;
  wc.lpszClassName = L"BenchCells";
  RegisterClassExW(&wc);
  LOGFONTW lf{};
  lf.lfHeight = -14;
  wcscpy(lf.lfFaceName, L"微软雅黑");
  g_font = CreateFontIndirectW(&lf);
  g_brush = CreateSolidBrush(RGB(230, 240, 250));
  HWND h = CreateWindowExW(0, L"BenchCells", L"", WS_POPUP | WS_VISIBLE, 0, 0, 1024, 768, nullptr, nullptr,
                           nullptr, nullptr);
  // Gets the first paint done before the clock starts.
  UpdateWindow(h);
  for (auto _ : state) {
    // UpdateWindow paints synchronously, but just when something is invalid, so each pass has to
    // invalidate the whole window first.
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
  }
  state.SetItemsProcessed(state.iterations() * kCols * kRows);
  // The window goes first: its class cannot be unregistered while it exists, and its procedure
  // uses the font and brush.
  DestroyWindow(h);
  UnregisterClassW(L"BenchCells", nullptr);
  DeleteObject(g_font);
  DeleteObject(g_brush);
}
BENCHMARK(BM_WindowCells)->Unit(benchmark::kMillisecond);

void BM_RawCairoCells(benchmark::State& state) { bench::RawCairoCells(state); }
BENCHMARK(BM_RawCairoCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
