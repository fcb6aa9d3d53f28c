// The task base: the stored status, one more attempt only for an expired
// token, and parameters that survive storing and re-creation.
#include <gtest/gtest.h>
#include <json/reader.h>
#include <json/value.h>

#include <memory>

#include "sync/calls/cloud_endpoint.h"
#include "sync/calls/service_call.h"
#include "sync/login/login_tasks.h"
#include "sync/tests/echo_task.h"
#include "sync/tests/sync_test_env.h"

namespace pelk::synctest {
namespace {

using pelk::testing::RecordedRequest;
using pelk::testing::ScriptedReply;

// Gives "" for text that does not parse, a root that is not an object, and a field that is missing
// or not a string, so a caller cannot tell these apart.
std::string FieldOf(const std::string& json, const char* key) {
  Json::Value root;
  Json::CharReaderBuilder builder;
  std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
  std::string errors;
  if (!reader->parse(json.data(), json.data() + json.size(), &root, &errors) || !root.isObject()) return "";
  return root[key].isString() ? root[key].asString() : "";
}

// One scripted behaviour of the cloud and the outcome it should lead to. A refusal of 0 means that
// the user starts with a token the cloud accepts.
struct RunCase {
  const char* name;
  int refusal;        // the code a refused token gets
  bool alwaysRefuse;  // even a fresh token is refused
  DWORD result;
  const wchar_t* status;
  const char* paths;  // the requests in order
};

class RunOutcomeTest : public ::testing::TestWithParam<RunCase> {};

// Runs one echo call to its end, then checks three things: the returned code, the status in the
// stored row, and the exact order of requests, which shows how many attempts and logins were made.
TEST_P(RunOutcomeTest, StatusAndAttempts) {
  const RunCase& c = GetParam();
  SyncEnv env;
  env.Transfer().Manager().RegisterTransferTask(&kEchoTaskInfo);
  env.Auth().AddAccount("boss", "pw");
  env.Auth().Accept("good");
  // "old" is not among the accepted tokens, so any case with a refusal code has its first attempt
  // turned down.
  const UINT uid = env.AddUser(L"boss", L"pw", c.refusal ? L"old" : L"good", 0);
  // The 10013 used when refusal is 0 is only a filler, since that case sends an accepted token.
  env.Auth().RefuseWith(c.refusal ? c.refusal : 10013);
  // A fixed reply takes the place of the token guard here, so logging in again cannot help and the
  // test sees where the attempts stop.
  if (c.alwaysRefuse) {
    const std::string body = "{\"errCode\":" + std::to_string(c.refusal) + ",\"errMsg\":\"no\"}";
    env.Cloud().SetDefault("POST", "/echo", ScriptedReply::Ok(body));
  } else {
    env.Auth().Guard("POST", "/echo", "{\"key\":\"ok\"}");
  }

  CEchoTask task(1, uid, L"k", 1);
  CString error;
  EXPECT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"echo"), c.result) << c.name;
  EXPECT_EQ(env.Transfer().Row(task.id).ftStatus, CString(c.status)) << c.name;
  // Joined with single spaces and none in front, for example "/echo /oauth/pwd /echo" for a
  // refusal, a login and a second attempt.
  std::string paths;
  for (const RecordedRequest& r : env.Cloud().Requests()) paths += (paths.empty() ? "" : " ") + r.path;
  EXPECT_EQ(paths, c.paths) << c.name;
}

// Code 10013 clears after one login. Code 10012, refused each time, gives three echo requests with
// two logins between them and ends as 26. Code 10014 ends as 15 after a single request, with no
// login.
INSTANTIATE_TEST_SUITE_P(Replies, RunOutcomeTest,
                         ::testing::Values(RunCase{"ok", 0, false, 0, L"DONE", "/echo"},
                                           RunCase{"expired once", 10013, false, 0, L"DONE",
                                                   "/echo /oauth/pwd /echo"},
                                           RunCase{"identity refused", 10012, true, 26, L"FAIL",
                                                   "/echo /oauth/pwd /echo /oauth/pwd /echo"},
                                           RunCase{"network", 10014, true, 15, L"FAIL", "/echo"}));

