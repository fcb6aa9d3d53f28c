// Order detail sheets and package bills on the fixture's online orders, drawn
// on a 96-dpi image page: one block per order and package number, the tables,
// pages on and off, the built-in templates and the print file.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "data/order_columns.h"
#include "printing/print_manager_types.h"
#include "printing/print_object_factory.h"
#include "printing/print_order_detail.h"
#include "printing/print_package_bill.h"
#include "printing/tests/bill_test_support.h"
#include "printing/tests/package_orders.h"

namespace {

using pelk::printtest::PackageOrders;
using pelk::printtest::PrintFixture;
using print_test::BillDrawing;
using print_test::DrawBill;
using Texts = std::vector<std::wstring>;

// Draws order detail sheets and package bills over a small set of online orders and checks the
// texts and where they land. Select sets the filter to one order or to the delivery station's
// orders, Draw adds the template and draws, and each order gives one block per package number. A
// page height puts each block on its own page, while height 0 lets the blocks follow one another.
// The last test saves both kinds of object and loads them back through the factory, which needs
// their types registered first.
constexpr int kA4Width = 794, kA4Height = 1123;

// Rounds to the nearest pixel at 96 dpi: 100 mm is 377.95, so 378, and 80 mm is 302.36, so 302.
int MMToPixels(int mm) { return static_cast<int>(std::lround(mm * 96 / 25.4)); }

class OrderSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(0u, db.Open()) << db.FailedStep();
    // The package orders are added to the fixture's database, so it has to be open by now.
    ASSERT_EQ(0u, orders.Add(db));
  }

  // The one order, or (0) every package order. Without an order-by column the
  // rows come by order number and package number.
  static void Select(COrderFilter& filter, UINT orderId) {
    COrder order;
    if (orderId != 0) {
      order.id = orderId;
      order.m_ullWhere = OrderCol::id;
    } else {
      // Selecting by station keeps the fixture's other orders out, so the tests can count on
      // exactly the orders that PackageOrders added.
      order.oDeliveryStationId = PackageOrders::kDeliveryStation;
      order.m_ullWhere = OrderCol::oDeliveryStationId;
    }
    filter.SetFilter(order);
    filter.SetOrderBy(0, TRUE);
  }
  // The object over the orders with the template (empty: its built-in one).
  template <class Sheet>
  static BillDrawing Draw(Sheet& sheet, UINT orderId, const std::wstring& templ, int width, int height,
                          int pages = 8) {
    // The object is the caller's, so a test can read its defaults first and draw it afterwards;
    // its filter and template are replaced here.
    Select(sheet, orderId);
    sheet.SetTemplate(templ.c_str());
    return DrawBill(sheet, width, height, pages);
  }

  PrintFixture db;
  PackageOrders orders;
};

