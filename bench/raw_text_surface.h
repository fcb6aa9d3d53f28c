// The raw baseline of the drawing benchmarks: an ARGB image surface with a
// cairo context and one reusable Pango layout in 12-pixel DejaVu Sans.
#pragma once

#include <pango/pangocairo.h>

#include <algorithm>
#include <chrono>

#include "bench/bench_clock.h"

class RawTextSurface {
 public:
  RawTextSurface(int width, int height)
      : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
        cr_(cairo_create(surface_)),
        layout_(pango_cairo_create_layout(cr_)),
        font_(pango_font_description_from_string("DejaVu Sans")) {
    pango_font_description_set_absolute_size(font_, 12 * PANGO_SCALE);
    pango_layout_set_font_description(layout_, font_);
  }
  ~RawTextSurface() {
    pango_font_description_free(font_);
    g_object_unref(layout_);
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }
  RawTextSurface(const RawTextSurface&) = delete;
  RawTextSurface& operator=(const RawTextSurface&) = delete;

  cairo_surface_t* surface() const { return surface_; }
  cairo_t* cr() const { return cr_; }
  PangoLayout* layout() const { return layout_; }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  PangoLayout* layout_;
  PangoFontDescription* font_;
};

// The pages of a scrolled list of equal rows, a page height at a time, back
// to the top after the last one: the scroll position and the rows it shows.
class RawPageWalk {
 public:
  RawPageWalk(int rows, int rowHeight, int pageHeight)
      : rows_(rows), rowHeight_(rowHeight), pageHeight_(pageHeight), maxPos_(rows * rowHeight - pageHeight + 1) {}

  // Moves to the next page.
  void Next() { pos_ = pos_ >= maxPos_ ? 0 : std::min(maxPos_, pos_ + pageHeight_); }
  int pos() const { return pos_; }
  // The first row shown, and the one after the last.
  int first() const { return pos_ / rowHeight_; }
  int last() const { return std::min(rows_, (pos_ + pageHeight_ + rowHeight_ - 1) / rowHeight_); }

 private:
  int rows_, rowHeight_, pageHeight_, maxPos_;
  int pos_ = 0;
};

// Shows a text in black, 2 pixels below the top of its cell and clipped to
// the cell, as the skin's text elements draw a row's text.
inline void RawClippedText(const RawTextSurface& raw, const char* text, int left, int top, int width, int height) {
  cairo_t* cr = raw.cr();
  cairo_save(cr);
  cairo_rectangle(cr, left, top, width, height);
  cairo_clip(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  pango_layout_set_text(raw.layout(), text, -1);
  cairo_move_to(cr, left, top + 2);
  pango_cairo_show_layout(cr, raw.layout());
  cairo_restore(cr);
}

// Pages through a scrolled list of equal rows on the raw surface: for each of
// `pages` pages the surface is painted white, the pen set black, every shown
// row drawn by drawRow(row, top) and then `overlay()` (what stays in place,
// such as a header), and the surface flushed. The seconds it took.
template <class DrawRow, class Overlay = void (*)()>
double RawScrollPages(const RawTextSurface& raw, int rows, int rowHeight, int pageHeight, int pages, DrawRow drawRow,
                      Overlay overlay = +[] {}) {
  cairo_t* cr = raw.cr();
  RawPageWalk page(rows, rowHeight, pageHeight);
  const auto start = std::chrono::steady_clock::now();
  for (int n = 0; n < pages; ++n) {
    page.Next();
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int row = page.first(); row < page.last(); ++row) drawRow(row, row * rowHeight - page.pos());
    overlay();
    cairo_surface_flush(raw.surface());
  }
  return bench_clock::Seconds(start);
}
