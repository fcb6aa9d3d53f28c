// The view's layout pass (page count at 96 dpi) and its print hooks (one
// strip of the document per printer page).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "foundation/helpers/device_units.h"
#include "platform/gdi/pdf_dc.h"
#include "platform/win/path_encoding.h"
#include "printing/printer/printer_doc.h"
#include "printing/printer/printer_layout.h"
#include "printing/tests/print_test_support.h"
#include "testing/temp_program_folder.h"

namespace {

// A document of a given height in mm; it writes "mark<n>" at the top of every
// 100 mm of its height, so each strip of it can be recognised.
class TallObject : public CPrintObject {
 public:
  explicit TallObject(int heightMM) : CPrintObject(L"Tall"), m_nHeightMM(heightMM) {}
  void OnDraw(CView*, CDC* pDC, const CRect& rcPage, CSize& sizeDoc) override {
    ++draws;
    const int heightMM =
        printerHeightMM > 0 && pDC->GetDeviceCaps(LOGPIXELSY) > 96 ? printerHeightMM : m_nHeightMM;
    for (int mm = 0, n = 1; mm < heightMM; mm += 100, ++n) {
      const int y = rcPage.top + PELKMMToPixelY(pDC->m_hAttribDC, static_cast<float>(mm)) + 4;
      const CString text = (L"mark" + std::to_wstring(n)).c_str();
      pDC->TextOut(rcPage.left + 4, y, text);
    }
    sizeDoc = CSize(rcPage.Width(), PELKMMToPixelY(pDC->m_hAttribDC, static_cast<float>(heightMM)));
  }
  int draws = 0;
  int printerHeightMM = 0;  // when set, the height it takes on a printer (text laid out taller there)

