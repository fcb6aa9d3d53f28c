// A print template whose table repeats a 4-cell row 300 times, laid out by the
// template interpreter on an image surface, beside the same texts drawn with
// one raw Pango layout per cell at the same places on the same kind of surface.
#include <benchmark/benchmark.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <string>
#include <vector>

#include "bench/cell_grid.h"
#include "bench/print_page.h"
#include "platform/gdi/surface_dc.h"
#include "platform/win/codepage.h"
#include "printing/print_template.h"

namespace {

constexpr int kLines = 300;
constexpr int kCells = 4;
// An 80 mm receipt at 96 dpi, tall enough for every line on one page.
constexpr int kPageW = 302;
constexpr int kPageH = 9600;

// The table's cells as percentages of the row, and their texts.
constexpr int kCellPercent[kCells] = {40, 20, 15, 25};
const wchar_t* CellText(int line, int cell) {
  static const wchar_t* names[] = {L"宫保鸡丁（大份）", L"鲜榨橙汁", L"米饭", L"Kung Pao Chicken 加辣"};
  static const wchar_t* prices[] = {L"38.00", L"12.50", L"2.00", L"42.00"};
  static const wchar_t* counts[] = {L"1", L"2", L"3", L"1"};
  static const wchar_t* totals[] = {L"38.00", L"25.00", L"6.00", L"42.00"};
  const wchar_t* const* columns[kCells] = {names, prices, counts, totals};
  return columns[cell][line % 4];
}

// The widths repeat kCellPercent by hand; change both together, or the raw side no longer draws at
// the same places.
constexpr wchar_t kTemplate[] =
    L"<doc><table id=\"lines\"><row><name width=\"40%\"/><price width=\"20%\"/><count width=\"15%\"/>"
    L"<total width=\"25%\" align=\"right\"/></row></table></doc>";

struct BenchLine : CPrintData {
  static constexpr UINT kPrintDataKind = 0x7101;
  BenchLine() : CPrintData(kPrintDataKind) {}
  // Starts before the first row because GetNextTableLineData increments before it tests.
  int line = -1;
};

class CBenchPrint : public CPrintXmlTemplate {
 public:
  CBenchPrint();

  // The cell number is a template argument because the tag table holds one handler per tag: each
  // instance is a separate member function that knows its column.
  template <int Cell>
  void DrawCell(CDC* pDC, CMarkup&, CPrintData* pData, CPrintContext& ctx) {
    if (BenchLine* line = PrintDataAs<BenchLine>(pData)) DrawTextCell(pDC, CellText(line->line, Cell), ctx);
  }
  // One object serves as the table's data and as the data of every row, so a table costs one
  // allocation, which EndTable frees.
  CPrintData* BeginTable(CDC*, CMarkup&, LPCWSTR, CPrintData*) override { return new BenchLine; }
  CPrintData* GetNextTableLineData(CDC*, CMarkup&, LPCWSTR, CPrintData* pTable) override {
    BenchLine* line = PrintDataAs<BenchLine>(pTable);
    return line != nullptr && ++line->line < kLines ? line : nullptr;
  }
  void EndTable(CDC*, CMarkup&, LPCWSTR, CPrintData*, CPrintData* pTable) override { delete pTable; }

  void Draw(CDC* pDC, CMarkup& xml) {
    PrepareDrawContext(pDC, m_context, CRect(0, 0, kPageW, kPageH));
    DrawXml(pDC, xml, nullptr, m_context);
    m_context.PopFont(pDC);
  }
};

// The names must match the elements inside the template's row. The constructor passes kCells as
// the table's length, so a new entry needs a larger kCells too.
const tagPRINTXMLTEMPLATEITEM kBenchTags[] = {
    {0, L"name", L"商品名称", 0, PrintTagHandler(&CBenchPrint::DrawCell<0>)},
    {1, L"price", L"单价", 0, PrintTagHandler(&CBenchPrint::DrawCell<1>)},
    {2, L"count", L"数量", 0, PrintTagHandler(&CBenchPrint::DrawCell<2>)},
    {3, L"total", L"总价", 0, PrintTagHandler(&CBenchPrint::DrawCell<3>)},
};

// Defined down here because kBenchTags needs the class's handlers declared first, and the
// constructor needs kBenchTags.
CBenchPrint::CBenchPrint() : CPrintXmlTemplate(L"BenchTemplate", kBenchTags, kCells) {}

void BM_TemplateTable(benchmark::State& state) {
  bench::UseBenchFonts();
  bench::PrintPage page(kPageW, kPageH);
  CBenchPrint print;
  CMarkup xml;
  // After SkipWithError the loop below runs no iterations, so an unparsed template is never drawn.
  if (!xml.SetDoc(kTemplate)) state.SkipWithError("template does not parse");
  // Page and parsed template are reused, so only the drawing is timed; each pass draws over the
  // last.
  for (auto _ : state) print.Draw(&page.dc, xml);
  state.SetItemsProcessed(state.iterations() * kLines * kCells);
}
BENCHMARK(BM_TemplateTable)->Unit(benchmark::kMillisecond);

// The same texts at the interpreter's places: 10 mm margins, 2 mm between cells
// and rows, 12 pt (16 px) text wrapping at the cell width, the last cell right-aligned.
void BM_RawPangoCells(benchmark::State& state) {
  bench::UseBenchFonts();
  cairo_surface_t* surface = bench::NewWhitePage(kPageW, kPageH);
  cairo_t* cr = cairo_create(surface);
  PangoLayout* layout = pango_cairo_create_layout(cr);
  PangoFontDescription* desc = pango_font_description_from_string("WenQuanYi Micro Hei");
  // An absolute size is in device units, so the text is 16 px whatever resolution the font map
  // assumes.
  pango_font_description_set_absolute_size(desc, 16 * PANGO_SCALE);
  pango_layout_set_font_description(layout, desc);
  pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
  std::vector<std::string> texts[kCells];
  for (int cell = 0; cell < kCells; ++cell)
    for (int i = 0; i < 4; ++i) texts[cell].push_back(win::ToUtf8(CellText(i, cell)));
  constexpr int kMargin = 38, kSpace = 8, kRowW = kPageW - 2 * kMargin;
  for (auto _ : state) {
    int y = kMargin;
    for (int line = 0; line < kLines; ++line) {
      int x = kMargin, rowH = 0;
      for (int cell = 0; cell < kCells; ++cell) {
        // With kRowW at 302 - 76 = 226 the widths are 90, 45, 33 and 56. The gaps are not taken
        // off the percentages, so the last cell starts at 230 and ends at 286, beyond the right
        // margin at 264.
        const int w = kRowW * kCellPercent[cell] / 100;
        // One layout serves every cell, so width, alignment and text must all be set again each
        // time.
        pango_layout_set_width(layout, w * PANGO_SCALE);
        pango_layout_set_alignment(layout, cell == kCells - 1 ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
        pango_layout_set_text(layout, texts[cell][line % 4].c_str(), -1);
        int tw = 0, th = 0;
        pango_layout_get_pixel_size(layout, &tw, &th);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_move_to(cr, x, y);
        pango_cairo_show_layout(cr, layout);
        // The tallest cell sets the row's height, so a wrapped name pushes the next row down.
        rowH = std::max(rowH, th);
        x += w + kSpace;
      }
      y += rowH + kSpace;
    }
  }
  state.SetItemsProcessed(state.iterations() * kLines * kCells);
  pango_font_description_free(desc);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}
BENCHMARK(BM_RawPangoCells)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
