// Page breaks of a bill on 80 x 200 mm pages at 96 dpi: rows never straddle a
// page edge, whatever space the last row of a page left, and the height is
// whole pages; an element taller than a page is drawn across and the rows after
// it break again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/order_columns.h"
#include "printing/print_order_bill.h"
#include "printing/tests/bill_test_support.h"
#include "printing/tests/print_fixture.h"

namespace {

using print_test::kPaperHeight;
using print_test::TextRun;

constexpr int kPageSpace = 19;  // 5 mm

class PageBreakTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0u, db.Open()) << db.FailedStep(); }

  print_test::BillDrawing Draw(const std::wstring& body, int fontSize) {
    CPrintOrderBill bill;
    COrder order;
    order.id = db.orderId;
    order.m_ullWhere = OrderCol::id;
    bill.SetFilter(order);
    bill.SetFontSize(fontSize);
    bill.SetTemplate((L"<doc>" + body + L"</doc>").c_str());
    return print_test::DrawBill(bill, print_test::kPaperWidth, kPaperHeight, 12);
  }
  // Short rows "r01".. with a line after every fifth, so rows end at many
  // distances from a page's bottom.
  static std::wstring Rows(int count) {
    std::wstring body;
    for (int i = 1; i <= count; ++i) {
      body += L"<row><text>r" + std::to_wstring(100 + i).substr(1) + L"</text><oNumber/></row>";
      if (i % 5 == 0) body += L"<line height=\"2\"/>";
    }
    return body;
  }
  static std::string Where(const TextRun& run) {
    return std::string(CStringA(run.text.c_str())) + " at " + std::to_string(run.rect.top) + ".." +
           std::to_string(run.rect.bottom);
  }
  // Each run inside the inner area of one page.
  static void ExpectOnePageEach(const std::vector<TextRun>& runs) {
    for (const TextRun& run : runs) {
      const int page = run.rect.top / kPaperHeight, top = page * kPaperHeight;
      EXPECT_GE(run.rect.top, top + kPageSpace) << Where(run);
      EXPECT_LE(run.rect.bottom, top + kPaperHeight - kPageSpace) << Where(run);
    }
  }

  pelk::printtest::PrintFixture db;
};

TEST_F(PageBreakTest, RowsStayOnTheirPageAndTheHeightIsWholePages) {
  const struct {
    int fontSize, rows;
  } cases[] = {{8, 40},  {9, 60},  {10, 35}, {10, 53}, {11, 47},
               {12, 30}, {12, 61}, {14, 33}, {20, 24}, {28, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.fontSize) + " pt, " + std::to_string(c.rows) + " rows");
    const print_test::BillDrawing bill = Draw(Rows(c.rows), c.fontSize);
    ASSERT_EQ(bill.runs.size(), size_t(2 * c.rows));
    ExpectOnePageEach(bill.runs);
    const int lastPage = bill.runs.back().rect.top / kPaperHeight;
    EXPECT_EQ(bill.size.cy, (lastPage + 1) * kPaperHeight);
    EXPECT_GE(lastPage, 1);
  }
}

TEST_F(PageBreakTest, RowsAfterAnElementTallerThanAPageBreakAgain) {
  // About 1.6 pages of wrapped text after a first row, then short rows.
  const std::wstring tall(1000, L'长');
  const print_test::BillDrawing bill =
      Draw(L"<row><text>top</text></row><row><text>" + tall + L"</text></row>" + Rows(60), 12);
  ASSERT_GE(bill.runs.size(), 3u);
  const TextRun& across = bill.runs[1];
  EXPECT_EQ(across.rect.top, kPaperHeight + kPageSpace) << "starts on a page of its own";
  EXPECT_GT(across.rect.bottom, 2 * kPaperHeight) << "drawn across the boundary";
  const std::vector<TextRun> after(bill.runs.begin() + 2, bill.runs.end());
  EXPECT_GT(after.front().rect.top, across.rect.bottom);
  ExpectOnePageEach(after);
  EXPECT_EQ(bill.size.cy, (after.back().rect.top / kPaperHeight + 1) * kPaperHeight);
}

}  // namespace
