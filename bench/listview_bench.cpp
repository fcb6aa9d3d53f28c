// A 10,000-row report list view scrolled a page at a time (SB_PAGEDOWN and
// the paint of its 30 visible rows of 5 cells), beside raw cairo and one
// reused Pango layout drawing the same rows from a vector.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/raw_text_surface.h"
#include "platform/ui/windows_ui.h"
#include "platform/win/codepage.h"

namespace {

// Both benchmarks page through the same table, 30 rows an iteration, and count 150 cells as items
// each time. Cells() builds the texts once, row after row, and both index them as row * kColumns +
// column. The list view gets them through its messages before timing starts; the cairo run
// converts them to UTF-8 up front and lays out each cell as it draws.
constexpr int kRows = 10000;
constexpr int kColumns = 5;
constexpr int kVisible = 30;
constexpr int kColumnWidth = 120;

// Must run before the first text is laid out, because fontconfig reads the variable when it loads
// its configuration.
void UseBenchFonts() { setenv("FONTCONFIG_FILE", PELK_BENCH_FONTS_CONF, 1); }

// The cell texts, row by row.
const std::vector<std::wstring>& Cells() {
  static const std::vector<std::wstring> cells = [] {
    static const wchar_t* names[] = {L"宫保鸡丁 Kung Pao Chicken", L"Coffee", L"鲜榨橙汁 orange juice",
                                     L"Table 12 · 收银台"};
    std::vector<std::wstring> out;
    out.reserve(static_cast<size_t>(kRows) * kColumns);
    // Each row must push exactly kColumns texts, or every later index shifts. Row 7 gives "00007",
    // names[3], "8", "10.07" and "open".
    for (int r = 0; r < kRows; ++r) {
      wchar_t text[64];
      swprintf(text, 64, L"%05d", r);
      out.push_back(text);
      out.push_back(names[r % 4]);
      swprintf(text, 64, L"%d", 1 + r % 9);
      out.push_back(text);
      swprintf(text, 64, L"%d.%02d", 3 + r % 97, r % 100);
      out.push_back(text);
      out.push_back(r % 3 == 0 ? L"已结账 paid" : L"open");
    }
    return out;
  }();
  return cells;
}

void BM_ListViewPageDown(benchmark::State& state) {
  UseBenchFonts();
  // The library may call this function several times while it settles the iteration count, so the
  // screen is opened only if none is open yet.
  if (!ui::IsScreenOpen()) ui::OpenScreen("headless:1024x768");
  HWND list = CreateWindowExW(0, WC_LISTVIEWW, L"", WS_POPUP | WS_VISIBLE | LVS_REPORT, 0, 0, 700, 300,
                              nullptr, nullptr, nullptr, nullptr);
  for (int c = 0; c < kColumns; ++c) {
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = const_cast<LPWSTR>(L"Column");
    column.cx = kColumnWidth;
    ListView_InsertColumn(list, c, &column);
  }
  const auto& cells = Cells();
  for (int r = 0; r < kRows; ++r) {
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = r;
    item.pszText = const_cast<LPWSTR>(cells[static_cast<size_t>(r) * kColumns].c_str());
    // Inserting the item sets column 0; the other columns can only be filled once the row exists.
    ListView_InsertItem(list, &item);
    for (int c = 1; c < kColumns; ++c) {
      ListView_SetItemText(list, r, c, cells[static_cast<size_t>(r) * kColumns + c].c_str());
    }
  }
  // Exactly 30 rows fit.
  RECT row{};
  ListView_GetItemRect(list, 0, &row, LVIR_BOUNDS);
  RECT window{};
  RECT client{};
  GetWindowRect(list, &window);
  GetClientRect(list, &client);
  // The top of row 0 accounts for the header, and window height less client height for the
  // borders. With a top of 20, rows of 17 and no border, the height is 20 + 30 * 17 = 530.
  const int height =
      row.top + kVisible * (row.bottom - row.top) + (window.bottom - window.top) - client.bottom;
  SetWindowPos(list, nullptr, 0, 0, window.right - window.left, height, SWP_NOZORDER | SWP_NOMOVE);
  // Paints the resized list now, so that the first timed iteration does not pay for it.
  UpdateWindow(list);
  if (SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0) != kVisible) state.SkipWithError("not 30 rows a page");
  for (auto _ : state) {
    // From top index 9970 on, no full page is left to scroll, so the list returns to the top with
    // the clock stopped.
    if (SendMessageW(list, LVM_GETTOPINDEX, 0, 0) + kVisible >= kRows) {
      state.PauseTiming();
      SendMessageW(list, WM_VSCROLL, SB_TOP, 0);
      UpdateWindow(list);
      state.ResumeTiming();
    }
    SendMessageW(list, WM_VSCROLL, SB_PAGEDOWN, 0);
    // Forces the pending paint to happen inside the timed iteration instead of waiting for a
    // message loop.
    UpdateWindow(list);
  }
  state.SetItemsProcessed(state.iterations() * kVisible * kColumns);
  DestroyWindow(list);
}
BENCHMARK(BM_ListViewPageDown)->Unit(benchmark::kMicrosecond);

void BM_RawCairoPageDown(benchmark::State& state) {
  UseBenchFonts();
  constexpr int kRowHeight = 17;
  constexpr int kWidth = kColumns * kColumnWidth;
  constexpr int kHeight = kVisible * kRowHeight;
  std::vector<std::string> cells;
  // Converted ahead of the loop, so the timing covers only layout and drawing.
  for (const auto& text : Cells()) cells.push_back(win::ToUtf8(text));
  const RawTextSurface raw(kWidth, kHeight);
  cairo_t* cr = raw.cr();
  PangoLayout* layout = raw.layout();
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  int top = 0;
  for (auto _ : state) {
    // The pages start at multiples of 30; after 9990 the next would pass the end, so it wraps to
    // 0.
    top = top + kVisible >= kRows ? 0 : top + kVisible;
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    // The second condition stops the page at 9990 after its 10 remaining rows.
    for (int r = 0; r < kVisible && top + r < kRows; ++r) {
      for (int c = 0; c < kColumns; ++c) {
        const int x = c * kColumnWidth;
        const int y = r * kRowHeight;
        // Leaves 6 pixels free on each side of the text; Pango takes the width in its own units,
        // hence the scale.
        pango_layout_set_width(layout, (kColumnWidth - 12) * PANGO_SCALE);
        pango_layout_set_text(layout, cells[static_cast<size_t>(top + r) * kColumns + c].c_str(), -1);
        int w = 0;
        int h = 0;
        pango_layout_get_pixel_size(layout, &w, &h);
        // Clips only ever shrink, so without this save and its restore the next cell would be
        // clipped away.
        cairo_save(cr);
        cairo_rectangle(cr, x, y, kColumnWidth, kRowHeight);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        // Centres the text vertically: a layout 15 pixels high starts 1 pixel below the top of its
        // 17-pixel row.
        cairo_move_to(cr, x + 6, y + (kRowHeight - h) / 2);
        pango_cairo_show_layout(cr, layout);
        cairo_restore(cr);
      }
    }
  }
  state.SetItemsProcessed(state.iterations() * kVisible * kColumns);
}
BENCHMARK(BM_RawCairoPageDown)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
