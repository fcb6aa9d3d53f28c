// Products and their stock, categories, attributes with the selector, and
// stock allocations, on both back ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <functional>
#include <vector>

#include "data/records/all_records.h"
#include "data/records/product_attribute_selector.h"
#include "data/tests/trading_test_env.h"
#include "database/smart_query.h"

using pelk::datatest::TradingTest;

namespace {

// Writes products and the records around them through the data manager, then reads them back to
// check what was stored. In these records m_ullMask picks the columns to write or fetch, while
// m_ullWhere picks the fields that act as conditions. List queries hand out a cursor that is read
// row by row and then closed with EndQuery. AttributeTest builds on the plain fixture by seeding
// one product with attributes and options, which the selector turns into saved choices for an
// order line.
class ProductTest : public TradingTest {};

TEST_P(ProductTest, StockArithmeticGoesBelowZero) {
  CDataManager& data = Data();
  const UINT id = AddProduct(L"Tea", 1200, 3);
  // The steps run on one product and build on each other, so their order matters. From 3 in stock
  // and 3 salable, adding 4 moves stock alone to 7, and -3 moves salable alone to 0. A sale of 2
  // then moves all three counters: stock 5, salable -2, sales 2.
  struct Step {
    DWORD (CDataManager::*op)(UINT, LONG);
    LONG count;
    int stock, salable;
    UINT sales;
  } steps[] = {
      {&CDataManager::OffsetProductStock, 0, 3, 3, 0},
      {&CDataManager::OffsetProductStock, 4, 7, 3, 0},
      {&CDataManager::OffsetProductSalableStock, -3, 7, 0, 0},
      {&CDataManager::UpdateProductStockBySales, 0, 7, 0, 0},
      {&CDataManager::UpdateProductStockBySales, 2, 5, -2, 2},  // a shortage must show
      {&CDataManager::OffsetProductStock, -9, -4, -2, 2},
      {&CDataManager::OffsetProductTotalSales, 5, -4, -2, 7},
  };
  for (const Step& s : steps) {
    ASSERT_EQ(0u, (data.*s.op)(id, s.count)) << s.count;
    // All three counters are read after each step, so an operation that touches the wrong one
    // fails as well.
    const CProduct product = GetProduct(id);
    EXPECT_EQ(s.stock, product.pStock) << s.count;
    EXPECT_EQ(s.salable, product.pSalableStock) << s.count;
    EXPECT_EQ(s.sales, product.pTotalSales) << s.count;
  }
  // No product has the id after the only one added, and each of the four operations must report
  // that with 5 instead of passing silently. An offset of zero on an existing product, as in the
  // steps above, still succeeds.
  for (auto op : {&CDataManager::OffsetProductStock, &CDataManager::OffsetProductSalableStock,
                  &CDataManager::OffsetProductTotalSales, &CDataManager::UpdateProductStockBySales})
    EXPECT_EQ(5u, (data.*op)(id + 1, 1));
}

TEST_P(ProductTest, NewProductWritesItsPrice) {
  CProduct product;
  product.pBusinessId = 1;
  product.pName = L"Free";
  product.m_ullMask = ProductCol::pBusinessId | ProductCol::pName;  // the price is not marked
  ASSERT_EQ(0u, Data().AddProduct(product));
  const CProduct stored = GetProduct(product.id);
  EXPECT_EQ(0u, stored.pPrice);  // not the column's default of 99
  EXPECT_EQ(0, stored.pStock);

  // The mask does not travel with the data: a copy starts with an empty one, and assignment keeps
  // the mask the target already had.
  CProduct copy(stored);
  EXPECT_EQ(0u, copy.m_ullMask);
  copy.m_ullMask = ProductCol::pName;
  copy = stored;
  EXPECT_EQ(ProductCol::pName, copy.m_ullMask);
}

TEST_P(ProductTest, ProductsOfCategories) {
  CDataManager& data = Data();
  const UINT tea = AddProduct(L"Tea", 1200);
  const UINT cake = AddProduct(L"Cake", 800);
  const UINT lone = AddProduct(L"Lone", 100);
  const UINT drinks = AddCategory(L"Drinks", 40);
  const UINT food = AddCategory(L"Food");
  Link(drinks, tea);
  Link(food, tea);
  Link(food, cake, 1);  // a deleted link
  (void)lone;           // no link at all

  // A null cursor is taken as an empty result. The two zeros are limit and offset, and a zero
  // limit does not cap the rows.
  auto names = [&](CProductCategory& category, LPCTSTR condition) {
    CProduct product;
    product.m_ullMask = ProductCol::id | ProductCol::pName;
    std::vector<CString> found;
    CDBSmartQuery* cursor = data.StartGetCategoryProduct(category, product, 0, 0, condition);
    while (cursor && data.GetNextCategoryProduct(cursor, product)) found.push_back(product.pName);
    if (cursor) data.EndQuery(cursor);
    return found;
  };
  CProductCategory any;
  // The list has one row per live link, so Tea comes twice, through Drinks and through Food. Cake
  // has only a deleted link and Lone has none, so neither appears.
  EXPECT_EQ((std::vector<CString>{L"Tea", L"Tea"}), names(any, nullptr));
  CProductCategory byName;
  byName.pcName = L"Food";
  byName.m_ullWhere = 0x20;
  EXPECT_EQ((std::vector<CString>{L"Tea"}), names(byName, nullptr));
  // The extra condition reaches the product's columns through the alias p. Cake exists, but its
  // deleted link keeps it out even when asked for by name.
  EXPECT_TRUE(names(any, L"p.pName='Cake'").empty());

  ASSERT_EQ(0u, data.SetProductCategoryDeleteWithoutRid());
  CProductCategory check;
  check.m_ullWhere = 0x800;  // pcDelete
  check.pcDelete = 1;
  LONG count = 0;
  ASSERT_EQ(0u, data.GetProductCategoryCount(check, nullptr, count));
  EXPECT_EQ(1, count);
  // Once all categories carry a rid there is nothing left to mark, and the call answers 5 instead
  // of 0.
  ASSERT_EQ(0u, data.ExecSQL(L"UPDATE pelkProductCategory SET rid=7"));
  EXPECT_EQ(5u, data.SetProductCategoryDeleteWithoutRid());
}

// Products made in one second page in one order: each is seen exactly once,
// through the category links and through the product list sorted by time.
TEST_P(ProductTest, ProductsOfTheSameSecondPageWithoutGapOrRepeat) {
  CDataManager& data = Data();
  const UINT menu = AddCategory(L"Menu");
  std::vector<UINT> ids;
  for (int n = 0; n < 40; ++n) {
    CString name;
    name.Format(L"P%02d", n);
    ids.push_back(AddProduct(name, 100));
  }
  // Linking in reverse makes the order of the links differ from the order of the product ids.
  for (auto it = ids.rbegin(); it != ids.rend(); ++it) Link(menu, *it);
  // With equal times, sorting by time alone leaves the order of rows open, and it could change
  // from one page query to the next. A row could then show up on two pages or on none.
  ASSERT_EQ(0u, data.ExecSQL(L"UPDATE pelkProduct SET created_at='2024-05-01 08:00:00'"));

  using Page = std::function<CDBSmartQuery*(CProduct&, int, int)>;
  const Page byCategory = [&](CProduct& product, int limit, int offset) {
    CProductCategory category;
    category.id = menu;
    category.m_ullWhere = 0x1;
    return data.StartGetCategoryProduct(category, product, limit, offset, nullptr);
  };
  const Page byTime = [&](CProduct& product, int limit, int offset) {
    return data.StartGetProduct(product, limit, offset, nullptr, ProductCol::created_at, 0);
  };
  for (const Page& page : {byCategory, byTime}) {
    std::vector<UINT> seen;
    // Forty products in pages of 7 fill offsets 0 to 35, the last page holding 5. The loop ends
    // only when no cursor is returned, so both queries must give null for the empty page at offset
    // 42.
    for (int offset = 0;; offset += 7) {
      CProduct product;
      product.m_ullMask = ProductCol::id;
      CDBSmartQuery* cursor = page(product, 7, offset);
      if (!cursor) break;
      while (data.GetNextProduct(cursor, product)) seen.push_back(product.id);
      data.EndQuery(cursor);
    }
    // The pages arrive in the query's own order, so they are sorted before the comparison. The ids
    // were collected in insertion order and are compared as they are, which relies on new ids
    // rising. A repeat or a gap makes the lists differ.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(ids, seen);
  }
}

// Tea offers two attributes: Spice (Mild, Hot, and a deleted Old) and Size (Large).
class AttributeTest : public ProductTest {
 protected:
  void SetUp() override {
    ProductTest::SetUp();
    if (IsSkipped()) return;
    // The product comes first because AddAttribute and AddOption both read tea_.
    tea_ = AddProduct(L"Tea", 1200);
    spice_ = AddAttribute(L"Spice");
    size_ = AddAttribute(L"Size");
    AddOption(spice_, L"Mild", 0);
    AddOption(spice_, L"Hot", 100);
    AddOption(spice_, L"Old", 50, 1);
    AddOption(size_, L"Large", 200);
  }

