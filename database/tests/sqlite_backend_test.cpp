// What only the SQLite back end and the manager's own rules do.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "database/connection_manager.h"
#include "database/smart_query.h"
#include "database/sqlite/sqlite_module.h"
#include "database/tests/db_test_env.h"
#include "testing/temp_program_folder.h"

using namespace dbtest;

namespace {

// Asks the file system itself, so the check does not depend on what the connection reports. Any
// failure of stat counts as not there.
bool Exists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The created flag is 1 only for the Open that makes the file. A second connection to the same
// file gets 0, whereas a second Open on the same object is refused with code 4.
TEST(SqliteBackendTest, OpensFilesInTheProgramFolder) {
  pelk::testing::TempProgramFolder folder;
  CSqliteDBConnection first, second, absolute, empty;
  int created = -1;
  ASSERT_EQ(first.Open(L"pelkdesk.db", &created), 0u);
  EXPECT_EQ(created, 1);
  EXPECT_TRUE(Exists(folder.NativePath("pelkdesk.db")));
  EXPECT_EQ(first.Open(L"pelkdesk.db", &created), 4u);
  ASSERT_EQ(second.Open(L"pelkdesk.db", &created), 0u);
  EXPECT_EQ(created, 0);
  ASSERT_EQ(absolute.Open(folder.Path(L"other.db").c_str(), &created), 0u);
  EXPECT_EQ(created, 1);
  EXPECT_EQ(empty.Open(L"", &created), 6u);
  CSqliteDBConnection missingFolder;
  // SQLite creates a missing file but not a missing folder, so this fails and leaves an error
  // text.
  EXPECT_EQ(missingFolder.Open(L"no\\such\\folder.db", &created), 1u);
  EXPECT_STRNE(missingFolder.GetLastErrorText(), L"");
}

TEST(SqliteBackendTest, StatementsAndRows) {
  pelk::testing::TempProgramFolder folder;
  CSqliteDBConnection c;
  ASSERT_EQ(c.Open(L"rows.db", nullptr), 0u);
  UINT id = 99;
  // No connection has inserted anything yet, so the call fails and must replace the 99 with 0.
  EXPECT_EQ(c.GetInsertId(L"t", id), 1u);
  EXPECT_EQ(id, 0u);
  ASSERT_EQ(c.Execute(L"CREATE TABLE t (x INTEGER, s TEXT, b BLOB)", nullptr), 0u);
  // Only the first statement of a text runs.
  ASSERT_EQ(c.Execute(L"INSERT INTO t VALUES(1,'abcdefg',NULL); INSERT INTO t VALUES(9,'no',NULL)", nullptr),
            0u);
  EXPECT_EQ(c.Execute(L"   ", nullptr), 1u);
  ASSERT_EQ(c.Execute(L"INSERT INTO t VALUES(2,NULL,NULL)", nullptr), 0u);
  ASSERT_EQ(c.Execute(L"INSERT INTO t VALUES(3,'z',NULL)", nullptr), 0u);
  LONG affected = -1;
  // A SELECT without rows succeeds in Execute, while Query reports the same text with code 5 and
  // gives no set.
  EXPECT_EQ(c.Execute(L"SELECT x FROM t WHERE x=100", &affected), 0u);
  EXPECT_EQ(affected, 0);
  EXPECT_EQ(c.Execute(L"UPDATE t SET b=x'00'", &affected), 0u);
  // Three rows, not four: the insert of 9 after the semicolon did not run.
  EXPECT_EQ(affected, 3);

  CDBSet* set = nullptr;
  EXPECT_EQ(c.Query(L"SELECT x FROM t WHERE x=100", &set), 5u);
  EXPECT_EQ(set, nullptr);
  ASSERT_EQ(c.Query(L"SELECT x, s, NULL FROM t ORDER BY x", &set), 0u);
  // Room for four characters and the terminator, so abcdefg is cut to abcd.
  wchar_t buf[5];
  EXPECT_STREQ(set->GetString(1, buf, 5), L"abcd");
  CString text(L"old");
  EXPECT_STREQ(set->GetString(2, text), L"");
  EXPECT_EQ(set->GetInt(2), 0);
  char bytes[4] = {'k', 'k', 'k', 'k'};
  EXPECT_EQ(set->GetBlob(2, bytes, 4), 0);
  // A NULL blob leaves the buffer untouched here, whereas the MySQL back end fills it with zeros.
  EXPECT_EQ(bytes[0], 'k');
  // Query already stands on the first row, so three rows allow two moves. Past the end there is no
  // way back to the first row, and reaching the end does not count as a failed step.
  EXPECT_TRUE(set->MoveNext());
  EXPECT_TRUE(set->MoveNext());
  EXPECT_FALSE(set->MoveNext());
  EXPECT_FALSE(set->HasData());
  EXPECT_FALSE(set->MoveFirst());
  EXPECT_FALSE(set->StepFailed());
  c.CloseSet(&set);
  EXPECT_EQ(set, nullptr);
}

TEST(SqliteBackendTest, AnErrorWhileSteppingIsKept) {
  pelk::testing::TempProgramFolder folder;
  CSqliteDBConnection c;
  ASSERT_EQ(c.Open(L"step.db", nullptr), 0u);
  ASSERT_EQ(c.Execute(L"CREATE TABLE t (x INTEGER)", nullptr), 0u);
  ASSERT_EQ(c.Execute(L"INSERT INTO t VALUES(1),(2),(3)", nullptr), 0u);
  CDBSet* set = nullptr;
  // The second row overflows at run time.
  ASSERT_EQ(
      c.Query(L"SELECT CASE WHEN x=2 THEN abs(x * 0 - 9223372036854775807 - 1) ELSE x END FROM t", &set), 0u);
  EXPECT_EQ(set->GetInt(0), 1);
  EXPECT_FALSE(set->MoveNext());
  // MoveNext returns false both at the end and on an error; StepFailed is what tells them apart.
  EXPECT_TRUE(set->StepFailed());
  EXPECT_EQ(c.GetLastError(), 1u);
  EXPECT_NE(std::wstring(c.GetLastErrorText()).find(L"overflow"), std::wstring::npos);
  c.CloseSet(&set);
}

// Two connections that each read, then write, inside their transactions: the
// second waits for the first instead of failing at its write.
TEST(SqliteBackendTest, WritersInTransactionsWaitForEachOther) {
  pelk::testing::TempProgramFolder folder;
  CSqliteDBConnection a, b;
  ASSERT_EQ(a.Open(L"queue.db", nullptr), 0u);
  ASSERT_EQ(b.Open(L"queue.db", nullptr), 0u);
  ASSERT_EQ(a.Execute(L"CREATE TABLE t (x INTEGER)", nullptr), 0u);
  ASSERT_EQ(a.Execute(L"INSERT INTO t VALUES(0)", nullptr), 0u);
  ASSERT_EQ(a.Begin(), 0u);
  ASSERT_EQ(a.Execute(L"SELECT x FROM t", nullptr), 0u);
  // Stays 99 if Begin fails in the thread, so the early return shows up as a failure.
  DWORD second = 99;
  std::thread other([&] {
    if (b.Begin() != 0) return;
    DWORD read = b.Execute(L"SELECT x FROM t", nullptr);
    DWORD write = b.Execute(L"UPDATE t SET x=x+10", nullptr);
    // The codes are combined with OR, so the result is 0 only if the read, the write and the
    // commit all succeeded.
    second = read | write | b.Commit();
  });
  // Gives the other thread time to run into the open transaction before this one writes.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_EQ(a.Execute(L"UPDATE t SET x=x+1", nullptr), 0u);
  EXPECT_EQ(a.Commit(), 0u);
  other.join();
  EXPECT_EQ(second, 0u);
  CDBSet* set = nullptr;
  ASSERT_EQ(a.Query(L"SELECT x FROM t", &set), 0u);
  // 0 + 1 + 10: both updates are there, so neither overwrote the other.
  EXPECT_EQ(set->GetInt(0), 11);
  a.CloseSet(&set);
}

// The manager outlives the tests, so it is cleaned up before and after each one. The listener is a
// member of the fixture and must be detached before it is destroyed; the connections are closed
// first, while the listener and the folder still exist.
class ManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    manager_ = IQVDataManager::GetInstance();
    manager_->Cleanup();
    manager_->SetDataEvent(&listener_);
  }
  void TearDown() override {
    manager_->Cleanup();
    manager_->SetDataEvent(nullptr);
  }
  pelk::testing::TempProgramFolder folder_;
  IQVDataManager* manager_ = nullptr;
  CountingListener listener_;
};

