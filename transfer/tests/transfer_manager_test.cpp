// The manager's queue with scripted tasks: the limit of ten stored tasks at
// once, manual starts, attempts, notifications, refusals, credentials, rows
// that cannot run, shut-down and restart, and waiting callers.
#include <gtest/gtest.h>

#include <thread>

#include "testing/wait.h"
#include "transfer/tests/script_task.h"
#include "transfer/tests/transfer_test_env.h"

using pelk::testing::WaitUntil;
using pelk::transfertest::TransferEnv;

namespace {

class TransferQueue : public testing::Test {
 protected:
  void SetUp() override {
    CScriptTask::Reset();
    env_.Manager().RegisterTransferTask(&kScriptTaskInfo);
  }
  void TearDown() override {
    CScriptTask::Release(1000);
    env_.StopManager();
  }
  // Hands a task over and gives back its row id.
  UINT Queue(const wchar_t* mode, UINT priority = 0, int manual = 0, CString* guid = nullptr) {
    CScriptTask task;
    MakeScriptTask(task, mode);
    task.ftPriority = priority;
    task.SetManualStart(manual);
    EXPECT_EQ(env_.Manager().NewTask(&task), 0u);
    if (guid) *guid = task.ftGuid;
    return task.id;
  }
  bool RowIs(UINT id, const wchar_t* status) {
    return WaitUntil([&] { return env_.Row(id).ftStatus == status; }, 5000);
  }

  TransferEnv env_;
};

}  // namespace

// A thread keeps its database connection while it lives: runs one after
// another on one thread open no new connection.
TEST_F(TransferQueue, RunsOneAfterAnotherShareAThread) {
  DWORD threads[2] = {};
  for (DWORD& thread : threads) {
    const UINT id = Queue(L"ok");
    ASSERT_TRUE(RowIs(id, L"DONE"));
    ASSERT_TRUE(WaitUntil([&] { return env_.Manager().GetAllTransferTask().empty(); }, 5000));
    thread = CScriptTask::s_lastThread;
  }
  EXPECT_NE(threads[0], 0u);
  EXPECT_EQ(threads[0], threads[1]);
}

TEST_F(TransferQueue, TenStoredTasksRunAtOnceAndTheNextWaitsForAPlace) {
  std::vector<UINT> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(Queue(L"block"));
  ASSERT_TRUE(WaitUntil([] { return CScriptTask::s_running == 10; }, 5000));
  EXPECT_EQ(env_.CountStatus(L"TRANSFER"), 10);
  EXPECT_EQ(env_.CountStatus(L"WAIT"), 2);

  // One ends: the next stored task takes its place.
  CScriptTask::Release(1);
  ASSERT_TRUE(
      WaitUntil([&] { return env_.CountStatus(L"DONE") == 1 && env_.CountStatus(L"WAIT") == 1; }, 5000));
  ASSERT_TRUE(WaitUntil([] { return CScriptTask::s_running == 10; }, 5000));

  // A manual-start task waits for its start, then runs beside the ten.
  CString manual;
  UINT manualId = Queue(L"block", 1, 1, &manual);
  EXPECT_STREQ(env_.Row(manualId).ftStatus, L"TRANSFER");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(CScriptTask::s_running, 10);
  env_.Manager().StartTransferTask(manual);
  ASSERT_TRUE(WaitUntil([] { return CScriptTask::s_running == 11; }, 5000));
  // A task records the peak just after it counts itself running.
  ASSERT_TRUE(WaitUntil([] { return CScriptTask::s_maxRunning >= 11; }, 5000));
  EXPECT_EQ(CScriptTask::s_maxRunning, 11);

  CScriptTask::Release(1000);
  for (UINT id : ids) EXPECT_TRUE(RowIs(id, L"DONE")) << id;
  EXPECT_TRUE(RowIs(manualId, L"DONE"));
  // The finished manual task stays held with its result until its owner deletes it.
  CTransferTask* held = env_.Manager().GetTransferTask(manual);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->GetResult(), 0u);
  env_.Manager().DeleteTransferTask(manual);
  EXPECT_TRUE(WaitUntil([&] { return env_.Manager().GetTransferTask(manual) == nullptr; }, 5000));
  EXPECT_TRUE(WaitUntil([&] { return env_.Manager().GetAllTransferTask().empty(); }, 5000));
}

