// Tasks and the manager against the fake cloud and the FTP server: local
// files (truncated, resumed, named by the server), stops in the middle of a
// reply, the limit of ten requests at once, and stored tasks after a restart.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <chrono>
#include <thread>

#include "data/credentials/credential_names.h"
#include "data/credentials/secret_values.h"
#include "platform/win/path_encoding.h"
#include "testing/file_helpers.h"
#include "testing/wait.h"
#include "transfer/tests/servers.h"
#include "transfer/tests/transfer_test_env.h"

using pelk::testing::ScriptedReply;
using pelk::testing::WaitUntil;
using pelk::transfertest::CaFileScope;
using pelk::transfertest::Cloud;
using pelk::transfertest::Ftp;
using pelk::transfertest::TransferEnv;
using pelk::transfertest::Wide;

namespace {

// Each test gets a new TransferEnv with its own manager and rows, while Cloud() and Ftp() are
// reached through functions and are not members here. SetUp therefore clears the routes and the
// recorded requests, so that request counts and Requests()[0] speak of the running test alone.
class TransferNetwork : public testing::Test {
 protected:
  void SetUp() override {
    Cloud().ClearRoutes();
    Cloud().ClearRequests();
    // Just the kind "download" is registered here. The tests that expect a "send" row to run
    // register that kind themselves.
    tagTRANSFER_TASK_INFO download = {L"download", L"plain download", RUNTIME_CLASS(CTransferTask)};
    env_.Manager().RegisterTransferTask(&download);
  }
  // A plain download task of the running business into folder/name.
  void Download(CTransferTask& task, const std::string& path, const std::wstring& folder,
                const wchar_t* name) {
    task.ftBusinessId = task.ftUserId = 1;
    task.ftKind = L"download";
    task.ftProtocol = L"HTTP";
    task.ftUrl = Wide(Cloud().HttpBase() + path);
    task.ftLocalFolder = folder.c_str();
    task.ftLocalFileName = name;
  }
  // An upload of the program folder's up.txt to the FTP server's path, with its account.
  void FtpUpload(CTransferTask& task, const char* path) {
    task.ftBusinessId = task.ftUserId = 1;
    task.ftKind = L"send";
    task.ftIsSend = 1;
    task.ftProtocol = L"FTP";
    task.ftUrl = Wide(Ftp().Url(path));
    task.ftUser = Wide(Ftp().User());
    task.ftPwd = Wide(Ftp().Password());
    task.ftLocalFolder = env_.Folder().Path().c_str();
    task.ftLocalFileName = L"up.txt";
  }
  // Makes one level below the program folder and returns its wide path. The result of mkdir is not
  // looked at, so a folder that already exists is no error here.
  std::wstring Folder(const wchar_t* sub) {
    std::wstring path = env_.Folder().Path(sub);
    mkdir(win::NativePath(path).c_str(), 0700);
    return path;
  }
  // Polls for up to 10 seconds and gives false when the time is up. A row that is not there yet
  // reads as a blank CTransfer, so it counts as "not this status" and the polling goes on.
  bool RowIs(UINT id, const wchar_t* status) {
    return WaitUntil([&] { return env_.Row(id).ftStatus == status; }, 10000);
  }

  // Members are built in this order and destroyed in reverse: trust_ is in place before env_
  // starts the manager and goes away only after env_ has shut it down. Keep it first.
  CaFileScope trust_{true};
  TransferEnv env_;
};

}  // namespace