TEST_F(ManagerTest, ModulesByExactName) {
  // Names are compared with their case, so this is an unknown module and gives code 2.
  EXPECT_EQ(manager_->Initialize(L"SQLite"), 2u);
  EXPECT_EQ(manager_->GetThreadInfo(), nullptr);  // no module selected
  EXPECT_EQ(manager_->Execute(L"SELECT 1"), 1u);
  EXPECT_EQ(manager_->Begin(), 1u);
  CDBSmartQuery orphan(L"ManagerTest::Orphan");
  EXPECT_FALSE(orphan.IsValid());
  EXPECT_EQ(orphan.Select(L"SELECT 1"), 1u);

  // Null or empty selects "ado"; without a connect string it cannot connect.
  EXPECT_EQ(manager_->Initialize(nullptr), 0u);
  EXPECT_EQ(manager_->GetThreadInfo(), nullptr);
  EXPECT_EQ(manager_->Initialize(L""), 0u);
  EXPECT_EQ(manager_->SetConnectString(L"nothing", L"x"), 2u);

  CSqliteDBModule* spare = new CSqliteDBModule();
  // The refused module was not taken over by the manager, so the test still owns it and deletes
  // it.
  EXPECT_EQ(manager_->RegisterModule(spare), 4u);
  delete spare;
  manager_->CloseThreadDB();  // nothing to close
}