// Blocks come from the order's distinct package numbers, and each block repeats the full product
// list. An order without lines still gets one block, with no text for the package number. Over the
// whole station that makes 2 + 1 + 3 = 6 blocks.
TEST_F(OrderSheetTest, OneBlockPerOrderAndPackageNumber) {
  const std::wstring numbers = L"<doc><row><oNumber/><oPackageNumber/></row>";
  // Tags out of place leave no text: opName draws nothing outside a table, and on a package bill
  // not inside one either. The amounts agree across cases: 2 x 10.00 + 5.00 + 28.00 is the 53.00
  // of the order tags.
  struct Case {
    const char* name;
    // Chooses the class drawn in the loop; Draw is a template, so each class needs its own call.
    bool packageBill;
    UINT PackageOrders::*order;  // null: every package order
    std::wstring body;
    Texts expected;
  } cases[] = {
      {"two packages, each with all the products",
       false,
       &PackageOrders::twoPackages,
       numbers + L"<table id=\"products\"><row><opName/></row></table></doc>",
       {L"W20261201001", L"SF1001", L"苹果", L"香蕉", L"橙子", L"W20261201001", L"SF1002", L"苹果", L"香蕉",
        L"橙子"}},
      {"no lines: one block without a package number",
       false,
       &PackageOrders::noLines,
       numbers + L"<table id=\"products\"><row><opName/></row></table></doc>",
       {L"W20261201002"}},
      {"every order the filter selects",
       false,
       nullptr,
       numbers + L"</doc>",
       {L"W20261201001", L"SF1001", L"W20261201001", L"SF1002", L"W20261201002", L"W20261201003", L"YT01",
        L"W20261201003", L"YT02", L"W20261201003", L"YT03"}},
      // Any table id lists the products; price and count as stored, weighed or not.
      {"a pays table, prices and counts",
       false,
       &PackageOrders::twoPackages,
       L"<doc><table id=\"pays\"><row><opName/><opPrice/><opCount/><opTotalPrice/></row></table></doc>",
       {L"苹果", L"10.00", L"2", L"20.00", L"香蕉", L"5.00",  L"1", L"5.00",
        L"橙子", L"28.00", L"1", L"28.00", L"苹果", L"10.00", L"2", L"20.00",
        L"香蕉", L"5.00",  L"1", L"5.00",  L"橙子", L"28.00", L"1", L"28.00"}},
      {"order tags",
       false,
       &PackageOrders::twoPackages,
       L"<doc><row><oStatus/><oSubject/><oTotalPrice/><oReceiver/><oMobile/><oAddress/><oCommitAt/>"
       L"<opName/></row></doc>",
       {L"已付款", L"W20261201001", L"53.00", L"李雷", L"13800000001", L"北京路1号", L"2026-12-01 12:01:00",
        L"已付款", L"W20261201001", L"53.00", L"李雷", L"13800000001", L"北京路1号", L"2026-12-01 12:01:00"}},
      {"package bill: three labels, tables draw nothing",
       true,
       &PackageOrders::threePackages,
       L"<doc><row><oPackageNumber/></row><table id=\"products\"><row><opName/></row></table>"
       L"<row><opName/><oReceiver/></row></doc>",
       {L"YT01", L"张三", L"YT02", L"张三", L"YT03", L"张三"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null member pointer must not be applied to orders; it becomes 0, which Select takes as the
    // whole station.
    const UINT id = c.order != nullptr ? orders.*c.order : 0;
    BillDrawing drawing;
    if (c.packageBill) {
      CPrintPackageBill bill;
      drawing = Draw(bill, id, c.body, print_test::kPaperWidth, 0);
    } else {
      CPrintOrderDetail sheet;
      // Height 0 turns paging off, so the texts depend on the blocks alone and not on page breaks.
      drawing = Draw(sheet, id, c.body, print_test::kPaperWidth, 0);
    }
    EXPECT_EQ(drawing.Texts(), c.expected);
  }
}

// The tops of the runs showing `text`, in drawing order.
std::vector<LONG> TopsOf(const BillDrawing& drawing, const std::wstring& text) {
  std::vector<LONG> tops;
  for (const print_test::TextRun& run : drawing.runs)
    if (run.text == text) tops.push_back(run.rect.top);
  return tops;
}

TEST_F(OrderSheetTest, DetailBlocksStartPagesOrFollowOneAnother) {
  CPrintOrderDetail paged;
  const BillDrawing pages = Draw(paged, 0, L"", kA4Width, kA4Height);
  const std::vector<LONG> titles = TopsOf(pages, L"Pelk电商订单");
  ASSERT_EQ(titles.size(), 6u);
  // Block i starts i pages below the first, at the same offset within its page: the third title is
  // 2 x 1123 = 2246 px below the first.
  for (size_t i = 0; i < titles.size(); ++i) EXPECT_EQ(titles[i], titles[0] + LONG(i) * kA4Height);
  // The right-hand rows start at the top of their block's page.
  const std::vector<LONG> numbers = TopsOf(pages, L"订单号：");
  ASSERT_EQ(numbers.size(), 6u);
  for (size_t i = 0; i < numbers.size(); ++i) EXPECT_EQ(numbers[i], titles[i]);
  // The height counts whole pages, one for each of the six blocks, however little the last one
  // holds.
  EXPECT_EQ(pages.size, CSize(kA4Width, 6 * kA4Height));
  for (const wchar_t* text :
       {L"提交时间：", L"韩梅梅", L"北京路1号", L"SF1002", L"商品清单", L"合计", L"28.00"})
    EXPECT_NE(print_test::FindRun(pages.runs, text), nullptr) << std::string(CStringA(text));

  // Without pages each block, its right-hand rows too, lies below the one before.
  CPrintOrderDetail strip;
  const BillDrawing flowing = Draw(strip, 0, L"", kA4Width, 0);
  // Paging may move runs but not add or drop them, so both drawings must hold the same number.
  ASSERT_EQ(flowing.runs.size(), pages.runs.size());
  // blockBottom is the limit the current block may not rise above, and lastBottom the lowest edge
  // drawn so far. Starting at -1 lets through whatever might be drawn before the first title.
  LONG blockBottom = -1, lastBottom = 0;
  int blocks = 0;
  for (const print_test::TextRun& run : flowing.runs) {
    if (run.text == L"Pelk电商订单") {
      ++blocks;
      // Taken before this title's own bottom is counted, so the limit is the end of the previous
      // blocks. A right-hand row placed from the top of the page instead of the top of its block
      // would fall above it.
      blockBottom = lastBottom;
    }
    EXPECT_GE(run.rect.top, blockBottom) << std::string(CStringA(run.text.c_str()));
    // The maximum is needed because the columns stand side by side: a run drawn later can end
    // higher than one drawn before it.
    lastBottom = std::max(lastBottom, run.rect.bottom);
  }
  EXPECT_EQ(blocks, 6);
  EXPECT_GT(flowing.size.cy, lastBottom);
  // The six blocks flow into less than two pages' height, against six when each starts a page.
  EXPECT_LT(flowing.size.cy, 2 * kA4Height);
}

TEST_F(OrderSheetTest, PackageLabelsOnePerPageOfTheirOwnSize) {
  CPrintPackageBill bill;
  // The label's own default size in millimetres, read before drawing and then used as the page, so
  // that one label fills one page.
  const CSize page = bill.GetPageSize();
  EXPECT_EQ(page, CSize(100, 80));
  EXPECT_EQ(bill.GetFontSize(), 10);
  const int width = MMToPixels(page.cx), height = MMToPixels(page.cy);
  const BillDrawing labels = Draw(bill, orders.threePackages, L"", width, height);
  // Three package numbers make three pages of 302 px, 906 px in all.
  EXPECT_EQ(labels.size, CSize(width, 3 * height));
  const std::vector<LONG> titles = TopsOf(labels, L"Pelk电商订单");
  const std::vector<LONG> packages = TopsOf(labels, L"运单号：");
  ASSERT_EQ(titles.size(), 3u);
  ASSERT_EQ(packages.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(titles[i], titles[0] + i * height);
    // The whole label, its last bar code too, on its page.
    EXPECT_LT(packages[i], (i + 1) * height - MMToPixels(15));
  }
  const Texts texts = labels.Texts();
  EXPECT_EQ(Texts(texts.begin(), texts.begin() + 9),
            (Texts{L"Pelk电商订单", L"订单号：", L"W20261201003", L"收货人：", L"张三", L"13800000003",
                   L"地址：", L"北京路1号", L"运单号："}));
  // The text after the ninth is the first label's package number, so the labels come in package
  // number order.
  EXPECT_EQ(texts[9], L"YT01");
}

TEST_F(OrderSheetTest, NothingDrawsForNoOrderOrABrokenTemplate) {
  CPrintOrderDetail sheet;
  const BillDrawing none = Draw(sheet, 999999, L"", kA4Width, kA4Height);
  EXPECT_TRUE(none.runs.empty());
  // No matching order is a valid, empty drawing with height 0; the unclosed template below gives
  // -1 for both sides instead.
  EXPECT_EQ(none.size, CSize(kA4Width, 0));
  CPrintPackageBill bill;
  const BillDrawing broken = Draw(bill, orders.threePackages, L"<doc><row>", kA4Width, kA4Height);
  EXPECT_TRUE(broken.runs.empty());
  EXPECT_EQ(broken.size, CSize(-1, -1));
}

TEST_F(OrderSheetTest, PrintFilesLoadAsTheirTypes) {
  // The factory finds the class by the type name in the print file, so both types must be
  // registered before LoadXml runs.
  for (const PELK_PRINT_TYPE& type : PelkPrintTypes())
    ASSERT_TRUE(CPrintObjectFactory::Register(type.lpszName, type.pClass));
  const std::wstring templ = L"<doc><row><oNumber/><oPackageNumber/></row></doc>";
  struct Case {
    const wchar_t* type;
    std::unique_ptr<CPrintOrderTemplate> object;
    CRuntimeClass* loadsAs;
  };
  Case cases[2];
  cases[0] = {L"OrderDetail", std::make_unique<CPrintOrderDetail>(), RUNTIME_CLASS(CPrintOrderDetail)};
  cases[1] = {L"OrderPackageBill", std::make_unique<CPrintPackageBill>(), RUNTIME_CLASS(CPrintPackageBill)};
  for (Case& c : cases) {
    SCOPED_TRACE(std::string(CStringA(c.type)));
    CPrintOrderTemplate& object = *c.object;
    EXPECT_STREQ(object.GetTypeName(), c.type);
    // These are the defaults of a newly made object, checked before anything is set on it.
    EXPECT_EQ(object.GetPageSpace(), 5);
    EXPECT_EQ(object.GetRowSpace(), 2);
    EXPECT_EQ(object.GetColumnSpace(), 2);
    EXPECT_FALSE(object.IsCustomPage());
    Select(object, orders.twoPackages);
    object.SetTemplate(templ.c_str());
    CMarkup xml;
    ASSERT_EQ(0u, object.Save(xml));
    // Starts as non-zero, so the check for 0 proves that LoadXml wrote a result.
    DWORD result = 1;
    std::unique_ptr<CPrintObject> back(CPrintObjectFactory::LoadXml(xml.GetDoc().GetString(), &result));
    ASSERT_EQ(0u, result);
    ASSERT_TRUE(back->IsKindOf(c.loadsAs));
    // Filter and template both have to survive the file: the loaded object is given neither, yet
    // draws one block for each of the order's two packages.
    EXPECT_EQ(DrawBill(*back, print_test::kPaperWidth, 0).Texts(),
              (Texts{L"W20261201001", L"SF1001", L"W20261201001", L"SF1002"}));
  }
}

}  // namespace
