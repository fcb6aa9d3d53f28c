// A second copy of the till is refused while the first, a real process, runs
// on: the second's UI manager finds the first's event window and stops the
// start-up; the first still serves its local API and ends cleanly on SIGTERM.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "cashier/shell/cashier_app.h"
#include "cashier/tests/support/app_http.h"
#include "cashier/tests/support/app_journal.h"
#include "cashier/tests/support/app_run.h"
#include "cashier/tests/support/app_till_process.h"
#include "cashier/tests/support/till_env.h"
#include "cashier/ui/my_ui_manager.h"
#include "platform/ui/window_marks.h"

namespace cashier::apptest {
namespace {

using tilltest::PumpUntil;
using tilltest::TillEnv;

TEST(SecondCopyTest, IsRefusedWhileTheFirstRunsOn) {
  // The first copy's own program folder: a configured workstation.
  TillEnv first(ForStartupRun());
  SeedWorkstation(first);
  const std::string runtime = first.Folder().NativePath("runtime");
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  TillProcess process(first.Folder().NativePath(), {"XDG_RUNTIME_DIR=" + runtime});
  ASSERT_TRUE(process.Started());

  // The second copy: this test, in a program folder of its own, looking where the first leaves its windows.
  TillEnv second(ForStartupRun());
  ui::SetWindowMarkFolder(runtime + "/pelk-windows");
  ASSERT_TRUE(PumpUntil([&] {
    return !process.Running() || ui::FindWindowMark(kUiEventWindowName, kUiEventWindowName, nullptr);
  })) << process.Output();
  ASSERT_TRUE(process.Running()) << process.Output();

  StartupJournal journal;
  CPelkCashierApp app;
  const StartupRun run = RunStartup(app);
  EXPECT_FALSE(run.timedOut);
  EXPECT_FALSE(run.result);
  EXPECT_FALSE(run.mainWindowShown);
  ASSERT_EQ(run.boxes.size(), 1u);
  EXPECT_EQ(run.boxes[0].caption, L"提示");
  EXPECT_TRUE(run.boxes[0].Shows(L"程序的一个实例已经在运行中！"));
  EXPECT_EQ(journal.LinesWith(L"manager startup failed"),
            std::vector<std::wstring>{L"ui manager startup failed:ret=16"});
  app.ExitInstance();

  // The first copy answers as before, once its main window has shown and its API started.
  ASSERT_TRUE(process.Running()) << process.Output();
  HttpReply reply;
  PumpUntil([&] {
    reply = HttpGet(first.ApiPort(), "/auth?user=clerk&pwd=1234");
    return reply.curlCode == 0 || !process.Running();
  });
  EXPECT_EQ(reply.curlCode, 0);
  EXPECT_EQ(reply.status, 200);
  EXPECT_NE(reply.body.find("\"access_token\""), std::string::npos) << reply.body;
  // Its quit on SIGTERM runs its whole shut-down.
  EXPECT_EQ(process.Terminate(), 0) << process.Output();
}

}  // namespace
}  // namespace cashier::apptest
