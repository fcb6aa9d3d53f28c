// A till whose X display goes away (its X server crashed or was stopped) ends
// as on SIGTERM: it notices at once, stops its managers in order and leaves
// its database whole, instead of spinning without a screen.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

#include "cashier/tests/support/app_run.h"
#include "cashier/tests/support/app_till_process.h"
#include "cashier/tests/support/day_till.h"
#include "cashier/tests/support/till_env.h"
#include "testing/xvfb/xvfb_server.h"

namespace cashier::apptest {
namespace {

using namespace std::chrono_literals;
using tilltest::TillEnv;

template <class Done>
bool WaitUpTo(std::chrono::milliseconds bound, Done done) {
  const auto end = std::chrono::steady_clock::now() + bound;
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

bool ShowsAnything(const pelk::testing::ScreenImage& screen) {
  for (uint32_t pixel : screen.rgb)
    if ((pixel & 0xFFFFFF) != 0) return true;
  return false;
}

// The lines of the till's log that hold the text, in order.
std::vector<std::string> LogLinesWith(const std::string& log, const std::string& text) {
  std::vector<std::string> found;
  std::ifstream in(log);
  for (std::string line; std::getline(in, line);)
    if (line.find(text) != std::string::npos) found.push_back(line.substr(line.rfind(',') + 1));
  return found;
}

TEST(DisplayLossTest, TheTillEndsAsOnSigtermWhenItsXServerGoesAway) {
  if (access(pelk::testing::XvfbServer::kProgram, X_OK) != 0) GTEST_SKIP() << "no Xvfb";
  TillEnv env(ForStartupRun());
  SeedWorkstation(env);
  const std::string folder = env.Folder().NativePath();
  const std::string runtime = folder + "/runtime";
  ASSERT_EQ(mkdir(runtime.c_str(), 0700), 0);
  pelk::testing::XvfbServer x;
  TillProcess till(folder, {"PELK_SCREEN=sdl", "DISPLAY=" + x.DisplayName(), "XDG_RUNTIME_DIR=" + runtime});
  ASSERT_TRUE(till.Started());
  // Up once its log-in window shows.
  ASSERT_TRUE(WaitUpTo(60s, [&] { return !till.Running() || ShowsAnything(x.Screenshot()); }));
  ASSERT_TRUE(till.Running()) << till.Output();

  const std::string log = folder + "/pelkcashier.log";
  x.Kill();
  // It begins its own shut-down at once; stopping the managers takes what it takes on SIGTERM.
  EXPECT_TRUE(WaitUpTo(5s, [&] { return !LogLinesWith(log, "cleanup start").empty(); }))
      << "the till did not notice the display's loss";
  ASSERT_TRUE(WaitUpTo(60s, [&] { return !till.Running(); })) << till.Output();
  EXPECT_EQ(till.ExitCode(), 0) << till.Output();
  const std::vector<std::string> stops = LogLinesWith(log, "cleanup done");
  ASSERT_FALSE(stops.empty());
  EXPECT_EQ(stops.back(), "config manager cleanup done") << "the managers did not all stop";

  daytest::DayDatabase db(false, folder + "/pelkdesk.db");
  EXPECT_EQ(db.Rows(L"PRAGMA integrity_check"), (std::vector<std::vector<std::wstring>>{{L"ok"}}));
  EXPECT_EQ(db.Number(L"SELECT COUNT(*) FROM pelkCashier"), 1);
}

}  // namespace
}  // namespace cashier::apptest
