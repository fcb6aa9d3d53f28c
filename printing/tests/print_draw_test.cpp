// The drawing primitives of print objects on a 96-dpi image page and into a PDF
// read back with poppler: cell and row placement, wrapping, alignment, page
// advance, the font stack, lines and bar codes.
#include <gtest/gtest.h>

#include <string>

#include "printing/print_object.h"
#include "printing/tests/print_test_support.h"
#include "testing/temp_program_folder.h"

namespace {

using print_test::FindRun;
using print_test::ImagePage;
using print_test::TextRun;
using print_test::TextRunRecorder;

// Makes the base class's drawing methods usable without a bill around them. OnDraw stays empty
// because the tests call the primitives directly and never draw a whole object.
class CDrawProbe : public CPrintObject {
 public:
  CDrawProbe() : CPrintObject(L"DrawProbe") {}
  void OnDraw(CView*, CDC*, const CRect&, CSize&) override {}
};

// The height of one line of the current font, as DrawText gives it.
int LineHeight(CDC* dc) {
  // DT_CALCRECT measures without drawing, and the return value is the text height. The 1000 px
  // width keeps the single character from wrapping, so the result is the height of one line.
  CRect rc(0, 0, 1000, 0);
  return dc->DrawText(L"国", -1, &rc, DT_CALCRECT | DT_WORDBREAK);
}

// A pass of the default object (page space 10 mm, rows and columns 2 mm, 12 pt
// "宋体") on a white page, in the rectangle given.
struct Pass {
  // The image is 400 x 700 px by default, larger than the rectangles most tests pass, so ink that
  // leaves the print area still lands on the image and can be measured. The line height is taken
  // after PrepareDrawContext because that call selects the base font.
  explicit Pass(CRect rc, int width = 400, int height = 700) : page(width, height) {
    object.PrepareDrawContext(page.dc(), ctx, rc);
    line = LineHeight(page.dc());
  }
  // The body runs before the members are destroyed, so the device context still exists when its
  // own font is selected back.
  ~Pass() { ctx.PopFont(page.dc()); }
  void Cell(LPCTSTR text) { object.DrawTextCell(page.dc(), text, ctx); }
  void EndRow() { object.DrawTextCellEndRow(ctx); }
  // A fixed-width cell.
  void FixedCell(int width, LPCTSTR text) {
    // Both settings hold for one cell: drawing it moves m_rcCell on and switches m_bAutoWidth back
    // on, so they are made anew before each fixed cell.
    ctx.m_rcCell.right = ctx.m_rcCell.left + width;
    ctx.m_bAutoWidth = FALSE;
    Cell(text);
  }

