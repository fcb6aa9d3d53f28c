/*
 * Draws the cell grid straight through cairo and Pango into an in-memory image. Surface, context,
 * layout and the labels' UTF-8 text are made once before the timed loop, so each pass pays only
 * for filling, text layout and drawing.
 */
#include "bench/cell_grid.h"

#include <pango/pangocairo.h>

#include <cstdlib>
#include <string>

#include "platform/win/codepage.h"

namespace bench {

const wchar_t* CellLabel(int i) {
  // The index wraps, so cell 5 shows label 1, "Coffee".
  static const wchar_t* labels[] = {L"宫保鸡丁 Kung Pao Chicken (large)", L"Coffee",
                                    L"鲜榨橙汁 fresh orange juice", L"Table 12 · 4 guests · 收银台"};
  return labels[i % 4];
}

// Replaces a value already set, and must run before fontconfig first loads its configuration,
// which is when the variable is read.
void UseBenchFonts() { setenv("FONTCONFIG_FILE", PELK_BENCH_FONTS_CONF, 1); }

void RawCairoCells(benchmark::State& state) {
  UseBenchFonts();
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1024, 768);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("WenQuanYi Micro Hei");
  pango_font_description_set_absolute_size(desc, 14 * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_ellipsize(layout, PANGO_ELLIPSIZE_END);
  pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
  std::string labels[4];
  for (int i = 0; i < 4; ++i) labels[i] = win::ToUtf8(CellLabel(i));
  for (auto _ : state) {
    for (int i = 0; i < kCols * kRows; ++i) {
      // Cell 23 is column 3, row 2, so it starts at (306, 76); the whole grid takes 1020x760.
      int x = (i % kCols) * kCellW, y = (i / kCols) * kCellH;
      cairo_rectangle(cr, x, y, kCellW - 2, kCellH - 2);
      cairo_set_source_rgb(cr, 0.9, 0.94, 0.98);
      cairo_fill(cr);
      pango_layout_set_width(layout, (kCellW - 2) * PANGO_SCALE);
      pango_layout_set_text(layout, labels[i % 4].c_str(), -1);
      int w, h;
      pango_layout_get_pixel_size(layout, &w, &h);
      // Clips intersect, so without the save and restore the next cell's text would be clipped
      // away.
      cairo_save(cr);
      cairo_rectangle(cr, x, y, kCellW - 2, kCellH - 2);
      cairo_clip(cr);
      cairo_set_source_rgb(cr, 0, 0, 0);
      // Text 18 pixels high starts 9 pixels down in the 36-pixel cell.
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

}  // namespace bench
