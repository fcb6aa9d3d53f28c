// One suite run against every back end: an SQLite file, the MariaDB test
// server and SQLite through ODBC ("ado").
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "database/bound_statement.h"
#include "database/connection_manager.h"
#include "database/smart_query.h"
#include "database/sql_builder.h"
#include "database/statement_builder.h"
#include "database/tests/db_test_env.h"
#include "database/tests/test_record.h"
#include "testing/temp_program_folder.h"

using namespace dbtest;

namespace {

// `module` is the name the manager loads the back end by; `label` appears in test names and
// messages.
struct Backend {
  const char* label;
  const wchar_t* module;
};
// GoogleTest finds this by argument lookup and prints the label instead of the struct's raw bytes.
void PrintTo(const Backend& backend, std::ostream* os) { *os << backend.label; }

// Serves "ado" as well, since that back end reaches an SQLite file through ODBC here.
const wchar_t kSqliteDdl[] =
    L"CREATE TABLE item (id INTEGER PRIMARY KEY AUTOINCREMENT, iCount INTEGER, iBalance BIGINT, iFlag "
    L"INTEGER, "
    L"iName VARCHAR(255), created_at DATETIME, iParent INTEGER, iPrice REAL, iDelta INTEGER, iAmount "
    L"INTEGER, "
    L"iCode BIGINT, iTotal INTEGER, iData BLOB)";
// The unsigned columns are needed for the edge values: 4294967295 does not fit a signed INT, which
// ends at 2147483647. The utf8mb4 character set lets iName hold the Chinese characters of the
// tests.
const wchar_t kMysqlDdl[] =
    L"CREATE TABLE item (id INT UNSIGNED AUTO_INCREMENT PRIMARY KEY, iCount INT, iBalance BIGINT, iFlag INT, "
    L"iName VARCHAR(255), created_at DATETIME, iParent INT UNSIGNED NULL, iPrice FLOAT, iDelta INT, "
    L"iAmount INT UNSIGNED, iCode BIGINT UNSIGNED, iTotal INT UNSIGNED, iData LONGBLOB) CHARSET utf8mb4";

// Values at the edges of their column types (negative, past 32 bits, the
// unsigned maximum), every column but the name and the blob.
void FillEdgeValues(Item& in) {
  in.count = -7;
  in.balance = -5000000000LL;
  in.flag = 1;
  in.created = 1700000000;
  // An id of 0 is stored as NULL, so this also covers the null case.
  in.parent = 0;
  // 2.25 has an exact binary form, so it can pass through text and a float column without
  // rounding.
  in.price = 2.25f;
  in.delta = -3;
  in.amount = 4000000000u;
  in.code = 1234567890123ull;
  in.total = 4294967295u;
}

class BackendTest : public ::testing::TestWithParam<Backend> {
 protected:
  // The order matters. Cleanup drops what an earlier test left in the shared manager, then the
  // module and its connect string are set, and GetThreadInfo opens this thread's connection with
  // them.
  void SetUp() override {
    module_ = GetParam().module;
    manager_ = IQVDataManager::GetInstance();
    manager_->Cleanup();
    ASSERT_EQ(manager_->Initialize(module_.c_str()), 0u);
    std::wstring connect;
    if (module_ == L"sqlite") connect = L"suite.db";
    if (module_ == L"mysql") connect = MysqlConnectString();
    if (module_ == L"ado") connect = OdbcSqliteConnectString(folder_.Path(L"odbc.db"));
    ASSERT_FALSE(connect.empty());
    ASSERT_EQ(manager_->SetConnectString(module_.c_str(), connect.c_str()), 0u);
    ASSERT_NE(manager_->GetThreadInfo(), nullptr) << "cannot connect to " << GetParam().label;
    // The test server keeps its tables between runs, so an old one has to go before the CREATE.
    manager_->Execute(L"DROP TABLE IF EXISTS item");
    ASSERT_EQ(manager_->Execute(module_ == L"mysql" ? kMysqlDdl : kSqliteDdl), 0u);
    // Attached last, so that the connection opened above is not counted; the event counts in the
    // tests rely on this.
    manager_->SetDataEvent(&listener_);
  }

  void TearDown() override {
    // The manager outlives the fixture while the listener is a member of it, so the listener has
    // to be detached before the fixture is destroyed.
    manager_->Cleanup();
    manager_->SetDataEvent(nullptr);
  }

