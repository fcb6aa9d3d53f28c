// The three call modes through the log-in service, and what the two log-ins
// leave in the local rows.
#include <gtest/gtest.h>

#include <filesystem>

#include "foundation/framework/config_manager.h"
#include "platform/win/codepage.h"
#include "sync/calls/service_call.h"
#include "sync/calls/task_params.h"
#include "sync/login/auth_manager.h"
#include "sync/login/login_tasks.h"
#include "sync/tests/echo_task.h"
#include "sync/tests/sync_test_env.h"
#include "testing/file_helpers.h"

namespace pelk::synctest {
namespace {

using pelk::testing::ScriptedReply;

// Each test gets its own SyncEnv, whose fake cloud already knows the account "shop".
class AuthCallTest : public ::testing::Test {
 protected:
  AuthCallTest() { env_.Auth().AddAccount("shop", "shop-pw"); }
  SyncEnv env_;
};

// The third argument 1 makes the call wait for the reply. The text starts as "x" to show that
// success empties it, while a refused password gives result 7 and the server code in brackets
// before its message.
TEST_F(AuthCallTest, WaitModeGivesResultAndErrorText) {
  CString error = L"x";
  EXPECT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 1, error, nullptr), 0u);
  EXPECT_EQ(error, CString(L""));
  EXPECT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"wrong", 1, error, nullptr), 7u);
  EXPECT_EQ(error, CString(L"[10001]没有权限"));
  // No instance was made: the calls need none.
  EXPECT_EQ(CAuthManager::GetInstance(), nullptr);
}

// With a notify object and no wait, the returned 0 only says that the call was started. The
// outcome comes later through the notices, both of which carry the caller's event id 9 and data 11
// and -12.
TEST_F(AuthCallTest, NotifyModeTellsBeginThenEnd) {
  CString error;
  CTransferNotify notify(env_.Transfer().NoticeKind(), 9, 11, -12);
  EXPECT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 0, error, &notify), 0u);
  // The call runs on after it returns, so the test waits for both notices before it takes them.
  // The exact count is checked next, before the list is indexed.
  ASSERT_TRUE(WaitFor([&] { return env_.Transfer().Notices().Count() >= 2; }, 5000));
  const auto notices = env_.Transfer().Notices().Take();
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].kind, TRANSFER_TASK_EVENT_BEGIN);
  EXPECT_EQ(notices[1].kind, TRANSFER_TASK_EVENT_END);
  for (const auto& n : notices) {
    EXPECT_EQ(n.eventId, 9u);
    EXPECT_EQ(n.data1, 11);
    EXPECT_EQ(n.data2, -12);
  }
  // The finished copy waits for its owner, readable by its guid.
  CTransferTask* done = env_.Transfer().Manager().GetTransferTask(notices[1].guid.c_str());
  ASSERT_NE(done, nullptr);
  EXPECT_EQ(done->GetResult(), 0u);
}

// An employee log-in needs a current business, so the first call gives 6 even in wait mode. A call
// with neither wait nor notify is refused for both kinds of log-in.
TEST_F(AuthCallTest, RefusedWithoutBusinessOrForQueueing) {
  CString error;
  EXPECT_EQ(CAuthManager::PasswordAuth(L"clerk", L"pw", 1, error, nullptr), 6u);
  // A log-in would be stored without its password: never only queued.
  EXPECT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 0, error, nullptr), 6u);
  // With a business present, the next refusal can only come from the call mode.
  env_.AddCurrentBusiness(L"shop", 0);
  EXPECT_EQ(CAuthManager::PasswordAuth(L"clerk", L"pw", 0, error, nullptr), 6u);
  // A refusal comes before anything is stored or sent.
  EXPECT_TRUE(env_.Transfer().Rows().empty());
  EXPECT_EQ(env_.Cloud().RequestCount(), 0u);
}

// Twenty waited calls in a row must give back their places in the transfer manager; otherwise the
// echo task at the end would not get to run.
TEST_F(AuthCallTest, WaitedCallsLeaveNoTaskBehind) {
  CString error;
  for (int i = 0; i < 20; ++i)
    ASSERT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 1, error, nullptr), 0u);
  ASSERT_TRUE(env_.WaitNoTasks(5000));
  // A queued task finds a free place at once.
  env_.Transfer().Manager().RegisterTransferTask(&kEchoTaskInfo);
  // A default reply answers however often the path is called, unlike a queued one.
  env_.Cloud().SetDefault("POST", "/echo", ScriptedReply::Ok("{}"));
  const UINT uid = env_.AddUser(L"boss", L"pw", L"t", 0);
  CEchoTask task(1, uid, L"k", 1);
  // Neither wait nor notify: this task may be queued, so it gets a row, and its status there tells
  // when it is done.
  ASSERT_EQ(PelkRunSyncCall(task, 0, error, nullptr, L"echo"), 0u);
  EXPECT_TRUE(WaitFor([&] { return env_.Transfer().Row(task.id).ftStatus == L"DONE"; }, 5000));
}