  UINT AddAttribute(LPCTSTR name) {
    CProductAttribute attribute;
    attribute.paBusinessId = 1;
    attribute.paProductId = tea_;
    attribute.paName = name;
    attribute.paSelectable = 1;
    attribute.m_ullMask = ProductAttributeCol::kAll & ~ProductAttributeCol::id;
    // The gtest ASSERT macros return without a value, so a helper that returns an id has to use
    // EXPECT.
    EXPECT_EQ(0u, Data().AddProductAttribute(attribute));
    return attribute.id;
  }

  void AddOption(UINT attribute, LPCTSTR name, int price, int deleted = 0) {
    CProductOption option;
    option.poBusinessId = 1;
    option.poProductId = tea_;
    option.poAttributeId = attribute;
    option.poName = name;
    option.poPrice = price;
    option.poDelete = deleted;
    option.m_ullMask = ProductOptionCol::kAll & ~ProductOptionCol::id;
    EXPECT_EQ(0u, Data().AddProductOption(option));
  }

  // Counts the choices stored for one order line, which shows whether a save added, updated or
  // removed rows.
  LONG StoredChoices(UINT line) {
    COrderProductAttribute filter;
    filter.opaOrderProductId = line;
    filter.m_ullWhere = OrderProductAttributeCol::opaOrderProductId;
    LONG count = -1;
    EXPECT_EQ(0u, Data().GetOrderProductAttributeCount(filter, nullptr, count));
    return count;
  }

