// The order bill on the fixture shop, drawn on a 96-dpi image page: its tags
// one by one, the built-in template, pages, and the print file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/order_columns.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_object_factory.h"
#include "printing/print_order_bill.h"
#include "printing/tests/bill_test_support.h"
#include "printing/tests/print_fixture.h"

namespace {

using pelk::printtest::PrintFixture;
using print_test::BillDrawing;
using print_test::DrawBill;
using Texts = std::vector<std::wstring>;

// Draws order bills from the fixture database onto an image page and checks the texts, their
// positions and the reported size. Draw builds a new bill for each call: the filter names the
// order, font size and template follow, and DrawBill then reads the data and lays it out. The
// tests go from single tags to the built-in template, paged and unpaged heights, and input that
// must draw nothing. The last one saves a bill, loads it into another object and changes the order
// between two draws.
constexpr int kA4Height = 1123;

class OrderBillTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0u, db.Open()) << db.FailedStep(); }

  // A bill of the order drawing the template (empty: the built-in one).
  BillDrawing Draw(UINT orderId, const std::wstring& templ, int height = print_test::kPaperHeight,
                   int fontSize = 12) {
    // The bill is local, so no setting carries over from one drawing to the next.
    CPrintOrderBill bill;
    Name(bill, orderId);
    bill.SetFontSize(fontSize);
    bill.SetTemplate(templ.c_str());
    return DrawBill(bill, print_test::kPaperWidth, height);
  }
  static void Name(COrderFilter& filter, UINT orderId) {
    COrder order;
    order.id = orderId;
    // Marks id as the column to select by, without which the id value would not narrow the filter.
    order.m_ullWhere = OrderCol::id;
    filter.SetFilter(order);
  }

  PrintFixture db;
};

TEST_F(OrderBillTest, TagsDrawTheirValues) {
  // The expected texts hold just what was drawn; a tag without a value adds no entry. The header
  // case has six tags and five texts because oKitchen is empty here, and "no dinner" gives no room
  // but still "0人". The figures tie up too: the discount is 90.00 - 100.00 = -10.00, and the
  // weighed peanuts cost 20.00 x 1.50 = 30.00.
  struct Case {
    const char* name;
    // A pointer to member, so a case names the fixture field and the loop reads the id from db.
    UINT PrintFixture::*order;
    std::wstring body;
    Texts expected;
  } cases[] = {
      {"room in two tables",
       &PrintFixture::orderId,
       L"<row><oRoom/><oPeopleCount/></row>",
       {L"(2桌)牡丹厅", L"4人"}},
      {"no dinner", &PrintFixture::onlineOrderId, L"<row><oRoom/><oPeopleCount/></row>", {L"0人"}},
      {"prices",
       &PrintFixture::orderId,
       L"<row><oProductPrice/><oTotalPrice/><discountPrice/><oPaid/></row>",
       {L"100.00", L"90.00", L"-10.00", L"90.00"}},
      {"saler", &PrintFixture::orderId, L"<row><oSaler/></row>", {L"王五"}},
      {"online saler", &PrintFixture::onlineOrderId, L"<row><oSaler/></row>", {L"线上"}},
      {"header",
       &PrintFixture::orderId,
       L"<row><oNumber/><oStation/><oCashier/><oCustomerNumber/><oKitchen/><oCommitAt/></row>",
       {L"P20261201001", L"前台", L"T01", L"M0001", L"2026-12-01 12:00:00"}},
      {"points", &PrintFixture::orderId, L"<row><cChangePoint/><cTotalPoint/></row>", {L"90", L"320"}},
      {"categories",
       &PrintFixture::orderId,
       L"<row><oCategoryCount name=\"酒水\"/><oCategoryPrice name=\"酒水\"/><oCategoryCount "
       L"name=\"其他\"/></row>",
       {L"4", L"21.00", L"2"}},
      {"counts",
       &PrintFixture::orderId,
       L"<table id=\"products\"><row><opCount/></row></table>",
       {L"1", L"1.50斤", L"2", L"1", L"1", L"1", L"1"}},
      {"prices of lines",
       &PrintFixture::orderId,
       L"<table id=\"Products\"><row><opPrice/><opTotalPrice/></row></table>",
       {L"28.00", L"28.00", L"20.00", L"30.00", L"3.00", L"6.00", L"15.00", L"15.00", L"21.00", L"21.00",
        L"0.00", L"0.00", L"0.00", L"0.00"}},
      {"full names",
       &PrintFixture::orderId,
       L"<table id=\"products\"><row><opFullName/><opWeight/></row></table>",
       {L"宫保鸡丁,微辣,少油", L"散装花生 1.50斤", L"1.50斤", L"可乐", L"黄酒", L"双人套餐", L"宫保鸡丁",
        L"可乐"}},
      {"payments",
       &PrintFixture::orderId,
       L"<table id=\"pays\"><row><pMethod/><pFee/><pNumber/><pCard/></row></table>",
       {L"现金", L"50.00", L"C-001", L"微信", L"30.00", L"W-002", L"wx-7788", L"其他", L"10.00", L"B-003"}},
      {"other table ids", &PrintFixture::orderId, L"<table id=\"lines\"><row><opName/></row></table>", {}},
      {"tags outside their data",
       &PrintFixture::orderId,
       L"<row><opName/><pMethod/></row><table id=\"products\"><row><oNumber/></row></table>",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Draw(db.*c.order, L"<doc>" + c.body + L"</doc>").Texts(), c.expected);
  }
}