// Runs the task directly, without the manager's queue, over a target file that already holds
// something. The stale text is 29 bytes against a body of 20, so a file that was overwritten but
// not cut would still show its old tail. In the other cases 5 bytes are held of a total of 20,
// which gives the range "bytes=5-20"; a server that ignores it sends all 20 bytes again, and they
// must replace the held 5, not follow them.
TEST_F(TransferNetwork, DownloadTruncatesUnlessItResumes) {
  const std::string body = "0123456789ABCDEFGHIJ";
  std::wstring folder = Folder(L"files");
  std::string target = win::NativePath(folder + L"/f.bin");
  struct Case {
    const char* name;
    std::string held;
    LONGLONG total;
    bool honourRange;
    std::string range;
  } cases[] = {
      {"no total size: truncated", "stale-stale-stale-stale-stale", 0, true, ""},
      {"resumed with 206", body.substr(0, 5), 20, true, "bytes=5-20"},
      {"range ignored: restarted", body.substr(0, 5), 20, false, "bytes=5-20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this, Requests()[0] below would still be the request of the first case.
    Cloud().ClearRequests();
    ScriptedReply reply = ScriptedReply::Ok(body);
    reply.honourRange = c.honourRange;
    Cloud().SetDefault("GET", "/f.bin", reply);
    ASSERT_TRUE(pelk::testing::WriteFile(target, c.held));
    CTransferTask task;
    Download(task, "/f.bin", folder, L"f.bin");
    task.ftFileSize = c.total;
    ASSERT_EQ(task.StartTransfer(), 0u) << static_cast<LPCWSTR>(task.ftError);
    EXPECT_EQ(pelk::testing::ReadFile(target), body);
    EXPECT_EQ(task.ftCurrentSize, 20);
    EXPECT_EQ(task.ftFileSize, 20);
    // A missing Range header reads as "", which is what the first case expects: with no total size
    // the task asks for the whole file.
    EXPECT_EQ(Cloud().Requests()[0].Header("Range").value_or(""), c.range);
  }
}

// The name in Content-Disposition comes from the server, so just its last part may be used:
// "../../x" becomes "x" and "a/b" becomes "b". An empty name makes the task choose one itself,
// with the extension taken from the type image/png.
TEST_F(TransferNetwork, ServedNamesStayInTheTaskFolder) {
  std::wstring folder = Folder(L"served");
  struct Case {
    const char* served;
    std::string expect;
  } cases[] = {{"../../x", "x"}, {"/etc/cron.d/evil", "evil"}, {"a/b", "b"}, {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.served);
    ScriptedReply reply = ScriptedReply::Ok("data", "image/png");
    reply.headers.emplace_back("Content-Disposition",
                               std::string("attachment; filename=\"") + c.served + "\"");
    Cloud().SetDefault("GET", "/img", reply);
    CTransferTask task;
    Download(task, "/img", folder, L"");
    // Neither a local name nor a file name is given, so the name has to come from the reply.
    task.ftFileName.Empty();
    ASSERT_EQ(task.StartTransfer(), 0u);
    // The name the task makes up is not known beforehand, so for the empty case it is read back
    // from the task.
    std::string expect =
        c.expect.empty() ? win::NativePath(static_cast<LPCWSTR>(task.ftLocalFileName)) : c.expect;
    EXPECT_EQ(pelk::testing::ReadFile(win::NativePath(folder) + "/" + expect), "data");
    EXPECT_STREQ(task.GetLocalFile(), CString((folder + L"/").c_str()) + task.ftLocalFileName);
    if (c.expect.empty()) {
      EXPECT_TRUE(task.ftLocalFileName.Right(4) == L".png");
    }
  }
  EXPECT_TRUE(pelk::testing::ReadFile(env_.Folder().NativePath("x")).empty());
}

TEST_F(TransferNetwork, TenStoredTasksSendTenRequestsAtOnce) {
  // Slow enough that all ten workers are busy at once even on a loaded machine.
  ScriptedReply slow = ScriptedReply::Ok("done");
  slow.delayMs = 1500;
  Cloud().SetDefault("GET", "/slow", slow);
  std::wstring folder = Folder(L"ten");
  std::vector<UINT> ids;
  // Two tasks more than may run at once. With 1500 ms for a reply the last two start when a worker
  // gets free, so the whole set takes about 3 seconds, inside the 10 seconds that RowIs allows.
  for (int i = 0; i < 12; ++i) {
    CTransferTask task;
    Download(task, "/slow", folder, (L"f" + std::to_wstring(i)).c_str());
    ASSERT_EQ(env_.Manager().NewTask(&task), 0u);
    // The task object ends with this turn of the loop; from here on the run is followed by its row
    // id.
    ids.push_back(task.id);
  }
  for (UINT id : ids) EXPECT_TRUE(RowIs(id, L"DONE")) << id;
  // Exactly 10 checks both sides: 11 would break the limit, 9 would mean an idle worker. The 12
  // requests below show that no task was sent twice.
  EXPECT_EQ(Cloud().MaxInFlight(), 10);
  EXPECT_EQ(Cloud().RequestCount(), 12u);
}

TEST_F(TransferNetwork, AStopInTheMiddleOfAReplyEndsTheRunAtOnce) {
  // At 10 bytes a second the 100000 bytes would take 10000 seconds, so the run cannot reach its
  // end by itself during the test.
  ScriptedReply trickle = ScriptedReply::Ok(std::string(100000, 't'));
  // A chunk a second: without the wake-up the stop would wait for the next
  // chunk or the poll's one-second timeout; the bound leaves room for a loaded machine.
  trickle.slowChunkBytes = 10;
  trickle.slowPauseMs = 1000;
  Cloud().SetDefault("GET", "/trickle", trickle);
  CTransferTask task;
  Download(task, "/trickle", Folder(L"stop"), L"t.bin");
  task.ftPriority = 1;
  // A manual start keeps NewTask from running the task; it begins with StartTransferTask below.
  task.SetManualStart(1);
  ASSERT_EQ(env_.Manager().NewTask(&task), 0u);
  env_.Manager().StartTransferTask(task.ftGuid);
  // The stop has to hit a transfer that is under way, so the test first waits until the server has
  // seen the request.
  ASSERT_TRUE(Cloud().WaitForRequests(1, 5000));
  CTransferTask* held = env_.Manager().GetTransferTask(task.ftGuid);
  ASSERT_NE(held, nullptr);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));  // some of the body has arrived

  auto begin = std::chrono::steady_clock::now();
  env_.Manager().StopTransferTask(task.ftGuid);
  EXPECT_EQ(env_.Manager().GetTransferTask(task.ftGuid), held);  // answered while the stop runs
  ASSERT_TRUE(RowIs(task.id, L"FAIL"));
  auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - begin);
  // The time covers the stop, the write of the row and the polling in RowIs. The bound of 500 ms
  // is half the pause between two chunks, so a stop that waited for the next chunk would mostly
  // miss it.
  EXPECT_LT(took.count(), 500);
  EXPECT_EQ(held->GetResult(), 34u);
}

