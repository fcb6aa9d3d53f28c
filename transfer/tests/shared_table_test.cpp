// One transfer table, several programs: each stored task runs once whichever
// manager takes it, a manager that starts leaves another live manager's rows
// alone and fails only rows whose program is gone, and stored tasks resume at
// start. The other program is this test program again, run as a peer that
// serves the same program folder (and so the same database).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/tests/data_test_env.h"
#include "foundation/framework/config_manager.h"
#include "foundation/framework/event_manager.h"
#include "foundation/framework/file_manager.h"
#include "foundation/framework/log_manager.h"
#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "testing/file_helpers.h"
#include "testing/wait.h"
#include "transfer/tests/script_task.h"
#include "transfer/tests/transfer_test_env.h"

extern char** environ;

using pelk::datatest::Backend;
using pelk::datatest::kMysql;
using pelk::datatest::kSqlite;
using pelk::testing::ReadFile;
using pelk::testing::WaitUntil;
using pelk::testing::WriteFile;
using pelk::transfertest::TransferEnv;

namespace {

// The lease leaves a live owner twenty beats: a loaded machine may hold a
// beat back for several hundred milliseconds.
constexpr auto kBeat = std::chrono::milliseconds(100);
constexpr auto kLease = std::chrono::milliseconds(2000);
namespace fs = std::filesystem;

// The peer's files in the shared program folder.
const char kReady[] = "peer-ready", kRounds[] = "peer-rounds", kCheck[] = "peer-check", kStop[] = "peer-stop";

// Another program on the same folder: this test program running the peer below.
class Peer {
 public:
  explicit Peer(const std::string& folder) : folder_(folder) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("PELK_PEER_FOLDER=" + folder);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=SharedTablePeer.DISABLED_Serve";
    std::string disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};
    // Its own test report goes to a file of the folder, not into this one's.
    const std::string out = folder + "/peer-out.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    if (posix_spawn(&pid_, self.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Peer() {
    if (pid_ <= 0) return;
    WriteFile(folder_ + "/" + kStop, "1");
    int status = 0;
    if (!WaitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; }, 30000)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
  bool Ready() {
    return pid_ > 0 && WaitUntil([&] { return fs::exists(folder_ + "/" + kReady); }, 30000);
  }
  // Waits until the peer's keeper finished at least n rounds.
  bool Rounds(int n) {
    return WaitUntil([&] { return std::atoi(ReadFile(folder_ + "/" + kRounds).c_str()) >= n; }, 30000);
  }
  void CheckQueue() { WriteFile(folder_ + "/" + kCheck, "1"); }

 private:
  std::string folder_;
  pid_t pid_ = -1;
};

class SharedTable : public testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    if (GetParam() == kMysql && !pelk::datatest::HaveMysql()) GTEST_SKIP() << "no MariaDB test server";
    CScriptTask::Reset();
    env_ = std::make_unique<TransferEnv>(GetParam());
    env_->Manager().SetLeaseTimes(kBeat, kLease);
    env_->Manager().RegisterTransferTask(&kScriptTaskInfo);
  }
  void TearDown() override {
    CScriptTask::Release(1000);
    if (env_) env_->StopManager();
  }
  UINT Store(const wchar_t* mode, const wchar_t* status) {
    CScriptTask task;
    MakeScriptTask(task, mode);
    task.ftStatus = status;
    task.CreateFileGuid();
    task.m_ullMask = TransferCol::kAll & ~TransferCol::id;
    EXPECT_EQ(env_->Data().AddTransfer(task), 0u);
    return task.id;
  }
  bool RowIs(UINT id, const wchar_t* status) {
    return WaitUntil([&] { return env_->Row(id).ftStatus == status; }, 30000);
  }
  std::string Folder() const { return env_->Folder().NativePath(); }

  std::unique_ptr<TransferEnv> env_;
};

}  // namespace