// The whole name has to match, whatever its case: "weixin" is found, while "WEIXIN2" and the empty
// string fall to the default caption.
TEST_F(OrderBillTest, PayMethodCaptionsIgnoreCaseAndDefaultToOther) {
  const std::pair<const wchar_t*, const wchar_t*> cases[] = {
      {L"CASH", L"现金"},         {L"pos", L"POS刷卡"},
      {L"Transfer", L"转账"},     {L"CUSTOMERPAY", L"会员卡"},
      {L"weixin", L"微信"},       {L"ALIPAY", L"支付宝"},
      {L"POINTPAY", L"使用积分"}, {L"CASHCARDPAY", L"代金券"},
      {L"CARDPAY", L"优惠券"},    {L"", L"其他"},
      {L"WEIXIN2", L"其他"},
  };
  for (const auto& [method, caption] : cases)
    EXPECT_STREQ(CPrintOrderBill::PayMethodCaption(method), caption);
}

TEST_F(OrderBillTest, UnknownCategoryDrawsNoCell) {
  const BillDrawing plain = Draw(db.orderId, L"<doc><row><text>X</text></row></doc>");
  const BillDrawing skipped = Draw(
      db.orderId,
      L"<doc><row><oCategoryPrice name=\"甜点\" width=\"16\"/><oCategoryCount/><text>X</text></row></doc>");
  ASSERT_EQ(skipped.Texts(), Texts{L"X"});
  // Equal rectangles show that the skipped cells take no room: even with width 16 given, the X
  // stands where it does without them.
  EXPECT_EQ(skipped.runs[0].rect, plain.runs[0].rect);
}

TEST_F(OrderBillTest, BuiltInTemplateStartsWithTheRoomAndEndsWithThanks) {
  // One A4 page at 96 dpi.
  const BillDrawing bill = Draw(db.orderId, L"", kA4Height);
  const Texts texts = bill.Texts();
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0], L"(2桌)牡丹厅");
  EXPECT_EQ(texts[1], L"消费清单");
  // The room and the title share a row, so their tops are equal although they are separate runs.
  EXPECT_EQ(bill.runs[0].rect.top, bill.runs[1].rect.top);
  EXPECT_EQ(texts.back(), L"谢谢惠顾！");
  for (const wchar_t* text :
       {L"P20261201001", L"宫保鸡丁", L"1.50斤", L"现金", L"wx-7788", L"21.00", L"90.00"})
    EXPECT_NE(print_test::FindRun(bill.runs, text), nullptr) << std::string(CStringA(text));
  EXPECT_EQ(bill.size.cx, print_test::kPaperWidth);
  // The bill fits one page, so the height is exactly that page: 297 mm at 96 dpi is 1122.5,
  // rounded to 1123.
  EXPECT_EQ(bill.size.cy, kA4Height);
}

