// The five print lists: their cell texts, sorting through their column
// tables, the rows they draw from the fixture shop, and which of them a print
// file can bring back.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "data/order_columns.h"
#include "data/records/notify.h"
#include "foundation/framework/result_codes.h"
#include "printing/print_manager_types.h"
#include "printing/print_notify_list.h"
#include "printing/print_object_factory.h"
#include "printing/print_order_list.h"
#include "printing/print_product_list.h"
#include "printing/print_station_list.h"
#include "printing/print_stock_allocation_list.h"
#include "printing/tests/bill_test_support.h"
#include "printing/tests/print_fixture.h"

namespace {

using pelk::printtest::PrintFixture;

// The text of one cell: the list's formatter of the row on the record.
std::wstring Cell(const CPrintList& list, int row, void* record) {
  // The scratch string has to live until the return below: a formatter may build its text there
  // and return a pointer into it, and the copy into a wstring happens only in the return
  // statement.
  CString scratch;
  LPCTSTR text = list.GetColumnTable()[row].formatter(record, scratch);
  // Building a wstring from a null pointer is undefined, so a formatter that returns null shows up
  // as the text "(null)" in a failed comparison instead of a crash.
  return text != nullptr ? text : L"(null)";
}

// Formatters are called straight from the column table by row number, so neither a database nor a
// loaded layout is needed. The records carry only the fields under test, and the rest keep their
// defaults.
TEST(PrintLists, CellTexts) {
  CPrintOrderList orders;
  CPrintNotifyList notifies;
  CPrintProductList products;
  CPrintStockAllocationList allocations;

  CProduct product;
  // Prices are held in hundredths: 1250 is shown as 12.50, and the paid amount of 5 further down
  // as 0.05, which also checks the zero padding.
  product.pPrice = 1250;
  product.pUnit = L"斤";
  product.pStock = 7;
  product.pSalableStock = -2;
  product.pStockUnit = L"箱";
  CProductStockAllocation unknownType, received, delivering, waiting;
  unknownType.psaType = 3;
  // Both flags are set on this record, so its case decides which of the two is looked at first;
  // the delivering record has the second flag alone.
  received.psaIsReceived = 1;
  received.psaIsDelivery = 1;
  delivering.psaIsDelivery = 1;
  CNotify downloaded, notDownloaded;
  downloaded.nDownload = 1;
  COrder online, shop;
  online.oIsOnline = 1;
  // The synchronisation text depends on oModify: 1 gives the "not synchronised" text,
  // ORDER_REFUSED the "upload failed" one, and the default left in the shop order gives an empty
  // cell.
  online.oModify = 1;
  online.oPrice = 9000;
  online.oPaidAmount = 5;
  COrder refused;
  refused.oModify = ORDER_REFUSED;

  struct Case {
    const char* name;
    const CPrintList& list;
    int row;
    // An untyped pointer: the formatter casts it back, so a case has to pair a list with the
    // record type of that list. The compiler cannot catch a wrong pair.
    void* record;
    std::wstring text;
  } cases[] = {
      {"price per unit", products, 2, &product, L"12.50/斤"},
      {"stock with its unit", products, 3, &product, L"7箱"},
      {"negative salable stock", products, 4, &product, L"-2箱"},
      {"unknown allocation type", allocations, 3, &unknownType, L"未知"},
      {"received wins over delivering", allocations, 6, &received, L"已接收"},
      {"delivering", allocations, 6, &delivering, L"配送中"},
      {"waiting", allocations, 6, &waiting, L"待发货"},
      {"no allocation date", allocations, 5, &waiting, L""},
      {"downloaded", notifies, 4, &downloaded, L"已下载"},
      {"not downloaded", notifies, 4, &notDownloaded, L"未下载"},
      {"not synchronised", orders, 15, &online, L"未同步"},
      {"refused by the cloud", orders, 15, &refused, L"上传失败"},
      {"synchronised", orders, 15, &shop, L""},
      {"online", orders, 1, &online, L"线上"},
      {"shop", orders, 1, &shop, L"门店"},
      {"total price", orders, 11, &online, L"90.00"},
      {"paid amount", orders, 12, &online, L"0.05"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, Cell(c.list, c.row, c.record)) << c.name;
}

// Each list's column table: its size, and the index field of every row is
// its position.
TEST(PrintLists, TablesAndTypes) {
  CPrintOrderList orders;
  CPrintNotifyList notifies;
  CPrintProductList products;
  CPrintStationList stations;
  CPrintStockAllocationList allocations;
  struct Case {
    const CPrintList& list;
    const wchar_t* type;
    int rows;
  } cases[] = {{orders, L"OrderList", 16},
               {notifies, L"NotifyList", 6},
               {products, L"ProductList", 7},
               {stations, L"StationList", 8},
               {allocations, L"StockAllocationList", 11}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type);
    EXPECT_STREQ(c.type, c.list.GetTypeName());
    // This has to stop the test on a mismatch, because the loop below indexes the table up to the
    // expected count and would read past the end of a shorter one.
    ASSERT_EQ(c.rows, c.list.GetColumnCount());
    for (int i = 0; i < c.rows; ++i) EXPECT_EQ(i, c.list.GetColumnTable()[i].index);
    // Until the layout is read the list shows no column.
    EXPECT_TRUE(c.list.GetColumnInfoList().IsEmpty());
  }
}

// SetOrderByColumn turns a table row into the column to sort by, and GetOrderByColumnIndex
// searches the table for the way back. A fresh order list sorts by commit time, descending, which
// is row 6.
TEST(PrintLists, SortingThroughTheTable) {
  CPrintOrderList orders;
  EXPECT_EQ(OrderCol::oCommitAt, orders.GetOrderBy());
  EXPECT_EQ(0, orders.IsAscending());
  EXPECT_EQ(6, orders.GetOrderByColumnIndex());

  orders.SetOrderByColumn(3, TRUE);
  EXPECT_EQ(OrderCol::oNumber, orders.GetOrderBy());
  EXPECT_EQ(1, orders.IsAscending());
  EXPECT_EQ(3, orders.GetOrderByColumnIndex());
  // The order list has rows 0 to 15, so 16 and -1 lie just outside on either side. The call is
  // dropped as a whole: the column stays and so does the ascending flag, although FALSE was
  // passed.
  for (int row : {16, -1}) {
    orders.SetOrderByColumn(row, FALSE);
    EXPECT_EQ(OrderCol::oNumber, orders.GetOrderBy()) << row;
    EXPECT_EQ(1, orders.IsAscending()) << row;
  }
  // "customer" sorts by the customer id.
  orders.SetOrderByColumn(8, FALSE);
  EXPECT_EQ(OrderCol::oCustomerId, orders.GetOrderBy());

  // A column no row sorts by.
  orders.SetOrderBy(OrderCol::oRemark, 1);
  // SetOrderBy takes a column without checking it against the table, so the search for its row can
  // come back empty-handed, with -1.
  EXPECT_EQ(-1, orders.GetOrderByColumnIndex());

  CPrintNotifyList notifies;
  EXPECT_EQ(5, notifies.GetOrderByColumnIndex());
  // Row 6 is one past the six rows of this list; the default column and direction both remain.
  notifies.SetOrderByColumn(6, TRUE);
  EXPECT_EQ(5, notifies.GetOrderByColumnIndex());
  EXPECT_EQ(0, notifies.IsAscending());

  CPrintProductList products;
  EXPECT_EQ(1, products.GetOrderByColumnIndex());
  CPrintStockAllocationList allocations;
  EXPECT_EQ(0, allocations.GetOrderByColumnIndex());
  // The last of the eleven rows, so the upper bound itself is still accepted.
  allocations.SetOrderByColumn(10, TRUE);
  EXPECT_EQ(10, allocations.GetOrderByColumnIndex());
}

// Drawn on a wide 96-dpi image page from the fixture shop.
class ListDrawTest : public ::testing::Test {
 protected:
  static constexpr int kWidth = 1600;
  static constexpr int kHeight = 1123;

