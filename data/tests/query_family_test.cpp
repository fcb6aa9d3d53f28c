// The query family through every operation, on a few record kinds and both
// back ends.
#include <gtest/gtest.h>

#include "data/like_pattern.h"
#include "data/records/all_records.h"
#include "data/tests/backend_test.h"
#include "database/bound_statement.h"
#include "database/smart_query.h"

using pelk::datatest::DataEnv;

namespace {

// Bits of sBusinessId and sCode for use in m_ullWhere. A bit set there makes the query compare
// that column with the value the record holds.
constexpr ULONGLONG kStationBusiness = 0x4;
constexpr ULONGLONG kStationCode = 0x10;

// Each test gets its data manager from env_.Data() and works through records. m_ullMask picks the
// columns to read or write, and m_ullWhere picks the columns whose values select the rows. Results
// are DWORD codes, where 0 is success and 5 means that no row matched.
class QueryFamilyTest : public pelk::datatest::BackendTest {
 protected:
  // Adds one station and returns the id that AddStation wrote back into the record. InitStation
  // has to come first, since it sets the mask of columns to write. The check inside is an EXPECT
  // because ASSERT needs a void function, so callers that rely on the id test it for 0 themselves.
  UINT AddStation(UINT business, LPCTSTR name, LPCTSTR code) {
    CStation station;
    station.InitStation(business);
    station.sName = name;
    station.sCode = code;
    EXPECT_EQ(0u, env_.Data().AddStation(station));
    return station.id;
  }
};

TEST_P(QueryFamilyTest, StationThroughEveryOperation) {
  CDataManager& data = env_.Data();
  const UINT a = AddStation(1, L"north", L"N1");
  const UINT b = AddStation(1, L"south's", L"S1");  // a quote survives escaping
  AddStation(2, L"east", L"E1");
  ASSERT_NE(0u, a);
  ASSERT_NE(a, b);

  // The two masks play separate parts: the row is found by id alone, and then every column is read
  // into the same record, replacing what was there.
  CStation get;
  get.id = b;
  get.m_ullMask = StationCol::kAll;
  get.m_ullWhere = StationCol::id;
  ASSERT_EQ(0u, data.GetStation(get));
  EXPECT_EQ(CString(L"south's"), get.sName);
  EXPECT_EQ(32, get.sGuid.GetLength());

  CStation filter;
  filter.sBusinessId = 1;
  filter.m_ullWhere = kStationBusiness;
  // No count can be -1, so a 2 afterwards must have been written by the call. The third station
  // belongs to business 2 and is left out.
  LONG count = -1;
  EXPECT_EQ(0u, data.GetStationCount(filter, nullptr, count));
  EXPECT_EQ(2, count);
  EXPECT_EQ(0u, data.GetStationCount(filter, L"sCode='N1'", count));  // joined with AND
  EXPECT_EQ(1, count);
  // This filter has an empty where mask, so the text condition has nothing to be joined to and has
  // to stand as the whole WHERE part.
  CStation none;
  EXPECT_EQ(0u, data.GetStationCount(none, L"sCode='E1'", count));  // the only condition
  EXPECT_EQ(1, count);

  CStation change;
  change.id = a;
  change.sName = L"north-2";
  change.m_ullMask = StationCol::sName;
  change.m_ullWhere = StationCol::id;
  EXPECT_EQ(0u, data.SetStation(change));
  // The same record is sent again with an id that no station has. An update that touches no row
  // returns 5 instead of passing as success.
  change.id = 9999;
  EXPECT_EQ(5u, data.SetStation(change));

  // A list ordered by name, two rows from the second on.
  CStation row;
  row.m_ullMask = StationCol::id | StationCol::sName;
  // The arguments after the row are limit 2, offset 1, no extra condition, the sort column, and 1
  // for ascending. The where mask is empty, so all three stations take part: east, north-2,
  // south's. Skipping one leaves the last two.
  CDBSmartQuery* cursor = data.StartGetStation(row, 2, 1, nullptr, StationCol::sName, 1);
  ASSERT_NE(nullptr, cursor);
  std::vector<CString> names;
  while (data.GetNextStation(cursor, row)) names.push_back(row.sName);
  // The cursor belongs to the caller until EndQuery, even after GetNextStation has run out of
  // rows, so every non-null cursor is ended before the variable is reused.
  data.EndQuery(cursor);
  EXPECT_EQ((std::vector<CString>{L"north-2", L"south's"}), names);

  // An offset without a limit is still a valid list.
  cursor = data.StartGetStation(row, 0, 2, nullptr, StationCol::sName, 1);
  ASSERT_NE(nullptr, cursor);
  names.clear();
  while (data.GetNextStation(cursor, row)) names.push_back(row.sName);
  data.EndQuery(cursor);
  // The offset of 2 skips east and north-2, and a limit of 0 sets no upper bound on the rest.
  EXPECT_EQ((std::vector<CString>{L"south's"}), names);

  CStation missing;
  missing.sCode = L"none";
  missing.m_ullMask = StationCol::id;
  missing.m_ullWhere = kStationCode;
  // An empty result gives a null cursor, not a cursor without rows. Null alone therefore does not
  // mean an error, and there is nothing to pass to EndQuery.
  EXPECT_EQ(nullptr, data.StartGetStation(missing));
  EXPECT_EQ(5u, data.GetStation(missing));

  CStation gone;
  gone.id = b;
  // A delete needs no column mask, only the where mask. The first call removes the row, so the
  // second delete and the existence test both find nothing and return 5.
  gone.m_ullWhere = StationCol::id;
  EXPECT_EQ(0u, data.DeleteStation(gone));
  EXPECT_EQ(5u, data.DeleteStation(gone));
  EXPECT_EQ(5u, data.IsStationExist(gone));
}

TEST_P(QueryFamilyTest, WriteWithoutRowSelectionIsRefused) {
  CDataManager& data = env_.Data();
  AddStation(1, L"a", L"A");
  AddStation(1, L"b", L"B");
  CStation all;
  all.sName = L"same";
  all.m_ullMask = StationCol::sName;
  // With an empty where mask and no condition the statement would reach every row. Such a write is
  // refused with 6 before it can do so, for an update as well as a delete.
  EXPECT_EQ(6u, data.SetStation(all));
  EXPECT_EQ(6u, data.DeleteStation(all));
  CStation filter;
  LONG count = 0;
  // Reads are not bound by that rule: a count without any selection covers the whole table. Here
  // it also shows that the refused delete removed nothing.
  ASSERT_EQ(0u, data.GetStationCount(filter, nullptr, count));
  EXPECT_EQ(2, count);
  EXPECT_EQ(0u, data.SetStation(all, L"sCode='A'"));  // a condition selects rows
}

TEST_P(QueryFamilyTest, ExistOnEmptyTableAndIdAssignment) {
  CDataManager& data = env_.Data();
  CBusiness business;
  LONG count = -1;
  // The existence test returns 5 on an empty table and still writes the count, which goes from -1
  // to 0.
  EXPECT_EQ(5u, data.IsBusinessExist(business, nullptr, &count));
  EXPECT_EQ(0, count);

  business.bUsername = L"shop";
  business.m_ullMask = BusinessCol::kAll;  // id 0 is written as null: the database assigns it
  ASSERT_EQ(0u, data.AddBusiness(business));
  // AddBusiness puts the id assigned by the database back into the record, and the read below
  // depends on it.
  EXPECT_NE(0u, business.id);
  EXPECT_EQ(0u, data.IsBusinessExist(business, nullptr, &count));
  EXPECT_EQ(1, count);

  CBusiness read;
  read.id = business.id;
  read.m_ullMask = BusinessCol::kAll;
  read.m_ullWhere = BusinessCol::id;
  ASSERT_EQ(0u, data.GetBusiness(read));
  EXPECT_EQ(CString(L"shop"), read.bUsername);
  EXPECT_EQ(business.created_at, read.created_at);  // date-times round-trip

  // Copies carry columns only; an assignment keeps the target's masks.
  CBusiness copy(read);
  EXPECT_EQ(0u, copy.m_ullMask);
  // The target gets a where mask before the assignment, so the check can tell a kept mask from one
  // that was overwritten or cleared.
  CBusiness target;
  target.m_ullWhere = BusinessCol::bUsername;
  target = read;
  EXPECT_EQ(BusinessCol::bUsername, target.m_ullWhere);
  EXPECT_EQ(read.id, target.id);
  CPayment payment;
  payment.m_ullMask = 3;
  EXPECT_EQ(3u, CPayment(payment).m_ullMask);  // payments copy their masks
}

TEST_P(QueryFamilyTest, SecretsNeverReachTheLog) {
  CDataManager& data = env_.Data();
  CUser user;
  user.uBusinessId = 1;
  user.uUsername = L"clerk";
  user.SetPassword(L"hunter2");
  user.uAccessToken = L"tok-123456";
  user.uRefreshToken = L"ref-654321";
  user.uAccessPwd = L"cloudpass";
  user.m_ullMask = UserCol::kAll & ~UserCol::id;
  // The result is dropped on purpose, so that the loop below looks at lines logged from here on.
  env_.TakeLog();
  ASSERT_EQ(0u, data.AddUser(user));
  // Putting uSalt in the where mask makes a secret appear as a compared value too, while the
  // column mask still writes every secret column a second time.
  user.m_ullWhere = UserCol::id | UserCol::uSalt;
  ASSERT_EQ(0u, data.SetUser(user));
  ASSERT_EQ(0u, data.SetSettingStr(nullptr, SETTING_BUSINESS_PASSWORD, L"bizpass"));
  // The same setting is stored twice, so that a write over an existing value is covered as well.
  // The first value is the beginning of the second, so one search text finds either.
  ASSERT_EQ(0u, data.SetSettingStr(nullptr, SETTING_BUSINESS_PASSWORD, L"bizpass2"));
  // Without this flag the loop would also pass on a log that holds no statements at all.
  bool sawSql = false;
  for (const auto& line : env_.TakeLog()) {
    sawSql |= line.find(L"sql=") != std::wstring::npos;
    // An empty text is found at position 0 of any line, so the check would also fail if
    // SetPassword left uPassword or uSalt empty.
    for (const CString& secret : {user.uPassword, user.uSalt, CString(L"tok-123456"), CString(L"ref-654321"),
                                  CString(L"cloudpass"), CString(L"bizpass")})
      EXPECT_EQ(std::wstring::npos, line.find(secret.GetString())) << line;
  }
  EXPECT_TRUE(sawSql);
}

// Fills every column but id with a value of its own, by the column table.
void FillColumns(void* record, const tagFILED_DEFINE* fields, int seed) {
  char* base = static_cast<char*>(record);
  int n = seed;
  // Entry 0 of the table is the id and is skipped; an entry without a name ends the table. Since n
  // grows by one per column, two columns of the same number type hold different values, and a
  // swapped pair shows up.
  for (const tagFILED_DEFINE* e = fields + 1; e->name; ++e, ++n) {
    void* field = base + e->place;
    switch (e->type) {
      // The column name makes each text unique, the quote tests escaping, and the accented letter
      // tests the conversion between wide text and the database's encoding.
      case FIELD_TYPE_STRING: static_cast<CString*>(field)->Format(L"%s'\u00e9%d", e->name, n); break;
      case FIELD_TYPE_BOOL: *static_cast<int*>(field) = n % 2; break;
      // Negative, so that a signed column read or written as unsigned would show.
      case FIELD_TYPE_INT: *static_cast<int*>(field) = -n; break;
      case FIELD_TYPE_ID:
      case FIELD_TYPE_UINT: *static_cast<UINT*>(field) = static_cast<UINT>(n); break;
      case FIELD_TYPE_DATETIME: *static_cast<LONGLONG*>(field) = 1700000000LL + n; break;
      default: FAIL() << e->name << " has a type this test does not fill";
    }
  }
}

void ExpectSameColumns(const void* expected, const void* actual, const tagFILED_DEFINE* fields) {
  const char* a = static_cast<const char*>(expected);
  const char* b = static_cast<const char*>(actual);
  for (const tagFILED_DEFINE* e = fields + 1; e->name; ++e) {
    if (e->type == FIELD_TYPE_STRING) {
      EXPECT_EQ(*reinterpret_cast<const CString*>(a + e->place),
                *reinterpret_cast<const CString*>(b + e->place))
          << e->name;
    } else if (e->type == FIELD_TYPE_DATETIME) {
      EXPECT_EQ(*reinterpret_cast<const LONGLONG*>(a + e->place),
                *reinterpret_cast<const LONGLONG*>(b + e->place))
          << e->name;
    } else {
      // The types left here are the four-byte ones: BOOL, INT, UINT and ID. Comparing them all as
      // int is exact, since equal bits are what counts.
      EXPECT_EQ(*reinterpret_cast<const int*>(a + e->place), *reinterpret_cast<const int*>(b + e->place))
          << e->name;
    }
  }
}

// Every column of a kind survives an add and a get, including those whose
// bits lie above 32 (cashiers and users have 41 and 38 columns).
template <class T, DWORD (CDataManager::*Add)(T&), DWORD (CDataManager::*Get)(T&, LPCTSTR)>
void RoundTrip(CDataManager& data, ULONGLONG all, int seed) {
  // The five kinds share these lines, so the seed in the trace tells which of them failed.
  SCOPED_TRACE(seed);
  T written;
  FillColumns(&written, T::GetFieldDefine(), seed);
  // Bit 1 is the id. It is left out so that the database assigns one, which Add writes back for
  // the read below.
  written.m_ullMask = all & ~1ULL;
  ASSERT_EQ(0u, (data.*Add)(written));
  T read;
  read.id = written.id;
  read.m_ullMask = all;
  read.m_ullWhere = 1;
  ASSERT_EQ(0u, (data.*Get)(read, nullptr));
  ExpectSameColumns(&written, &read, T::GetFieldDefine());
}

TEST_P(QueryFamilyTest, EveryColumnRoundTrips) {
  CDataManager& data = env_.Data();
  RoundTrip<CBusiness, &CDataManager::AddBusiness, &CDataManager::GetBusiness>(data, BusinessCol::kAll, 1);
  RoundTrip<CStation, &CDataManager::AddStation, &CDataManager::GetStation>(data, StationCol::kAll, 2);
  RoundTrip<CCashier, &CDataManager::AddCashier, &CDataManager::GetCashier>(data, CashierCol::kAll, 3);
  RoundTrip<CUser, &CDataManager::AddUser, &CDataManager::GetUser>(data, UserCol::kAll, 4);
  RoundTrip<CSetting, &CDataManager::AddSetting, &CDataManager::GetSetting>(data, SettingCol::kAll, 5);
}

PELK_BACKEND_TESTS(QueryFamilyTest);

TEST(QueryFamilyNoConnectionTest, EveryOperationReportsNoConnection) {
  DataEnv env;
  // A file in a folder that does not exist cannot be opened.
  ASSERT_EQ(0u, env.OpenRaw("[database]\nmodule=sqlite\n[sqlite]\nfile=/nonexistent-dir/x/pelk.db\n"));
  // OpenRaw has returned 0 although the database cannot be opened, so the missing connection shows
  // up in the operations themselves.
  CDataManager& data = env.Data();
  CBusiness business;
  // Gives the update and the delete a row selection. Otherwise their refusal with 6 could come
  // into play instead of the connection result.
  business.m_ullWhere = BusinessCol::id;
  LONG count = 0;
  EXPECT_EQ(1u, data.AddBusiness(business));
  EXPECT_EQ(1u, data.GetBusiness(business));
  EXPECT_EQ(1u, data.GetBusinessCount(business, nullptr, count));
  EXPECT_EQ(1u, data.SetBusiness(business));
  EXPECT_EQ(1u, data.DeleteBusiness(business));
  EXPECT_EQ(nullptr, data.StartGetBusiness(business));
  EXPECT_EQ(11u, data.CheckDatabase());
  EXPECT_EQ(0, data.IsConnected());
}

}  // namespace