// The reply takes 1500 ms and the wait is cut to 200 ms, so the caller gets 22 long before the
// server answers.
TEST_F(AuthCallTest, WaitThatTimesOutGives22) {
  // The lambda is called on the spot; it only builds the delayed reply in place.
  env_.Cloud().Queue("POST", "/oauth/pwd", [] {
    ScriptedReply late = ScriptedReply::Ok("{\"access_token\":\"late\",\"expires_in\":1}");
    late.delayMs = 1500;
    return late;
  }());
  PelkSetSyncCallWaitTimeout(200);
  CString error;
  EXPECT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 1, error, nullptr), 22u);
  // The timeout is set by a free function and does not belong to env_, so it is put back for the
  // tests that follow. The check above is an EXPECT so that this line is reached even when it
  // fails.
  PelkSetSyncCallWaitTimeout(300000);
  // The task outlives the caller's wait, so the test lets it finish before the environment is torn
  // down.
  EXPECT_TRUE(env_.WaitNoTasks(5000));
}

// The same log-in is made twice over HTTPS, first with the server's authority trusted and then
// without it.
TEST_F(AuthCallTest, LoginOverHttpsChecksTheCertificate) {
  // The address is written to the configuration first and then loaded again, since the manager
  // keeps the one it read before.
  env_.Transfer().DataEnv().Config().SetStr(INI_PELKUN_SYNC_BASEURL,
                                            pelk::transfertest::Wide(env_.Cloud().HttpsBase()));
  env_.Sync().LoadApiBaseUrl();
  CString error;
  {
    // The block ends the trusting scope before the other one begins, so the two settings never
    // overlap.
    pelk::transfertest::CaFileScope trusted(true);
    EXPECT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 1, error, nullptr), 0u);
    EXPECT_EQ(env_.Users().at(0).uAccessToken, CString(L"tok-1"));
  }
  pelk::transfertest::CaFileScope untrusted(false);
  env_.TakeLog();
  EXPECT_NE(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 1, error, nullptr), 0u);
  // In words the cashier reads; libcurl's own text in the log only.
  EXPECT_EQ(error, CString(L"(60)安全连接失败"));
  // Both texts are looked for in one pass, as the log is taken only once.
  bool shown = false, logged = false;
  for (const std::wstring& line : env_.TakeLog()) {
    shown = shown || line.find(L"访问服务器失败：(60)安全连接失败") != std::wstring::npos;
    logged = logged || line.find(L"transfer failed:(60)") != std::wstring::npos;
  }
  EXPECT_TRUE(shown);
  EXPECT_TRUE(logged);
  // Only the trusted log-in reached the server: a failed certificate check ends the connection
  // before a request is sent.
  EXPECT_EQ(env_.Cloud().RequestCount(), 1u);
}

// The first log-in adds a business and a user that point at each other, through bUid and
// uBusinessId. The second must find both again and replace only the token, "tok-1" by "tok-2",
// without adding rows.
TEST_F(AuthCallTest, BusinessLoginAddsThenReusesItsRows) {
  CString error;
  ASSERT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 1, error, nullptr), 0u);
  auto businesses = env_.Businesses();
  ASSERT_EQ(businesses.size(), 1u);
  const CBusiness first = businesses[0];
  EXPECT_EQ(first.bUsername, CString(L"shop"));
  ASSERT_NE(first.bUid, 0u);
  CUser user = env_.User(first.bUid);
  EXPECT_EQ(user.uBusinessId, first.id);
  EXPECT_EQ(user.uUsername, CString(L"shop"));
  EXPECT_EQ(user.uAccessToken, CString(L"tok-1"));
  EXPECT_EQ(user.uExpiresIn, 7200);
  // The ordinary read gives this column empty, although the password is stored; the next two
  // checks read it through separate helpers.
  EXPECT_EQ(user.uAccessPwd, CString(L""));
  EXPECT_EQ(env_.StoredUserPassword(first.bUid), CString(L"shop-pw"));
  EXPECT_EQ(env_.StoredBusinessPassword(first.id), CString(L"shop-pw"));
  // The hash depends on the row's own salt, so the expected value is worked out from the salt just
  // read.
  EXPECT_EQ(user.uPassword, CUser::HashPassword(user.uSalt, L"shop-pw"));

  ASSERT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"shop-pw", 1, error, nullptr), 0u);
  businesses = env_.Businesses();
  ASSERT_EQ(businesses.size(), 1u);
  EXPECT_EQ(businesses[0].bUid, first.bUid);
  EXPECT_EQ(env_.Users().size(), 1u);
  EXPECT_EQ(env_.User(first.bUid).uAccessToken, CString(L"tok-2"));
}

// One way in which the employee's reply is matched with a user row that is already there.
struct EmployeeCase {
  const char* name;
  const char* grantExtra;  // members the grant's reply adds
  const wchar_t* rowName;  // the employee's local row before the log-in
  const wchar_t* rowGuid;
  const wchar_t* storedName;  // its name after
};

class EmployeeLoginTest : public ::testing::TestWithParam<EmployeeCase> {};

