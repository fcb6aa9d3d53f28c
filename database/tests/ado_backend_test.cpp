// What only the "ado" (ODBC) back end does.
#include <gtest/gtest.h>

#include "database/ado/ado_module.h"
#include "database/connection_manager.h"
#include "database/escape.h"
#include "database/smart_query.h"
#include "database/tests/db_test_env.h"
#include "testing/temp_program_folder.h"

using namespace dbtest;

namespace {

TEST(AdoBackendTest, EmptyConnectStringFailsWithoutCallingTheDriver) {
  CAdoDBConnection c;
  // Starts at 5 so that the 0 below proves Open wrote it, even though it failed.
  int created = 5;
  EXPECT_EQ(c.Open(L"", &created), 1u);
  EXPECT_EQ(created, 0);
  EXPECT_EQ(c.GetWrapper().IsOpen(), 0);
  EXPECT_STREQ(c.GetWrapper().GetErrorsText(), L"");
}

TEST(AdoBackendTest, RecordSetsAndErrors) {
  pelk::testing::TempProgramFolder folder;
  CAdoDBConnection c;
  ASSERT_EQ(c.Open(OdbcSqliteConnectString(folder.Path(L"ado.db")).c_str(), nullptr), 0u);
  ASSERT_EQ(
      c.Execute(L"CREATE TABLE t (id INTEGER PRIMARY KEY, r DOUBLE, s VARCHAR(20), big BIGINT)", nullptr),
      0u);
  // The table exists by now, so this fails and leaves an error text to look at.
  EXPECT_EQ(c.Execute(L"CREATE TABLE t (x INTEGER)", nullptr), 1u);
  EXPECT_NE(std::wstring(c.GetLastErrorText()).find(L"Description: "), std::wstring::npos);

  CDBSet* set = nullptr;
  // A select that matches nothing is a result; the query object then reports no row.
  ASSERT_EQ(c.Query(L"SELECT id FROM t", &set), 0u);
  EXPECT_FALSE(set->MoveFirst());
  EXPECT_FALSE(set->HasData());
  c.CloseSet(&set);

  ASSERT_EQ(c.Execute(L"INSERT INTO t (r, s, big) VALUES(2.5, 'x', 5000000000)", nullptr), 0u);
  UINT id = 0;
  EXPECT_EQ(c.GetInsertId(L"t", id), 0u);
  EXPECT_EQ(id, 1u);
  ASSERT_EQ(c.Execute(L"INSERT INTO t (r, s) VALUES(-2.5, NULL)", nullptr), 0u);
  ASSERT_EQ(c.Query(L"SELECT r, s, big FROM t ORDER BY id", &set), 0u);
  ASSERT_TRUE(set->MoveFirst());
  // Halves round upwards: 2.5 becomes 3, and -2.5 below becomes -2, not -3.
  EXPECT_EQ(set->GetInt(0), 3);
  // Past 32 bits: with its high half lost the value would read 705032704.
  EXPECT_EQ(set->GetInt64(2), 5000000000LL);
  CString text(L"kept");
  EXPECT_STREQ(set->GetString(3, text), L"kept");  // index past the last column
  EXPECT_TRUE(set->MoveNext());
  EXPECT_EQ(set->GetInt(0), -2);
  // `text` still holds "kept" here, so the empty result shows that NULL overwrites the caller's
  // string, while an index past the last column leaves it alone.
  EXPECT_STREQ(set->GetString(1, text), L"");
  // Stepping off the last row still returns true, and just the next call returns false. A loop
  // over rows therefore has to test HasData, not the result of MoveNext.
  EXPECT_TRUE(set->MoveNext());  // onto end of file
  EXPECT_FALSE(set->HasData());
  EXPECT_FALSE(set->MoveNext());
  c.CloseSet(&set);
}

// MariaDB through ODBC reads a backslash in quoted text as an escape: a
// value ending in one must not close its quotes.
TEST(AdoBackendTest, MariadbThroughOdbcKeepsValuesInsideTheirQuotes) {
  const std::wstring connect = OdbcMariadbConnectString();
  ASSERT_FALSE(connect.empty());
  IQVDataManager* manager = IQVDataManager::GetInstance();
  // The manager is shared by the whole process, so whatever an earlier test set up is dropped
  // first.
  manager->Cleanup();
  ASSERT_EQ(manager->Initialize(L"ado"), 0u);
  manager->SetConnectString(L"ado", connect.c_str());
  ASSERT_NE(manager->GetThreadInfo(), nullptr) << "MariaDB ODBC driver";
  manager->Execute(L"DROP TABLE IF EXISTS adoesc");
  ASSERT_EQ(manager->Execute(L"CREATE TABLE adoesc (id INT AUTO_INCREMENT PRIMARY KEY, s VARCHAR(100))"), 0u);
  // If the quote were merely doubled, the server would read \' as a literal quote and take the
  // second quote as the end of the text, and the rest would run as SQL.
  const wchar_t kHostile[] = L"x\\' OR 1=1 -- ";
  CString escaped, sql, back;
  ASSERT_TRUE(QVEscapeString(kHostile, escaped));
  sql.Format(L"INSERT INTO adoesc (s) VALUES('%s')", static_cast<LPCTSTR>(escaped));
  {
    // The inner block ends this query object before the table it reads is dropped.
    CDBSmartQuery q(L"AdoBackendTest::Escape");
    EXPECT_EQ(q.Execute(sql), 0u);
    UINT id = 0;
    EXPECT_EQ(q.GetInsertId(L"adoesc", id), 0u);
    EXPECT_EQ(id, 1u);
    ASSERT_EQ(q.Select(L"SELECT s FROM adoesc"), 0u);
    EXPECT_STREQ(q.GetString(0, back), kHostile);
  }
  manager->Execute(L"DROP TABLE adoesc");
  manager->Cleanup();
}

}  // namespace
