/*
 * Checks that the printing data filters survive being written to print-file markup and read back,
 * and that what they hold turns into SQL only in a controlled way. Most tests fill a filter with a
 * record, whose m_ullWhere mask says which columns count, or with a query condition, whose flags
 * do the same. Save then turns it into a data element, Load reads such an element into another
 * filter, and EntryNames and WhereOf expose the entry list and the column mask for comparison. The
 * last tests work below that level, on single column types, number texts and the SQL built from a
 * loaded filter. The escape function set in the SQL test is shared state and has to be put back
 * there.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "data/order_columns.h"
#include "data/records/product_stock_allocation_columns.h"
#include "database/escape.h"
#include "database/sql_builder.h"
#include "platform/xml/markup.h"
#include "printing/data_filter.h"
#include "printing/data_filter_notify.h"
#include "printing/data_filter_order.h"
#include "printing/data_filter_station.h"
#include "printing/data_filter_table.h"
#include "printing/data_filter_value.h"

namespace {

// Above 2147483647, the largest signed 32-bit number, so a time cut to 32 bits on the way would
// come back as -192522496 and fail the comparison.
constexpr LONGLONG kAfter2038 = 4102444800LL;  // 2100-01-01

// The filter's elements as a print object writes them inside its data element.
std::wstring Save(CDataFilter& filter) {
  // SaveFilter writes at the markup's current position, so the data element has to be entered
  // first; at the top level the call fails, as SaveOutsideAnElementFails shows.
  CMarkup markup;
  markup.AddElem(L"data");
  markup.IntoElem();
  EXPECT_EQ(0u, filter.SaveFilter(markup));
  return markup.GetDoc().GetString();
}

// Returns void because the ASSERT macros need it. A failed ASSERT leaves only this helper, and the
// calling test goes on with whatever the filter held by then.
void Load(CDataFilter& filter, const std::wstring& doc) {
  CMarkup markup;
  ASSERT_TRUE(markup.SetDoc(doc.c_str()));
  ASSERT_TRUE(markup.FindElem(L"data"));
  markup.IntoElem();
  EXPECT_EQ(0u, filter.LoadFilter(markup));
}

// Keeps the list's order from head to tail, so comparisons check the order of the entries as well
// as their names.
std::vector<std::wstring> EntryNames(const CDataFilter& filter) {
  std::vector<std::wstring> names;
  const CPrintListFieldList& list = filter.GetFilterList();
  for (POSITION pos = list.GetHeadPosition(); pos;) names.emplace_back(list.GetNext(pos)->name.GetString());
  return names;
}

// Each filter kind keeps its mask in its own record type, hence the casts. A new kind needs a
// branch here: the final 0 looks the same as a record with no columns set.
ULONGLONG WhereOf(CDataFilter& filter) {
  if (auto* f = dynamic_cast<COrderFilter*>(&filter)) return f->GetFilterOrder().m_ullWhere;
  if (auto* f = dynamic_cast<CNotifyFilter*>(&filter)) return f->GetFilterNotify().m_ullWhere;
  if (auto* f = dynamic_cast<CStationFilter*>(&filter)) return f->GetFilterStation().m_ullWhere;
  if (auto* f = dynamic_cast<CProductFilter*>(&filter)) return f->GetFilterProduct().m_ullWhere;
  if (auto* f = dynamic_cast<CStockAllocationFilter*>(&filter)) return f->GetFilterAllocation().m_ullWhere;
  return 0;
}

// Gives a factory instead of a filter, so a table row can name a kind and the round trip can build
// two independent filters of that kind.
template <class F>
std::function<std::unique_ptr<CDataFilter>()> Make() {
  return [] { return std::make_unique<F>(); };
}

TEST(DataFilterTest, NewFiltersWriteEmptyEntriesAndTheirDefaultSort) {
  // The sort is written as the decimal value of a column bit: 140737488355328 is bit 47, 4096 is
  // bit 12, 32 is bit 5 and 1 is bit 0. The station filter starts with no sort column, 0, and asc
  // 1. The filterList and where elements are written even when there is nothing in them.
  struct Case {
    const char* kind;
    std::function<std::unique_ptr<CDataFilter>()> make;
    const wchar_t* doc;
  } cases[] = {
      {"order", Make<COrderFilter>(),
       L"<data><filterList/><where/><orderBy asc=\"0\">140737488355328</orderBy></data>"},
      {"notify", Make<CNotifyFilter>(),
       L"<data><filterList/><where/><orderBy asc=\"0\">4096</orderBy></data>"},
      {"product", Make<CProductFilter>(),
       L"<data><filterList/><where/><orderBy asc=\"0\">32</orderBy></data>"},
      {"station", Make<CStationFilter>(),
       L"<data><filterList/><where/><orderBy asc=\"1\">0</orderBy></data>"},
      {"stock", Make<CStockAllocationFilter>(),
       L"<data><filterList/><where/><orderBy asc=\"0\">1</orderBy></data>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto filter = c.make();
    EXPECT_EQ(c.doc, Save(*filter));
  }
}

// Saved, reloaded into a new filter of the same kind, and saved again: the
// second filter selects the same rows and writes the same file, and saving
// either twice writes every entry once.
TEST(DataFilterTest, FiltersRoundTripTheirEntriesSortAndCondition) {
  struct Case {
    const char* kind;
    std::function<std::unique_ptr<CDataFilter>()> make;
    std::function<void(CDataFilter&)> fill;
    std::vector<std::wstring> entries;  // empty: not compared
    ULONGLONG reloadedWhere;
  };
  // Order columns whose bits do not come back after a save and reload. The case that sets every
  // column subtracts them from kAll to get the mask it expects; a column that starts or stops
  // being stored has to be moved out of or into this list.
  const ULONGLONG unkeyedOrderColumns =
      OrderCol::oRid | OrderCol::oType | OrderCol::oCustomerGuid | OrderCol::oStationGuid |
      OrderCol::oDeliveryStationGuid | OrderCol::oCustomerNumber | OrderCol::oCommitAt |
      OrderCol::oStationName | OrderCol::oSalerNumber | OrderCol::oCashierNumber | OrderCol::oRoomId |
      OrderCol::oRoomName | OrderCol::oSaler | OrderCol::oPoint | OrderCol::oServerId | OrderCol::oHidden;
  const Case cases[] = {
      {"order by id and station",
       Make<COrderFilter>(),
       [](CDataFilter& f) {
         COrder order;
         order.id = 42;
         order.oStationId = 7;
         // The expected entry for oStationId is called sid: the names in the file are those of the
         // field table and need not match the member names.
         order.m_ullWhere = OrderCol::oStationId | OrderCol::id;
         static_cast<COrderFilter&>(f).SetFilter(order);
       },
       {L"id", L"sid"},
       OrderCol::id | OrderCol::oStationId},
      {"order on every column",
       Make<COrderFilter>(),
       [](CDataFilter& f) {
         COrder order;
         order.id = 1;
         // Holds the characters that markup must escape, plus a non-ASCII one, so the text only
         // matches if writing and parsing undo each other.
         order.oNumber = L"A<&>\"' 号";
         order.oPrice = 0xFFFFFFFFu;  // above the signed range of "%ld"
         order.oIsPaid = 1;
         order.created_at = kAfter2038;
         order.oPaidAt = -1;
         order.m_ullWhere = OrderCol::kAll;
         auto& filter = static_cast<COrderFilter&>(f);
         filter.SetFilter(order);
         filter.SetWhere(L"a<b");
         filter.SetOrderBy(OrderCol::oNumber, 1);
       },
       {},
       OrderCol::kAll & ~unkeyedOrderColumns},
      {"order condition with a start time only",
       Make<COrderFilter>(),
       [](CDataFilter& f) {
         COrderQueryCondition1 condition;
         condition.startTime = kAfter2038;
         // The condition has flags of its own and leaves the record's mask alone, so the mask
         // expected after reloading is 0.
         condition.flags = OQC1_FLAG_START_TIME;
         static_cast<COrderFilter&>(f).SetFilter(condition);
       },
       {},
       0},
      {"order condition with every flag",
       Make<COrderFilter>(),
       [](CDataFilter& f) {
         // 0x1FE sets bits 1 to 8, one for each of the eight values before it. The last three
         // values are 0 although their flags are set.
         COrderQueryCondition1 condition{L"张三", 1700000000, kAfter2038, 1, 1, 0, 0, 0, 0x1FE};
         static_cast<COrderFilter&>(f).SetFilter(condition);
       },
       {},
       0},
      {"notification with a condition",
       Make<CNotifyFilter>(),
       [](CDataFilter& f) {
         CNotify notify;
         notify.nFrom = L"店长";
         notify.nType = 2;
         // The nSendAt bit is set on purpose although it is not stored: the expected entries are
         // nType and nFrom, and the reloaded mask lacks it.
         notify.m_ullWhere = NotifyCol::nFrom | NotifyCol::nType | NotifyCol::nSendAt;
         CNotifyQueryCondition1 condition;
         condition.customer = L"13800";
         condition.endTime = kAfter2038;
         condition.conditionMask = NOTIFY_CONDITION_CUSTOMER | NOTIFY_CONDITION_END_TIME;
         auto& filter = static_cast<CNotifyFilter&>(f);
         filter.SetFilter(notify);
         // The two SetFilter overloads fill separate parts. Setting the condition after the record
         // must not drop the record's entries, which the expected names check.
         filter.SetFilter(condition);
       },
       {L"nType", L"nFrom"},
       NotifyCol::nFrom | NotifyCol::nType},
      {"product by name only",
       Make<CProductFilter>(),
       [](CDataFilter& f) {
         CProduct product;
         product.pName = L"咖啡";
         product.m_ullWhere = ProductCol::pName;
         static_cast<CProductFilter&>(f).SetFilter(product);
       },
       {L"pName"},
       ProductCol::pName},
      {"product on every column",
       Make<CProductFilter>(),
       [](CDataFilter& f) {
         CProduct product;
         product.pStock = -3;
         product.pPrice = 1250;
         product.updated_at = kAfter2038;
         // Unlike the order, the product gets its whole mask back, so a product column added to
         // kAll must also be storable or this case fails.
         product.m_ullWhere = ProductCol::kAll;
         static_cast<CProductFilter&>(f).SetFilter(product);
       },
       {},
       ProductCol::kAll},
      {"stock allocation by id and date",
       Make<CStockAllocationFilter>(),
       [](CDataFilter& f) {
         CProductStockAllocation allocation;
         allocation.id = 9;
         allocation.psaAllocaAt = kAfter2038;
         allocation.m_ullWhere = ProductStockAllocationCol::id | ProductStockAllocationCol::psaAllocaAt;
         static_cast<CStockAllocationFilter&>(f).SetFilter(allocation);
       },
       {L"id", L"psaAllocaAt"},
       ProductStockAllocationCol::id | ProductStockAllocationCol::psaAllocaAt},
      {"station without code and address",
       Make<CStationFilter>(),
       [](CDataFilter& f) {
         CStation station;
         station.sCode = L"S1";
         station.sAddress = L"路1号";
         station.sName = L"总店";
         // Three bits are set but only sName is stored, under the entry name "name". The reloaded
         // filter therefore has one bit, and saving it must still give the same text as the first
         // filter.
         station.m_ullWhere = StationCol::sCode | StationCol::sName | StationCol::sAddress;
         static_cast<CStationFilter&>(f).SetFilter(station);
       },
       {L"name"},
       StationCol::sName},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    auto saved = c.make();
    c.fill(*saved);
    const std::wstring doc = Save(*saved);
    if (!c.entries.empty()) {
      EXPECT_EQ(c.entries, EntryNames(*saved));
    }
    // A save that appended its entries again would make this second text longer than the first.
    EXPECT_EQ(doc, Save(*saved));

    auto loaded = c.make();
    Load(*loaded, doc);
    // Checked before the loaded filter is saved, so the mask seen here is the work of LoadFilter
    // alone.
    EXPECT_EQ(c.reloadedWhere, WhereOf(*loaded));
    EXPECT_EQ(EntryNames(*saved), EntryNames(*loaded));
    // Equal text also covers what the mask and the names do not: values, sort, direction, where
    // text and condition.
    EXPECT_EQ(doc, Save(*loaded));
  }
}

// Times after 2038 and 32-bit numbers above the signed range read back as written.
TEST(DataFilterTest, NumbersKeepTheirRange) {
  COrder order;
  order.created_at = kAfter2038;
  order.oPrice = 0xFFFFFFFFu;
  order.m_ullWhere = OrderCol::created_at | OrderCol::oPrice;
  COrderQueryCondition1 condition;
  // One second later than created_at, so a mix-up between the record's time and the condition's
  // time would show.
  condition.endTime = kAfter2038 + 1;
  condition.flags = OQC1_FLAG_END_TIME;
  COrderFilter saved;
  saved.SetFilter(order);
  saved.SetFilter(condition);

  COrderFilter loaded;
  Load(loaded, Save(saved));
  EXPECT_EQ(kAfter2038, loaded.GetFilterOrder().created_at);
  EXPECT_EQ(0xFFFFFFFFu, loaded.GetFilterOrder().oPrice);
  EXPECT_EQ(kAfter2038 + 1, loaded.GetFilterCondition().endTime);
}

TEST(DataFilterTest, ConditionElementHoldsOnlyTheSetChildren) {
  COrderFilter filter;
  COrderQueryCondition1 condition;
  condition.startTime = 1700000000;
  condition.flags = OQC1_FLAG_START_TIME;
  filter.SetFilter(condition);
  const std::wstring doc = Save(filter);
  // The search text runs from the end of orderBy to the end of data, so it proves both that oqc1
  // comes last and that startTime is its only child.
  EXPECT_NE(std::wstring::npos, doc.find(L"</orderBy><oqc1><startTime>1700000000</startTime></oqc1></data>"))
      << doc;

  // A file without the condition gives a filter without one, whatever it held.
  COrderFilter reloaded;
  condition.flags = OQC1_FLAG_END_TIME | OQC1_FLAG_CANCEL;
  reloaded.SetFilter(condition);
  Load(reloaded, L"<data><filterList/></data>");
  EXPECT_EQ(0u, reloaded.GetFilterCondition().flags);
}

TEST(DataFilterTest, LoadingHandWrittenFiles) {
  // Each row gives the mask expected after loading, then checks the details. Only recognised names
  // set a bit; an entry with an unknown name or none stays in the list without touching the
  // record, which is why two entries can go with a mask of 0.
  struct Case {
    const char* what;
    const wchar_t* doc;
    ULONGLONG where;
    std::function<void(const COrderFilter&)> check;
  } cases[] = {
      {"name in capitals", L"<data><filterList><filter name=\"ID\">5</filter></filterList></data>",
       OrderCol::id, [](const COrderFilter& f) { EXPECT_EQ(5u, f.GetFilterOrder().id); }},
      {"unknown name ignored, kept as an entry",
       L"<data><filterList><filter name=\"oRoomId\">5</filter><filter>1</filter></filterList></data>", 0,
       [](const COrderFilter& f) { EXPECT_EQ(2, f.GetFilterList().GetCount()); }},
      {"unparsable number reads 0",
       L"<data><filterList><filter name=\"sid\">abc</filter><filter name=\"bid\"> 12x</filter></filterList>"
       L"</data>",
       OrderCol::oStationId | OrderCol::oBusinessId,
       [](const COrderFilter& f) {
         // The column's bit is set even though "abc" has no digits, so the filter would select
         // station 0. For " 12x" the blank is skipped and reading stops at the x, giving 12.
         EXPECT_EQ(0u, f.GetFilterOrder().oStationId);
         EXPECT_EQ(12u, f.GetFilterOrder().oBusinessId);
       }},
      {"old 32-bit and new 64-bit times",
       L"<data><filterList><filter name=\"createdAt\">-2</filter><filter name=\"paidAt\">4102444800</filter>"
       L"</filterList></data>",
       OrderCol::created_at | OrderCol::oPaidAt,
       [](const COrderFilter& f) {
         // A negative time must keep its sign, while 4102444800 must not be narrowed to 32 bits.
         EXPECT_EQ(-2, f.GetFilterOrder().created_at);
         EXPECT_EQ(kAfter2038, f.GetFilterOrder().oPaidAt);
       }},
      {"orderBy without asc keeps the direction", L"<data><where>w</where><orderBy>16384</orderBy></data>", 0,
       [](const COrderFilter& f) {
         // 16384 is bit 14, the oNumber column. The direction stays 0, which is what a new order
         // filter starts with.
         EXPECT_EQ(OrderCol::oNumber, f.GetOrderBy());
         EXPECT_EQ(0, f.IsAscending());
         EXPECT_EQ(CString(L"w"), f.GetWhere());
       }},
      {"oqc1 children in any order",
       L"<data><oqc1><isCancel>1</isCancel><customer>李</customer></oqc1></data>", 0,
       [](const COrderFilter& f) {
         // The flags are rebuilt from the children that are present, so each one found sets its
         // flag whatever its place.
         EXPECT_EQ(OQC1_FLAG_CANCEL | OQC1_FLAG_CUSTOMER, f.GetFilterCondition().flags);
         EXPECT_EQ(1, f.GetFilterCondition().isCancel);
         EXPECT_EQ(CString(L"李"), f.GetFilterCondition().customer);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    COrderFilter filter;
    Load(filter, c.doc);
    EXPECT_EQ(c.where, filter.GetFilterOrder().m_ullWhere);
    c.check(filter);
  }
}

// Loading adds to the entry list instead of replacing it, whereas a condition is reset by a file
// that has none. After the load, id is both an entry and a bit in the record's mask; saving must
// not turn that into a second id entry.
TEST(DataFilterTest, EntriesAlreadyPresentStayAndSaveOnce) {
  COrderFilter filter;
  filter.AddFilter(L"note", L"kept");
  Load(filter, L"<data><filterList><filter name=\"id\">3</filter></filterList></data>");
  EXPECT_EQ((std::vector<std::wstring>{L"note", L"id"}), EntryNames(filter));
  Save(filter);
  EXPECT_EQ((std::vector<std::wstring>{L"note", L"id"}), EntryNames(filter));
}

// GetQueryOrderBy passes a sort on only when it is exactly one bit within the record's columns. So
// oNumber alone comes through, id together with oNumber gives 0, and so does a single bit beyond
// kAll. 0 means no sort.
TEST(DataFilterTest, OnlyOneColumnOfTheRecordSortsAQuery) {
  struct Case {
    ULONGLONG orderBy;
    ULONGLONG query;
  } cases[] = {
      {OrderCol::oCommitAt, OrderCol::oCommitAt},
      {OrderCol::oNumber, OrderCol::oNumber},
      {0, 0},
      {OrderCol::id | OrderCol::oNumber, 0},
      {OrderCol::kAll + 1, 0} /* past the last column */,
      {~0ULL, 0},
  };
  for (const Case& c : cases) {
    COrderFilter filter;
    filter.SetOrderBy(c.orderBy, 1);
    EXPECT_EQ(c.query, filter.GetQueryOrderBy()) << c.orderBy;
  }
  COrderFilter loaded;
  Load(loaded, L"<data><orderBy asc=\"1\">18446744073709551615</orderBy></data>");
  // GetOrderBy returns the raw number from the file, here 2^64 - 1 with all bits set. Code that
  // builds a query has to take GetQueryOrderBy, which gives 0 for it.
  EXPECT_EQ(~0ULL, loaded.GetOrderBy());
  EXPECT_EQ(0u, loaded.GetQueryOrderBy());
  EXPECT_EQ(1, loaded.IsAscending());
}

