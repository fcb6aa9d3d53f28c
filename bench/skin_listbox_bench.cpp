// Scrolling the engine's list box of 10,000 rows (a background, an icon and
// a text each, drawn from the row template) a page at a time in the
// realtime scroll mode (the bar's position, the visible range, the visible
// rows drawn into the window's image and presented) beside raw cairo and
// Pango drawing the same rows from a vector into a surface of the same size.
// The two run in interleaved pairs; prints both sides' min and median and
// the ratio.
#include <pango/pangocairo.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_clock.h"
#include "bench/listbox_bench_skin.h"
#include "bench/pair_ratio.h"
#include "bench/raw_text_surface.h"
#include "bench/skinned_bench_window.h"
#include "skin/model/skin_set.h"
#include "skin/windowed/lists/listbox_wnd.h"
#include "testing/ui/ui_testing.h"

namespace {

constexpr int kRows = 10000;
constexpr int kItemHeight = 20, kIcon = 16, kTextLeft = 22;
constexpr int kWidth = 300, kHeight = 400;
constexpr int kPages = 200, kPairs = 7;

using bench_clock::Seconds;

// kPages pages down (back to the top at the end), each drawn and presented before the next.
double ScrollPages(CQVSListBox& list) {
  return skin_bench::ScrollPages(list, kPages, [&](int code) { list.OnPxyScroll(1, code, 0); });
}

// The same pages with cairo and Pango: the background, then each visible
// row's background, icon and text.
double RawPages(const std::vector<std::string>& texts, int pageHeight) {
  const RawTextSurface raw(kWidth, kHeight);
  cairo_t* cr = raw.cr();
  return RawScrollPages(raw, kRows, kItemHeight, pageHeight, kPages, [&](int i, int y) {
    cairo_set_source_rgb(cr, 230 / 255.0, 230 / 255.0, 250 / 255.0);
    cairo_rectangle(cr, 0, y, kWidth - 17, kItemHeight);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 120 / 255.0, 0);
    cairo_rectangle(cr, 2, y + 2, kIcon, kIcon);
    cairo_fill(cr);
    RawClippedText(raw, texts[static_cast<size_t>(i)].c_str(), kTextLeft, y, kWidth - 17 - kTextLeft - 2,
                   kItemHeight);
  });
}

}  // namespace

int main() {
  if (!skin_bench::StartSkinBench(PELK_BENCH_FONTS_CONF, L"QvsListBoxBench")) return 1;
  CQVSSet* set = skin_bench::LoadSkinDocument(skin_bench::ListBoxSkinDocument(), "skin_listbox_bench.xml");
  if (set == nullptr) return 1;
  auto list = std::make_unique<CQVSListBox>(set);
  if (!skin_bench::CreateBenchCtrl(*list, set, L"lb", kWidth, kHeight, "list box")) return 1;
  std::vector<std::string> texts;
  const auto filling = std::chrono::steady_clock::now();
  for (int r = 0; r < kRows; ++r) {
    const std::wstring text = L"row " + std::to_wstring(r);
    list->InsertItem(nullptr, QVLIST_TAIL, text.c_str(), nullptr, text.c_str(), nullptr, nullptr, nullptr,
                     nullptr);
    texts.push_back("row " + std::to_string(r));
  }
  pelk::testing::Pump();
  pelk::testing::Advance(60);
  pelk::testing::Pump();
  const double fill = Seconds(filling);
  const int page = static_cast<int>(list->GetBar(1).si.nPage);
  if (list->GetItemCount() != kRows || !list->HasVScroll() || page <= 0) {
    std::fprintf(stderr, "the list box has %d rows and %s vertical bar\n", list->GetItemCount(),
                 list->HasVScroll() ? "a" : "no");
    return 1;
  }
  std::printf("%d rows inserted and laid out: %.3f ms\n", kRows, fill * 1e3);
  std::printf("%d pages down %d rows, %d pixels high (%d rows a page)\n", kPages, kRows, kItemHeight,
              page / kItemHeight + 1);
  const bool timed =
      bench_ratio::TimePairs({"list box (position, visible range, draw, present)",
                              [&] {
                                const double seconds = ScrollPages(*list);
                                if (list->Items().HasVisibleRange()) return seconds;
                                std::fprintf(stderr, "the list box shows no row\n");
                                return -1.0;
                              }},
                             {"raw cairo and Pango, the same rows", [&] { return RawPages(texts, page); }}, 3,
                             kPairs, kPages, "page");
  DestroyWindow(list->GetHwnd());
  pelk::testing::Pump();
  list.reset();
  g_qvsWndMang.GlobalCleanup();
  return timed ? 0 : 1;
}