// A row for the employee exists before the log-in. Afterwards there must still be exactly one,
// with the same id, the new token and a password hash made from the typed password.
TEST_P(EmployeeLoginTest, FindsTheLocalRow) {
  const EmployeeCase& c = GetParam();
  SyncEnv env;
  // PasswordAuth needs this business, and its name is what the request carries in the field
  // "business".
  const UINT bid = env.AddCurrentBusiness(L"shop", 0);
  env.Auth().AddAccount("clerk", "clerk-pw");
  env.Auth().SetGrantExtra(c.grantExtra);
  const UINT uid = env.AddUser(c.rowName, L"", L"", 1, bid, c.rowGuid);

  CString error;
  ASSERT_EQ(CAuthManager::PasswordAuth(L"clerk", L"clerk-pw", 1, error, nullptr), 0u) << c.name;
  const auto request = env.Cloud().Requests().at(0);
  ASSERT_NE(request.Field("business"), nullptr);
  EXPECT_EQ(request.Field("business")->value, "shop");
  ASSERT_EQ(env.Users().size(), 1u) << c.name;
  const CUser user = env.User(uid);
  EXPECT_EQ(user.uUsername, CString(c.storedName)) << c.name;
  EXPECT_EQ(user.uAccessToken, CString(L"tok-1")) << c.name;
  EXPECT_EQ(user.uPassword, CUser::HashPassword(user.uSalt, L"clerk-pw")) << c.name;
}

// In the first case GUID "G-7" finds the row named "old name", which then takes the name "clerk".
// In the second the reply has no user and the row no GUID, so the name alone decides.
INSTANTIATE_TEST_SUITE_P(
    Replies, EmployeeLoginTest,
    ::testing::Values(EmployeeCase{"by guid despite a new name",
                                   R"("user":{"guid":"G-7","username":"clerk","number":"0007"})", L"old name",
                                   L"G-7", L"clerk"},
                      EmployeeCase{"by name without user", "", L"clerk", L"", L"clerk"}));

// All passwords share the part "S3cret", so one search finds any of them. The tests looks at task
// data, transfer rows, the captured log and the log files.
TEST(LoginSecretTest, TypedPasswordIsInNoRowLogLineOrLogFile) {
  SyncEnv env;
  env.Transfer().DataEnv().Config().SetInt(INI_LOG_LEVEL, 40);
  CLogManager* log = CLogManager::GetInstance();
  ASSERT_EQ(log->Initialize(), 0u);
  const UINT bid = env.AddCurrentBusiness(L"shop", 0);
  env.Auth().AddAccount("shop", "Biz-S3cret");
  env.Auth().AddAccount("clerk", "Clerk-S3cret");
  CString error;
  ASSERT_EQ(CAuthManager::BizPasswordAuth(L"shop", L"Biz-S3cret", 1, error, nullptr), 0u);
  ASSERT_EQ(CAuthManager::PasswordAuth(L"clerk", L"Clerk-S3cret", 1, error, nullptr), 0u);
  // A refused log-in is made as well, so that what the error path writes is searched too.
  EXPECT_EQ(CAuthManager::PasswordAuth(L"clerk", L"Wrong-S3cret", 1, error, nullptr), 7u);
  // Logging is ended before the files are read further down.
  log->Cleanup();

  // What a row would keep (the data layer stores no row without a user id).
  CAuthTask employee(bid, L"clerk", L"Clerk-S3cret");
  CBizAuthTask business(L"shop", L"Biz-S3cret");
  // Both tasks go through their base class, so the same checks serve for either.
  for (CTransferTask* task : std::initializer_list<CTransferTask*>{&employee, &business}) {
    ASSERT_EQ(task->SaveTaskData(), 0u);
    EXPECT_EQ(task->ftTaskData.Find(L"S3cret"), -1) << static_cast<LPCWSTR>(task->ftTaskData);
    CTaskParamReader reader(task->ftTaskData, 0);
    CString pwd = L"x";
    EXPECT_TRUE(reader.Read(L"pwd", pwd));
    EXPECT_EQ(pwd, CString(L""));
  }
  for (const CTransfer& row : env.Transfer().Rows())
    for (const CString* text : {&row.ftTaskData, &row.ftUrl, &row.ftError, &row.ftUser, &row.ftPwd})
      EXPECT_EQ(text->Find(L"S3cret"), -1) << static_cast<LPCWSTR>(*text);
  for (const std::wstring& line : env.TakeLog()) EXPECT_EQ(line.find(L"S3cret"), std::wstring::npos) << line;
  // The log files are joined into one text. It must not be empty, or the searches after it would
  // pass without having looked at anything.
  std::string file;
  for (const auto& entry : std::filesystem::directory_iterator(env.Transfer().Folder().NativePath()))
    if (entry.path().extension() == ".log") file += pelk::testing::ReadFile(entry.path().string());
  EXPECT_FALSE(file.empty());
  EXPECT_EQ(file.find("S3cret"), std::string::npos);
  EXPECT_EQ(file.find("tok-"), std::string::npos);
}

}  // namespace
}  // namespace pelk::synctest
