// The cloud log-ins and the remembered log-in keep their passwords in this
// till's credential store only; the token refresh reads them from there, and
// a till whose store lacks or distrusts one fails before asking the cloud.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "data/credentials/credential_store.h"
#include "data/credentials/tests/secret_scan.h"
#include "data/runtime_manager.h"
#include "data/tests/backend_test.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/module.h"
#include "sync/login/auth_manager.h"
#include "sync/tests/sync_test_env.h"

namespace pelk::synctest {
namespace {

using pelk::datatest::Backend;

bool AnyLineHas(const std::vector<std::wstring>& lines, const std::wstring& text) {
  for (const auto& line : lines)
    if (line.find(text) != std::wstring::npos) return true;
  return false;
}

// Shared by two suites with different parameter types, so it does not derive from a gtest class
// itself. Each suite calls Start from its SetUp, and env_ is null until then.
class SecretsFixture {
 protected:
  void Start(Backend backend) {
    if (backend == pelk::datatest::kMysql) {
      // GTEST_SKIP returns from Start before env_ is created. As Start runs inside SetUp, gtest
      // then leaves out the test body, which would otherwise use the null env_.
      if (!pelk::datatest::HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
      // The database outlives a single test, so it is emptied before the environment opens it;
      // rows left by an earlier test would spoil the count of businesses and the password scan.
      pelk::datatest::ClearMysqlDatabase();
    }
    env_ = std::make_unique<SyncEnv>(backend);
    env_->Auth().AddAccount("shop", "Biz-Pw-81");
    env_->Auth().AddAccount("clerk", "Clerk-Pw-82");
  }

  // The business log-in; returns the business's user row.
  UINT LogInBusiness() {
    // Logs in with password and makes the resulting business the current one. A failed check does
    // not end the helper, so an empty list returns 0 explicitly rather than reading its first
    // element.
    CString error;
    EXPECT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"Biz-Pw-81", 1, error, nullptr), 0u);
    const auto businesses = env_->Businesses();
    EXPECT_EQ(businesses.size(), 1u);
    if (businesses.empty()) return 0;
    CRuntimeManager::GetInstance()->SetBusinessId(businesses[0].id);
    return businesses[0].bUid;
  }

  // A refresh of uid: its result, and the password the grant posted ("" when none was sent).
  std::pair<DWORD, std::string> Refresh(UINT uid) {
    // Earlier requests, such as the log-in's own, are dropped first. The posted password and the
    // request count that a test reads afterwards therefore belong to this refresh.
    env_->Cloud().ClearRequests();
    CString token;
    const DWORD ret = env_->Sync().UpdateAccessTokenNow(uid, token);
    std::string posted;
    for (const auto& request : env_->Cloud().Requests())
      if (const auto* field = request.Field("password")) posted = field->value;
    return {ret, posted};
  }

  std::string Path(const char* file) { return env_->Transfer().Folder().NativePath(file); }

  std::unique_ptr<SyncEnv> env_;
};

class SecretsAtRestTest : public SecretsFixture, public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override { Start(GetParam()); }
};

// The scan alone would also pass if the passwords had been thrown away, so the test goes on to
// read the remembered one and to refresh both users, which shows that the values are still
// available to the till.
TEST_P(SecretsAtRestTest, LogInsLeaveNoPasswordInTheDatabaseAndTheRefreshStillWorks) {
  const UINT shopUid = LogInBusiness();
  CString error;
  ASSERT_EQ(CAuthManager::PasswordAuth(L"clerk", L"Clerk-Pw-82", 1, error, nullptr), 0u);
  UINT clerkUid = 0;
  for (const CUser& user : env_->Users())
    if (user.uUsername == L"clerk") clerkUid = user.id;
  ASSERT_NE(clerkUid, 0u);
  const UINT cid = 2;
  ASSERT_EQ(env_->Data().SetSettingLong(nullptr, &cid, L"login", L"RememberLoginPwd", 1), 0u);
  // Written through the ordinary settings call, yet the scan below must not find the value in a
  // column, while reading the same setting must return it.
  ASSERT_EQ(env_->Data().SetSettingStr(nullptr, &cid, L"login", L"LoginPwd", L"Clerk-Pw-82"), 0u);

  for (const wchar_t* secret : {L"Biz-Pw-81", L"Clerk-Pw-82"}) {
    EXPECT_TRUE(pelk::credtest::ColumnsHolding(env_->Data(), GetParam(), secret).empty());
    // With SQLite the database files lie in the till's folder and are searched as well, beyond
    // what the column scan sees.
    if (GetParam() == pelk::datatest::kSqlite) {
      EXPECT_FALSE(pelk::credtest::SqliteFilesHold(env_->Transfer().Folder(), secret));
    }
  }
  CString remembered;
  EXPECT_EQ(CString(env_->Data().GetSettingStr(nullptr, &cid, L"login", L"LoginPwd", remembered)),
            CString(L"Clerk-Pw-82"));

  // The grant posts the stored passwords as before.
  EXPECT_EQ(Refresh(shopUid), std::make_pair(DWORD(RESULT_OK), std::string("Biz-Pw-81")));
  EXPECT_EQ(Refresh(clerkUid), std::make_pair(DWORD(RESULT_OK), std::string("Clerk-Pw-82")));
  // The fragment is common to both passwords, so a single search of the log covers them.
  EXPECT_FALSE(AnyLineHas(env_->TakeLog(), L"Pw-8"));
}

