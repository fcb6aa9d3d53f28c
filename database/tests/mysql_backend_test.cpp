// What only the MySQL back end does: its connect string, and a server that
// drops the connection (KILL from an admin session).
#include <gtest/gtest.h>
#include <mysql.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "database/connection_manager.h"
#include "database/escape.h"
#include "database/mysql/mysql_module.h"
#include "database/smart_query.h"
#include "database/tests/db_test_env.h"
#include "foundation/log/qvlog.h"
#include "platform/win/codepage.h"
#include "testing/wait.h"

using namespace dbtest;

namespace {

// Filled by CaptureLine while it is registered as a log filter. The connect-string test clears it
// first and searches it for passwords at the end.
std::vector<std::wstring> g_lines;

int CaptureLine(char, LPCWSTR, const void*, LPCWSTR, int, LPCWSTR text) {
  g_lines.push_back(text);
  return 1;
}

// The manager is one shared instance, so each test starts from a cleaned-up manager and a newly
// created killtest table; rows do not carry over.
class MysqlBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    connect_ = MysqlConnectString();
    // A fatal failure in SetUp skips the test body, so without a configured server nothing tries
    // to connect.
    ASSERT_FALSE(connect_.empty());
    manager_ = IQVDataManager::GetInstance();
    manager_->Cleanup();
    ASSERT_EQ(manager_->Initialize(L"mysql"), 0u);
    manager_->SetConnectString(L"mysql", connect_.c_str());
    ASSERT_EQ(manager_->Execute(L"DROP TABLE IF EXISTS killtest"), 0u);
    ASSERT_EQ(manager_->Execute(L"CREATE TABLE killtest (id INT AUTO_INCREMENT PRIMARY KEY, v INT)"), 0u);
  }
  void TearDown() override { manager_->Cleanup(); }

  // A client session outside the manager, so killing the manager's connection does not touch it. A
  // failed connect is reported but the handle is still returned; the caller must close it.
  static MYSQL* AdminConnect() {
    MYSQL* admin = mysql_init(nullptr);
    EXPECT_NE(mysql_real_connect(admin, getenv("PELK_MYSQL_HOST"), getenv("PELK_MYSQL_ADMIN_USER"),
                                 getenv("PELK_MYSQL_ADMIN_PASSWORD"), nullptr,
                                 atoi(getenv("PELK_MYSQL_PORT")), nullptr, 0),
              nullptr)
        << mysql_error(admin);
    return admin;
  }

  // Kills the calling thread's server session from an admin connection.
  void KillMySession() {
    CDBSmartQuery q(L"MysqlBackendTest::Kill");
    // Asked through the manager's connection for this thread, because the session to kill must be
    // the one the test's next statements would use.
    ASSERT_EQ(q.Select(L"SELECT CONNECTION_ID()"), 0u);
    const unsigned long id = q.GetUlong(0);
    MYSQL* admin = AdminConnect();
    const std::string kill = "KILL " + std::to_string(id);
    EXPECT_EQ(mysql_query(admin, kill.c_str()), 0) << mysql_error(admin);
    // KILL returns before the session is gone: wait until the server has
    // dropped it, then a little for the close to reach our socket.
    const std::string alive =
        "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=" + std::to_string(id);
    // Polls for up to five seconds. A failed query counts as not gone yet; COUNT(*) gives the text
    // 0 once the session has left the list.
    EXPECT_TRUE(pelk::testing::WaitUntil(
        [&] {
          if (mysql_query(admin, alive.c_str()) != 0) return false;
          MYSQL_RES* r = mysql_store_result(admin);
          MYSQL_ROW row = r ? mysql_fetch_row(r) : nullptr;
          // The row points into the result, so it must be compared before the result is freed.
          bool gone = row && row[0] && std::string(row[0]) == "0";
          if (r) mysql_free_result(r);
          return gone;
        },
        5000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    mysql_close(admin);
  }

  LONG Rows() {
    CDBSmartQuery q(L"MysqlBackendTest::Rows");
    // Starts at -1 so that a failed count cannot pass for a real one.
    LONG count = -1;
    EXPECT_EQ(q.SelectCount(L"SELECT COUNT(*) FROM killtest", count), 0u);
    return count;
  }

  std::wstring connect_;
  IQVDataManager* manager_ = nullptr;
};

// The connection is killed once before a write and once before a read, since both must reconnect
// by themselves. The count of exactly 1 also shows that the insert did not run twice.
TEST_F(MysqlBackendTest, KilledConnectionReconnectsOutsideATransaction) {
  KillMySession();
  EXPECT_EQ(manager_->Execute(L"INSERT INTO killtest (v) VALUES(1)"), 0u);
  EXPECT_EQ(Rows(), 1);
  KillMySession();
  CDBSmartQuery q(L"MysqlBackendTest::Select");
  EXPECT_EQ(q.Select(L"SELECT v FROM killtest"), 0u);
  EXPECT_EQ(q.GetInt(0), 1);
}

TEST_F(MysqlBackendTest, KilledConnectionFailsTheOpenTransaction) {
  {
    CDBSmartQuery q(L"MysqlBackendTest::Transaction");
    ASSERT_EQ(q.Begin(), 0u);
    ASSERT_EQ(q.Execute(L"INSERT INTO killtest (v) VALUES(1)"), 0u);
    KillMySession();
    // Nothing of the transaction may run on a new session outside it.
    EXPECT_EQ(q.Execute(L"INSERT INTO killtest (v) VALUES(2)"), 1u);
    // The failure has to last: not only the first statement after the loss is refused, but the
    // following ones and the commit as well.
    EXPECT_EQ(q.Execute(L"INSERT INTO killtest (v) VALUES(3)"), 1u);
    EXPECT_EQ(q.Commit(), 1u);
  }  // the query object rolls back, which ends the failed transaction
  EXPECT_EQ(manager_->Execute(L"INSERT INTO killtest (v) VALUES(4)"), 0u);
  CDBSmartQuery q(L"MysqlBackendTest::Select");
  ASSERT_EQ(q.Select(L"SELECT v FROM killtest"), 0u);
  // Row 1 went with the killed session and rows 2 and 3 were refused, so 4 is the only value left.
  EXPECT_EQ(q.GetInt(0), 4);
  EXPECT_FALSE(q.MoveNext());
}

// Escaping uses the thread's open connection; one released by another
// thread is not used afterwards, and a server that reads backslashes as
// plain characters gets quotes doubled instead.
TEST_F(MysqlBackendTest, EscapingFollowsTheConnectionAndTheServersMode) {
  // The text holds a backslash directly before the quote. If only the quote were doubled, a server
  // that reads backslashes as escapes would take the first quote as escaped and the second as the
  // end of the string.
  const wchar_t kHostile[] = L"x\\' OR 1=1 -- ";
  std::atomic<int> step{0};
  bool opened = false;
  CString afterClose;
  std::thread worker([&] {
    opened = manager_->GetThreadInfo() != nullptr;
    // The step counter fixes the order: 1 means the worker has opened its connection, 2 means this
    // thread has closed it. The worker therefore escapes only after its connection is gone.
    step = 1;
    while (step != 2) std::this_thread::yield();
    QVEscapeString(kHostile, afterClose);
  });
  while (step != 1) std::this_thread::yield();
  manager_->CloseAllDBInfo();
  step = 2;
  worker.join();
  EXPECT_TRUE(opened);
  // Without the quoting of C++, one backslash and a quote have become three backslashes and a
  // quote: each of the two characters got its own backslash.
  EXPECT_STREQ(afterClose, L"x\\\\\\' OR 1=1 -- ");

  MYSQL* admin = AdminConnect();
  // A global mode reaches only sessions opened afterwards. All of the manager's connections were
  // closed above, so the next Execute opens one under the new mode.
  ASSERT_EQ(mysql_query(admin, "SET GLOBAL sql_mode=CONCAT(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES')"), 0)
      << mysql_error(admin);
  ASSERT_EQ(manager_->Execute(L"CREATE TABLE esc (s VARCHAR(100))"), 0u);
  CString escaped, noConnection;
  ASSERT_TRUE(QVEscapeString(kHostile, escaped));
  // A new thread has opened no connection of its own, yet it must escape for the server's present
  // mode; the result is compared with the connected one below.
  std::thread([&] { QVEscapeString(kHostile, noConnection); }).join();
  CString sql;
  sql.Format(L"INSERT INTO esc (s) VALUES('%s')", static_cast<LPCTSTR>(escaped));
  // The code is kept and checked later, so a failed insert does not skip putting the server-wide
  // mode back.
  const DWORD inserted = manager_->Execute(sql);
  EXPECT_EQ(mysql_query(admin, "SET GLOBAL sql_mode=REPLACE(@@GLOBAL.sql_mode, 'NO_BACKSLASH_ESCAPES', '')"),
            0);
  mysql_close(admin);
  EXPECT_EQ(inserted, 0u);
  EXPECT_STREQ(noConnection, escaped);
  {
    CDBSmartQuery q(L"MysqlBackendTest::Escaped");
    ASSERT_EQ(q.Select(L"SELECT s FROM esc"), 0u);
    CString back;
    // Reading back the same text proves that the server took the whole value as one string.
    EXPECT_STREQ(q.GetString(0, back), kHostile);
  }
  manager_->Execute(L"DROP TABLE esc");
  // Later connections read backslashes as escapes again.
  manager_->CloseAllDBInfo();
  // Opens a session under the restored mode first; the thread without a connection must then
  // double a single backslash again.
  ASSERT_NE(manager_->GetThreadInfo(), nullptr);
  std::thread([&] { QVEscapeString(L"\\", noConnection); }).join();
  EXPECT_STREQ(noConnection, L"\\\\");
}

TEST_F(MysqlBackendTest, ConnectStringsAndStatements) {
  CMysqlDBModule module;
  struct Case {
    const wchar_t* connect;
    DWORD code;
    const wchar_t* text;
  } cases[] = {
      {L"", 6, L"connect string is invalid"},
      {L"host=x;user=y", 6, L"connect string is invalid json format"},
      {L"[1,2]", 6, L"connect string is invalid json format"},
  };
  for (const Case& c : cases) {
    CMysqlDBConnection connection(&module);
    // Starts at a value Open would not give, to show that a failed Open still sets it to 0.
    int created = 7;
    EXPECT_EQ(connection.Open(c.connect, &created), c.code) << c.connect;
    EXPECT_EQ(created, 0);
    EXPECT_STREQ(connection.GetLastErrorText(), c.text);
  }

  // A wrong password: code 3 with the server's message, and no password in the log.
  IQVLogManager* log = IQVLogManager::GetInstance(L"LogControl");
  ASSERT_NE(log, nullptr);
  g_lines.clear();
  log->AddFilter(&CaptureLine);
  std::string wrong = win::ToUtf8(connect_);
  const std::string password = getenv("PELK_MYSQL_PASSWORD");
  wrong.replace(wrong.find(password), password.size(), "wrongSecret42");
  CMysqlDBConnection bad(&module);
  EXPECT_EQ(bad.Open(win::FromUtf8(wrong).c_str(), nullptr), 3u);
  EXPECT_NE(std::wstring(bad.GetLastErrorText()).find(L"Access denied"), std::wstring::npos);

  CMysqlDBConnection good(&module);
  ASSERT_EQ(good.Open(connect_.c_str(), nullptr), 0u);
  // An open connection refuses a second Open with code 4 and stays usable, as the statements below
  // show.
  EXPECT_EQ(good.Open(connect_.c_str(), nullptr), 4u);
  // One statement per call: a second one is a syntax error.
  EXPECT_EQ(good.Execute(L"INSERT INTO killtest (v) VALUES(1); INSERT INTO killtest (v) VALUES(2)", nullptr),
            1u);
  // The table does not exist, so the statement fails while its text holds a password; the log is
  // searched for that password at the end.
  EXPECT_EQ(good.Execute(L"UPDATE nothere SET uPassword='hunter2' WHERE id=1", nullptr), 1u);
  EXPECT_EQ(good.Execute(L"INSERT INTO killtest (v) VALUES(9)", nullptr), 0u);
  UINT id = 0;
  EXPECT_EQ(good.GetInsertId(L"killtest", id), 0u);
  EXPECT_GT(id, 0u);
  CDBSet* set = nullptr;
  // Only the insert of 9 succeeded, so the constants come back in a single row. The first is the
  // largest unsigned 32-bit value, which a signed read would spoil.
  EXPECT_EQ(good.Query(L"SELECT 4294967295, NULL, 'x' FROM killtest", &set), 0u);
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(set->GetUint(0), 4294967295u);
  char zeros[3] = {'a', 'b', 'c'};
  // A NULL blob has length 0 and the buffer is filled with zero bytes over its full size.
  EXPECT_EQ(set->GetBlob(1, zeros, 3), 0);
  EXPECT_EQ(std::string(zeros, 3), std::string(3, '\0'));
  EXPECT_FALSE(set->MoveNext());
  EXPECT_EQ(good.GetLastError(), 5u);
  good.CloseSet(&set);
  log->RemoveFilter(&CaptureLine);

  // Without any captured line the search below would pass while proving nothing.
  ASSERT_FALSE(g_lines.empty());
  for (const std::wstring& line : g_lines) {
    EXPECT_EQ(line.find(L"wrongSecret42"), std::wstring::npos) << win::ToUtf8(line);
    EXPECT_EQ(line.find(win::FromUtf8(password)), std::wstring::npos) << win::ToUtf8(line);
    EXPECT_EQ(line.find(L"hunter2"), std::wstring::npos) << win::ToUtf8(line);
  }
}

}  // namespace