TEST(DataFilterTest, SaveOutsideAnElementFails) {
  COrderFilter filter;
  CMarkup markup;
  markup.AddElem(L"data");  // still at the top level, which holds its one root
  EXPECT_EQ(DATA_FILTER_BAD_MARKUP, filter.SaveFilter(markup));
}

// Every column type AddFilter (record, table) formats, read back with ReadFilter.
TEST(DataFilterTest, ColumnTypesFormatAndReadBack) {
  // The defaults sit at the edges of their types: negative, above the signed 32-bit range, or past
  // 2038. A column formatted with the wrong width or sign gives a different text.
  struct Row {
    int i = -5;
    UINT u = 0xFFFFFFFFu;
    LONGLONG big = -1;
    int flag = 1;
    CString text = L"文<本>";
    LONGLONG at = kAfter2038;
    UINT id = 3000000000u;
    float f = 1.5f;
    ULONGLONG id64 = 7;
  };
  // The bits run from 0 to 8 in row order, which the mask check below relies on. No row count is
  // passed along, so the row of zeros with a null name marks the end.
  const tagFILED_DEFINE table[] = {
      {1ULL << 0, L"i", FIELD_TYPE_INT, QVDB_FIELD_PLACE(Row, i), 0},
      {1ULL << 1, L"u", FIELD_TYPE_UINT, QVDB_FIELD_PLACE(Row, u), 0},
      {1ULL << 2, L"big", FIELD_TYPE_INT64, QVDB_FIELD_PLACE(Row, big), 0},
      {1ULL << 3, L"flag", FIELD_TYPE_BOOL, QVDB_FIELD_PLACE(Row, flag), 0},
      {1ULL << 4, L"text", FIELD_TYPE_STRING, QVDB_FIELD_PLACE(Row, text), 0},
      {1ULL << 5, L"at", FIELD_TYPE_DATETIME, QVDB_FIELD_PLACE(Row, at), 0},
      {1ULL << 6, L"id", FIELD_TYPE_ID, QVDB_FIELD_PLACE(Row, id), 0},
      {1ULL << 7, L"f", FIELD_TYPE_FLOAT, QVDB_FIELD_PLACE(Row, f), 0},
      {1ULL << 8, L"id64", FIELD_TYPE_ID64, QVDB_FIELD_PLACE(Row, id64), 0},
      {0, nullptr, 0, 0, 0},
  };
  Row row;
  CDataFilter filter;
  filter.AddFilter(&row, table);
  std::vector<std::wstring> values;
  const CPrintListFieldList& list = filter.GetFilterList();
  for (POSITION pos = list.GetHeadPosition(); pos;) values.emplace_back(list.GetNext(pos)->value.GetString());
  // Eight texts for nine columns: FIELD_TYPE_ID64 gets no entry. The INT64 value -1 is written
  // unsigned, as 18446744073709551615, and the float gets six decimals.
  EXPECT_EQ((std::vector<std::wstring>{L"-5", L"4294967295", L"18446744073709551615", L"1", L"文<本>",
                                       L"4102444800", L"3000000000", L"1.500000"}),
            values);

  // Starts with zeros and an empty text, so a value that matches the row below can only have come
  // from ReadFilter.
  Row back{0, 0, 0, 0, L"", 0, 0, 0, 0};
  ULONGLONG where = 0;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    EXPECT_TRUE(CDataFilter::ReadFilter(&back, where, *list.GetNext(pos), table));
  // ID64 is in the table, but its type cannot be read either: the call returns false, and id64 and
  // the mask stay as they were. The mask is then 255, bits 0 to 7.
  EXPECT_FALSE(CDataFilter::ReadFilter(&back, where, tagPRINTLISTFIELD{L"ID64", L"7"}, table));
  EXPECT_EQ((1ULL << 8) - 1, where);
  EXPECT_EQ(row.i, back.i);
  EXPECT_EQ(row.u, back.u);
  EXPECT_EQ(row.big, back.big);
  EXPECT_EQ(row.text, back.text);
  EXPECT_EQ(row.at, back.at);
  EXPECT_EQ(row.id, back.id);
  // 1.5 is exact in binary and in six decimals, so a plain equality holds; a value such as 0.1f
  // would need a tolerance.
  EXPECT_EQ(row.f, back.f);
  EXPECT_EQ(0u, back.id64);
}

