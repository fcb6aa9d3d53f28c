// Every column of the printer, template, member, card, transfer, notification,
// chat, group and delivery records through add, read, list, change and delete,
// on both back ends: the column tables must name the schema's columns with
// types that carry each value back unchanged.
#include <functional>
#include <string>

#include "data/records/all_records.h"
#include "data/tests/backend_test.h"
#include "database/smart_query.h"

namespace {

using pelk::datatest::BackendTest;

// Gives access to the column's field inside the record at the offset from the table. Nothing
// checks T against e.type, so the caller has to pick the type that matches the entry.
template <class T>
T& At(void* record, const tagFILED_DEFINE& e) {
  return QVFieldAt<T>(record, e.place);
}

// Distinct values for every column but the id, short enough for the
// narrowest column, numbers small enough for tinyint columns and for the INT
// columns of 64-bit fields.
void Fill(void* record, const tagFILED_DEFINE* fields, int seed) {
  // Seed 1 counts from 100 and seed 2 from 200, so two records filled with different seeds share
  // no text, date-time, 64-bit or float value as long as a table has at most 100 columns.
  int k = seed * 100;
  for (const tagFILED_DEFINE* e = fields + 1; e->name; ++e, ++k) {
    switch (e->type) {
      case FIELD_TYPE_BOOL: At<int>(record, *e) = 1; break;
      case FIELD_TYPE_INT:
      case FIELD_TYPE_UINT:
      // Seed 1 gives the even numbers 2, 4, 6 and seed 2 the odd numbers 3, 5, 7, one step per
      // column. The two records therefore differ in every such column while the numbers stay
      // small.
      case FIELD_TYPE_ID: At<int>(record, *e) = 1 + seed + 2 * (k % 100); break;
      case FIELD_TYPE_INT64: At<LONGLONG>(record, *e) = 70000 + k; break;
      // A step of 61 seconds changes both the minute and the second from one column to the next.
      case FIELD_TYPE_DATETIME: At<LONGLONG>(record, *e) = 1700000000LL + k * 61; break;
      // A half is exact in binary, and values such as 100.5 fit in the six digits of %g, so the
      // comparison as text loses nothing.
      case FIELD_TYPE_FLOAT: At<float>(record, *e) = 0.5f + static_cast<float>(k); break;
      case FIELD_TYPE_STRING: At<CString>(record, *e).Format(L"v'%d", k); break;
      default: FAIL() << "unexpected column type of " << CStringA(e->name).GetString();
    }
  }
}

// Turns a column into text, so that one comparison serves all types and a failure prints readable
// values. A new column type needs a case here as well as in Fill.
std::wstring Text(void* record, const tagFILED_DEFINE& e) {
  CString text;
  switch (e.type) {
    case FIELD_TYPE_INT:
    case FIELD_TYPE_UINT:
    case FIELD_TYPE_ID:
    case FIELD_TYPE_BOOL: text.Format(L"%d", At<int>(record, e)); break;
    case FIELD_TYPE_INT64:
    case FIELD_TYPE_DATETIME: text.Format(L"%I64d", At<LONGLONG>(record, e)); break;
    case FIELD_TYPE_FLOAT: text.Format(L"%g", static_cast<double>(At<float>(record, e))); break;
    case FIELD_TYPE_STRING: text = At<CString>(record, e); break;
  }
  return std::wstring(text.GetString());
}

// Unlike Fill, this starts at entry 0. The id is compared too, which works because the add has
// written the assigned id into the expected record.
void ExpectSameColumns(void* expected, void* actual, const tagFILED_DEFINE* fields) {
  for (const tagFILED_DEFINE* e = fields; e->name; ++e)
    EXPECT_EQ(Text(expected, *e), Text(actual, *e)) << "column " << CStringA(e->name).GetString();
}

// One method pointer per operation, so that RoundTrip is written once and serves every record kind
// whose methods have these signatures.
template <class T>
struct Family {
  DWORD (CDataManager::*add)(T&);
  DWORD (CDataManager::*get)(T&, LPCTSTR);
  DWORD (CDataManager::*count)(T&, LPCTSTR, LONG&);
  DWORD (CDataManager::*exist)(T&, LPCTSTR, LONG*);
  DWORD (CDataManager::*set)(T&, LPCTSTR);
  DWORD (CDataManager::*remove)(T&, LPCTSTR);
  CDBSmartQuery* (CDataManager::*startGet)(T&, int, int, LPCTSTR, ULONGLONG, int);
  int (CDataManager::*getNext)(CDBSmartQuery*, T&);
};

// Builds the method names by pasting Name. The class is passed separately because PelkPrinter goes
// with CPelkPrinter. The order must follow the members of Family: get, set and remove have the
// same pointer type, so a swapped pair would still compile and call the wrong operation.
#define PELK_FAMILY(Name, Class)                                                               \
  Family<Class> {                                                                              \
    &CDataManager::Add##Name, &CDataManager::Get##Name, &CDataManager::Get##Name##Count,       \
        &CDataManager::Is##Name##Exist, &CDataManager::Set##Name, &CDataManager::Delete##Name, \
        &CDataManager::StartGet##Name, &CDataManager::GetNext##Name                            \
  }

template <class T>
void RoundTrip(CDataManager& data, const Family<T>& f) {
  const tagFILED_DEFINE* fields = T::GetFieldDefine();
  // The full mask is gathered from the table itself, so a column added there is covered without a
  // change here. The first text column serves for the change and search steps further down.
  ULONGLONG all = 0;
  const tagFILED_DEFINE* firstText = nullptr;
  for (const tagFILED_DEFINE* e = fields; e->name; ++e) {
    all |= e->bit;
    if (!firstText && e->type == FIELD_TYPE_STRING) firstText = e;
  }
  ASSERT_NE(nullptr, firstText);
  const ULONGLONG idBit = fields[0].bit;

  T first, second;
  Fill(&first, fields, 1);
  Fill(&second, fields, 2);
  // Both records leave the id to the database. The second must get the larger one, because the
  // list below relies on that to expect it first.
  first.m_ullMask = second.m_ullMask = all & ~idBit;
  ASSERT_EQ(0u, (data.*f.add)(first));
  ASSERT_EQ(0u, (data.*f.add)(second));
  ASSERT_NE(0u, first.id);
  ASSERT_GT(second.id, first.id);

  T read;
  read.id = first.id;
  read.m_ullMask = all;
  read.m_ullWhere = idBit;
  ASSERT_EQ(0u, (data.*f.get)(read, nullptr));
  ExpectSameColumns(&first, &read, fields);

  // Listed newest first, every column read.
  T filter;
  filter.m_ullMask = all;
  // Limit 0 and offset 0 list everything, sorted by id with 0 for descending. The filter has no
  // where mask, and the same record then receives each row.
  CDBSmartQuery* cursor = (data.*f.startGet)(filter, 0, 0, nullptr, idBit, 0);
  ASSERT_NE(nullptr, cursor);
  ASSERT_EQ(1, (data.*f.getNext)(cursor, filter));
  ExpectSameColumns(&second, &filter, fields);
  ASSERT_EQ(1, (data.*f.getNext)(cursor, filter));
  EXPECT_EQ(first.id, filter.id);
  // The end of the rows is reported as 0, and the cursor still has to be ended afterwards.
  EXPECT_EQ(0, (data.*f.getNext)(cursor, filter));
  data.EndQuery(cursor);

  // A change of one text column reaches that row only.
  T change;
  change.id = first.id;
  At<CString>(&change, *firstText) = L"new'one";
  change.m_ullMask = firstText->bit;
  change.m_ullWhere = idBit;
  ASSERT_EQ(0u, (data.*f.set)(change, nullptr));
  // Searches by the new text instead of the id. A count of 1 shows that the second row kept its
  // own text, and the get then reads back the id to show which row was changed.
  T byText;
  At<CString>(&byText, *firstText) = L"new'one";
  byText.m_ullWhere = firstText->bit;
  LONG count = 0;
  ASSERT_EQ(0u, (data.*f.count)(byText, nullptr, count));
  EXPECT_EQ(1, count);
  byText.m_ullMask = idBit;
  ASSERT_EQ(0u, (data.*f.get)(byText, nullptr));
  EXPECT_EQ(first.id, byText.id);

  T gone;
  gone.id = first.id;
  gone.m_ullWhere = idBit;
  EXPECT_EQ(0u, (data.*f.remove)(gone, nullptr));
  EXPECT_EQ(5u, (data.*f.exist)(gone, nullptr, nullptr));
  // With no selection the count covers the whole table, so 1 means that the delete took a single
  // row.
  T rest;
  ASSERT_EQ(0u, (data.*f.count)(rest, nullptr, count));
  EXPECT_EQ(1, count);
}

// Hides the record type behind a plain function, so that kinds with different classes can stand in
// one array.
struct RoundTripCase {
  const char* name;
  std::function<void(CDataManager&)> run;
};

// RoundTrip expects an empty table, lists exactly two rows and leaves one behind. A kind can
// therefore appear here once, and no case may add rows to another kind's table.
const RoundTripCase kCases[] = {
    {"Printer", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(PelkPrinter, CPelkPrinter)); }},
    {"PrintTemplate", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(PrintTemplate, CPrintTemplate)); }},
    {"Customer", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(Customer, CCustomer)); }},
    {"Card", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(Card, CCard)); }},
    {"CustomerCard", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(CustomerCard, CCustomerCard)); }},
    {"Transfer", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(Transfer, CTransfer)); }},
    {"Notify", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(Notify, CNotify)); }},
    {"ChatMessage", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(ChatMessage, CChatMessage)); }},
    {"Group", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(Group, CGroup)); }},
    {"GroupMember", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(GroupMember, CGroupMember)); }},
    {"Delivery", [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(Delivery, CDelivery)); }},
    {"DeliveryCompany",
     [](CDataManager& d) { RoundTrip(d, PELK_FAMILY(DeliveryCompany, CDeliveryCompany)); }},
};

