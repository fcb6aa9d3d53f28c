// 200 cells of a 1024x768 image (a filled rectangle and an ellipsized line of
// text each) drawn through the GDI, beside the same drawing with raw cairo and
// one reused Pango layout.
#include <benchmark/benchmark.h>

#include <cstring>

#include "bench/cell_grid.h"
#include "platform/gdi/gdi.h"

namespace {

using bench::kCellH;
using bench::kCellW;
using bench::kCols;
using bench::kRows;

void BM_GdiCells(benchmark::State& state) {
  bench::UseBenchFonts();
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAPINFO bi{};
  bi.bmiHeader = BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), 1024, -768, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  HBITMAP bmp = CreateDIBSection(dc, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
  SelectObject(dc, bmp);
  LOGFONTW lf{};
  lf.lfHeight = -14;
  wcscpy(lf.lfFaceName, L"微软雅黑");
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  HBRUSH brush = CreateSolidBrush(RGB(230, 240, 250));
  for (auto _ : state) {
    for (int i = 0; i < kCols * kRows; ++i) {
      RECT r{(i % kCols) * kCellW, (i / kCols) * kCellH, (i % kCols + 1) * kCellW - 2,
             (i / kCols + 1) * kCellH - 2};
      FillRect(dc, &r, brush);
      DrawTextW(dc, bench::CellLabel(i), -1, &r,
                DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCols * kRows);
  DeleteDC(dc);
  DeleteObject(bmp);
  DeleteObject(font);
  DeleteObject(brush);
}
BENCHMARK(BM_GdiCells)->Unit(benchmark::kMillisecond);

void BM_RawCairoCells(benchmark::State& state) { bench::RawCairoCells(state); }
BENCHMARK(BM_RawCairoCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