TEST_F(ManagerTest, AFailedCreateLeavesNoConnectionAndIsRetried) {
  ASSERT_EQ(manager_->Initialize(L"sqlite"), 0u);
  manager_->SetConnectString(L"sqlite", L"retry.db");
  listener_.failCreate = true;
  EXPECT_EQ(manager_->GetThreadInfo(), nullptr);
  EXPECT_EQ(listener_.created, 1);
  EXPECT_EQ(listener_.afterOpen, 0);
  // The file now exists, so the retry opens it.
  EXPECT_NE(manager_->GetThreadInfo(), nullptr);
  // failCreate is still set, but opening an existing file raises the open event instead of the
  // create event, so the retry goes through.
  EXPECT_EQ(listener_.opened, 1);
  EXPECT_EQ(listener_.afterOpen, 1);
}

TEST_F(ManagerTest, AThreadsOpenTransactionEndsWithTheThread) {
  ASSERT_EQ(manager_->Initialize(L"sqlite"), 0u);
  manager_->SetConnectString(L"sqlite", L"exit.db");
  ASSERT_EQ(manager_->Execute(L"CREATE TABLE t (x INTEGER)"), 0u);
  // The thread ends without commit or rollback, leaving the transaction for the manager to end.
  std::thread([&] {
    ASSERT_EQ(manager_->Begin(), 0u);
    ASSERT_EQ(manager_->Execute(L"INSERT INTO t VALUES(1)"), 0u);
  }).join();
  // Rolled back and unlocked: this write does not wait for a lock.
  EXPECT_EQ(manager_->Execute(L"INSERT INTO t VALUES(2)"), 0u);
  CDBSmartQuery q(L"ManagerTest::Count");
  LONG count = 0;
  ASSERT_EQ(q.SelectCount(L"SELECT COUNT(*) FROM t", count), 0u);
  // Only row 2 counts; had the thread's insert been kept, the count would be 2.
  EXPECT_EQ(count, 1);
}

}  // namespace