class RecordRoundTripTest : public BackendTest {};

TEST_P(RecordRoundTripTest, EveryColumnOfEveryRecord) {
  for (const RoundTripCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // A failed ASSERT returns from that kind's RoundTrip only. The loop goes on, and the trace
    // names the kind in each message.
    c.run(Data());
  }
}

TEST_P(RecordRoundTripTest, TemplateDefaultsComeFromTheTableNotTheRecord) {
  constexpr ULONGLONG kName = 0x8, kGuid = 0x10, kText = 0x40000, kAll = 0x1FFFFF;
  CPrintTemplate partial;
  partial.ptName = L"bill";
  partial.ptGuid = L"g1";
  partial.ptTemplate = L"<print/>";
  // Three columns are named in the insert. The remaining ones are absent from it, so the table's
  // defaults fill them, whatever the record holds.
  partial.m_ullMask = kName | kGuid | kText;
  ASSERT_EQ(0u, Data().AddPrintTemplate(partial));
  CPrintTemplate whole;  // a fresh record has 0 for the sizes and spacings
  // Here every column but the id is written, so the record's zeros replace the table's defaults.
  whole.m_ullMask = kAll & ~1ULL;
  ASSERT_EQ(0u, Data().AddPrintTemplate(whole));

  // The partial row reads back the table's 210 by 297, font 10 and spacings 5, 2, 2, with an empty
  // type. The whole row reads back what the fresh record held: zeros there, but 9, the pen width
  // and PAY_BILL from its own starting values.
  struct Row {
    UINT id;
    int size, custom, width, height, font, page, row, column;
    float pen;
    LPCTSTR type;
  } const rows[] = {{partial.id, 9, 0, 210, 297, 10, 5, 2, 2, 0.264583319f, L""},
                    {whole.id, 9, 0, 0, 0, 0, 0, 0, 0, 0.264583319f, L"PAY_BILL"}};
  for (const Row& r : rows) {
    CPrintTemplate read;
    read.id = r.id;
    read.m_ullMask = kAll;
    read.m_ullWhere = 1;
    ASSERT_EQ(0u, Data().GetPrintTemplate(read));
    EXPECT_EQ(r.size, read.ptPageSize);
    EXPECT_EQ(r.custom, read.ptIsCustomPage);
    EXPECT_EQ(r.width, read.ptPageWidth);
    EXPECT_EQ(r.height, read.ptPageHeight);
    EXPECT_EQ(r.font, read.ptFontSize);
    EXPECT_EQ(r.page, read.ptPageSpace);
    EXPECT_EQ(r.row, read.ptRowSpace);
    EXPECT_EQ(r.column, read.ptColumnSpace);
    EXPECT_NEAR(r.pen, read.ptBarcodePen, 1e-6);  // floats are written with six decimals
    EXPECT_EQ(CString(r.type), read.ptType);
  }
}