  ImagePage page;
  CDrawProbe object;
  CPrintContext ctx;
  int line = 0;
};

TEST(PrintDraw, PreparedPassStartsInsideThePageSpaceInPixels) {
  Pass pass(CRect(10, 20, 410, 620));
  const CPrintContext& ctx = pass.ctx;
  // 10 / 25.4 * 96 = 37.8, rounded to 38. In the same way 2 mm gives 7.56, rounded to 8.
  EXPECT_EQ(ctx.m_nPageSpace, 38);  // 10 mm at 96 dpi
  EXPECT_EQ(ctx.m_nRowSpace, 8);
  EXPECT_EQ(ctx.m_nColumnSpace, 8);
  EXPECT_EQ(ctx.m_nBarcodeHeight, 38);
  EXPECT_EQ(ctx.m_nBarcodePen, 1);
  EXPECT_EQ(ctx.m_nPageWidth, 400);
  EXPECT_EQ(ctx.m_nPageHeight, 600);
  // The inner rectangle counts from the page's own corner, so the offset (10, 20) is not in it:
  // 400 - 38 = 362 and 600 - 38 = 562. The cell and row below are in device coordinates and
  // include it: 10 + 38 = 48, 20 + 38 = 58, 410 - 38 = 372.
  EXPECT_EQ(CRect(ctx.m_rcInner), CRect(38, 38, 362, 562));
  EXPECT_EQ(CRect(ctx.m_rcCell), CRect(48, 58, 372, 58))
      << "first cell at (left + 38, top + 38), zero height";
  EXPECT_EQ(CRect(ctx.m_rcRow), CRect(48, 58, 372, 58));
  EXPECT_EQ(ctx.m_nUsedHeight, 38);
  EXPECT_EQ(ctx.m_nPageTop, 20);
  // Page top 20 + height 600 - page space 38.
  EXPECT_EQ(ctx.m_nPageBottom, 582);
  EXPECT_EQ(ctx.m_pDC, pass.page.dc());
  ASSERT_NE(ctx.m_pCurFont, nullptr);
  EXPECT_EQ(ctx.m_pCurFont->m_nSize, 12);
  EXPECT_EQ(ctx.m_pCurFont->m_strFace, CString(L"宋体"));
  EXPECT_EQ(pass.line, LineHeight(pass.page.dc()));
  EXPECT_GE(pass.line, 16) << "12 pt is 16 px at 96 dpi";
}

TEST(PrintDraw, AutoWidthCellsFollowEachOtherAndTheRowEnds) {
  Pass pass(CRect(0, 0, 400, 600));
  TextRunRecorder recorder;
  pass.Cell(L"合计");
  pass.Cell(L"12.50");
  std::vector<TextRun> runs = recorder.Take();
  const TextRun* first = FindRun(runs, L"合计");
  const TextRun* second = FindRun(runs, L"12.50");
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->rect.TopLeft(), CPoint(38, 38));
  EXPECT_EQ(second->rect.TopLeft(), CPoint(first->rect.right + 8, 38)) << "text width plus the column space";
  EXPECT_EQ(pass.ctx.m_rcRow.bottom, 38 + pass.line);
  EXPECT_TRUE(pass.ctx.m_bAutoWidth);

  pass.EndRow();
  // A finished row moves the next one down by the line height and the 8 px row space, and the cell
  // goes back to the left edge with zero height.
  const int next = 38 + pass.line + 8;
  EXPECT_EQ(CRect(pass.ctx.m_rcRow), CRect(38, next, 362, next));
  EXPECT_EQ(CRect(pass.ctx.m_rcCell), CRect(pass.ctx.m_rcRow));
  EXPECT_EQ(pass.ctx.m_nUsedHeight, next);
  pass.EndRow();
  EXPECT_EQ(pass.ctx.m_rcRow.top, next + 8) << "an empty row still adds the row space";
}

TEST(PrintDraw, NarrowCellWrapsInsideItsWidthAndGrowsTheRow) {
  Pass pass(CRect(0, 0, 400, 600));
  TextRunRecorder recorder;
  pass.FixedCell(40, L"一二三四五六");  // 16 px characters: two to a line
  const CRect ink = pass.page.Ink();
  EXPECT_GE(ink.left, 38);
  EXPECT_LE(ink.right, 78) << ink;
  // Six characters at two to a line make three lines, and the row grows to hold them.
  EXPECT_EQ(pass.ctx.m_rcRow.bottom, 38 + 3 * pass.line);
  EXPECT_GT(ink.bottom, 38 + 2 * pass.line) << "three lines drawn";
  EXPECT_EQ(pass.ctx.m_rcCell.left, 38 + 40 + 8) << "the next cell after the fixed width";

  // A short text in a fixed cell keeps the width; the row keeps its height.
  pass.FixedCell(100, L"A");
  EXPECT_EQ(pass.ctx.m_rcCell.left, 86 + 100 + 8);
  EXPECT_EQ(pass.ctx.m_rcRow.bottom, 38 + 3 * pass.line);

  // Past the row's right edge an auto-width cell still starts at its own left.
  pass.EndRow();
  // 324 is the whole inner width, 362 - 38, so the next cell starts at 38 + 324 + 8 = 370, already
  // beyond the row's right edge at 362.
  pass.FixedCell(324, L"满");
  pass.Cell(L"X");
  const std::vector<TextRun> runs = recorder.Take();
  const TextRun* beyond = FindRun(runs, L"X");
  ASSERT_NE(beyond, nullptr);
  EXPECT_EQ(beyond->rect.left, 38 + 324 + 8);
}