// Typed text as a bound LIKE value matches literally on both back ends: the
// quote, the wildcards and the escape character are data, never SQL.
TEST_P(QueryFamilyTest, BoundConditionMatchesTypedTextLiterally) {
  CDataManager& data = env_.Data();
  // Several names are decoys: 500 would match 50% if the percent sign were a wildcard, and axb
  // would match a_b if the underscore were one. The last name matches none of the typed texts.
  const LPCTSTR names[] = {L"ab",  L"xab y", L"x' OR '1'='1", L"50%",  L"500",
                           L"a_b", L"axb",   L"a!b",          L"a\\b", L"zz"};
  for (LPCTSTR name : names) ASSERT_NE(0u, AddStation(7, name, L"C"));

  struct Case {
    LPCTSTR typed;
    std::vector<CString> found;
  } cases[] = {
      {L"ab", {L"ab", L"xab y"}}, {L"x' OR '1'='1", {L"x' OR '1'='1"}},
      {L"50%", {L"50%"}},         {L"a_b", {L"a_b"}},
      {L"a!b", {L"a!b"}},         {L"a\\b", {L"a\\b"}},
      {L"%", {L"50%"}},           {L"nothing", {}},
  };
  for (const Case& c : cases) {
    // The character named after ESCAPE must be the one PelkLikeContains puts before wildcards. If
    // the two differ, typed wildcards take effect again.
    CDBStatement condition(L"sName LIKE ? ESCAPE '!'");
    condition.AddText(CString(PelkLikeContains(c.typed).c_str()));
    CStation row;
    row.sBusinessId = 7;
    row.m_ullWhere = kStationBusiness;  // where-mask values come before the condition's
    row.m_ullMask = StationCol::sName;
    // The limit of 100 is above the ten names, so no match is cut off, and the ascending sort
    // fixes the order the expected lists are written in.
    CDBSmartQuery* cursor = data.StartGetStation(row, 100, 0, condition, StationCol::sName, 1);
    std::vector<CString> found;
    if (cursor) {
      while (data.GetNextStation(cursor, row)) found.push_back(row.sName);
      data.EndQuery(cursor);
    } else {
      // The typed text "nothing" matches no row, which gives a null cursor as well.
      // LastCursorFailed tells that apart from a statement that failed.
      EXPECT_FALSE(data.LastCursorFailed()) << ::testing::PrintToString(CString(c.typed));
    }
    EXPECT_EQ(c.found, found) << ::testing::PrintToString(CString(c.typed));
    LONG count = -1;
    // The row still works as a filter, because the list read sName only and left sBusinessId at 7.
    // The same condition object is used a second time with its bound value intact.
    EXPECT_EQ(0u, data.GetStationCount(row, condition, count)) << ::testing::PrintToString(CString(c.typed));
    EXPECT_EQ(static_cast<LONG>(c.found.size()), count) << ::testing::PrintToString(CString(c.typed));
  }
  CStation one;
  one.m_ullMask = StationCol::sName;
  // A plain comparison needs no escaping, so the text is bound as typed. The record has no where
  // mask, and the condition alone selects the row.
  CDBStatement exact(L"sName = ?");
  exact.AddText(CString(L"a!b"));
  EXPECT_EQ(0u, data.GetStation(one, exact));
  EXPECT_EQ(CString(L"a!b"), one.sName);
}