TEST_F(TransferQueue, AttemptsRepeatOnlyWhenTheTaskAsks) {
  struct Case {
    const wchar_t* mode;
    int attempts;
    const wchar_t* error;
  } cases[] = {{L"retry", 3, L"again"}, {L"fail", 1, L"boom"}, {L"ok", 1, L""}};
  for (const Case& c : cases) {
    CScriptTask::Reset();
    UINT id = Queue(c.mode);
    ASSERT_TRUE(RowIs(id, c.attempts == 1 && c.error[0] == 0 ? L"DONE" : L"FAIL"));
    EXPECT_EQ(CScriptTask::s_attempts, c.attempts) << c.mode;
    EXPECT_STREQ(env_.Row(id).ftError, c.error);
  }
}

TEST_F(TransferQueue, BeginAndEndReachTheNotifyTarget) {
  CScriptTask task;
  MakeScriptTask(task, L"ok");
  task.SetNotifyEvent(env_.NoticeKind(), 6, -5, 77);
  ASSERT_EQ(env_.Manager().NewTask(&task), 0u);
  ASSERT_TRUE(WaitUntil([&] { return env_.Notices().Count() == 2; }, 5000));
  auto notices = env_.Notices().Take();
  ASSERT_EQ(notices.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(notices[i].eventId, 6u);
    EXPECT_EQ(notices[i].kind, i + 1);
    EXPECT_EQ(notices[i].guid, std::wstring(task.ftGuid));
    EXPECT_EQ(notices[i].data1, -5);
    EXPECT_EQ(notices[i].data2, 77);
  }
}

TEST_F(TransferQueue, TasksWithoutKindOrProtocolAreRefused) {
  CScriptTask task;
  MakeScriptTask(task, L"ok");
  task.ftKind.Empty();
  EXPECT_EQ(env_.Manager().NewTask(&task), 6u);
  MakeScriptTask(task, L"ok");
  task.ftProtocol.Empty();
  EXPECT_EQ(env_.Manager().NewTask(&task), 6u);
  EXPECT_TRUE(env_.Rows().empty());
  MakeScriptTask(task, L"ok");
  ASSERT_EQ(env_.Data().ExecSQL(L"ALTER TABLE pelkTransfer RENAME TO pelkTransferAway"), 0u);
  EXPECT_EQ(env_.Manager().NewTask(&task), 11u);  // a task that could not be stored is not queued
  ASSERT_EQ(env_.Data().ExecSQL(L"ALTER TABLE pelkTransferAway RENAME TO pelkTransfer"), 0u);
  EXPECT_TRUE(env_.Rows().empty());
  MakeScriptTask(task, L"ok");
  task.ftProtocol.Empty();
  task.SetManualStart(1);  // a manual task may name its protocol later
  EXPECT_EQ(env_.Manager().NewTask(&task), 0u);
  EXPECT_EQ(env_.Rows().size(), 1u);
}

namespace {

// A row written as an earlier run of the program left it.
UINT StoreRow(TransferEnv& env, const wchar_t* kind, const wchar_t* mode, const wchar_t* status) {
  CScriptTask task;
  MakeScriptTask(task, mode);
  task.ftKind = kind;
  task.ftStatus = status;
  task.CreateFileGuid();
  task.m_ullMask = TransferCol::kAll & ~TransferCol::id;
  EXPECT_EQ(env.Data().AddTransfer(task), 0u);
  return task.id;
}

}  // namespace

TEST_F(TransferQueue, CredentialRowsRunAgainWhenAsked) {
  UINT a = StoreRow(env_, L"script", L"ok", L"CREDENTIAL");
  UINT b = StoreRow(env_, L"script", L"ok", L"CREDENTIAL");
  ASSERT_EQ(env_.Manager().SetCredentialTransferToWait(1), 0u);
  EXPECT_TRUE(RowIs(a, L"DONE"));
  EXPECT_TRUE(RowIs(b, L"DONE"));
}

TEST_F(TransferQueue, RowsThatCannotRunFailInsteadOfBlockingTheQueue) {
  std::vector<UINT> bad;
  for (int i = 0; i < 6; ++i) bad.push_back(StoreRow(env_, L"unknown-kind", L"ok", L"WAIT"));
  for (int i = 0; i < 6; ++i) bad.push_back(StoreRow(env_, L"script", L"bad", L"WAIT"));
  UINT good = StoreRow(env_, L"script", L"ok", L"WAIT");
  env_.Manager().StartTransferTask(L"not-held");  // same as asking to check the queue
  EXPECT_TRUE(RowIs(good, L"DONE"));
  for (UINT id : bad) EXPECT_TRUE(RowIs(id, L"FAIL")) << id;
}

