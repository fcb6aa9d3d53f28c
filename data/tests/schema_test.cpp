// Schema creation and migration on SQLite and on the MariaDB test server.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "data/pay_follow_ups.h"
#include "data/records/all_records.h"
#include "data/schema_migration.h"
#include "data/schema_statements.h"
#include "data/sql_dialect.h"
#include "data/tests/backend_test.h"
#include "database/smart_query.h"

using pelk::datatest::Backend;
using pelk::datatest::DataEnv;

namespace {

std::set<std::wstring> Columns(CDataManager&, Backend backend, LPCTSTR table) {
  CString sql;
  if (backend == pelk::datatest::kSqlite)
    sql.Format(L"SELECT name FROM pragma_table_info('%s')", table);
  else
    sql.Format(
        L"SELECT column_name FROM information_schema.columns WHERE table_schema=DATABASE() AND "
        L"table_name='%s'",
        table);
  // Column names compare without case in both back ends (a step adds
  // "CEnablePosPay" where new databases have "cEnablePosPay").
  std::set<std::wstring> names;
  for (const std::wstring& name : pelk::datatest::FirstColumnTexts(sql))
    names.insert(CString(name.c_str()).MakeLower().GetString());
  return names;
}

LONG Version(CDataManager& data) {
  return data.GetSettingLong(nullptr, nullptr, L"database", L"version", -1);
}

// Turns a current database back into one of an older version: tables that
// later steps create are dropped, columns that later steps add are removed.
void MakeOldDatabase(CDataManager& data, int version) {
  int count = 0;
  const MIGRATION_ITEM* steps = PelkMigrationSteps(&count);
  std::set<std::wstring> created;
  for (int i = 0; i < count; ++i)
    if (steps[i].kind == CREATE_TABLE && steps[i].step >= version) created.insert(steps[i].table);
  for (const auto& table : created) data.ExecSQL(CString((L"DROP TABLE " + table).c_str()));
  for (int i = count - 1; i >= 0; --i) {
    const MIGRATION_ITEM& item = steps[i];
    if (item.kind != ADD_COLUMN || item.step < version) continue;
    // A table created by an earlier step is made with all its columns.
    bool madeByStep = false;
    for (int j = 0; j < count; ++j)
      madeByStep |= steps[j].kind == CREATE_TABLE && CString(steps[j].table) == item.table;
    if (madeByStep || created.count(item.table)) continue;
    CString column(item.text);
    column = column.Left(column.Find(L' '));
    CString sql;
    sql.Format(L"ALTER TABLE %s DROP COLUMN %s", item.table, column.GetString());
    ASSERT_EQ(0u, data.ExecSQL(sql)) << sql.GetString();
  }
  ASSERT_EQ(0u, data.SetSettingLong(nullptr, nullptr, L"database", L"version", version));
}

// The database is opened but not yet checked: the tests look at its creation.
class SchemaTest : public pelk::datatest::BackendTest {
 protected:
  void SetUp() override { OpenFresh(); }
};

TEST_P(SchemaTest, NewDatabaseHasEveryTableAtCurrentVersion) {
  CDataManager& data = env_.Data();
  ASSERT_EQ(0u, data.CheckDatabase());
  EXPECT_EQ(34, Version(data));
  CSetting row;
  row.sSection = L"database";
  row.sName = L"version";
  row.m_ullWhere = SettingCol::sSection | SettingCol::sName;
  row.m_ullMask = SettingCol::sType | SettingCol::sValue;
  ASSERT_EQ(0u, data.GetSetting(row));
  EXPECT_EQ(CString(L"string"), row.sType);
  EXPECT_EQ(CString(L"34"), row.sValue);

  // Every column of every record's column table is in its table.
  struct Kind {
    LPCTSTR table;
    const tagFILED_DEFINE* fields;
  };
#define PELK_KIND_ROW(Family, Class, Table) {L## #Table, Class::GetFieldDefine()},
  const Kind kinds[] = {PELK_RECORD_KINDS(PELK_KIND_ROW)};
#undef PELK_KIND_ROW
  ASSERT_EQ(PELK_SCHEMA_TABLE_COUNT, static_cast<int>(sizeof(kinds) / sizeof(kinds[0])));
  for (const Kind& kind : kinds) {
    const auto columns = Columns(data, GetParam(), kind.table);
    for (const tagFILED_DEFINE* e = kind.fields; e->name; ++e)
      EXPECT_TRUE(columns.count(CString(e->name).MakeLower().GetString())) << kind.table << "." << e->name;
  }
}

TEST_P(SchemaTest, MigratesStepByStepToTheSameSchema) {
  CDataManager& data = env_.Data();
  ASSERT_EQ(0u, data.CheckDatabase());
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  std::vector<std::set<std::wstring>> fresh;
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i)
    fresh.push_back(Columns(data, GetParam(), tables[i].table));
  // Made on every open, outside the schema's tables: an older one gains its later columns by the steps.
  const auto followUps = Columns(data, GetParam(), kPayFollowUpTable);
  EXPECT_TRUE(followUps.count(L"pftill"));

