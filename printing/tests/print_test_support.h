// Test support for print drawing: a white image page behind a CDC, pixel probes,
// the text runs drawn, and PDF pages read back with poppler.
#pragma once

#include <cairo.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/afx/afxwin.h"

namespace print_test {

// Points fontconfig at the layer's test fonts (only those the layer maps faces
// to), so text measures the same on every machine. The pages call it.
void UseTestFonts();

// A white page image of width x height device pixels at `dpi` (both directions),
// with a CDC drawing on it.
class ImagePage {
 public:
  ImagePage(int width, int height, int dpi = 96);
  ~ImagePage();
  ImagePage(const ImagePage&) = delete;
  ImagePage& operator=(const ImagePage&) = delete;

  CDC* dc() { return &dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // The pixel as COLORREF; white outside the page.
  COLORREF At(int x, int y) const;
  bool IsInk(int x, int y) const { return At(x, y) != RGB(255, 255, 255); }
  // The box of the pixels in `area` (the whole page by default) that are not
  // white; empty when there are none.
  CRect Ink() const { return Ink(CRect(0, 0, width_, height_)); }
  CRect Ink(const RECT& area) const;
  // Writes the page as PNG, for looking at a failure.
  bool SavePng(const std::string& path) const;

 private:
  int width_, height_;
  cairo_surface_t* surface_ = nullptr;
  CDC dc_;
};

// One text run drawn through DrawText or ExtTextOut: what was shown and where,
// in device pixels.
struct TextRun {
  std::wstring text;
  CRect rect;
};

// Records the text runs drawn while it lives (the layer's draw journal).
class TextRunRecorder {
 public:
  TextRunRecorder();
  ~TextRunRecorder();
  TextRunRecorder(const TextRunRecorder&) = delete;
  TextRunRecorder& operator=(const TextRunRecorder&) = delete;

  // The runs drawn since the last call, in drawing order.
  std::vector<TextRun> Take();
};

// The first run showing exactly `text`; null when none.
const TextRun* FindRun(const std::vector<TextRun>& runs, const std::wstring& text);

// A PDF of `pages` pages of width x height pixels at `dpi`. `draw` runs once per
// page with the window origin moved down by (page - 1) page heights, as the
// printer program prints one long strip. False when the file cannot be written.
bool WritePdf(const std::wstring& path, int width, int height, int dpi, int pages,
              const std::function<void(CDC* dc, int page)>& draw);

// A word that pdftotext found: its page (1 up), its box converted to pixels at
// the resolution asked for, and its text (UTF-8, entities decoded).
struct PdfWord {
  int page = 0;
  double left = 0, top = 0, right = 0, bottom = 0;
  std::string text;
};

// Every word of the PDF, with its page and place in pixels at `dpi`; empty when
// poppler cannot read it.
std::vector<PdfWord> ReadPdfWords(const std::string& path, int dpi = 96);
// The first word whose text is exactly `text`; null when none.
const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text);
// The page count pdfinfo reports; 0 when it cannot read the file.
int PdfPageCount(const std::string& path);

}  // namespace print_test

// Rectangles print readably in failures.
inline std::ostream& operator<<(std::ostream& os, const CRect& r) {
  return os << "{" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "}";
}