TEST(PrintDraw, CellsAlignInsideTheirWidthAndTheRowHeight) {
  struct Case {
    int horz, vert;
    // dx and dy are indexes into the arrays of expected offsets built in the loop, not pixels. The
    // offsets depend on the measured text width, which is known only after drawing.
    int dx;  // expected text left from the cell left, beside the text width w: 0, (200 - w) / 2, 200 - w
    int dy;  // expected text top from the row top, beside the line height h: 0, (100 - h) / 2, 100 - h
  };
  const Case cases[] = {{0, 0, 0, 0}, {1, 1, 1, 1}, {2, 2, 2, 2}, {1, 2, 1, 2}};
  for (const Case& c : cases) {
    Pass pass(CRect(0, 0, 400, 600));
    // The row is made taller than one line beforehand; without the spare height the three vertical
    // alignments would give the same position.
    pass.ctx.m_rcRow.bottom = pass.ctx.m_rcRow.top + 100;
    pass.ctx.m_nHorzAlign = c.horz;
    pass.ctx.m_nVertAlign = c.vert;
    TextRunRecorder recorder;
    pass.FixedCell(200, L"金额");
    std::vector<TextRun> runs = recorder.Take();
    ASSERT_EQ(runs.size(), 1u);
    const int w = runs[0].rect.Width();
    const int h = pass.line;
    const int dx[] = {0, (200 - w) / 2, 200 - w};
    const int dy[] = {0, (100 - h) / 2, 100 - h};
    EXPECT_NEAR(runs[0].rect.left, 38 + dx[c.dx], 1) << c.horz;
    EXPECT_EQ(runs[0].rect.top, 38 + dy[c.dy]) << c.vert;
    EXPECT_EQ(pass.ctx.m_rcRow.bottom, 138) << "a row taller than its cells keeps its height";
    // Alignment applies to one cell and is reset by drawing it, so a template's next cell starts
    // again at left and top.
    EXPECT_EQ(pass.ctx.m_nHorzAlign, 0);
    EXPECT_EQ(pass.ctx.m_nVertAlign, 0);
    EXPECT_TRUE(pass.ctx.m_bAutoWidth);
  }
}

TEST(PrintDraw, RowThatWouldPassThePageBottomMovesToTheNextPage) {
  Pass pass(CRect(0, 0, 300, 200));  // page bottom at 162
  TextRunRecorder recorder;
  int rows = 0;
  // The loop ends when the page top moves, which happens while the row that did not fit is being
  // drawn. The limit of 20 rows stops the test from hanging if no break comes.
  while (pass.ctx.m_nPageTop == 0 && rows < 20) {
    pass.Cell(L"行");
    pass.EndRow();
    ++rows;
  }
  ASSERT_EQ(pass.ctx.m_nPageTop, 200);
  EXPECT_EQ(pass.ctx.m_nPageBottom, 362);
  std::vector<TextRun> runs = recorder.Take();
  // One run per row shows that the moved row was drawn once, on the new page, and not on the old
  // page as well.
  ASSERT_EQ(static_cast<int>(runs.size()), rows);
  EXPECT_EQ(runs.back().rect.top, 200 + 38) << "page top plus the page space";
  EXPECT_LE(runs[runs.size() - 2].rect.bottom, 162) << "the row before stays on page 1";
  // The used height counts from the new page's top and not from the start of the document, so it
  // holds just the one row.
  EXPECT_EQ(pass.ctx.m_nUsedHeight, 38 + pass.line + 8);
}