TEST_P(RecordRoundTripTest, DeliveryNeedsItsBusinessAndConfirmsByTwoColumns) {
  CDelivery orphan;
  orphan.m_ullMask = 0xFFFE;  // bid 0 is written as NULL into a NOT NULL column
  // The database rejects the insert, and the add reports that as 11.
  EXPECT_EQ(11u, Data().AddDelivery(orphan));

  CDelivery delivery;
  delivery.bid = 3;
  delivery.oid = 8;
  delivery.dTemp = 1;
  delivery.dName = L"courier";
  delivery.m_ullMask = 0xFFFE;
  ASSERT_EQ(0u, Data().AddDelivery(delivery));

  CDelivery confirm;
  confirm.id = delivery.id;
  confirm.rid = 77;
  confirm.dName = L"not written";
  // dTemp is not set on this record, so its starting 0 is what replaces the stored 1. The mask
  // decides what is written: dName holds a text here, yet the row keeps courier, and oid stays 8.
  confirm.m_ullMask = 0x2002;  // rid and dTemp only
  confirm.m_ullWhere = 0x1;
  ASSERT_EQ(0u, Data().SetDelivery(confirm));

  CDelivery read;
  read.id = delivery.id;
  read.m_ullMask = 0xFFFF;
  read.m_ullWhere = 0x1;
  ASSERT_EQ(0u, Data().GetDelivery(read));
  EXPECT_EQ(77u, read.rid);
  EXPECT_EQ(0, read.dTemp);
  EXPECT_EQ(CString(L"courier"), read.dName);
  EXPECT_EQ(8u, read.oid);
}

PELK_BACKEND_TESTS(RecordRoundTripTest);

}  // namespace
