// What only the "ado" (ODBC) back end does.
#include <gtest/gtest.h>

#include "database/ado/ado_module.h"
#include "database/tests/db_test_env.h"
#include "testing/temp_program_folder.h"

using namespace dbtest;

namespace {

TEST(AdoBackendTest, EmptyConnectStringFailsWithoutCallingTheDriver) {
  CAdoDBConnection c;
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
  EXPECT_EQ(set->GetInt(0), 3);
  EXPECT_EQ(set->GetInt64(2), 5000000000LL);
  CString text(L"kept");
  EXPECT_STREQ(set->GetString(3, text), L"kept");  // index past the last column
  EXPECT_TRUE(set->MoveNext());
  EXPECT_EQ(set->GetInt(0), -2);
  EXPECT_STREQ(set->GetString(1, text), L"");
  EXPECT_TRUE(set->MoveNext());  // onto end of file
  EXPECT_FALSE(set->HasData());
  EXPECT_FALSE(set->MoveNext());
  c.CloseSet(&set);
}

}  // namespace