TEST_F(TransferQueue, ShutdownLeavesNoRowTransferringAndRestartNeverReplays) {
  for (int i = 0; i < 12; ++i) Queue(L"block");
  ASSERT_TRUE(WaitUntil([] { return CScriptTask::s_running == 10; }, 5000));
  CString manual;
  UINT manualId = Queue(L"ok", 1, 1, &manual);  // held, never started
  env_.StopManager();
  EXPECT_EQ(env_.CountStatus(L"TRANSFER"), 0);
  EXPECT_EQ(env_.CountStatus(L"FAIL"), 11);  // ten stopped runs, one manual task never started
  EXPECT_EQ(env_.CountStatus(L"WAIT"), 2);
  EXPECT_STREQ(env_.Row(manualId).ftError, L"interrupted");

  // A crash leaves a row "TRANSFER" that nobody marks alive any more: once
  // its lease ran out it fails instead of being sent again.
  UINT crashed = StoreRow(env_, L"script", L"ok", L"TRANSFER");
  env_.RestartManager();
  env_.Manager().SetLeaseTimes(std::chrono::milliseconds(50), std::chrono::milliseconds(300));
  env_.Manager().RegisterTransferTask(&kScriptTaskInfo);
  EXPECT_TRUE(RowIs(crashed, L"FAIL"));
  EXPECT_STREQ(env_.Row(crashed).ftError, L"interrupted");
  // The stored waiting rows are re-created and run without being asked for.
  CScriptTask::Release(1000);
  EXPECT_TRUE(WaitUntil([&] { return env_.CountStatus(L"DONE") == 2; }, 5000));
  EXPECT_EQ(env_.CountStatus(L"WAIT"), 0);
}

TEST_F(TransferQueue, ASecondStartOfARunningTaskIsRefused) {
  CString guid;
  Queue(L"block", 1, 1, &guid);
  env_.Manager().StartTransferTask(guid);
  ASSERT_TRUE(WaitUntil([] { return CScriptTask::s_running == 1; }, 5000));
  env_.Manager().StartTransferTask(guid);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(CScriptTask::s_attempts, 1);
  CScriptTask::Release(1);
  EXPECT_TRUE(WaitUntil([] { return CScriptTask::s_running == 0; }, 5000));
}

// A task object handed over again while its first copy is held keeps that
// copy: the newcomer is refused instead of taking the copy's place in the map.
TEST_F(TransferQueue, ASecondHandOverOfAHeldGuidIsRefused) {
  CScriptTask task;
  MakeScriptTask(task, L"block");
  task.ftPriority = 1;
  task.SetManualStart(1);
  ASSERT_EQ(env_.Manager().NewTask(&task), 0u);
  CTransferTask* held = env_.Manager().GetTransferTask(task.ftGuid);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(env_.Manager().NewTask(&task), 32u);
  EXPECT_EQ(env_.Manager().GetTransferTask(task.ftGuid), held);
  EXPECT_EQ(env_.Manager().GetAllTransferTask().size(), 1u);
}

TEST_F(TransferQueue, WaitingCallersGetTheOutcomeEvenWhenTheRunningCopyIsDeleted) {
  for (int i = 0; i < 40; ++i) {
    CScriptTask task;
    MakeScriptTask(task, i % 2 ? L"fail" : L"ok");
    task.ftPriority = 1;
    ASSERT_EQ(task.CreateEndEvent(), 0u);
    ASSERT_EQ(env_.Manager().NewTask(&task), 0u);
    std::thread deleter([&] { env_.Manager().DeleteTransferTask(task.ftGuid); });
    DWORD result = task.WaitEnd(5000);
    deleter.join();
    // Deleted before it ended, the run was stopped (34); else its own outcome.
    DWORD own = i % 2 ? 15u : 0u;
    EXPECT_TRUE(result == own || result == 34u) << result;
    if (result == 15u) {
      EXPECT_STREQ(task.GetError(), L"boom");
    }
  }
}
