// The control thread: the running limit and queue order, stop and start,
// tasks kept across a restart, unique file names.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "testing/fake_cloud/scripted_reply.h"
#include "transfer/qvft/qvft_control.h"
#include "transfer/qvft/qvft_task.h"
#include "transfer/qvft/tests/qvft_test_env.h"

namespace qvfttest {
namespace {

using pelk::testing::ScriptedReply;

CFileManager* Manager() { return CFileManager::GetInstance(); }

class QvftControl : public QvftTest {
 protected:
  // Tests here start the library themselves, so they can put a qvft.xml in place first or start it
  // a second time.
  QvftControl() { autoStart_ = false; }
};

TEST_F(QvftControl, RunningLimitKeepsQueueOrder) {
  // Has to exist before Start, which takes the running limit of 2 from it.
  WriteFile(Work("qvft.xml"), "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<config><download path=\"" +
                                  Work() + "\"/><task max=\"2\"/></config>");
  Start();
  ASSERT_EQ(Manager()->m_nMaxRunning, 2);
  // The second task is slow, so the others end one after the other beside it.
  // The first holds its slot for a second: the second task's request must
  // reach the cloud before the third can start, even on a loaded machine.
  const int delays[] = {1000, 3000, 100, 100, 100};
  std::vector<std::string> ids;
  // With these delays the first two tasks fill both slots; the third starts after about 1000 ms,
  // the fourth near 1100 and the fifth near 1200, all while the second still runs until 3000.
  for (int i = 0; i < 5; ++i) {
    ScriptedReply reply = ScriptedReply::Ok("body" + std::to_string(i));
    reply.delayMs = delays[i];
    Cloud().SetDefault("GET", "/q" + std::to_string(i), reply);
  }
  for (int i = 0; i < 5; ++i) {
    ids.push_back(NewId());
    ASSERT_EQ(wqHttpDownloadFile(ids[i].c_str(), (Cloud().HttpBase() + "/q" + std::to_string(i)).c_str(),
                                 Work("f" + std::to_string(i)).c_str(), 0, Recorder::Callback, &recorder_),
              0);
  }
  // The deleted event is the last one awaited for a task, so after this loop all five have left
  // the manager.
  for (const std::string& id : ids) ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_DELETED, id));
  EXPECT_LE(Cloud().MaxInFlight(), 2);
  const auto requests = Cloud().Requests();
  ASSERT_EQ(requests.size(), 5u);
  std::vector<std::string> order;
  for (const auto& r : requests) order.push_back(r.path);
  // The first two requests run side by side and may arrive in either order, so only the order from
  // the third on is compared.
  EXPECT_EQ(std::vector<std::string>(order.begin() + 2, order.end()),
            (std::vector<std::string>{"/q2", "/q3", "/q4"}));
  for (int i = 0; i < 5; ++i) EXPECT_EQ(ReadFile(Work("f" + std::to_string(i))), "body" + std::to_string(i));
}

// Stops a download midway, checks what is kept on disk, and then checks that the next request asks
// only for the rest.
TEST_F(QvftControl, StoppedDownloadIsParkedAndResumesOnStart) {
  Start();
  const std::string body = Pattern(200000);
  ScriptedReply slow = ScriptedReply::Ok(body);
  // 200000 bytes in pieces of 10000 with 50 ms between them take about a second, enough time to
  // stop the transfer partway.
  slow.slowChunkBytes = 10000;
  slow.slowPauseMs = 50;
  // The slow reply is queued for the first request; the restarted one gets the fast default.
  Cloud().Queue("GET", "/big", slow);
  Cloud().SetDefault("GET", "/big", ScriptedReply::Ok(body));
  const std::string id = NewId();
  ASSERT_EQ(wqHttpDownloadFile(id.c_str(), (Cloud().HttpBase() + "/big").c_str(), Work("big.bin").c_str(), 0,
                               Recorder::Callback, &recorder_),
            0);
  ASSERT_TRUE(WaitUntil([&] { return recorder_.Events().size() > 3; }));  // a few chunks in
  ASSERT_EQ(wqStopTask(id.c_str()), 0);
  ASSERT_TRUE(WaitUntil([&] { return Manager()->GetListCount(CFileTransferTask::kQueueManual) == 1; }));
  EXPECT_EQ(Manager()->GetListCount(CFileTransferTask::kQueueRunning), 0u);
  const std::string taskFile = ReadFile(Work(id + ".wqt"));
  // The temporary file is named after the task id alone. The saved currentSize must equal its
  // length, or a resume would leave a gap or repeat bytes.
  const size_t kept = ReadFile(Work(id)).size();
  EXPECT_GT(kept, 0u);
  EXPECT_LT(kept, body.size());
  EXPECT_NE(taskFile.find("<currentSize>" + std::to_string(kept) + "</currentSize>"), std::string::npos)
      << taskFile;

  // This call starts waiting tasks, not manual ones, so the request count must still be 1 after
  // the pause.
  ASSERT_EQ(wqCheckStartNextTask(), 0);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Cloud().RequestCount(), 1u) << "a parked task waits for wqStartTask";

  ASSERT_EQ(wqStartTask(id.c_str()), 0);
  ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_DELETED, id));
  EXPECT_EQ(ReadFile(Work("big.bin")), body);
  const auto requests = Cloud().Requests();
  ASSERT_EQ(requests.size(), 2u);
  // With 50000 bytes kept, the header must read "bytes=50000-".
  EXPECT_EQ(requests[1].Header("Range").value_or(""), "bytes=" + std::to_string(kept) + "-");
  EXPECT_FALSE(Exists(Work(id + ".wqt")));
}

