// A shop's day at the till, end to end: the real program driven by XTest
// clicks and keys through a restaurant's day, once on SQLite and once on the
// private MariaDB. PELK_DAY_STEPS ("1,2,5", names or numbers) runs only those
// steps (the first start always runs): for working on one step.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cashier/tests/support/day_till.h"
#include "data/tests/data_test_env.h"
#include "testing/fake_cloud/fake_cloud.h"
#include "testing/xvfb/program_xvfb.h"

namespace cashier::daytest {
namespace {

struct Step {
  const char* number;
  const char* name;
  void (*run)(DayTill&);
};

constexpr Step kSteps[] = {
    {"1", "printing", &SetUpPrinting}, {"2", "counter", &CounterSales}, {"3", "table", &TableService},
    {"4", "online", &OnlineOrder},     {"5", "office", &BackOffice},    {"6", "summary", &PaymentSummary},
    {"7", "sync", &SyncDay},           {"8", "restart", &RestartTill},  {"8", "stored", &CheckDayStored},
};

bool Wanted(const Step& step) { return DayStepWanted(step.number, step.name); }

// The lines of every log the till wrote in its folder that hold the text.
std::string LoggedLinesWith(const std::string& folder, const std::string& text) {
  std::string found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".log") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);)
      if (line.find(text) != std::string::npos)
        found += entry.path().filename().string() + ": " + line + "\n";
  }
  return found;
}

class DayTest : public ::testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    if (pelk::testing::ProgramXvfb() == nullptr)
      GTEST_SKIP() << pelk::testing::XvfbServer::kProgram << " is not installed";
    if (GetParam() && !pelk::datatest::HaveMysql()) GTEST_SKIP() << "no private MariaDB";
  }
};

TEST_P(DayTest, ARestaurantsDayFromTheFirstStartToTheRestart) {
  DayOptions options;
  options.mysql = GetParam();
  DayTill day(options);
  ASSERT_TRUE(day.Ready());
  FirstStart(day);
  ASSERT_FALSE(HasFatalFailure()) << day.Story();
  for (const Step& step : kSteps) {
    if (!Wanted(step)) continue;
    SCOPED_TRACE(std::string("step ") + step.number + " (" + step.name + ")");
    step.run(day);
    ASSERT_FALSE(HasFatalFailure()) << day.Story();
  }
  // Every operation joins the transaction it is called in.
  EXPECT_EQ(LoggedLinesWith(day.Dir(), "within a transaction"), "");
  // Whatever the day asked of the cloud, the demo shop answered.
  EXPECT_EQ(day.Cloud().Unrouted(), std::vector<std::string>{}) << "calls the demo does not answer";
}

INSTANTIATE_TEST_SUITE_P(Databases, DayTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "MariaDB" : "SQLite";
                         });

}  // namespace
}  // namespace cashier::daytest