  void SetUp() override { ASSERT_EQ(0u, db.Open()) << db.FailedStep(); }

  // The texts drawn under the order number's caption, in drawing order (the
  // fixture's subjects repeat the numbers).
  static std::vector<std::wstring> OrderNumbers(const print_test::BillDrawing& drawing) {
    // Cells are found by position: a text belongs to the column when its left edge equals that of
    // the caption. This works only while captions and cells of the column start at the same x.
    const print_test::TextRun* caption = print_test::FindRun(drawing.runs, L"订单号");
    std::vector<std::wstring> numbers;
    // Without the caption the result is empty, so the caller's comparison fails with a readable
    // message.
    if (caption == nullptr) return numbers;
    // The comparison by address leaves out the caption itself, which shares its own left edge; it
    // relies on FindRun returning a pointer into this same vector.
    for (const print_test::TextRun& run : drawing.runs)
      if (&run != caption && run.rect.left == caption->rect.left) numbers.push_back(run.text);
    return numbers;
  }
  static std::vector<std::wstring> Captions(const CPrintList& list) {
    std::vector<std::wstring> captions;
    const CColumnInfoList& listed = list.GetColumnInfoList();
    for (POSITION pos = listed.GetHeadPosition(); pos != nullptr;)
      captions.push_back(listed.GetNext(pos)->caption);
    return captions;
  }

