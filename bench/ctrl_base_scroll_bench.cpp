// Scrolling an engine control window of 10,000 rows a page at a time (the
// bar's position, the realtime layout asking the control for its visible
// rows, drawing them into the control's memory image and presenting it)
// beside raw cairo and Pango drawing the same visible rows into a surface of
// the same size. The two run in interleaved pairs; prints both sides' min and
// median and the ratio.
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "bench/pair_ratio.h"
#include "bench/raw_text_surface.h"
#include "bench/skinned_bench_window.h"
#include "skin/tests/ctrl_base_rows.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kRows = 10000, kRowHeight = 26;
constexpr int kWidth = 300, kHeight = 400;
constexpr int kPages = 200, kPairs = 7;

std::string SkinDocument() {
  return "<theme><manifest/><dswindow>" + ctrl_base_rows::RowsSkinWindows("scrollmode=\"realtime\"") +
         "</dswindow></theme>";
}

// kPages pages down (back to the top at the end), each drawn and presented before the next.
double ScrollPages(ctrl_base_rows::RowsCtrl& rows) {
  return skin_bench::ScrollPages(rows, kPages, [&](int code) { rows.OnPxyScroll(1, code, 0); });
}

// The same pages with cairo and Pango: the background, then each visible row's text.
double RawPages(int pageHeight) {
  const RawTextSurface raw(kWidth, kHeight);
  return RawScrollPages(raw, kRows, kRowHeight, pageHeight, kPages, [&](int row, int top) {
    const std::string text = "row " + std::to_string(row);
    pango_layout_set_text(raw.layout(), text.c_str(), -1);
    cairo_move_to(raw.cr(), 4, top + 4);
    pango_cairo_show_layout(raw.cr(), raw.layout());
  });
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsCtrlBaseBench")) return 1;
  QvsRegisterCtrlClass(ctrl_base_rows::kRowsClass);
  CQVSSet* set = skin_bench::LoadSkinDocument(SkinDocument(), "ctrl_base_scroll_bench.xml");
  if (set == nullptr) return 1;
  auto* rows = new ctrl_base_rows::RowsCtrl(set);
  rows->SetRows(kRows, kRowHeight, kWidth - 40);
  if (!skin_bench::CreateBenchCtrl(*rows, set, L"rows", kWidth, kHeight, "control window")) return 1;
  pelk::testing::Pump();
  const int page = static_cast<int>(rows->GetBar(1).si.nPage);
  if (!rows->HasVScroll() || page <= 0) {
    std::fprintf(stderr, "the control has no vertical bar\n");
    return 1;
  }
  std::printf("%d pages down %d rows of %d pixels (%d rows a page)\n", kPages, kRows, kRowHeight,
              page / kRowHeight + 1);
  const bool timed = bench_ratio::TimePairs(
      {"control window (position, realtime layout, draw, present)",
       [&] {
         const int drawnBefore = rows->drawn;
         const double seconds = ScrollPages(*rows);
         // Every page must have drawn its rows, or the time measures nothing.
         if (rows->drawn - drawnBefore >= kPages) return seconds;
         std::fprintf(stderr, "only %d of %d pages were drawn\n", rows->drawn - drawnBefore, kPages);
         return -1.0;
       }},
      {"raw cairo and Pango, the same rows", [&] { return RawPages(page); }}, 3, kPairs, kPages, "page");
  HWND hwnd = rows->GetHwnd();
  DestroyWindow(hwnd);
  pelk::testing::Pump();
  delete rows;
  g_qvsWndMang.GlobalCleanup();
  return timed ? 0 : 1;
}