// The peer: a transfer manager on the folder given, with the script task
// registered, until the stop file appears. Run only by Peer.
TEST(SharedTablePeer, DISABLED_Serve) {
  const std::string folder = pelk::datatest::Env("PELK_PEER_FOLDER");
  if (folder.empty()) GTEST_SKIP();
  win::SetProgramFolder(win::WidePath(folder));
  CConfigManager config;
  CLogManager log;
  config.Initialize();
  CDataManager data;
  ASSERT_EQ(data.Initialize(), 0u);
  CFileManager files;
  CEventManager events;
  ASSERT_EQ(events.Initialize(), 0u);
  ASSERT_EQ(events.Startup(), 0u);
  {
    CTransferManager manager;
    ASSERT_EQ(manager.Initialize(), 0u);
    manager.SetLeaseTimes(kBeat, kLease);
    ASSERT_EQ(manager.Startup(), 0u);
    manager.RegisterTransferTask(&kScriptTaskInfo);
    WriteFile(folder + "/" + kReady, "1");
    while (!fs::exists(folder + "/" + kStop)) {
      if (fs::remove(folder + "/" + kCheck)) manager.StartTransferTask(L"");
      WriteFile(folder + "/" + kRounds, std::to_string(manager.GetLeaseRounds()));
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    manager.Shutdown();
    manager.Cleanup();
  }
  events.Shutdown();
  events.Cleanup();
  data.Cleanup();
}

TEST_P(SharedTable, EachStoredTaskRunsOnceWhicheverManagerTakesIt) {
  Peer peer(Folder());
  ASSERT_TRUE(peer.Ready());
  std::vector<UINT> ids;
  for (int i = 0; i < 40; ++i) ids.push_back(Store(L"count", L"WAIT"));
  peer.CheckQueue();
  env_->Manager().StartTransferTask(L"");
  for (UINT id : ids) {
    if (RowIs(id, L"DONE")) continue;
    const CTransfer row = env_->Row(id);
    FAIL() << "row " << id << " status=" << win::FsEncode(row.ftStatus.GetString())
           << " error=" << win::FsEncode(row.ftError.GetString()) << "\npeer:\n"
           << ReadFile(Folder() + "/peer-out.txt");
  }

  std::map<std::string, int> runs;
  std::istringstream lines(ReadFile(Folder() + "/runs.txt"));
  for (std::string pid, guid; lines >> pid >> guid;) ++runs[guid];
  EXPECT_EQ(runs.size(), ids.size());
  for (const auto& [guid, count] : runs) EXPECT_EQ(count, 1) << guid;
}

TEST_P(SharedTable, AStartingManagerFailsOnlyRowsWhoseProgramIsGone) {
  // Two rows of this live program: a manual task held in memory, and a stored task under way.
  CScriptTask manual;
  MakeScriptTask(manual, L"block");
  manual.ftPriority = 1;
  manual.SetManualStart(1);
  ASSERT_EQ(env_->Manager().NewTask(&manual), 0u);
  const UINT running = Store(L"block", L"WAIT");
  env_->Manager().StartTransferTask(L"");
  ASSERT_TRUE(WaitUntil([] { return CScriptTask::s_running == 1; }, 30000));
  // And a row its program left behind when it ended without finishing it.
  const UINT orphan = Store(L"ok", L"TRANSFER");

  Peer peer(Folder());
  ASSERT_TRUE(peer.Ready());
  // Long enough for the peer to judge every row it sees more than once.
  ASSERT_TRUE(peer.Rounds(3 * static_cast<int>(kLease / kBeat)));
  EXPECT_TRUE(RowIs(orphan, L"FAIL"));
  EXPECT_STREQ(env_->Row(orphan).ftError, L"interrupted");
  EXPECT_STREQ(env_->Row(manual.id).ftStatus, L"TRANSFER");
  EXPECT_STREQ(env_->Row(running).ftStatus, L"TRANSFER");

  CScriptTask::Release(2);
  env_->Manager().StartTransferTask(manual.ftGuid);
  EXPECT_TRUE(RowIs(running, L"DONE"));
  EXPECT_TRUE(RowIs(manual.id, L"DONE"));
}

TEST_P(SharedTable, StoredTasksResumeAtStart) {
  env_->StopManager();
  const UINT a = Store(L"ok", L"WAIT"), b = Store(L"ok", L"WAIT");
  env_->RestartManager();
  env_->Manager().RegisterTransferTask(&kScriptTaskInfo);  // as the sync library does at its start
  EXPECT_TRUE(RowIs(a, L"DONE"));
  EXPECT_TRUE(RowIs(b, L"DONE"));
}

INSTANTIATE_TEST_SUITE_P(Backends, SharedTable, testing::Values(kSqlite, kMysql),
                         [](const testing::TestParamInfo<Backend>& info) {
                           return std::string(info.param == kMysql ? "MariaDB" : "SQLite");
                         });