  // Runs on the calling thread's connection and so joins a transaction already open there. The 99
  // marks a failure of the builder and differs from the codes 0, 1 and 5 that the tests expect of
  // a query.
  DWORD Insert(const Item& item, ULONGLONG mask, UINT* id = nullptr) {
    CDBSmartQuery q(L"BackendTest::Insert", TRUE);
    CString sql(L"INSERT INTO item");
    if (QVMakeInsertMask(q.m_pInfo, sql, &item, mask, kItemTable) < 0) return 99;
    DWORD ret = q.Execute(sql);
    if (ret == 0 && id) ret = q.GetInsertId(L"item", *id);
    return ret;
  }

  // Sees uncommitted rows of the calling thread too, because it uses the same connection.
  LONG Count() {
    CDBSmartQuery q(L"BackendTest::Count");
    LONG count = -1;
    EXPECT_EQ(q.SelectCount(L"SELECT COUNT(*) FROM item", count), 0u);
    return count;
  }

  pelk::testing::TempProgramFolder folder_;
  std::wstring module_;
  IQVDataManager* manager_ = nullptr;
  CountingListener listener_;
};

TEST_P(BackendTest, OneConnectionPerThreadWithItsEvents) {
  // Closes the connection SetUp opened, so the next GetThreadInfo has to open one while the
  // listener is attached.
  manager_->CloseThreadDB();
  EXPECT_EQ(listener_.closed, 1);
  void* first = manager_->GetThreadInfo();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(manager_->GetThreadInfo(), first);
  EXPECT_EQ(listener_.created + listener_.opened, 1);  // the database exists by now
  EXPECT_EQ(listener_.afterOpen, 1);

  void* other = nullptr;
  // Joining first makes sure the thread has ended before its close event is counted. Its pointer
  // is just compared afterwards, since that connection is gone; `first` stayed open meanwhile, so
  // the two cannot share an address.
  std::thread([&] { other = manager_->GetThreadInfo(); }).join();
  EXPECT_NE(other, nullptr);
  EXPECT_NE(other, first);
  EXPECT_EQ(listener_.afterOpen, 2);
  // The thread's connection went with the thread.
  EXPECT_EQ(listener_.closed, 2);
  EXPECT_EQ(manager_->GetThreadInfo(), first);
}

TEST_P(BackendTest, ThreadsWriteThroughTheirOwnConnections) {
  constexpr int kThreads = 4, kRows = 20;
  std::vector<std::thread> threads;
  // The threads only count their failures, and the main thread checks the sum after the joins. An
  // ASSERT inside a thread would leave just the lambda, not the test.
  std::atomic<int> failures{0};
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      CDBSmartQuery q(L"BackendTest::Thread", TRUE);
      if (!q.IsValid() || q.Begin() != 0) {
        ++failures;
        return;
      }
      for (int i = 0; i < kRows; ++i) {
        Item item;
        // Keeps the values of the threads apart: thread 3 writes 300 to 319.
        item.count = t * 100 + i;
        CString sql(L"INSERT INTO item");
        QVMakeInsertMask(q.m_pInfo, sql, &item, kCount, kItemTable);
        if (q.Execute(sql) != 0) ++failures;
      }
      if (q.Commit() != 0) ++failures;
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(Count(), kThreads * kRows);
  // The main thread's connection was opened before the listener was attached, so just the four
  // threads count.
  EXPECT_EQ(listener_.afterOpen, kThreads);
  EXPECT_EQ(listener_.closed, kThreads);
}

TEST_P(BackendTest, TransactionRolledBackWhenQueryObjectGoes) {
  Item item;
  item.count = 1;
  {
    CDBSmartQuery q(L"BackendTest::Rollback");
    ASSERT_EQ(q.Begin(), 0u);
    // Insert has a query object of its own, yet its row belongs to q's transaction. That object
    // began nothing, so its end leaves the transaction open; the end of q without a Commit is what
    // removes the row.
    ASSERT_EQ(Insert(item, kCount), 0u);
  }
  EXPECT_EQ(Count(), 0);
  {
    CDBSmartQuery q(L"BackendTest::Commit");
    ASSERT_EQ(q.Begin(), 0u);
    ASSERT_EQ(Insert(item, kCount), 0u);
    ASSERT_EQ(q.Commit(), 0u);
  }
  EXPECT_EQ(Count(), 1);
}

// A Begin inside an open transaction joins it: the inner level's rollback
// undoes only its own rows, its commit hands them to the outer level, and
// nothing is stored before the outer commit.
TEST_P(BackendTest, TransactionsNestAsSavepoints) {
  struct Case {
    const char* name;
    bool innerCommits;
    bool outerCommits;
    LONG expected;
  };
  const Case cases[] = {
      {"inner rolled back, outer committed", false, true, 1},
      {"inner committed, outer committed", true, true, 2},
      {"inner committed, outer rolled back", true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one table, so rows left by the case before would spoil the counts.
    ASSERT_EQ(manager_->Execute(L"DELETE FROM item"), 0u);
    Item item;
    item.count = 1;
    {
      CDBSmartQuery outer(L"BackendTest::Outer");
      ASSERT_EQ(outer.Begin(), 0u);
      ASSERT_EQ(Insert(item, kCount), 0u);
      ASSERT_EQ(manager_->TransactionDepth(), 1);
      // Opened through the manager rather than a second query object, so the inner level is ended
      // by the explicit call below and not by a destructor.
      ASSERT_EQ(manager_->Begin(), 0u);
      EXPECT_EQ(manager_->TransactionDepth(), 2);
      ASSERT_EQ(Insert(item, kCount), 0u);
      ASSERT_EQ(c.innerCommits ? manager_->Commit() : manager_->Rollback(), 0u);
      EXPECT_EQ(manager_->TransactionDepth(), 1);
      EXPECT_EQ(Count(), c.innerCommits ? 2 : 1);  // the level's own view
      if (c.outerCommits) {
        ASSERT_EQ(outer.Commit(), 0u);
      }
    }  // else the outer query object rolls back
    // Back at 0 in both endings, after the outer Commit as well as after the destructor's
    // rollback.
    EXPECT_EQ(manager_->TransactionDepth(), 0);
    EXPECT_EQ(Count(), c.expected);
  }
}

TEST_P(BackendTest, RowsRoundTripThroughTheBuilders) {
  Item in;
  FillEdgeValues(in);
  // A single quote, a backslash, double quotes and Chinese characters: each could be damaged by
  // wrong escaping or a wrong character set.
  in.name = L"O'Brien \\ \"q\" 汉字";
  UINT id = 0;
  // The id is left out of the mask so that the database assigns it.
  ASSERT_EQ(Insert(in, kAllValues & ~kId, &id), 0u);
  EXPECT_NE(id, 0u);

  Item key;
  key.id = id;
  CString sql(L"SELECT ");
  QVMakeSelectMask(sql, kAllValues, kItemTable);
  sql += L"FROM item";
  CString where;
  ASSERT_GT(QVMakeWhereFilter(where, &key, kId, kItemTable), 0);
  sql += where;
  CDBSmartQuery q(L"BackendTest::Read");
  ASSERT_EQ(q.Select(sql), 0u);
  Item out;
  // Values no column holds, so the checks below fail if a column is skipped instead of read.
  out.created = 99;
  out.parent = 99;
  int index = 0;
  QVGetDatas2(q, index, &out, kAllValues, kItemTable);
  // QVGetDatas2 moves the index on by one for each column read: the table has 13 columns, and all
  // but the blob were selected.
  EXPECT_EQ(index, 12);
  EXPECT_EQ(out.id, id);
  EXPECT_EQ(out.count, in.count);
  EXPECT_EQ(out.balance, in.balance);
  EXPECT_EQ(out.flag, 1);
  EXPECT_STREQ(out.name, in.name);
  EXPECT_EQ(out.created, in.created);
  EXPECT_EQ(out.parent, 0u);  // null
  EXPECT_FLOAT_EQ(out.price, in.price);
  EXPECT_EQ(out.delta, in.delta);
  EXPECT_EQ(out.amount, in.amount);
  EXPECT_EQ(out.code, in.code);
  EXPECT_EQ(out.total, in.total);

  // A date-time of 0 is written as 1970 and read back as 0, like NULL.
  Item zero;
  zero.count = 1;
  ASSERT_EQ(Insert(zero, kCount | kCreated), 0u);
  ASSERT_EQ(q.Select(L"SELECT iName, created_at FROM item WHERE iCount=1"), 0u);
  Item back;
  back.created = 5;
  // The first read left the index at 12, so it has to go back to the first column.
  index = 0;
  QVGetDatas2(q, index, &back, kCreated | kName, kItemTable);
  EXPECT_EQ(back.created, 0);
  EXPECT_TRUE(back.name.IsEmpty());
}

TEST_P(BackendTest, QueryCodesAndCursor) {
  CDBSmartQuery q(L"BackendTest::Codes");
  // Code 5 means no row was found. The COUNT(*) below yields a row even for an empty table, so it
  // returns 0 with a count of 0.
  EXPECT_EQ(q.Select(L"SELECT id FROM item"), 5u);
  LONG count = -1;
  EXPECT_EQ(q.SelectCount(L"SELECT COUNT(*) FROM item", count), 0u);
  EXPECT_EQ(count, 0);
  LONG affected = -1;
  // Turns an update that touches no row into code 5, while a plain Execute reports the number of
  // rows alone.
  EXPECT_EQ(q.ExecuteCheckNotFind(L"UPDATE item SET iCount=1 WHERE id=12345", &affected), 5u);
  EXPECT_EQ(affected, 0);

  for (int i = 1; i <= 3; ++i) {
    Item item;
    item.count = i;
    item.name = L"same";
    ASSERT_EQ(Insert(item, kCount | kName), 0u);
  }
  EXPECT_EQ(q.Execute(L"UPDATE item SET iDelta=4 WHERE iCount>=2", &affected), 0u);
  EXPECT_EQ(affected, 2);
  // A matched row whose value does not change still counts.
  EXPECT_EQ(q.Execute(L"UPDATE item SET iName='same' WHERE iCount=1", &affected), 0u);
  EXPECT_EQ(affected, 1);

  // Made with new because it is handed to EndQuery at the end instead of going out of scope.
  auto* cursor = new CDBSmartQuery(L"BackendTest::Cursor");
  ASSERT_EQ(cursor->Select(L"SELECT iCount FROM item ORDER BY iCount"), 0u);
  std::vector<int> seen;
  // Select already stands on the first row, so the loop reads before it moves on. HasData ends it;
  // the result of MoveNext is not a reliable end test on a record set.
  while (cursor->HasData()) {
    seen.push_back(cursor->GetInt(0));
    cursor->MoveNext();
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(cursor->MoveNext());
  EXPECT_FALSE(cursor->HasData());
  // Tells a normal end of the rows from a step that failed, as both leave HasData false.
  EXPECT_FALSE(cursor->StepFailed());
  manager_->EndQuery(cursor);
  manager_->EndQuery(nullptr);
}

TEST_P(BackendTest, FailedStatementKeepsConnectionUsable) {
  CDBSmartQuery q(L"BackendTest::Errors");
  EXPECT_EQ(q.Execute(L"INSERT INTO no_such_table VALUES(1)"), 1u);
  EXPECT_EQ(q.GetLastError(), 1u);
  CString text;
  EXPECT_EQ(manager_->GetLastErrorText(text), 1u);
  EXPECT_FALSE(text.IsEmpty());
  EXPECT_EQ(q.Select(L"SELEC nonsense"), 1u);
  // Runs on the same connection, so its success shows that neither failed statement blocked it.
  EXPECT_EQ(Count(), 0);
}

TEST_P(BackendTest, BlobsNeedARowKey) {
  Item item;
  item.count = 1;
  UINT id = 0;
  ASSERT_EQ(Insert(item, kCount, &id), 0u);
  // The length is given because the first byte is a NUL, at which a plain literal would end and
  // leave the string empty.
  const std::string bytes("\x00\x01'\\\"blob\xff", 10);
  void* info = manager_->GetThreadInfo();
  if (module_ == L"ado") {
    EXPECT_EQ(manager_->SetBlobOn(info, L"item", L"iData", L"id", id, bytes.data(), 10),
              1u);  // not supported
    return;
  }
  // Three ways to miss a row: no key column and a key name that is not a plain column name are
  // both refused with 1, while a valid key with an unknown id gives 5.
  EXPECT_EQ(manager_->SetBlobOn(info, L"item", L"iData", nullptr, 0, bytes.data(), 10), 1u);
  EXPECT_EQ(manager_->SetBlobOn(info, L"item", L"iData", L"id; DROP TABLE item", id, bytes.data(), 10), 1u);
  EXPECT_EQ(manager_->SetBlobOn(info, L"item", L"iData", L"id", id + 100, bytes.data(), 10), 5u);
  ASSERT_EQ(manager_->SetBlobOn(info, L"item", L"iData", L"id", id, bytes.data(), 10), 0u);

  CDBSmartQuery q(L"BackendTest::Blob");
  // The column is selected twice so that it can be read both ways: the first copy into a stream,
  // the second with GetBlob into a buffer.
  ASSERT_EQ(q.Select(L"SELECT iData, iData FROM item"), 0u);
  Item out;
  int index = 0;
  QVGetDatas2(q, index, &out, kData, kItemTable);
  ASSERT_EQ(out.data.GetLength(), 10u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data.GetBuffer()), 10), bytes);
  char small[4] = {};
  // A buffer shorter than the value gets the leading bytes, and the return value is the number
  // copied: 4 of 10.
  EXPECT_EQ(q.GetBlob(1, small, 4), 4);
  EXPECT_EQ(std::string(small, 4), bytes.substr(0, 4));
}

// Bound statements carry what escaped text cannot: a binary value. Every
// other column comes back as the text path stores it, through a bound
// SELECT whose values longer than a first read buffer are read whole.
TEST_P(BackendTest, BlobAndValuesRoundTripThroughBoundStatements) {
  std::string blob;
  // Runs from 1 to 255 and starts again at 1: i = 254 gives 255, i = 255 gives 1. With the three
  // characters added below the blob is 303 bytes long.
  for (int i = 0; i < 300; ++i) blob += static_cast<char>(1 + i % 255);  // no NUL byte
  blob += "'\\\"";
  Item in;
  FillEdgeValues(in);
  // 12 characters 20 times make 240, which still fits VARCHAR(255).
  for (int i = 0; i < 20; ++i) in.name += L"O'Brien \\ \u6c49\u5b57";  // past 64 bytes
  ASSERT_TRUE(in.data.Write(blob.data(), static_cast<DWORD>(blob.size())));

  CDBSmartQuery q(L"BackendTest::Bound");
  CDBStatement insert(L"INSERT INTO item");
  // Adds the blob column, which the text path leaves out, and drops the id so that the database
  // assigns it.
  ASSERT_TRUE(QVBindInsertMask(insert, &in, (kAllValues | kData) & ~kId, kItemTable));
  ASSERT_EQ(q.Execute(insert), 0u);
  UINT id = 0;
  ASSERT_EQ(q.GetInsertId(L"item", id), 0u);

  Item key;
  key.id = id;
  CString columns(L"SELECT ");
  QVMakeSelectMask(columns, kAllValues | kData, kItemTable);
  CDBStatement select(columns);
  select += L"FROM item";
  // key.parent is 0, so two conditions are written but a single value is bound, the id.
  ASSERT_EQ(QVBindWhereFilter(select, &key, kId | kParent, kItemTable, true), 2);  // id=? and parent is null
  ASSERT_EQ(q.Select(select), 0u);
  Item out;
  out.parent = 99;
  int index = 0;
  QVGetDatas2(q, index, &out, kAllValues | kData, kItemTable);
  EXPECT_EQ(out.id, id);
  EXPECT_EQ(out.count, in.count);
  EXPECT_EQ(out.balance, in.balance);
  EXPECT_EQ(out.flag, 1);
  EXPECT_STREQ(out.name, in.name);
  EXPECT_EQ(out.created, in.created);
  EXPECT_EQ(out.parent, 0u);
  EXPECT_FLOAT_EQ(out.price, in.price);
  EXPECT_EQ(out.delta, in.delta);
  EXPECT_EQ(out.amount, in.amount);
  EXPECT_EQ(out.code, in.code);
  EXPECT_EQ(out.total, in.total);
  ASSERT_EQ(out.data.GetLength(), blob.size());
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(out.data.GetBuffer()), blob.size()), blob);

  // The same shape again (a cached statement on SQLite) with other values,
  // while the first set is still open.
  Item other;
  other.count = 8;
  other.name = L"second";
  CDBStatement again(L"INSERT INTO item");
  ASSERT_TRUE(QVBindInsertMask(again, &other, kCount | kName, kItemTable));
  // A second query object, so that the result held by q is not closed by this insert.
  CDBSmartQuery second(L"BackendTest::Bound2");
  ASSERT_EQ(second.Execute(again), 0u);
  CDBStatement count(L"SELECT COUNT(*) FROM item");
  // Only the new row has this name, so the count is 1 although the table holds two rows.
  QVBindWhereFilter(count, &other, kName, kItemTable, true);
  LONG n = 0;
  ASSERT_EQ(second.SelectCount(count, n), 0u);
  EXPECT_EQ(n, 1);
  LONG affected = -1;
  CDBStatement none(L"UPDATE item SET iCount=? WHERE id=?");
  // For hand-written marks the values are added in the order of the marks: 1 for iCount, then an
  // id that no row has.
  none.AddInt32(1);
  none.AddUint32(id + 100);
  EXPECT_EQ(second.ExecuteCheckNotFind(none, &affected), 5u);
  EXPECT_EQ(affected, 0);
}

// The last argument names each run by its label, as in QueryCodesAndCursor/sqlite. GoogleTest
// wants these names unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(AllBackEnds, BackendTest,
                         ::testing::Values(Backend{"sqlite", L"sqlite"}, Backend{"mysql", L"mysql"},
                                           Backend{"ado", L"ado"}),
                         [](const ::testing::TestParamInfo<Backend>& info) { return info.param.label; });

}  // namespace