TEST(DataFilterTest, NumberTexts) {
  // Blanks and a sign may come first, then digits count up to the first other character; with no
  // digits the result is 0. Positive numbers are read as unsigned 64-bit, so 18446744073709551615
  // becomes -1, which is how a written -1 comes back. Anything larger stops at that same value,
  // while a negative number that is too large stops at the lowest LONGLONG.
  struct Case {
    const wchar_t* text;
    LONGLONG value;
  } cases[] = {
      {L"", 0},
      {L"abc", 0},
      {L" \t-12x", -12},
      {L"+7", 7},
      {L"18446744073709551615", -1},  // "%I64u" of all bits
      {L"99999999999999999999", -1},
      {L"-99999999999999999999", std::numeric_limits<LONGLONG>::min()},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value, FilterParseInt64(c.text)) << c.text;
  EXPECT_EQ(0, FilterParseInt64(nullptr));
}

// What a print file holds reaches SQL only as escaped values of the record's
// columns and as a sort on one of its columns.
TEST(DataFilterTest, FileValuesReachSqlEscapedAndSortOnlyByAColumn) {
  // The escape function is global to the process, so it has to be set before the where clause is
  // built.
  QVSetEscapeString(&QVEscapeDoubleQuotes);
  CProductFilter filter;
  Load(filter,
       L"<data><filterList><filter name=\"pName\">x' OR '1'='1</filter></filterList>"
       L"<where>1=1; DROP TABLE pelkProduct</where><orderBy asc=\"1\">33</orderBy></data>");
  CString where;
  // Built from the record, its mask and the field table alone, so the file's own where text has no
  // way in. Each single quote in the value is doubled, which keeps x' OR '1'='1 one string
  // literal.
  QVMakeWhereFilter(where, &filter.GetFilterProduct(), filter.GetFilterProduct().m_ullWhere,
                    CProduct::GetFieldDefine());
  EXPECT_EQ(CString(L" WHERE (pName='x'' OR ''1''=''1')"), where);
  CString orderBy;
  // The file's sort 33 is 32 + 1, two bits, so GetQueryOrderBy gives 0 and QVOrderBy returns 0.
  EXPECT_EQ(0,
            QVOrderBy(orderBy, CProduct::GetFieldDefine(), filter.GetQueryOrderBy(), filter.IsAscending()));
  // Put back for the tests that follow. The line is reached even after a failed check, because
  // this test uses only EXPECT and an ASSERT inside Load leaves Load alone.
  QVSetEscapeString(nullptr);
}

}  // namespace