// Hands every call on to the sync manager and counts what the task asked of it.
class CountingEndpoint : public ICloudEndpoint {
 public:
  // Keeps only a reference, so the wrapped endpoint has to outlive this object.
  explicit CountingEndpoint(ICloudEndpoint& inner) : inner_(inner) {}

  const wchar_t* GetApiBaseUrl() const override { return inner_.GetApiBaseUrl(); }
#define PELK_COUNTING_URL(Name, Format)                   \
  DWORD Name(UINT bid, UINT uid, CString& url) override { \
    ++urls;                                               \
    return inner_.Name(bid, uid, url);                    \
  }
  // Expands to one counting override for each address in the PELK_SYNC_URLS list, so an address
  // added to that list is counted without a change here.
  PELK_SYNC_URLS(PELK_COUNTING_URL)
#undef PELK_COUNTING_URL
  DWORD GetUpdateAccessTokenUrl(CString& url) override { return inner_.GetUpdateAccessTokenUrl(url); }
  // Written out by hand because of its extra page argument, which the macro's signature has no
  // room for.
  DWORD GetListEmployeeUrl(UINT bid, UINT uid, UINT page, CString& url) override {
    ++urls;
    return inner_.GetListEmployeeUrl(bid, uid, page, url);
  }
  // Passed on without counting. The same goes for the login address, so a login between two
  // attempts does not raise urls.
  DWORD GetAccessToken(UINT uid, CString& token, int bUpdateNow) override {
    return inner_.GetAccessToken(uid, token, bUpdateNow);
  }
  DWORD SetAccessTokenExpired(UINT uid, int bUpdate) override {
    ++expired;
    return inner_.SetAccessTokenExpired(uid, bUpdate);
  }

  int urls = 0;
  int expired = 0;

 private:
  ICloudEndpoint& inner_;
};

// The copy that runs asks the endpoint its task was handed, for the address of
// each attempt and for marking a refused token, not the registered one.
TEST(CloudEndpointTest, RunningCopyUsesTheHandedEndpoint) {
  // The user's token is refused once with 10013, which makes the call ask for its address twice
  // and mark a token as expired once.
  SyncEnv env;
  env.Transfer().Manager().RegisterTransferTask(&kEchoTaskInfo);
  env.Auth().AddAccount("boss", "pw");
  env.Auth().Accept("good");
  const UINT uid = env.AddUser(L"boss", L"pw", L"old", 0);
  env.Auth().RefuseWith(10013);
  env.Auth().Guard("POST", "/echo", "{\"key\":\"ok\"}");
  CountingEndpoint endpoint(env.Sync());

  CEchoTask task(1, uid, L"k", 1);
  // Has to be set before the call is run. The sync manager in the environment stays in place, so
  // counts left at 0 would show that the running copy had gone to it instead.
  task.SetCloudEndpoint(&endpoint);
  CString error;
  ASSERT_EQ(PelkRunSyncCall(task, 1, error, nullptr, L"echo"), 0u) << error.GetString();
  EXPECT_EQ(endpoint.urls, 2);
  EXPECT_EQ(endpoint.expired, 1);
}