  for (int from : {1, 4, 28, 33}) {
    SCOPED_TRACE(from);
    MakeOldDatabase(env_.Data(), from);
    if (from == 4) {
      ASSERT_EQ(0u, env_.Data().ExecSQL(L"INSERT INTO pelkProduct (pBusinessId,pStock) VALUES(1,7)"));
    }
    if (from == 28) {
      env_.Data().SetSettingLong(nullptr, SETTING_SYNC_CATEGORY_LAST_UPDATED, 99);
      env_.Data().SetSettingLong(nullptr, SETTING_SYNC_PRODUCT_LAST_UPDATED, 99);
      // A database that never had the table of payments in doubt: the step
      // adding its column passes it by, and the open makes it whole.
      CString drop;
      drop.Format(L"DROP TABLE %s", kPayFollowUpTable);
      ASSERT_EQ(0u, env_.Data().ExecSQL(drop));
    }
    ASSERT_EQ(0u, env_.Reopen());
    env_.TakeLog();
    ASSERT_EQ(0u, env_.Data().CheckDatabase());  // the first connection migrates
    EXPECT_FALSE(env_.LogContains(L"Failed to add column pfTill"));
    EXPECT_EQ(34, Version(env_.Data()));
    for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i)
      EXPECT_EQ(fresh[i], Columns(env_.Data(), GetParam(), tables[i].table)) << tables[i].table;
    EXPECT_EQ(followUps, Columns(env_.Data(), GetParam(), kPayFollowUpTable));
    if (from == 4) {
      CProduct product;
      product.m_ullMask = (1ULL << 18) | (1ULL << 19);  // pStock, pSalableStock
      ASSERT_EQ(0u, env_.Data().GetProduct(product));
      EXPECT_EQ(7u, product.pSalableStock);
      env_.Data().ExecSQL(L"DELETE FROM pelkProduct");
    }
    if (from == 28) {
      EXPECT_EQ(0, env_.Data().GetSettingLong(nullptr, SETTING_SYNC_CATEGORY_LAST_UPDATED));
      EXPECT_EQ(0, env_.Data().GetSettingLong(nullptr, SETTING_SYNC_PRODUCT_LAST_UPDATED));
    }
  }
}

TEST_P(SchemaTest, UnsupportedAndNewerVersionsAreLeftAlone) {
  struct Case {
    LONG stored;
    LONG expected;
  };
  for (const Case& c : {Case{0, 0}, Case{-3, -3}, Case{35, 35}}) {
    ASSERT_EQ(0u, env_.Data().SetSettingLong(nullptr, nullptr, L"database", L"version", c.stored));
    ASSERT_EQ(0u, env_.Reopen());
    EXPECT_EQ(c.expected, Version(env_.Data())) << c.stored;
  }
}

TEST_P(SchemaTest, FailingEarlyStepIsRolledBack) {
  // A version-1 database whose station already has sCode: step 1 fails.
  MakeOldDatabase(env_.Data(), 1);
  ASSERT_EQ(0u, env_.Data().ExecSQL(L"ALTER TABLE pelkStation ADD sCode varchar(32)"));
  ASSERT_EQ(0u, env_.Reopen());
  ASSERT_EQ(0u, env_.Data().CheckDatabase());
  EXPECT_EQ(1, Version(env_.Data()));
  EXPECT_FALSE(Columns(env_.Data(), GetParam(), L"pelkStation").count(L"saddress"));
  EXPECT_TRUE(env_.LogContains(L"Failed to add column sAddress") ||
              env_.LogContains(L"Failed to add column sCode"));
}