TEST(PrintDraw, ElementTallerThanAPageIsDrawnAcrossTheBoundary) {
  Pass pass(CRect(0, 0, 300, 120));
  // Ten lines of at least 16 px need 160 px or more, while a 120 px page has 120 - 2 * 38 = 44 px
  // inside. A move to the next page could not make the cell fit.
  pass.FixedCell(20, L"一二三四五六七八九十");  // one character to a line
  EXPECT_EQ(pass.ctx.m_nPageTop, 0) << "nothing was drawn on the page before it";
  EXPECT_LT(pass.page.Ink().top, 38 + pass.line) << "drawn where it was, at the first row";
  EXPECT_GT(pass.page.Ink().bottom, 120);
}

TEST(PrintDraw, PageHeightZeroNeverBreaks) {
  // A height of 0 stands for a page without an end, so the row positions grow steadily and the
  // page top stays at 0.
  Pass pass(CRect(0, 0, 300, 0));
  TextRunRecorder recorder;
  for (int i = 0; i < 12; ++i) {
    pass.Cell(L"行");
    pass.EndRow();
  }
  std::vector<TextRun> runs = recorder.Take();
  ASSERT_EQ(runs.size(), 12u);
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i].rect.top, 38 + int(i) * (pass.line + 8)) << i;
  EXPECT_EQ(pass.ctx.m_nPageTop, 0);
}

TEST(PrintDraw, FontStackPushesOnlyNewFontsAndGivesTheOwnFontBack) {
  ImagePage page(200, 200);
  const HGDIOBJ own = page.dc()->GetCurrentFont()->GetSafeHandle();
  CDrawProbe object;
  CPrintContext ctx;
  object.PrepareDrawContext(page.dc(), ctx, CRect(0, 0, 200, 200));
  const int base = LineHeight(page.dc());

  // A refused push leaves the stack as it was. Its FALSE has to be respected: a pop to match it
  // would take off the base font instead.
  EXPECT_FALSE(ctx.PushFont(page.dc(), 12, L"宋体")) << "the current font again";
  EXPECT_FALSE(ctx.PushFont(page.dc(), 12, nullptr));
  EXPECT_EQ(ctx.m_fontStack.GetCount(), 1);

  ASSERT_TRUE(ctx.PushFont(page.dc(), 24, nullptr));
  EXPECT_EQ(ctx.m_pCurFont->m_strFace, CString(L"宋体")) << "a size alone keeps the face";
  EXPECT_EQ(page.dc()->GetCurrentFont()->GetSafeHandle(), ctx.m_pCurFont->m_font.GetSafeHandle());
  EXPECT_NEAR(LineHeight(page.dc()), 2 * base, 2);
  ASSERT_TRUE(ctx.PushFont(page.dc(), 0, L"Arial"));
  EXPECT_EQ(ctx.m_pCurFont->m_nSize, 24) << "size 0 keeps the size";
  EXPECT_EQ(ctx.m_fontStack.GetCount(), 3);

  // Two pops undo the Arial and the 24 pt font and leave the base font; the third takes off the
  // base font too, and the device context gets back the font it had before the pass.
  ctx.PopFont(page.dc());
  ctx.PopFont(page.dc());
  EXPECT_EQ(ctx.m_pCurFont->m_nSize, 12);
  EXPECT_EQ(LineHeight(page.dc()), base);
  ctx.PopFont(page.dc());
  EXPECT_EQ(ctx.m_pCurFont, nullptr);
  EXPECT_EQ(page.dc()->GetCurrentFont()->GetSafeHandle(), own) << "the device context's own font is back";
  ctx.PopFont(page.dc());  // nothing left: nothing happens
  EXPECT_EQ(page.dc()->GetCurrentFont()->GetSafeHandle(), own);
}

