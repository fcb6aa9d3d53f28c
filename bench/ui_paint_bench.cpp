// A 1024x768 window painting 200 cells (a filled rectangle and an ellipsized
// line of text each) through BeginPaint, beside the same drawing with raw
// cairo and one reused Pango layout.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <cstdlib>
#include <string>

#include "platform/ui/windows_ui.h"

namespace {

constexpr int kCols = 10, kRows = 20, kCellW = 102, kCellH = 38;

const wchar_t* Label(int i) {
  static const wchar_t* labels[] = {L"宫保鸡丁 Kung Pao Chicken (large)", L"Coffee",
                                    L"鲜榨橙汁 fresh orange juice", L"Table 12 · 4 guests · 收银台"};
  return labels[i % 4];
}

void UseFonts() { setenv("FONTCONFIG_FILE", PELK_BENCH_FONTS_CONF, 1); }

HFONT g_font = nullptr;
HBRUSH g_brush = nullptr;

LRESULT CALLBACK CellsProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m != WM_PAINT) return DefWindowProcW(h, m, w, l);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(h, &ps);
  SelectObject(dc, g_font);
  SetBkMode(dc, TRANSPARENT);
  for (int i = 0; i < kCols * kRows; ++i) {
    RECT r{(i % kCols) * kCellW, (i / kCols) * kCellH, (i % kCols + 1) * kCellW - 2,
           (i / kCols + 1) * kCellH - 2};
    FillRect(dc, &r, g_brush);
    DrawTextW(dc, Label(i), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_CENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  EndPaint(h, &ps);
  return 0;
}

void BM_WindowCells(benchmark::State& state) {
  UseFonts();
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
  UpdateWindow(h);
  for (auto _ : state) {
    InvalidateRect(h, nullptr, FALSE);
    UpdateWindow(h);
  }
  state.SetItemsProcessed(state.iterations() * kCols * kRows);
  DestroyWindow(h);
  UnregisterClassW(L"BenchCells", nullptr);
  DeleteObject(g_font);
  DeleteObject(g_brush);
}
BENCHMARK(BM_WindowCells)->Unit(benchmark::kMillisecond);

std::string Utf8(const wchar_t* text) {
  std::string out;
  for (; *text; ++text) {
    auto c = static_cast<uint32_t>(*text);
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

void BM_RawCairoCells(benchmark::State& state) {
  UseFonts();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("WenQuanYi Micro Hei");
  pango_font_description_set_absolute_size(desc, 14 * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  std::string labels[4];
  for (int i = 0; i < 4; ++i) labels[i] = Utf8(Label(i));
  for (auto _ : state) {
    for (int i = 0; i < kCols * kRows; ++i) {
      int x = (i % kCols) * kCellW, y = (i / kCols) * kCellH;
      cairo_rectangle(cr, x, y, kCellW - 2, kCellH - 2);
      cairo_set_source_rgb(cr, 0.9, 0.94, 0.98);
      cairo_fill(cr);
      pango_layout_set_width(layout, (kCellW - 2) * PANGO_SCALE);
      pango_layout_set_text(layout, labels[i % 4].c_str(), -1);
      int w, h;
      pango_layout_get_pixel_size(layout, &w, &h);
      cairo_save(cr);
      cairo_rectangle(cr, x, y, kCellW - 2, kCellH - 2);
      cairo_clip(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      cairo_move_to(cr, x, y + (kCellH - 2 - h) / 2);
      pango_cairo_show_layout(cr, layout);
      cairo_restore(cr);
    }
  }
  state.SetItemsProcessed(state.iterations() * kCols * kRows);
  pango_font_description_free(desc);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RawCairoCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