// The run is built from a row whose password column is empty, yet the upload needs the account.
// The password must therefore come from the credential store, under the name made from the task's
// guid, and it is still kept there after the task is done.
TEST_F(TransferNetwork, AQueuedFtpTaskKeepsItsPasswordInTheCredentialStore) {
  pelk::testing::WriteFile(env_.Folder().NativePath("up.txt"), "upload me");
  tagTRANSFER_TASK_INFO kinds[] = {{L"send", L"send", RUNTIME_CLASS(CTransferTask)}};
  env_.Manager().RegisterTransferTasks(kinds, 1);
  CTransferTask ftp;  // priority 0: stored, then run from its row
  FtpUpload(ftp, "in/kept/up.txt");
  ASSERT_EQ(env_.Manager().NewTask(&ftp), 0u);
  ASSERT_TRUE(RowIs(ftp.id, L"DONE"));
  EXPECT_EQ(pelk::testing::ReadFile(Ftp().Root() + "/in/kept/up.txt"), "upload me");
  EXPECT_TRUE(env_.Row(ftp.id).ftPwd.IsEmpty());
  CString kept;
  EXPECT_EQ(PelkGetSecret(PelkTransferSecretName(ftp.ftGuid), kept), 0u);
  EXPECT_EQ(kept, Wide(Ftp().Password()));
}

