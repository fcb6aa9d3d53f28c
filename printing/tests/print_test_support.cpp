/*
 * Gives print tests something to draw on and ways to read back what was drawn. Image pages are
 * checked by pixel, and the text runs drawn are collected from the draw journal, which is shared
 * state that a recorder switches on and off. PDF output takes the other path: pages are written to
 * a file, then external tools extract its words and page count. Image pages and PDF writing both
 * select the test fonts before creating their device context.
 */
#include "printing/tests/print_test_support.h"

#include <algorithm>
#include <cstdlib>
#include <regex>

#include "platform/gdi/draw_journal.h"
#include "platform/gdi/pdf_dc.h"
#include "platform/gdi/surface_dc.h"
#include "platform/gdi/tests/pdf_tools.h"

namespace print_test {

// Fontconfig reads this variable when it loads its configuration, so it has to be set before the
// first text is laid out; the 1 replaces a value already in the environment.
void UseTestFonts() { setenv("FONTCONFIG_FILE", PRINT_TEST_FONTS_CONF, 1); }

ImagePage::ImagePage(int width, int height, int dpi) : width_(width), height_(height) {
  UseTestFonts();
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  gdi::SurfaceDcOptions options;
  options.dpiX = options.dpiY = dpi;
  dc_.Attach(gdi::CreateSurfaceDC(surface_, options));
  dc_.FillSolidRect(0, 0, width, height, RGB(255, 255, 255));
}

ImagePage::~ImagePage() {
  // The DC draws on the surface, so it goes first.
  dc_.DeleteDC();
  cairo_surface_destroy(surface_);
}

COLORREF ImagePage::At(int x, int y) const {
  // Points off the page read as white, the colour the page is filled with.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return RGB(255, 255, 255);
  // Cairo requires a flush before the pixel memory is read directly.
  cairo_surface_flush(surface_);
  const unsigned char* row =
      cairo_image_surface_get_data(surface_) +
      static_cast<size_t>(y) * static_cast<size_t>(cairo_image_surface_get_stride(surface_));
  // ARGB32 pixels are native-endian 32-bit words with red in bits 16 to 23, whereas COLORREF keeps
  // red lowest, hence the repacking.
  const uint32_t pixel = reinterpret_cast<const uint32_t*>(row)[x];
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// The area is clipped to the page. Right and bottom are exclusive, so a single ink pixel at (5, 7)
// gives (5, 7, 6, 8); no ink gives an all-zero box.
CRect ImagePage::Ink(const RECT& area) const {
  CRect box(0, 0, 0, 0);
  bool any = false;
  for (int y = std::max(0, static_cast<int>(area.top)); y < std::min(height_, static_cast<int>(area.bottom));
       ++y) {
    for (int x = std::max(0, static_cast<int>(area.left)); x < std::min(width_, static_cast<int>(area.right));
         ++x) {
      if (!IsInk(x, y)) continue;
      if (!any) {
        box = CRect(x, y, x + 1, y + 1);
        any = true;
      } else {
        box = CRect(std::min(static_cast<int>(box.left), x), std::min(static_cast<int>(box.top), y),
                    std::max(static_cast<int>(box.right), x + 1),
                    std::max(static_cast<int>(box.bottom), y + 1));
      }
    }
  }
  return box;
}

bool ImagePage::SavePng(const std::string& path) const {
  cairo_surface_flush(surface_);
  return cairo_surface_write_to_png(surface_, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

TextRunRecorder::TextRunRecorder() {
  gdi::EnableDrawJournal(true);
  // Discards runs left in the journal from before this recorder.
  gdi::TakeDrawJournal();
}

TextRunRecorder::~TextRunRecorder() {
  gdi::TakeDrawJournal();
  gdi::EnableDrawJournal(false);
}

// Empties the journal, so a second call returns just the runs drawn since the first.
std::vector<TextRun> TextRunRecorder::Take() {
  std::vector<TextRun> runs;
  for (gdi::TextRun& run : gdi::TakeDrawJournal())
    runs.push_back(TextRun{std::move(run.text), CRect(run.rect)});
  return runs;
}

// The result points into the caller's vector and is valid only while that vector is unchanged.
const TextRun* FindRun(const std::vector<TextRun>& runs, const std::wstring& text) {
  auto it = std::find_if(runs.begin(), runs.end(), [&](const TextRun& run) { return run.text == text; });
  return it == runs.end() ? nullptr : &*it;
}

bool WritePdf(const std::wstring& path, int width, int height, int dpi, int pages,
              const std::function<void(CDC* dc, int page)>& draw) {
  UseTestFonts();
  CDC dc;
  // PDF sizes are in points, 72 to the inch: 476 px at 96 dpi become 357.
  if (!dc.Attach(gdi::CreatePdfDC(path.c_str(), width * 72.0 / dpi, height * 72.0 / dpi, dpi))) return false;
  bool ok = true;
  for (int page = 1; ok && page <= pages; ++page) {
    ok = StartPage(dc) > 0;
    // Pages share one continuous y axis: with a height of 1000, page 3 shows y from 2000, so draw
    // need not subtract the offset.
    dc.SetWindowOrg(0, (page - 1) * height);
    if (ok) draw(&dc, page);
    ok = ok && EndPage(dc) > 0;
  }
  // EndDoc stands first so that the document is ended even when a page failed.
  return EndDoc(dc) > 0 && ok;
}

namespace {

std::string DecodeEntities(std::string text) {
  // The ampersand comes last, so that "&amp;lt;" decodes once to "&lt;" and not on to "<".
  static const std::pair<const char*, const char*> kEntities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [entity, plain] : kEntities) {
    for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1)) {
      text.replace(at, std::char_traits<char>::length(entity), plain);
    }
  }
  return text;
}

}  // namespace

std::vector<PdfWord> ReadPdfWords(const std::string& path, int dpi) {
  int status = -1;
  const std::string bbox = gdi_test::RunTool({"pdftotext", "-bbox", path, "-"}, &status);
  std::vector<PdfWord> words;
  if (status != 0) return words;
  static const std::regex kItem(
      "<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
      "yMax=\"([0-9.]+)\">([^<]*)</word>");
  const double scale = dpi / 72.0;
  int page = 0;
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), kItem); it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    // The page alternative has no groups, so an unmatched first group marks the start of a page;
    // words are thus numbered from page 1.
    if (!m[1].matched) {
      ++page;
      continue;
    }
    words.push_back(PdfWord{page, std::atof(m[1].str().c_str()) * scale,
                            std::atof(m[2].str().c_str()) * scale, std::atof(m[3].str().c_str()) * scale,
                            std::atof(m[4].str().c_str()) * scale, DecodeEntities(m[5].str())});
  }
  return words;
}

const PdfWord* FindWord(const std::vector<PdfWord>& words, const std::string& text) {
  auto it = std::find_if(words.begin(), words.end(), [&](const PdfWord& word) { return word.text == text; });
  return it == words.end() ? nullptr : &*it;
}

// Returns 0 when the tool fails or prints no page count.
int PdfPageCount(const std::string& path) {
  int status = -1;
  const std::string info = gdi_test::RunTool({"pdfinfo", path}, &status);
  std::smatch m;
  if (status != 0 || !std::regex_search(info, m, std::regex("Pages: +([0-9]+)"))) return 0;
  return std::atoi(m[1].str().c_str());
}

}  // namespace print_test
