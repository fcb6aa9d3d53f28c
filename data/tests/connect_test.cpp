// Opening the MySQL database with the values of "pelkdesk.ini".
#include <gtest/gtest.h>

#include <string>

#include "data/tests/data_test_env.h"
#include "database/connection_manager.h"

using pelk::datatest::DataEnv;
using pelk::datatest::Env;

namespace {

// Runs statements as the server's administrator, outside the data manager.
void RunAsAdmin(std::initializer_list<const wchar_t*> statements) {
  // The layer is a single shared instance, so the event sink, module and connect string are set
  // anew on each call, and Cleanup ends the session for the next user. The connect string names no
  // database, as ALTER USER needs none.
  IQVDataManager* db = IQVDataManager::GetInstance();
  db->SetDataEvent(nullptr);
  db->Initialize(L"mysql");
  const std::string connect =
      "{\"host\":\"" + Env("PELK_MYSQL_HOST") + "\",\"port\":" + Env("PELK_MYSQL_PORT") + ",\"user\":\"" +
      Env("PELK_MYSQL_ADMIN_USER") + "\",\"pwd\":\"" + Env("PELK_MYSQL_ADMIN_PASSWORD") + "\"}";
  db->SetConnectString(L"mysql", CString(connect.c_str()));
  // A failed statement is recorded without leaving the function, so Cleanup still runs.
  for (const wchar_t* sql : statements) EXPECT_EQ(0u, db->Execute(sql)) << sql;
  db->Cleanup();
}

// Gives the test user another password for the test's length.
class PasswordSwap {
 public:
  // The text is pasted between SQL quotes as it is, so the caller passes it already escaped. The
  // password from the environment is put back the same way on destruction.
  explicit PasswordSwap(const wchar_t* password) { Set(password); }
  ~PasswordSwap() {
    const std::string original = Env("PELK_MYSQL_PASSWORD");
    Set(std::wstring(original.begin(), original.end()).c_str());
  }

 private:
  static void Set(const wchar_t* quoted) {
    const std::wstring sql = std::wstring(L"ALTER USER 'pelk'@'127.0.0.1' IDENTIFIED BY '") + quoted + L"'";
    RunAsAdmin({sql.c_str()});
  }
};

TEST(MysqlConnectTest, PasswordWithQuoteAndBackslashConnects) {
  if (!pelk::datatest::HaveMysql() || Env("PELK_MYSQL_ADMIN_USER").empty())
    GTEST_SKIP() << "no MariaDB test server";
  // This must come before the swap, because it logs in with the password from the environment.
  pelk::datatest::ClearMysqlDatabase();
  PasswordSwap swap(L"a\"b\\\\c");  // the SQL text of a"b\c

  // Declared after the swap, so it is destroyed first: its connections are closed before the
  // swap's destructor uses the shared layer to restore the password.
  DataEnv env;
  const std::string ini = "[database]\nmodule=mysql\n[mysql]\nhost=" + Env("PELK_MYSQL_HOST") + ":" +
                          Env("PELK_MYSQL_PORT") + "\ndb=" + Env("PELK_MYSQL_DATABASE") +
                          "\nuser=" + Env("PELK_MYSQL_USER") + "\npwd=a\"b\\c\n";
  ASSERT_EQ(0u, env.OpenRaw(ini));
  EXPECT_EQ(0u, env.Data().CheckDatabase());
  EXPECT_EQ(1, env.Data().IsConnected());
  EXPECT_EQ(34, env.Data().GetSettingLong(nullptr, 0));
  EXPECT_TRUE(env.LogContains(L"pwd=[***]"));
  EXPECT_FALSE(env.LogContains(L"a\"b\\c"));
}

}  // namespace