  UINT tea_ = 0, spice_ = 0, size_ = 0;
};

TEST_P(AttributeTest, SelectSaveAgainAndClear) {
  // The last argument is the order line; 0 means there is none yet, so Load brings the offered
  // options but no earlier choice.
  COPAttributeSelector selector(1, tea_, 0);
  ASSERT_EQ(0u, selector.Load());
  ASSERT_EQ(2, selector.attributes.GetCount());
  COPAttribute* spice = selector.FindAttribute(spice_);
  ASSERT_NE(nullptr, spice);
  EXPECT_EQ(2, spice->options.GetCount());  // the deleted option is not offered
  EXPECT_EQ(nullptr, spice->FindOption(L"Old"));
  COPAttribute* size = selector.FindAttribute(L"Size");
  ASSERT_NE(nullptr, size);
  EXPECT_STREQ(L"", selector.MakeOrderProductAttribute());
  spice->SetOption(spice->FindOption(L"Hot"));
  size->SetOption(size->FindOption(L"Large"));
  EXPECT_STREQ(L"Hot,Large", selector.MakeOrderProductAttribute());
  // The total adds up the chosen options only, 100 + 200, without the product's own price of 1200.
  EXPECT_EQ(300, selector.total);

  const UINT line = 41;
  // The line must be set before saving, since the stored rows are found again by it.
  selector.orderProductId = line;
  selector.SaveOrderProductAttributes();
  selector.SaveOrderProductAttributes();  // updates the rows it stored
  EXPECT_EQ(2, StoredChoices(line));

  // A second selector on the same line gets the saved choices, text and total from Load alone.
  COPAttributeSelector again(1, tea_, line);
  again.Load();
  EXPECT_EQ(CString(L"Hot,Large"), again.text);
  EXPECT_EQ(300, again.total);
  COPAttribute* againSpice = again.FindAttribute(spice_);
  againSpice->SetOption(againSpice->FindOption(L"Mild"));
  // A null option clears the choice; the cast gives the null its pointer type.
  again.FindAttribute(size_)->SetOption(static_cast<COPOption*>(nullptr));
  again.MakeOrderProductAttribute();
  again.SaveOrderProductAttributes();
  EXPECT_EQ(1, StoredChoices(line));  // the cleared choice is gone

  COPAttributeSelector third(1, tea_, line);
  third.Load();
  EXPECT_EQ(CString(L"Mild"), third.text);
  // Mild costs nothing, so the total is 0 although a choice is stored.
  EXPECT_EQ(0, third.total);

  CProductAttribute all;
  all.id = spice_;
  EXPECT_EQ(0u, all.LoadOptions());
  EXPECT_EQ(3, all.GetOptions().GetCount());  // deleted options included
}

TEST_P(ProductTest, AllocationsToReceive) {
  CDataManager& data = Data();
  struct Row {
    UINT station;
    int type;
    int received;
  } rows[] = {{1, 0, 0}, {1, 1, 0}, {1, 2, 0}, {1, 2, 1}, {2, 1, 0}};
  for (const Row& r : rows) {
    CProductStockAllocation allocation;
    allocation.psaBusinessId = 1;
    allocation.psaProductId = 1;
    allocation.psaStationId = r.station;
    allocation.psaType = r.type;
    allocation.psaIsReceived = r.received;
    allocation.m_ullMask = 0x3FFFFFF & ~1ULL;
    ASSERT_EQ(0u, data.AddProductStockAllocation(allocation));
  }
  CProductStockAllocation filter;
  filter.psaStationId = 1;
  filter.psaIsReceived = 0;
  filter.m_ullMask = 0x3FFFFFF;
  // These two bits go with the two fields set above, station and received flag.
  filter.m_ullWhere = 0x10 | 0x20000;
  std::vector<int> types;
  // Three rows match station 1 and not received, but the one of type 0 is left out by this query
  // itself. The filter also serves as the row buffer, so fetching overwrites its fields.
  CDBSmartQuery* cursor = data.StartGetProductStockAllocationAutoMode(filter, 20, 0);
  ASSERT_NE(nullptr, cursor);
  while (data.GetNextProductStockAllocation(cursor, filter)) types.push_back(filter.psaType);
  data.EndQuery(cursor);
  std::sort(types.begin(), types.end());
  EXPECT_EQ((std::vector<int>{1, 2}), types);
  filter.m_ullWhere = 0;
  // An offset without a limit is the awkward case for the statement.
  cursor = data.StartGetProductStockAllocationAutoMode(filter, 0, 1);
  ASSERT_NE(nullptr, cursor);  // a mask-free filter still makes a valid statement
  data.EndQuery(cursor);

  CProductStockAllocation dates;
  // Years count from 1900 and months from 0, so this is 2 January 2016, 10:00 local time. The -1
  // lets mktime work out daylight saving.
  struct tm local = {};
  local.tm_year = 116;
  local.tm_mon = 0;
  local.tm_mday = 2;
  local.tm_hour = 10;
  local.tm_isdst = -1;
  dates.psaReceivedAt = mktime(&local);
  // The old text must not show through when a date is unset: the delivery date gives an empty
  // string.
  CString text(L"old");
  EXPECT_STREQ(L"", dates.GetDeliveryAt(text));
  EXPECT_STREQ(L"2016-01-02", dates.GetReceivedAt(text));
}

PELK_BACKEND_TESTS(ProductTest);
PELK_BACKEND_TESTS(AttributeTest);

}  // namespace