 private:
  int m_nHeightMM;
};

struct Screen {
  Screen() { dc.CreateCompatibleDC(nullptr); }
  CDC dc;
};

TEST(PrinterViewLayout, PageCountFromTheScreenPass) {
  struct Case {
    int pageHeightMM;  // as the print file gives it
    int docHeightMM;   // 0: the object reports the page's own size
    int pages;
  };
  const Case cases[] = {
      {200, 100, 1},
      {200, 400, 2},
      {200, 401, 3},
      {200, 0, 1},
      // Height 0 or less stands for one 500 mm page.
      {0, 600, 2},
      {-5, 500, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pageHeightMM << " mm pages, " << c.docHeightMM << " mm document");
    CPelkPrinterDoc doc;
    CPrinterLayout view(&doc);
    view.SetPage(L"", 9, TRUE, 80, c.pageHeightMM);
    const int heightMM = c.docHeightMM ? c.docHeightMM : view.GetPageHeightMM();
    doc.SetPrintObject(std::make_unique<TallObject>(heightMM));
    Screen screen;
    ASSERT_EQ(96, screen.dc.GetDeviceCaps(LOGPIXELSY));
    view.OnInitialUpdate(&screen.dc);
    EXPECT_EQ(c.pages, view.GetPageCount());
    EXPECT_EQ(CSize(302, PELKMMToPixelY(screen.dc.m_hAttribDC, static_cast<float>(view.GetPageHeightMM()))),
              view.GetPageSize());
    // The page sits at the margin, centred in the scroll area.
    EXPECT_EQ(CPrinterLayout::kMargin, view.GetPageRect().top);
    EXPECT_EQ(CPrinterLayout::kMargin, view.GetPageRect().left);
  }
}

TEST(PrinterViewLayout, EachPrinterPageShowsItsStrip) {
  pelk::testing::TempProgramFolder folder;
  print_test::UseTestFonts();
  CPelkPrinterDoc doc;
  CPrinterLayout view(&doc);
  view.SetPage(L"", 9, TRUE, 80, 100);
  auto object = std::make_unique<TallObject>(300);
  TallObject* tall = object.get();
  doc.SetPrintObject(std::move(object));
  Screen screen;
  view.OnInitialUpdate(&screen.dc);
  ASSERT_EQ(3, view.GetPageCount());

  constexpr int kDpi = 300;
  const std::string path = folder.NativePath("strips.pdf");
  CDC printer;
  ASSERT_TRUE(printer.Attach(
      gdi::CreatePdfDC(win::WidePath(path.c_str()).c_str(), 80 * 72 / 25.4, 100 * 72 / 25.4, kDpi)));
  tall->draws = 0;
  for (UINT page = 1; page <= 3; ++page) {
    ASSERT_GT(StartPage(printer), 0);
    view.OnPrepareDC(&printer, page);
    view.OnPrint(&printer);
    ASSERT_GT(EndPage(printer), 0);
  }
  ASSERT_GT(EndDoc(printer), 0);
  printer.DeleteDC();
  EXPECT_EQ(3, tall->draws);
  EXPECT_EQ(CSize(945, 1181), view.GetPrinterPageSize());
  EXPECT_EQ(CSize(945, 3543), view.GetPrintedDocSize());

  const auto words = print_test::ReadPdfWords(path, kDpi);
  for (int n = 1; n <= 3; ++n) {
    const auto* word = print_test::FindWord(words, "mark" + std::to_string(n));
    ASSERT_NE(nullptr, word) << n;
    EXPECT_EQ(n, word->page);
    EXPECT_LT(word->top, 80) << "strip " << n << " starts at its page's top";
  }
}

// The printer's pass can lay the text out taller or shorter than the
// screen's: the print loop runs the pages the printed document needs, neither
// leaving one out nor adding blank ones.
TEST(PrinterViewLayout, PrinterPassDecidesThePagesPrinted) {
  pelk::testing::TempProgramFolder folder;
  print_test::UseTestFonts();
  struct Case {
    int screenHeightMM, printerHeightMM, screenPages, printedPages;
  } cases[] = {{100, 250, 1, 3}, {250, 100, 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.screenHeightMM << " mm on the screen, " << c.printerHeightMM
                                    << " mm printed");
    CPelkPrinterDoc doc;
    CPrinterLayout view(&doc);
    view.SetPage(L"", 9, TRUE, 80, 100);
    auto object = std::make_unique<TallObject>(c.screenHeightMM);
    object->printerHeightMM = c.printerHeightMM;
    doc.SetPrintObject(std::move(object));
    Screen screen;
    view.OnInitialUpdate(&screen.dc);
    ASSERT_EQ(c.screenPages, view.GetPageCount());
    EXPECT_EQ(c.screenPages, view.GetPrintPageCount()) << "nothing printed yet";

    CDC printer;
    const std::string path = folder.NativePath("printed.pdf");
    ASSERT_TRUE(printer.Attach(
        gdi::CreatePdfDC(win::WidePath(path.c_str()).c_str(), 80 * 72 / 25.4, 100 * 72 / 25.4, 300)));
    int printed = 0;
    for (UINT page = 1; page <= static_cast<UINT>(view.GetPrintPageCount()); ++page, ++printed) {
      ASSERT_GT(StartPage(printer), 0);
      view.OnPrepareDC(&printer, page);
      view.OnPrint(&printer);
      ASSERT_GT(EndPage(printer), 0);
    }
    ASSERT_GT(EndDoc(printer), 0);
    printer.DeleteDC();
    EXPECT_EQ(c.printedPages, printed);
    EXPECT_EQ(c.printedPages, view.GetPrintPageCount());
    EXPECT_EQ(c.printedPages, print_test::PdfPageCount(path));
    const auto words = print_test::ReadPdfWords(path, 300);
    const auto* last = print_test::FindWord(words, "mark" + std::to_string(c.printedPages));
    ASSERT_NE(nullptr, last);
    EXPECT_EQ(c.printedPages, last->page);
  }
}

}  // namespace
