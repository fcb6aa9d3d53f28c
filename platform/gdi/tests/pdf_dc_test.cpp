// PDF device contexts, read back with poppler.
#include "platform/gdi/pdf_dc.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>

#include "platform/gdi/tests/gdi_canvas.h"
#include "platform/gdi/tests/pdf_tools.h"
#include "testing/temp_program_folder.h"

namespace {

// Page 0 means the word was not found, as found pages count from 1.
struct Word {
  int page = 0;
  double xMin = 0, yMin = 0;
};

// Where pdftotext -bbox puts a word: its page (1 up) and top-left corner in points.
Word FindWord(const std::string& bbox, const std::string& text) {
  // Matches either the start of a page or a whole word element. The groups for position and text
  // belong to the second form, so an unmatched group 1 marks a page.
  static const std::regex kItem("<page |<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>");
  Word found;
  int page = 0;
  for (auto it = std::sregex_iterator(bbox.begin(), bbox.end(), kItem); it != std::sregex_iterator(); ++it) {
    if (!(*it)[1].matched) {
      ++page;
    } else if ((*it)[3] == text) {
      // The first match in document order wins; later repeats of the word are not looked at.
      return Word{page, std::atof((*it)[1].str().c_str()), std::atof((*it)[2].str().c_str())};
    }
  }
  return found;
}

TEST(PdfDc, PagesOfTheGivenSizeInPixelsOfTheGivenResolution) {
  gdi_test::UseTestFonts();
  pelk::testing::TempProgramFolder dir;
  const std::string path = dir.NativePath("out.pdf");
  // Size is given in points and resolution in pixels per inch: 216 / 72 * 96 = 288 pixels across
  // and 288 / 72 * 96 = 384 down.
  HDC dc = gdi::CreatePdfDC(dir.Path(L"out.pdf").c_str(), 216, 288, 96);  // 3 x 4 inches
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 288);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 384);
  EXPECT_EQ(GetDeviceCaps(dc, PHYSICALWIDTH), 288);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);

  HFONT font = CreateFontW(-16, 0, 0, 0, 500, 0, 0, 0, 128, 0, 0, 0, 0, L"宋体");
  HGDIOBJ previous = SelectObject(dc, font);
  EXPECT_GT(StartPage(dc), 0);
  RECT block{0, 0, 48, 24};
  EXPECT_TRUE(FillRect(dc, &block, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
  EXPECT_TRUE(TextOutW(dc, 96, 48, L"第一页", 3));
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(StartPage(dc), 0);
  EXPECT_TRUE(TextOutW(dc, 192, 96, L"Second", 6));
  EXPECT_GT(EndPage(dc), 0);
  EXPECT_GT(EndDoc(dc), 0);
  // Ending the document closes it, so a second end and a late page end both report an error while
  // the DC itself stays alive until it is deleted.
  EXPECT_EQ(EndDoc(dc), SP_ERROR) << "the document is written once";
  EXPECT_EQ(EndPage(dc), SP_ERROR);
  // The font is unselected before it is deleted, and the DC goes before the file is read back.
  SelectObject(dc, previous);
  DeleteObject(font);
  EXPECT_TRUE(DeleteDC(dc));

  const std::string info = gdi_test::RunTool({"pdfinfo", path});
  EXPECT_TRUE(std::regex_search(info, std::regex("Pages: +2\n"))) << info;
  EXPECT_TRUE(std::regex_search(info, std::regex("Page size: +216 x 288 pts"))) << info;

  // Pixels map to points at 72/96; text keeps its place on its page.
  const std::string bbox = gdi_test::RunTool({"pdftotext", "-bbox", path, "-"});
  const Word first = FindWord(bbox, "第一页");
  EXPECT_EQ(first.page, 1) << bbox;
  // 96 pixels * 72 / 96 = 72 points.
  EXPECT_NEAR(first.xMin, 72, 1);
  // 48 pixels are 36 points; the range 35 to 41 leaves room for where the tool puts the top of the
  // word's box.
  EXPECT_NEAR(first.yMin, 38, 3);
  const Word second = FindWord(bbox, "Second");
  EXPECT_EQ(second.page, 2) << bbox;
  EXPECT_NEAR(second.xMin, 144, 1);

  // Rendered at the DC's own 96 dpi, so one page pixel is one device pixel and the block's edges
  // can be checked exactly.
  const gdi_test::GrayPage page = gdi_test::RenderPage(path, 1, 96);
  ASSERT_EQ(page.width, 288);
  EXPECT_EQ(page.At(1, 1), 0);
  EXPECT_EQ(page.At(46, 22), 0);
  EXPECT_EQ(page.At(49, 10), 255) << "the block ends at 48 pixels";
  EXPECT_EQ(page.At(10, 25), 255);
}

TEST(PdfDc, RefusesWhatCannotBeWrittenAndOtherDcs) {
  pelk::testing::TempProgramFolder dir;
  struct Case {
    std::wstring path;
    double width, height;
    int dpi;
  };
  // Each case spoils one argument: a folder that does not exist, an empty path, no width, a height
  // of 20000 points, no resolution.
  const Case cases[] = {
      {dir.Path(L"missing/out.pdf"), 216, 288, 96},
      {L"", 216, 288, 96},
      {dir.Path(L"a.pdf"), 0, 288, 96},
      {dir.Path(L"b.pdf"), 216, 20000, 96},
      {dir.Path(L"c.pdf"), 216, 288, 0},
  };
  for (const Case& c : cases) {
    // Reset for each case, so the error seen afterwards was set by the refused call.
    SetLastError(0);
    EXPECT_EQ(gdi::CreatePdfDC(c.path.c_str(), c.width, c.height, c.dpi), nullptr);
    EXPECT_NE(GetLastError(), 0u);
  }
  // A memory DC has no document, so page and document calls on it must report an error.
  gdi_test::Canvas canvas(4, 4);
  EXPECT_EQ(StartPage(canvas.dc()), SP_ERROR);
  EXPECT_EQ(EndPage(canvas.dc()), SP_ERROR);
  EXPECT_EQ(EndDoc(canvas.dc()), SP_ERROR);
}

}  // namespace