TEST_P(SecretsAtRestTest, TillWithoutItsOwnStoreFailsCleanlyUntilItsLogIn) {
  // A second till: another program folder on the same database.
  const UINT uid = LogInBusiness();
  // Kept before the temporary folder takes over, because the test has to switch back to it twice.
  const std::wstring first = win::GetProgramFolder();
  {
    pelk::testing::TempProgramFolder second;
    // Empties the log so that the line checked next can come only from the refresh below.
    env_->TakeLog();
    EXPECT_EQ(Refresh(uid), std::make_pair(DWORD(RESULT_NO_PERMISSION), std::string()));
    EXPECT_TRUE(AnyLineHas(env_->TakeLog(), L"访问服务器失败：没有权限"));
    // Logging in from the second folder gives that till its own stored password; after this the
    // two tills refresh independently of each other.
    LogInBusiness();
    EXPECT_EQ(Refresh(uid), std::make_pair(DWORD(RESULT_OK), std::string("Biz-Pw-81")));
    win::SetProgramFolder(first);
    EXPECT_EQ(Refresh(uid), std::make_pair(DWORD(RESULT_OK), std::string("Biz-Pw-81")))
        << "the first keeps its own";
    // The temporary folder is made current again before its object is destroyed at the end of the
    // scope.
    win::SetProgramFolder(second.Path());
  }
  win::SetProgramFolder(first);
}

PELK_BACKEND_TESTS(SecretsAtRestTest);

// One way to damage the credential files. The damage function gets the path of the store first and
// that of the key second; nextLogInMends tells whether a new log-in is enough to make the refresh
// work again.
struct Loss {
  const char* name;
  std::function<void(const std::string& store, const std::string& key)> damage;
  DWORD result;
  const wchar_t* logged;
  bool nextLogInMends;
};

class StoreLossTest : public SecretsFixture, public ::testing::TestWithParam<Loss> {
 protected:
  void SetUp() override { Start(pelk::datatest::kSqlite); }
};

TEST_P(StoreLossTest, RefreshFailsWithoutAskingTheCloud) {
  const UINT uid = LogInBusiness();
  // The log-in must come first, since it is what puts the password into the files that are damaged
  // here.
  GetParam().damage(Path(CCredentialStore::kStoreFile), Path(CCredentialStore::kKeyFile));
  env_->TakeLog();
  EXPECT_EQ(Refresh(uid), std::make_pair(GetParam().result, std::string()));
  EXPECT_EQ(env_->Cloud().RequestCount(), 0u) << "no grant with an empty password";
  EXPECT_TRUE(AnyLineHas(env_->TakeLog(), GetParam().logged));
  // For a case that a log-in does not mend, the test ends after checking the failure.
  if (!GetParam().nextLogInMends) return;
  LogInBusiness();
  EXPECT_EQ(Refresh(uid), std::make_pair(DWORD(RESULT_OK), std::string("Biz-Pw-81")));
}

// Losing either file gives RESULT_NO_PERMISSION and is mended by the next log-in. Mode 0644 lets
// other users read the store; the file is then refused with RESULT_FILE_ERROR although its content
// is intact.
INSTANTIATE_TEST_SUITE_P(
    Stores, StoreLossTest,
    ::testing::Values(Loss{"KeyLost", [](auto&, auto& key) { unlink(key.c_str()); }, RESULT_NO_PERMISSION,
                           L"credential key was lost", true},
                      Loss{"StoreLost", [](auto& store, auto&) { unlink(store.c_str()); },
                           RESULT_NO_PERMISSION, L"访问服务器失败：没有权限", true},
                      Loss{"StoreReadableByOthers", [](auto& store, auto&) { chmod(store.c_str(), 0644); },
                           RESULT_FILE_ERROR, L"credential store is open to other users", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace pelk::synctest