TEST(PrintDraw, NewPassOnAnotherDeviceContextStartsWithItsOwnBaseFont) {
  ImagePage screen(200, 200), printer(200, 200);
  const HGDIOBJ screenOwn = screen.dc()->GetCurrentFont()->GetSafeHandle();
  CDrawProbe object;
  CPrintContext ctx;
  object.PrepareDrawContext(screen.dc(), ctx, CRect(0, 0, 200, 200));
  // Preparing a context that still holds a font must first give the old device context its own
  // font back and empty the stack. Otherwise the count below would be 2 and the screen would keep
  // a font owned by the context.
  object.PrepareDrawContext(printer.dc(), ctx, CRect(0, 0, 200, 200));  // the first pass popped nothing
  EXPECT_EQ(ctx.m_fontStack.GetCount(), 1);
  EXPECT_EQ(printer.dc()->GetCurrentFont()->GetSafeHandle(), ctx.m_pCurFont->m_font.GetSafeHandle());
  EXPECT_EQ(screen.dc()->GetCurrentFont()->GetSafeHandle(), screenOwn);
  ctx.PopFont(printer.dc());
}

TEST(PrintDraw, LinesAndTextRowsSpanTheRow) {
  Pass pass(CRect(0, 0, 400, 600));
  pass.ctx.m_rcRow.bottom = pass.ctx.m_rcRow.top + 19;  // 5 mm
  pass.object.DrawLine(pass.page.dc(), pass.ctx);
  // The line is one pixel high in the middle of the row: 38 + 19 / 2 = 47, so the ink spans 47 to
  // 48.
  const int y = 38 + 19 / 2;
  EXPECT_EQ(pass.page.Ink(), CRect(38, y, 362, y + 1));
  EXPECT_EQ(pass.ctx.m_rcRow.top, 38 + 19 + 8);

  const int top = pass.ctx.m_rcRow.top;
  TextRunRecorder recorder;
  pass.object.DrawTextRow(pass.page.dc(), L"欢迎光临", pass.ctx, DT_CENTER | DT_WORDBREAK);
  std::vector<TextRun> runs = recorder.Take();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].rect.top, top);
  // For centred text left + right equals the sum of the row's edges, 400, whatever the text width;
  // the 2 px allow for rounding.
  EXPECT_NEAR(runs[0].rect.left + runs[0].rect.right, 38 + 362, 2) << "centred across the row";
  EXPECT_EQ(pass.ctx.m_rcRow.top, top + pass.line + 8);
  EXPECT_EQ(pass.ctx.m_rcRow.right, 362) << "the row keeps its width";
}

TEST(PrintDraw, BarcodeCellsTakeTheCellHeightAndThePenWidth) {
  struct Case {
    float pen;  // mm
    int pixels;
  };
  // Set by the one-pixel case, which therefore has to come first; the two-pixel case is compared
  // with twice this width.
  int width1 = 0;
  for (const Case& c : {Case{0.2645833f, 1}, Case{0.53f, 2}}) {
    Pass pass(CRect(0, 0, 400, 600));
    pass.object.SetBarcodePenWidth(c.pen);
    // The constructor prepared the context with the default pen, and the setter knows nothing of
    // the context, so a second preparation is needed to carry the new width over: 0.53 / 25.4 * 96
    // = 2.003, which is 2 px.
    pass.object.PrepareDrawContext(pass.page.dc(), pass.ctx, CRect(0, 0, 400, 600));
    ASSERT_EQ(pass.ctx.m_nBarcodePen, c.pixels);
    pass.ctx.m_rcCell.right = pass.ctx.m_rcCell.left + 300;
    // The caller sets the height of a bar code cell, since a fresh cell has a height of zero.
    pass.ctx.m_rcCell.bottom = pass.ctx.m_rcCell.top + pass.ctx.m_nBarcodeHeight;
    pass.object.DrawBarcodeCell(pass.page.dc(), L"20261213001", pass.ctx);
    const CRect ink = pass.page.Ink();
    EXPECT_EQ(ink.top, 38);
    EXPECT_EQ(ink.bottom, 38 + 38);
    EXPECT_EQ(ink.left, 38) << "the code starts with a bar";
    if (c.pixels == 1) width1 = ink.Width();
    EXPECT_EQ(ink.Width(), width1 * c.pixels);
    // A Code 128 symbol is 11 modules wide. The bound of 88 modules is kept low because digits can
    // be packed two to a symbol.
    EXPECT_GT(width1, 11 * 8) << "eleven characters of Code 128";
    EXPECT_EQ(pass.ctx.m_rcRow.bottom, 76);
    EXPECT_EQ(pass.ctx.m_rcCell.left, 38 + 300 + 8);
  }
}

