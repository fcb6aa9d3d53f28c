// The kitchen bill on the fixture shop: which line ids print, its print file,
// and the kitchen name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/order_columns.h"
#include "printing/print_kitchen_bill.h"
#include "printing/tests/bill_test_support.h"
#include "printing/tests/print_fixture.h"

namespace {

using pelk::printtest::PrintFixture;
using print_test::DrawBill;
using Texts = std::vector<std::wstring>;

// Draws kitchen bills over the fixture shop and compares the texts that come out, in drawing
// order. Fill names the order through the filter, hands over the line ids and sets the template;
// all three go in before DrawBill lays the bill out. The lines are read from the fixture database
// by id, so SetUp has to open it first. Two further tests take the bill through its print file and
// through hand-written data with parts left out.
class KitchenBillTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(0u, db.Open()) << db.FailedStep(); }

  void Fill(CPrintKitchenBill& bill, const std::vector<UINT>& ids, LPCWSTR templ) {
    COrder order;
    order.id = db.orderId;
    // The mask makes id the filter's condition; setting the value alone would leave the filter
    // naming no order.
    order.m_ullWhere = OrderCol::id;
    bill.SetFilter(order);
    CUIntArray array;
    for (UINT id : ids) array.Add(id);
    bill.SetOrderProducts(array);
    bill.SetTemplate(templ);
  }
  Texts Names(const std::vector<UINT>& ids) {
    CPrintKitchenBill bill;
    Fill(bill, ids, L"<doc><table id=\"products\"><row><opName/></row></table></doc>");
    return DrawBill(bill).Texts();
  }

  PrintFixture db;
};

// Foreign and unreadable ids are skipped and the walk goes on, while a 0 stops it. A repeated id
// prints at its first place: wine, chicken, wine gives two rows.
TEST_F(KitchenBillTest, OnlyTheOrdersOwnLinesPrintInTheGivenOrderUpToAZeroId) {
  const UINT foreign = db.otherLine, unreadable = 999999;
  struct Case {
    const char* name;
    std::vector<UINT> ids;
    Texts expected;
  } cases[] = {
      {"given order", {db.wineLine, db.kungPaoLine}, {L"黄酒", L"宫保鸡丁"}},
      {"0 ends the table", {db.kungPaoLine, 0, db.colaLine}, {L"宫保鸡丁"}},
      {"another order's line", {foreign, db.colaLine}, {L"可乐"}},
      {"an unreadable id", {unreadable, db.wineLine, unreadable}, {L"黄酒"}},
      {"only foreign ids", {foreign}, {}},
      {"no ids", {}, {}},
      {"a line listed twice", {db.wineLine, db.kungPaoLine, db.wineLine}, {L"黄酒", L"宫保鸡丁"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Names(c.ids), c.expected);
  }
}

TEST_F(KitchenBillTest, EveryProductsTableWalksTheIdsAndPaysStayTheOrders) {
  CPrintKitchenBill bill;
  // One line id is given, yet the pays table still shows the order's three payments. Both
  // spellings of the products id match and each such table starts the ids afresh; the id "other"
  // draws nothing.
  Fill(
      bill, {db.peanutLine},
      L"<doc><table id=\"products\"><row><opFullName/></row></table>"
      L"<table id=\"PRODUCTS\"><row><opCount/></row></table>"
      L"<table id=\"pays\"><row><pFee/></row></table><table id=\"other\"><row><opName/></row></table></doc>");
  EXPECT_EQ(DrawBill(bill).Texts(), (Texts{L"散装花生 1.50斤", L"1.50斤", L"50.00", L"30.00", L"10.00"}));
}

TEST_F(KitchenBillTest, PrintFileKeepsKitchenRemarkAndIdsInOrder) {
  CPrintKitchenBill bill;
  Fill(bill, {db.wineLine, 0, db.kungPaoLine}, pelk::printtest::kKitchenTemplateText);
  bill.SetKitchen(L"热菜");
  bill.SetRemark(L"加急");
  std::unique_ptr<CObject> made(RUNTIME_CLASS(CPrintKitchenBill)->CreateObject());
  auto* back = dynamic_cast<CPrintKitchenBill*>(made.get());
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetTypeName(), L"KitchenBill");
  print_test::SaveAndLoad(bill, *back);
  // The 0 is saved as an entry of its own, so three ids come back, but drawing still stops there
  // and the chicken after it does not print.
  ASSERT_EQ(back->GetOrderProducts().GetSize(), 3);
  EXPECT_EQ(back->GetOrderProducts()[0], db.wineLine);
  EXPECT_EQ(back->GetOrderProducts()[1], 0u);
  EXPECT_EQ(back->GetOrderProducts()[2], db.kungPaoLine);
  EXPECT_EQ(DrawBill(*back).Texts(),
            (Texts{L"厨房：", L"热菜", L"单号：", L"P20261201001", L"黄酒", L"1", L"加急"}));
}

TEST_F(KitchenBillTest, DataWithoutKitchenOrListLoadsEmpty) {
  const std::pair<const wchar_t*, size_t> cases[] = {
      {L"<kitchen>酒水</kitchen>", 0},
      {L"<orderProductList><orderProduct id=\"7\"/><orderProduct/><orderProduct "
       L"id=\"x\"/></orderProductList>",
       3},
  };
  for (const auto& [data, ids] : cases) {
    CPrintKitchenBill bill;
    CUIntArray old;
    // A list set beforehand shows that loading replaces it: the 5 is gone even when the data has
    // no list.
    old.Add(5);
    bill.SetOrderProducts(old);
    CMarkup xml;
    ASSERT_TRUE(xml.SetDoc(
        (std::wstring(L"<print type=\"KitchenBill\"><data>") + data + L"</data></print>").c_str()));
    ASSERT_EQ(0u, bill.Load(xml));
    ASSERT_EQ(size_t(bill.GetOrderProducts().GetSize()), ids);
    // The id count also tells the cases apart. In the second, a missing id and the non-numeric "x"
    // both load as 0 and keep their places.
    if (ids == 0)
      EXPECT_STREQ(bill.GetKitchen(), L"酒水");
    else {
      EXPECT_STREQ(bill.GetKitchen(), L"");
      EXPECT_EQ(bill.GetOrderProducts()[0], 7u);
      EXPECT_EQ(bill.GetOrderProducts()[1], 0u);
      EXPECT_EQ(bill.GetOrderProducts()[2], 0u);
    }
  }
}

}  // namespace