  PrintFixture db;
};

TEST_F(ListDrawTest, OrderRowsFollowTheSortColumn) {
  CPrintOrderList list;
  // A list shows no column until its layout is read, so drawing without this call would give no
  // captions to look for.
  list.LoadColumnInfo();
  list.SetOrderByColumn(3, TRUE);
  print_test::BillDrawing drawing = print_test::DrawBill(list, kWidth, kHeight);
  const std::vector<std::wstring> ascending = {L"P20261130001", L"P20261201001", L"P20261201002",
                                               L"P20261201003", L"P20261201004"};
  EXPECT_EQ(ascending, OrderNumbers(drawing));
  // The header first, in display order.
  const std::vector<std::wstring> captions = Captions(list);
  // Guards the loop below, which indexes the runs by caption number.
  ASSERT_GE(drawing.runs.size(), captions.size());
  for (size_t i = 0; i < captions.size(); ++i) EXPECT_EQ(captions[i], drawing.runs[i].text) << i;
  EXPECT_EQ(kWidth, drawing.size.cx);

  list.SetOrderByColumn(3, FALSE);
  drawing = print_test::DrawBill(list, kWidth, kHeight);
  std::vector<std::wstring> descending(ascending.rbegin(), ascending.rend());
  EXPECT_EQ(descending, OrderNumbers(drawing));

  // An order-by that names no row of the table sorts nothing: the database's order.
  list.SetOrderBy(OrderCol::oRemark, 0);
  drawing = print_test::DrawBill(list, kWidth, kHeight);
  // Only the number of rows is checked, since their sequence is now up to the database.
  EXPECT_EQ(5u, OrderNumbers(drawing).size());
}

// A query without rows leaves the header and its line.
TEST_F(ListDrawTest, NoRowsDrawsTheHeaderOnly) {
  CPrintNotifyList notifies;
  notifies.LoadColumnInfo();
  const print_test::BillDrawing empty = print_test::DrawBill(notifies, kWidth, kHeight);
  EXPECT_EQ(Captions(notifies), empty.Texts());

  CPrintOrderList orders;
  orders.LoadColumnInfo();
  COrder none;
  none.id = 999999;
  // The where mask names the fields that filter, here the id alone. It stays set when the id is
  // replaced below, so the second filter works the same way.
  none.m_ullWhere = OrderCol::id;
  orders.SetFilter(none);
  const print_test::BillDrawing header = print_test::DrawBill(orders, kWidth, kHeight);
  EXPECT_EQ(Captions(orders), header.Texts());
  // One order: one row more.
  none.id = db.orderId;
  orders.SetFilter(none);
  const print_test::BillDrawing one = print_test::DrawBill(orders, kWidth, kHeight);
  EXPECT_EQ(std::vector<std::wstring>{L"P20261201001"}, OrderNumbers(one));
  // The reported height follows the content: one row makes the drawing taller than the header
  // alone, and the header alone is not zero.
  EXPECT_LT(header.size.cy, one.size.cy);
  EXPECT_GT(header.size.cy, 0);
}

// The order and notification lists load from print files; the product,
// station and stock-allocation lists are written but refused on load, the
// station list under a type of its own.
TEST_F(ListDrawTest, OnlyRegisteredListsLoad) {
  // The factory finds a class by its type name, so the names have to be registered before a load.
  // The three refused lists are the ones this table does not provide.
  for (const PELK_PRINT_TYPE& type : PelkPrintTypes())
    CPrintObjectFactory::Register(type.lpszName, type.pClass);
  CPrintOrderList orders;
  CPrintNotifyList notifies;
  CPrintProductList products;
  CPrintStationList stations;
  CPrintStockAllocationList allocations;
  struct Case {
    CPrintList& list;
    const wchar_t* type;
    CRuntimeClass* loadsAs;  // null: refused
  } cases[] = {{orders, L"OrderList", RUNTIME_CLASS(CPrintOrderList)},
               {notifies, L"NotifyList", RUNTIME_CLASS(CPrintNotifyList)},
               {products, L"ProductList", nullptr},
               {stations, L"StationList", nullptr},
               {allocations, L"StockAllocationList", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.type);
    CMarkup xml;
    ASSERT_EQ(0u, c.list.Save(xml));
    // A second parser reads the serialised text, the same text the factory gets below, and leaves
    // the position in the first one alone.
    CMarkup peek;
    ASSERT_TRUE(peek.SetDoc(xml.GetDoc()));
    ASSERT_TRUE(peek.FindElem(L"print"));
    EXPECT_STREQ(c.type, peek.GetAttrib(L"type").GetString());
    // Starts as success, so a refusal has to write its code for the check below to pass.
    DWORD result = RESULT_OK;
    CPrintObject* loaded = CPrintObjectFactory::LoadXml(xml.GetDoc().GetString(), &result);
    if (c.loadsAs == nullptr) {
      EXPECT_EQ(nullptr, loaded);
      EXPECT_EQ(static_cast<DWORD>(RESULT_NOT_EXIST), result);
    } else {
      ASSERT_NE(nullptr, loaded);
      EXPECT_EQ(c.loadsAs, loaded->GetRuntimeClass());
    }
    // The loaded object belongs to the caller. For a refused list the pointer is null, and
    // deleting null does nothing.
    delete loaded;
  }
}

}  // namespace