TEST(PrintDraw, EmptyBarcodeKeepsItsPlaceAndHeight) {
  // An empty code draws no bars but still takes its 38 px of height and moves the next cell to 38
  // + 100 + 8 = 146, so the columns after it stay in line.
  Pass pass(CRect(0, 0, 400, 600));
  pass.ctx.m_rcCell.right = pass.ctx.m_rcCell.left + 100;
  pass.ctx.m_rcCell.bottom = pass.ctx.m_rcCell.top + 38;
  pass.object.DrawBarcodeCell(pass.page.dc(), L"", pass.ctx);
  EXPECT_TRUE(pass.page.Ink().IsRectEmpty());
  EXPECT_EQ(pass.ctx.m_rcRow.bottom, 76);
  EXPECT_EQ(pass.ctx.m_rcCell.left, 38 + 100 + 8);

  pass.EndRow();
  // DrawBarcodeLine takes its height from the row, where DrawBarcodeCell took it from the cell, so
  // here the row's bottom is set.
  pass.ctx.m_rcRow.bottom = pass.ctx.m_rcRow.top + 38;
  const int top = pass.ctx.m_rcRow.top;
  pass.object.DrawBarcodeLine(pass.page.dc(), L"A1", pass.ctx);
  const CRect ink = pass.page.Ink();
  EXPECT_EQ(ink.top, top);
  EXPECT_EQ(ink.bottom, top + 38);
  EXPECT_EQ(pass.ctx.m_rcRow.top, top + 38 + 8) << "a bar-code line ends its row";
}

// Six rows of a page 300 x 200 px: the fifth passes the page bottom (162) and
// opens page 2.
void DrawSixRows(CDrawProbe& object, CPrintContext& ctx, CDC* dc) {
  object.PrepareDrawContext(dc, ctx, CRect(0, 0, 300, 200));
  for (LPCTSTR text : {L"第一行", L"第二行", L"第三行", L"第四行", L"第五行", L"第六行"}) {
    object.DrawTextCell(dc, text, ctx);
    object.DrawTextCellEndRow(ctx);
  }
  ctx.PopFont(dc);
}

TEST(PrintDraw, PdfPagesShowTheRowsOfEachPageInPlace) {
  pelk::testing::TempProgramFolder dir;
  CDrawProbe object;
  CPrintContext ctx;
  ASSERT_TRUE(print_test::WritePdf(dir.Path(L"rows.pdf"), 300, 200, 96, 2,
                                   [&](CDC* dc, int) { DrawSixRows(object, ctx, dc); }));
  const std::string path = dir.NativePath("rows.pdf");
  EXPECT_EQ(print_test::PdfPageCount(path), 2);
  const std::vector<print_test::PdfWord> words = print_test::ReadPdfWords(path);
  struct Expect {
    const char* text;
    int page;
  };
  for (const Expect& e :
       {Expect{"第一行", 1}, Expect{"第四行", 1}, Expect{"第五行", 2}, Expect{"第六行", 2}}) {
    const print_test::PdfWord* word = print_test::FindWord(words, e.text);
    ASSERT_NE(word, nullptr) << e.text;
    EXPECT_EQ(word->page, e.page) << e.text;
    EXPECT_NEAR(word->left, 38, 2) << e.text;
  }
  EXPECT_NEAR(print_test::FindWord(words, "第一行")->top, 38, 4);
  EXPECT_NEAR(print_test::FindWord(words, "第五行")->top, 38, 4) << "page 2 starts at its page space";
  // The distance between a word's box and its cell top depends on the font, hence the 4 px above.
  // Both rows share that distance, so they can be compared much more closely with each other.
  EXPECT_NEAR(print_test::FindWord(words, "第五行")->top, print_test::FindWord(words, "第一行")->top, 0.5);
}

}  // namespace