// Follows one key through the stored row, the task rebuilt after a restart, the request body, and
// a second rebuild from the finished row.
TEST(TaskParamsTest, EscapedValuesSurviveStoringAndRecreation) {
  SyncEnv env;
  env.Transfer().Manager().RegisterTransferTask(&kEchoTaskInfo);
  env.Auth().Accept("good");
  env.Auth().Guard("POST", "/echo", "{}");
  const UINT uid = env.AddUser(L"boss", L"pw", L"good", 0);
  // Contains the closing tags of the stored XML itself. Unescaped, "</key>" would end the element
  // early and the rest of the key would be lost.
  const wchar_t* key = L"a<b & \"c\" </key></xml> 条码";

  // Queued only while the manager cannot start anything: the row waits.
  env.Transfer().Manager().Shutdown();
  CEchoTask task(1, uid, key, 7);
  CString error;
  // With 0 as the second argument the call reports only that the task was queued, so success here
  // says nothing about the echo request.
  ASSERT_EQ(PelkRunSyncCall(task, 0, error, nullptr, L"echo"), 0u);
  EXPECT_EQ(env.Transfer().Row(task.id).ftStatus, CString(L"WAIT"));

  // After a restart the manager re-creates the task from its row and runs it.
  env.Transfer().RestartManager();
  // The task type is registered again before anything is started, because the waiting row has to
  // be turned back into a CEchoTask.
  env.Transfer().Manager().RegisterTransferTask(&kEchoTaskInfo);
  env.Transfer().Manager().StartTransferTask(L"");
  ASSERT_TRUE(env.Cloud().WaitForRequests(1, 5000));
  const RecordedRequest sent = env.Cloud().Requests()[0];
  EXPECT_EQ(sent.path, "/echo");
  EXPECT_EQ(pelk::transfertest::Wide(FieldOf(sent.body, "key")), CString(key));
  // The request reaches the cloud before the task has handled the reply, so the final status has
  // to be polled for.
  EXPECT_TRUE(WaitFor([&] { return env.Transfer().Row(task.id).ftStatus == L"DONE"; }, 5000));

  const CTransfer stored = env.Transfer().Row(task.id);
  // The caller owns the object that CreateTransferTask returns, hence the unique_ptr. The cast
  // gives access to the typed parameters.
  std::unique_ptr<CTransferTask> again(env.Transfer().Manager().CreateTransferTask(&stored));
  auto* echo = dynamic_cast<CEchoTask*>(again.get());
  ASSERT_NE(echo, nullptr);
  EXPECT_EQ(echo->m_params.key, CString(key));
  EXPECT_EQ(echo->m_params.count, 7u);
}

// Parameters written as plain text, with nothing escaped in them, must still be read unchanged:
// key "plain key 123" and count 3.
TEST(TaskParamsTest, RowsOfOlderVersionsStillLoad) {
  SyncEnv env;
  env.Transfer().Manager().RegisterTransferTask(&kEchoTaskInfo);
  CTransfer row;
  row.ftKind = L"Echo";
  row.ftTaskData = L"<xml><key>plain key 123</key><count>3</count></xml>";
  CEchoTask task(row);
  EXPECT_EQ(task.LoadTaskData(), 0u);
  EXPECT_EQ(task.m_params.key, CString(L"plain key 123"));
  EXPECT_EQ(task.m_params.count, 3u);
}

// A row without its pwd element must fail with 30 and log the row id and the element name, while
// the user name stored beside it stays out of the log.
TEST(TaskParamsTest, MissingElementNamesItButNotTheText) {
  SyncEnv env;
  CTransfer row;
  row.id = 42;
  row.ftKind = L"PwdAuth";
  row.ftTaskData = L"<xml><user>clerk-name</user></xml>";
  // Drops the lines logged during setup, so the loop below sees only what was logged from here on.
  env.TakeLog();
  CAuthTask task(row);
  EXPECT_EQ(task.LoadTaskData(), 30u);
  bool named = false;
  for (const std::wstring& line : env.TakeLog()) {
    named = named || line.find(L"[42]pwd not find") != std::wstring::npos;
    // Checked on every line, not just the one naming pwd, since a leak could come from another
    // message.
    EXPECT_EQ(line.find(L"clerk-name"), std::wstring::npos) << line;
  }
  EXPECT_TRUE(named);

  // Data that is not XML at all ends with the same code 30 as a missing element.
  CTransfer broken;
  broken.id = 43;
  broken.ftTaskData = L"not xml";
  CAuthTask root(broken);
  EXPECT_EQ(root.LoadTaskData(), 30u);
}

}  // namespace
}  // namespace pelk::synctest