TEST_P(SchemaTest, TwoThreadsMigrateOnce) {
  MakeOldDatabase(env_.Data(), 1);
  ASSERT_EQ(0u, env_.Reopen());
  env_.TakeLog();
  std::thread a([&] { env_.Data().CheckDatabase(); });
  std::thread b([&] { env_.Data().CheckDatabase(); });
  a.join();
  b.join();
  int sets = 0;
  for (const auto& line : env_.TakeLog()) sets += line.find(L"set new version : ") != std::wstring::npos;
  EXPECT_EQ(33, sets);  // every step ran once
  EXPECT_EQ(34, Version(env_.Data()));
}

// A first start killed while it created the tables leaves the first n of
// them and no version row (MySQL keeps each CREATE at once); the next start
// completes the schema before anything uses it.
TEST_P(SchemaTest, FirstCreationCutShortIsCompleted) {
  ASSERT_EQ(0u, env_.Data().CheckDatabase());
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  std::vector<std::set<std::wstring>> fresh;
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i)
    fresh.push_back(Columns(env_.Data(), GetParam(), tables[i].table));
  // The first table, the third (where a real kill left one), one in the
  // middle, and all tables without their version row.
  for (int made : {1, 3, 12, 28, 29}) {
    SCOPED_TRACE(made);
    // The schema is whole here: cut it back to its first `made` tables.
    for (int i = made; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
      CString drop;
      drop.Format(L"DROP TABLE %s", tables[i].table);
      ASSERT_EQ(0u, env_.Data().ExecSQL(drop));
    }
    ASSERT_EQ(0u, env_.Data().ExecSQL(L"DELETE FROM pelkSetting"));
    ASSERT_EQ(0u, env_.Reopen());
    env_.TakeLog();
    ASSERT_EQ(0u, env_.Data().CheckDatabase());
    EXPECT_EQ(34, Version(env_.Data()));
    for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i)
      EXPECT_EQ(fresh[i], Columns(env_.Data(), GetParam(), tables[i].table)) << tables[i].table;
    EXPECT_FALSE(env_.LogContains(L"Failed to add column"));
    CBusiness shop;
    shop.bUsername = L"owner";
    shop.m_ullMask = BusinessCol::bUsername;
    EXPECT_EQ(0u, env_.Data().AddBusiness(shop));
  }
}

PELK_BACKEND_TESTS(SchemaTest);

// The database layer alone on the program folder's SQLite file, as another
// program sees it: no data manager answers its connection events.
IQVDataManager* BareSqlite(const DataEnv& env) {
  IQVDataManager* db = IQVDataManager::GetInstance();
  db->SetDataEvent(nullptr);
  db->Initialize(L"sqlite");
  db->SetConnectString(L"sqlite", env.Folder().Path(L"pelkdesk.db").c_str());
  return db;
}

TEST(SchemaFileTest, DefaultFileIsCreatedForItsOwnerOnly) {
  DataEnv env;
  ASSERT_EQ(0u, env.OpenRaw(""));  // SQLite, "pelkdesk.db" in the program folder
  ASSERT_EQ(0u, env.Data().CheckDatabase());
  struct stat st;
  ASSERT_EQ(0, stat(env.Folder().NativePath("pelkdesk.db").c_str(), &st));
  EXPECT_EQ(0u, st.st_mode & 077u);
}