TEST_F(OrderBillTest, HeightCoversWholePagesOrTheStrip) {
  // The 20 lines do not fit one 200 mm page: whole pages.
  const BillDrawing paged = Draw(db.longOrderId, L"", print_test::kPaperHeight, 10);
  EXPECT_GT(paged.size.cy, print_test::kPaperHeight);
  // A paged height is rounded up to a multiple of the page height, even when the last page is
  // partly empty.
  EXPECT_EQ(paged.size.cy % print_test::kPaperHeight, 0);
  EXPECT_NE(print_test::FindRun(paged.runs, L"谢谢惠顾！"), nullptr);
  // Without pages the height is what was drawn, less the last row space.
  const BillDrawing strip = Draw(db.longOrderId, L"", 0, 10);
  const CRect last = print_test::FindRun(strip.runs, L"谢谢惠顾！")->rect;
  EXPECT_GT(strip.size.cy, last.bottom);
  // The 20 px bound leaves room for what follows the last text in its row, but not for a page
  // remainder.
  EXPECT_LT(strip.size.cy, last.bottom + 20);
  EXPECT_LT(strip.size.cy, paged.size.cy);
}

TEST_F(OrderBillTest, NothingDrawsForAnUnknownOrderOrABrokenTemplate) {
  const BillDrawing unknown = Draw(999999, L"");
  EXPECT_TRUE(unknown.runs.empty());
  // An order that is not found is an empty result: the width is kept and the height is 0. A
  // template that does not parse gives -1 for both, so a caller can tell the two apart.
  EXPECT_EQ(unknown.size, CSize(print_test::kPaperWidth, 0));
  const BillDrawing broken = Draw(db.orderId, L"<doc><row>");
  EXPECT_TRUE(broken.runs.empty());
  EXPECT_EQ(broken.size, CSize(-1, -1));
}

// A filter naming no order would read the database's first order: the bill
// prints nothing, and a print file carrying such a filter reports it.
TEST_F(OrderBillTest, AnEmptyFilterPrintsNoOrder) {
  // SetFilter is left out on purpose here; the bill keeps the filter it was constructed with.
  CPrintOrderBill unnamed;
  const BillDrawing drawn = DrawBill(unnamed);
  // The streamed message is evaluated only on failure, when there is at least one run for front()
  // to read.
  EXPECT_TRUE(drawn.runs.empty()) << std::string(CStringA(drawn.Texts().front().c_str()));
  EXPECT_EQ(drawn.size, CSize(print_test::kPaperWidth, 0));

  CPrintOrderBill loaded;
  CMarkup xml;
  ASSERT_TRUE(xml.SetDoc(L"<filterList/>"));
  // The list element is there but holds no filter. Loading reports that as an error, and the
  // object still draws nothing afterwards.
  EXPECT_EQ(RESULT_INVALID_PARAM, loaded.LoadData(xml));
  EXPECT_TRUE(DrawBill(loaded).runs.empty());
}

TEST_F(OrderBillTest, PrintFileCarriesTheOrderAndEveryDrawReadsAgain) {
  CPrintOrderBill bill;
  Name(bill, db.orderId);
  bill.SetTemplate(L"<doc><row><oNumber/><oTotalPrice/></row></doc>");
  // Created through the runtime class, so the page space checked below is the default from the
  // constructor. The pointer "back" only views the object; "made" owns it.
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CPrintOrderBill)->CreateObject());
  auto* back = dynamic_cast<CPrintOrderBill*>(made.get());
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetTypeName(), L"OrderBill");
  EXPECT_EQ(back->GetPageSpace(), 5);
  print_test::SaveAndLoad(bill, *back);
  EXPECT_EQ(DrawBill(*back).Texts(), (Texts{L"P20261201001", L"90.00"}));

  COrder changed;
  changed.id = db.orderId;
  changed.oPrice = 8000;
  // m_ullMask limits the write to the price and m_ullWhere picks the row by id; the order's other
  // columns stay as they are.
  changed.m_ullMask = OrderCol::oPrice;
  changed.m_ullWhere = OrderCol::id;
  ASSERT_EQ(0u, db.Data().SetOrder(changed));
  // The same loaded object is drawn again without a reload. 8000 comes out as 80.00, so the print
  // file carried the filter and template, not the figures.
  EXPECT_EQ(DrawBill(*back).Texts(), (Texts{L"P20261201001", L"80.00"}));
}

}  // namespace