// Two failed tasks are listed in qvft.xml at shutdown. One then loses its task file, so the
// restart can restore only the other.
TEST_F(QvftControl, UnfinishedTasksOutliveARestart) {
  Start();
  // Makes each attempt fail, so both tasks end with result 19 and remain unfinished.
  Cloud().SetDefault("GET", "/later", ScriptedReply::Status(503));
  const std::string kept = NewId(), dropped = NewId();
  for (const std::string& id : {kept, dropped}) {
    ASSERT_EQ(wqHttpDownloadFile(id.c_str(), (Cloud().HttpBase() + "/later").c_str(),
                                 Work(id + ".out").c_str(), 0, Recorder::Callback, &recorder_),
              0);
    Event end;
    ASSERT_TRUE(recorder_.WaitFor(WQ_EVENT_END_DOWNLOAD, id, &end));
    EXPECT_EQ(end.result, 19u);
  }
  Stop();
  const std::string config = ReadFile(Work("qvft.xml"));
  for (const std::string& id : {kept, dropped})
    EXPECT_NE(config.find("<task guid=\"" + id + "\" path=\"" + Work() + "\"/>"), std::string::npos)
        << config;

  ASSERT_EQ(remove(Work(dropped + ".wqt").c_str()), 0);
  Cloud().SetDefault("GET", "/later", ScriptedReply::Ok("at last"));
  // Forgets the failed requests, so that a count of 0 after the restart shows nothing was started.
  Cloud().ClearRequests();
  Start();
  // After a restart the task is in the waiting list, not the manual one, which is why
  // wqCheckStartNextTask can start it below.
  ASSERT_TRUE(WaitUntil([&] { return Manager()->GetListCount(CFileTransferTask::kQueueWait) == 1; }));
  EXPECT_TRUE(Manager()->HoldsTask(kept.c_str()));
  EXPECT_FALSE(Manager()->HoldsTask(dropped.c_str()));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_EQ(Cloud().RequestCount(), 0u) << "restored tasks wait for a start request";

  ASSERT_EQ(wqCheckStartNextTask(), 0);
  ASSERT_TRUE(WaitUntil([&] { return Exists(Work(kept + ".out")); }));
  EXPECT_EQ(ReadFile(Work(kept + ".out")), "at last");
  // The file can be in place before the manager lets go of the task, so this is polled separately.
  ASSERT_TRUE(WaitUntil([&] { return !Manager()->HoldsTask(kept.c_str()); }));
  Stop();
  // Stopping writes the list anew from the tasks held, and the entry without a task file is gone.
  EXPECT_EQ(ReadFile(Work("qvft.xml")).find(dropped), std::string::npos);
}

// A free name is returned as it is. For "report.txt" the count starts at 1, which is taken, so the
// result is "report2.txt"; "report7.txt" goes on from its own 7 to 8.
TEST_F(QvftControl, UniqueNamesCountOnFromTheLastDigits) {
  for (const char* name : {"report.txt", "report1.txt", "report7.txt", "data"}) WriteFile(Work(name), "x");
  struct Case {
    const char* name;
    const char* unique;
  } cases[] = {
      {"report.txt", "report2.txt"},
      {"report7.txt", "report8.txt"},
      {"data", "data1"},
      {"new.txt", "new.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(Manager()->MakeUniqueFileName(Work(), c.name), c.unique) << c.name;
}

}  // namespace
}  // namespace qvfttest