TEST(SchemaFileTest, SchemaBeingCreatedByAnotherProgramIsNotCreatedTwice) {
  DataEnv env;
  IQVDataManager* db = BareSqlite(env);
  // "Another program": a connection of its own that is writing the schema
  // and commits a moment after this one has found the file without it.
  std::atomic<bool> begun{false};
  std::thread other([&] {
    // Its statements go straight to its connection: the commit must not wait
    // for the layer, which the open below holds while it looks at the file.
    void* own = db->GetThreadInfo();
    ASSERT_NE(nullptr, own);
    ASSERT_EQ(0u, db->ExecuteOn(own, L"BEGIN IMMEDIATE TRANSACTION"));
    ASSERT_EQ(0u, db->ExecuteOn(own, PelkSchemaTables()[0].create));
    ASSERT_EQ(0u, db->ExecuteOn(own,
                                L"INSERT INTO pelkSetting (sSection,sType,sName,sValue) "
                                L"VALUES('database','string','version','33')"));
    begun = true;
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(0u, db->ExecuteOn(own, L"COMMIT TRANSACTION"));
    db->CloseThreadDB();
  });
  while (!begun) std::this_thread::yield();

  ASSERT_EQ(0u, env.Open(pelk::datatest::kSqlite));
  ASSERT_EQ(0u, env.Data().CheckDatabase());
  other.join();
  CSetting version;
  version.sSection = L"database";
  version.sName = L"version";
  version.m_ullWhere = SettingCol::sSection | SettingCol::sName;
  LONG rows = 0;
  ASSERT_EQ(0u, env.Data().GetSettingCount(version, nullptr, rows));
  EXPECT_EQ(1, rows);
}

TEST(SchemaFileTest, FailedCreationFailsTheOpenAndIsRetried) {
  DataEnv env;
  // An index named like a table makes that table's CREATE fail.
  IQVDataManager* db = BareSqlite(env);
  ASSERT_EQ(0u, db->Execute(L"CREATE TABLE blocker(a int)"));
  ASSERT_EQ(0u, db->Execute(L"CREATE INDEX pelkOrder ON blocker(a)"));
  db->Cleanup();

  ASSERT_EQ(0u, env.Open(pelk::datatest::kSqlite));
  EXPECT_EQ(11u, env.Data().CheckDatabase());
  EXPECT_TRUE(env.LogContains(L"Failed to add table pelkOrder"));

  env.Close();
  BareSqlite(env);
  LONG tables = -1;
  {
    CDBSmartQuery query(L"test", QUERY_QUIET, QUERY_NOT_NESTED);
    ASSERT_EQ(0u, query.SelectCount(L"SELECT count(*) FROM sqlite_master WHERE name LIKE 'pelkS%'", tables));
  }
  EXPECT_EQ(0, tables);  // rolled back whole: no settings table, no version row
  ASSERT_EQ(0u, db->Execute(L"DROP INDEX pelkOrder"));
  db->Cleanup();

  ASSERT_EQ(0u, env.Reopen());
  EXPECT_EQ(0u, env.Data().CheckDatabase());
  EXPECT_EQ(34, Version(env.Data()));
}

TEST(SchemaFileTest, UnknownModuleNameFailsInitialize) {
  DataEnv env;
  EXPECT_EQ(11u, env.OpenRaw("[database]\nmodule=SQLITE\n"));
}

}  // namespace

namespace {

TEST(SqlDialectTest, MysqlSpellingOfSqliteTypes) {
  struct Case {
    LPCTSTR sqlite;
    LPCTSTR mysql;
  };
  const Case cases[] = {
      {L"CREATE TABLE t(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,a tinyint default(0))",
       L"CREATE TABLE t(id INTEGER PRIMARY KEY AUTO_INCREMENT NOT NULL,a tinyint default 0)"},
      {L"ALTER TABLE pelkProduct ADD pDelete tiny int default 0;",
       L"ALTER TABLE pelkProduct ADD pDelete tinyint default 0;"},
      {L"x(bid int int not null,ptBarcodePen float default(0.264583319))",
       L"x(bid int not null,ptBarcodePen float default 0.264583319)"},
      {L"pointy interval", L"pointy interval"},  // words, not parts of words
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CString(c.mysql), PelkDialectSql(c.sqlite, PELK_DIALECT_MYSQL));
    EXPECT_EQ(CString(c.sqlite), PelkDialectSql(c.sqlite, PELK_DIALECT_SQLITE));
  }
}

TEST(SqlDialectTest, MysqlTablesAreUtf8mb4) {
  for (LPCTSTR create : {L"CREATE TABLE t(a int default(0));", L"CREATE TABLE t(a int default(0)) ;\n"}) {
    EXPECT_EQ(CString(L"CREATE TABLE t(a int default 0) DEFAULT CHARSET=utf8mb4;"),
              PelkCreateTableSql(create, PELK_DIALECT_MYSQL));
    EXPECT_EQ(CString(create), PelkCreateTableSql(create, PELK_DIALECT_SQLITE));
  }
}

}  // namespace
