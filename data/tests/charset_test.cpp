// Chinese text on a MariaDB database whose default character set is latin1:
// the tables the program makes hold it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/records/all_records.h"
#include "data/schema_statements.h"
#include "data/sql_dialect.h"
#include "data/tests/data_test_env.h"
#include "database/connection_manager.h"
#include "database/smart_query.h"

using pelk::datatest::DataEnv;
using pelk::datatest::Env;

namespace {

constexpr char kDatabase[] = "pelklatin1";
constexpr wchar_t kChinese[] = L"宫保鸡丁，少辣";

class MysqlCharsetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pelk::datatest::HaveMysql() || Env("PELK_MYSQL_ADMIN_USER").empty())
      GTEST_SKIP() << "no MariaDB test server";
    RunAsAdmin("", {L"DROP DATABASE IF EXISTS " + DatabaseName(),
                    L"CREATE DATABASE " + DatabaseName() + L" CHARACTER SET latin1"});
  }

  void TearDown() override {
    if (IsSkipped()) return;
    env_.reset();  // its connections go before the database does
    RunAsAdmin("", {L"DROP DATABASE IF EXISTS " + DatabaseName()});
  }

  static std::wstring DatabaseName() { return std::wstring(kDatabase, kDatabase + sizeof(kDatabase) - 1); }

  // Runs statements as the server's administrator, outside the data manager
  // (none may be open: both use the one connection layer).
  static void RunAsAdmin(const std::string& db, const std::vector<std::wstring>& statements) {
    IQVDataManager* layer = IQVDataManager::GetInstance();
    layer->SetDataEvent(nullptr);
    layer->Initialize(L"mysql");
    const std::string connect = "{\"host\":\"" + Env("PELK_MYSQL_HOST") +
                                "\",\"port\":" + Env("PELK_MYSQL_PORT") + ",\"db\":\"" + db +
                                "\",\"user\":\"" + Env("PELK_MYSQL_ADMIN_USER") + "\",\"pwd\":\"" +
                                Env("PELK_MYSQL_ADMIN_PASSWORD") + "\"}";
    layer->SetConnectString(L"mysql", CString(connect.c_str()));
    for (const std::wstring& sql : statements) EXPECT_EQ(0u, layer->Execute(sql.c_str())) << sql;
    layer->Cleanup();
  }

  // Opens the data manager on the latin1 database and brings its schema current.
  CDataManager& Open() {
    env_ = std::make_unique<DataEnv>();
    const std::string ini = "[database]\nmodule=mysql\n[mysql]\nhost=" + Env("PELK_MYSQL_HOST") + ":" +
                            Env("PELK_MYSQL_PORT") + "\ndb=" + kDatabase +
                            "\nuser=" + Env("PELK_MYSQL_ADMIN_USER") +
                            "\npwd=" + Env("PELK_MYSQL_ADMIN_PASSWORD") + "\n";
    EXPECT_EQ(0u, env_->OpenRaw(ini));
    EXPECT_EQ(0u, env_->Data().CheckDatabase());
    return env_->Data();
  }

  static LONG Utf8mb4Tables() {
    CDBSmartQuery query(L"test", QUERY_QUIET, QUERY_NOT_NESTED);
    LONG count = -1;
    EXPECT_EQ(0u, query.SelectCount(L"SELECT count(*) FROM information_schema.tables WHERE "
                                    L"table_schema=DATABASE() AND table_collation LIKE 'utf8mb4%'",
                                    count));
    return count;
  }

  // Saves an order with Chinese text and reads it back.
  static void ExpectChineseOrderKept(CDataManager& data) {
    COrder order;
    order.oBusinessId = 1;
    order.MakeGuid();
    order.MakeOrderNumber(1, 1);
    order.oStatus = L"WAIT_PAY";
    order.oRemark = kChinese;
    COrderProduct line;
    line.opBusinessId = 1;
    line.opName = kChinese;
    line.MakeGuid();
    line.m_ullMask = OrderProductCol::kAll & ~OrderProductCol::id & ~OrderProductCol::opOrderId;
    order.AddOrderProduct(line);
    order.MakeSubject();
    order.m_ullMask = OrderCol::kAll & ~OrderCol::id;
    ASSERT_EQ(0u, data.AddOrderEx(order));

    COrder loaded;
    loaded.id = order.id;
    loaded.m_ullMask = OrderCol::kAll;
    loaded.m_ullWhere = OrderCol::id;
    ASSERT_EQ(0u, data.GetOrderEx(loaded));
    EXPECT_EQ(CString(kChinese), loaded.oRemark);
    EXPECT_EQ(order.oSubject, loaded.oSubject);
    ASSERT_EQ(1, loaded.GetProductCount());
    EXPECT_EQ(CString(kChinese), loaded.GetOrderProductList().GetHead()->opName);
  }

  std::unique_ptr<DataEnv> env_;
};

// The schema's tables and the two of the payments waiting on the cloud.
constexpr LONG kAllTables = PELK_SCHEMA_TABLE_COUNT + 2;

TEST_F(MysqlCharsetTest, NewSchemaHoldsChineseText) {
  CDataManager& data = Open();
  EXPECT_EQ(kAllTables, Utf8mb4Tables());
  ExpectChineseOrderKept(data);
}

// An older version made its tables in the database's latin1: the upgrade
// converts each once, and Chinese text is then kept.
TEST_F(MysqlCharsetTest, Latin1TablesOfAnOlderVersionAreConvertedOnce) {
  std::vector<std::wstring> older;
  const SCHEMA_TABLE* tables = PelkSchemaTables();
  for (int i = 0; i < PELK_SCHEMA_TABLE_COUNT; ++i) {
    CString create = PelkDialectSql(tables[i].create, PELK_DIALECT_MYSQL);  // no character set of its own
    older.push_back(create.GetString());
  }
  older.push_back(
      L"INSERT INTO pelkSetting (sSection,sType,sName,sValue) VALUES('database','string','version','33')");
  RunAsAdmin(kDatabase, older);
  // One text column narrowed in a table that is otherwise utf8mb4.
  RunAsAdmin(kDatabase, {L"ALTER TABLE pelkPayment CONVERT TO CHARACTER SET utf8mb4",
                         L"ALTER TABLE pelkPayment MODIFY pCurrency varchar(32) CHARACTER SET latin1"});
  CDataManager& data = Open();
  EXPECT_EQ(kAllTables, Utf8mb4Tables());
  int converted = 0;
  for (const auto& line : env_->TakeLog()) converted += line.find(L"converted table ") != std::wstring::npos;
  EXPECT_EQ(PELK_SCHEMA_TABLE_COUNT, converted);
  {
    // The query's connection goes with the reopen below: it ends first.
    CDBSmartQuery query(L"test", QUERY_QUIET, QUERY_NOT_NESTED);
    LONG narrow = -1;
    ASSERT_EQ(0u, query.SelectCount(
                      L"SELECT count(*) FROM information_schema.columns WHERE table_schema=DATABASE() "
                      L"AND character_set_name<>'utf8mb4'",
                      narrow));
    EXPECT_EQ(0, narrow);
  }
  ExpectChineseOrderKept(data);

  ASSERT_EQ(0u, env_->Reopen());
  ASSERT_EQ(0u, env_->Data().CheckDatabase());
  for (const auto& line : env_->TakeLog())
    EXPECT_EQ(std::wstring::npos, line.find(L"converted table ")) << line;
}

}  // namespace