TEST_F(TransferNetwork, TasksRunOverEveryProtocolAndSurviveARestart) {
  pelk::testing::WriteFile(env_.Folder().NativePath("up.txt"), "upload me");
  Cloud().SetDefault("GET", "/get", ScriptedReply::Ok("over http"));
  CString guid;
  // Over FTP, stored only: it runs from its row.
  ASSERT_EQ(env_.Manager().NewSendTask(guid, L"send", CString(env_.Folder().Path(L"up.txt").c_str()), L"FTP",
                                       Wide(Ftp().Url("in/up.txt")), Wide(Ftp().User()),
                                       Wide(Ftp().Password()), 0, 0, 0, 0, 0, 0),
            0u);  // no business at the till is stored as business 0
  // Rows stored by an earlier run: an HTTPS download and an FTP upload.
  CTransferTask https;
  Download(https, "/get", Folder(L"rx"), L"https.txt");
  https.ftProtocol = L"HTTPS";
  https.ftUrl = Wide(Cloud().HttpsBase() + "/get");
  CTransferTask ftp;
  FtpUpload(ftp, "in/deep/up.txt");
  // The rows below have to look like leftovers of an earlier run, so no manager may be alive while
  // they are written.
  env_.StopManager();
  for (CTransferTask* task : {&https, &ftp}) {
    // These rows bypass NewTask, so the test does its part by hand: it makes the guid and marks
    // each column except id for writing. The id is left to the database and is read from the task
    // further down.
    task->CreateFileGuid();
    task->m_ullMask = TransferCol::kAll & ~TransferCol::id;
    ASSERT_EQ(env_.Data().AddTransfer(*task), 0u);
  }
  env_.RestartManager();
  // Registrations belong to the manager object, and the one that SetUp filled is gone. Both kinds
  // must be known before the stored rows are started.
  tagTRANSFER_TASK_INFO kinds[] = {{L"download", L"download", RUNTIME_CLASS(CTransferTask)},
                                   {L"send", L"send", RUNTIME_CLASS(CTransferTask)}};
  env_.Manager().RegisterTransferTasks(kinds, 2);
  env_.Manager().StartTransferTask(L"");
  EXPECT_TRUE(RowIs(https.id, L"DONE"));
  EXPECT_TRUE(RowIs(ftp.id, L"DONE"));
  EXPECT_EQ(pelk::testing::ReadFile(env_.Folder().NativePath("rx/https.txt")), "over http");
  EXPECT_EQ(pelk::testing::ReadFile(Ftp().Root() + "/in/deep/up.txt"), "upload me");
  // "upload me" is 9 bytes long, so the row holds the full size sent.
  EXPECT_EQ(env_.Row(ftp.id).ftCurrentSize, 9);
  // Read after both runs have ended, so that lines logged during the transfers are searched for
  // the password too.
  for (const auto& line : env_.DataEnv().TakeLog())
    EXPECT_EQ(line.find(static_cast<LPCWSTR>(Wide(Ftp().Password()))), std::wstring::npos) << line;
}

TEST_F(TransferNetwork, StoredAddressesAndLogLinesKeepNoToken) {
  Cloud().SetDefault("GET", "/api/x", ScriptedReply::Ok("{}"));
  CTransferTask task;
  Download(task, "/api/x", Folder(L"tok"), L"x.json");
  task.ftUrl = Wide(Cloud().HttpBase() + "/api/x?access_token=tok-secret-9");
  task.ftPriority = 1;  // runs from memory with its address; the row keeps the address without the token
  ASSERT_EQ(env_.Manager().NewTask(&task), 0u);
  ASSERT_TRUE(RowIs(task.id, L"DONE"));
  // The request must carry the real token while the row shows "***" in its place. Checking both
  // proves that masking the stored address does not change the one in use.
  EXPECT_EQ(Cloud().Requests()[0].query, "access_token=tok-secret-9");
  EXPECT_STREQ(env_.Row(task.id).ftUrl, Wide(Cloud().HttpBase() + "/api/x?access_token=***"));
  for (const auto& line : env_.DataEnv().TakeLog())
    EXPECT_EQ(line.find(L"tok-secret-9"), std::wstring::npos) << line;
}
