// tools/run-main run as `make run` runs it, on the test program's private X
// server: the demo shop's cloud, message server and private print server
// start with the till and stop with it; the first sale's bill lands as a PDF
// with its dish; an online order sent by tools/demo-online-order reaches the
// till; DEMO=new starts a new shop, where the wizard makes a station and a
// till; and a restart continues the same shop, that till included. The till
// is driven as the day at the till drives it.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <json/json.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "cashier/skin_ids/main_window_ids.h"
#include "cashier/tests/support/api_call.h"
#include "cashier/tests/support/day_till.h"
#include "cashier/tests/support/e2e_make_run.h"
#include "cashier/tests/support/e2e_process.h"
#include "platform/win/codepage.h"
#include "testing/cups_jobs.h"
#include "testing/file_helpers.h"
#include "testing/xvfb/program_xvfb.h"

namespace {

using namespace std::chrono_literals;
using cashier::daytest::DayOptions;
using cashier::daytest::DayTill;

// Whether something accepts connections on the loopback port.
bool Accepts(int port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) return false;
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_port = htons(static_cast<uint16_t>(port));
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool accepted = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return accepted;
}

// The first number the pattern's group catches in the text; 0 when none.
int PortIn(const std::string& text, const std::string& pattern) {
  std::smatch match;
  return std::regex_search(text, match, std::regex(pattern)) ? std::stoi(match[1]) : 0;
}

// The demo cloud of this run, signed in with the business account, called as the till's sync calls it.
struct DemoCloud {
  explicit DemoCloud(int port) : port(port) {
    const std::string grant = "grant_type=password&username=demo&password=demo123";
    token = cashier::tilltest::ApiCall(port, "/oauth/pwd", nullptr, &grant)["access_token"].asString();
  }
  Json::Value Post(const std::string& path, const std::string& form) {
    return cashier::tilltest::ApiCall(port, path + "?access_token=" + token, nullptr, &form);
  }
  int port;
  std::string token;
};

// The services run-main started, by their ports: the demo cloud, its message server, the print server.
// The demo cloud's lines of calls it had no answer for.
std::string Unanswered(DayTill& day) {
  std::string said;
  for (const std::string& line : pelk::testing::ReadLines(day.Dir() + "/demo-cloud.log"))
    if (line.find("no answer for") != std::string::npos) said += line + "\n";
  return said;
}

struct Services {
  int cloud = 0, chat = 0, print = 0;
};

Services Read(DayTill& day) {
  Services s;
  std::string cloudLog;
  for (const std::string& line : pelk::testing::ReadLines(day.Dir() + "/demo-cloud.log"))
    cloudLog += line + "\n";
  s.cloud = PortIn(cloudLog, "listening on http://127\\.0\\.0\\.1:([0-9]+)");
  s.chat = PortIn(cloudLog, "chat server on 127\\.0\\.0\\.1:([0-9]+)");
  s.print =
      PortIn(day.RunMainOutput(), "private print server \\(127\\.0\\.0\\.1:([0-9]+), queue pelk-demo\\)");
  return s;
}

// The text of the first PDF in the folder that holds `text`, once one does.
std::string WaitPrinted(DayTill& day, const std::string& folder, const std::string& text) {
  std::string found;
  day.WaitFor([&] {
    for (const std::string& file : pelk::testing::ListFiles(folder, "")) {
      const std::string printed = pelk::testing::ReadPdfText(folder + "/" + file);
      if (printed.find(text) != std::string::npos) {
        found = printed;
        return true;
      }
    }
    return false;
  });
  return found;
}

TEST(RunMainTest, TheDemoShopRunsWithTheTillPrintsTakesOnlineOrdersAndRemembers) {
  if (pelk::testing::ProgramXvfb() == nullptr)
    GTEST_SKIP() << pelk::testing::XvfbServer::kProgram << " is not installed";
  DayOptions options;
  options.runMain = PELK_SOURCE_DIR "/tools/run-main";
  DayTill day(options);
  ASSERT_TRUE(day.Ready());

  // The first start: run-main says where the bills go and the member card to try, the wizard and a log-in.
  cashier::daytest::FirstStart(day);
  ASSERT_FALSE(HasFatalFailure()) << day.Story();
  EXPECT_NE(day.RunMainOutput().find("land as PDF files in"), std::string::npos) << day.RunMainOutput();
  EXPECT_NE(day.RunMainOutput().find("member card: 88000001"), std::string::npos) << day.RunMainOutput();
  const Services running = Read(day);
  ASSERT_GT(running.cloud, 0) << day.RunMainOutput();
  ASSERT_GT(running.chat, 0) << day.RunMainOutput();
  ASSERT_GT(running.print, 0) << day.RunMainOutput();
  for (int port : {running.cloud, running.chat, running.print}) EXPECT_TRUE(Accepts(port)) << port;

  // The first sale: 地三鲜 at the counter, paid in cash; its bill is a PDF in the till's printed/.
  cashier::daytest::QuickCashSale(day, cashier::daytest::MenuBarcode(1010), "30");
  ASSERT_FALSE(HasFatalFailure()) << day.Story();
  const std::string bill = WaitPrinted(day, day.Dir() + "/printed", "地三鲜");
  EXPECT_NE(bill.find("24.00"), std::string::npos) << "the bill: " << bill << day.Story();

  // An online order sent by the command reaches the till once its cashier is on the message server.
  EXPECT_TRUE(day.WaitFor([&] { return day.Log().Has("ret=0,msg=success"); }))
      << "no chat log-in" << day.Story();
  cashier::e2etest::ChildProcess command({"bash", PELK_SOURCE_DIR "/tools/demo-online-order", day.Build()},
                                         cashier::e2etest::EnvironmentWith({}),
                                         day.Build() + "/online-order.out");
  ASSERT_TRUE(day.WaitFor([&] { return !command.Running(); })) << command.Output();
  EXPECT_EQ(command.ExitCode(), 0) << command.Output();
  EXPECT_TRUE(std::regex_search(command.Output(), std::regex("told to [1-9][0-9]* till")))
      << command.Output();
  std::smatch number;
  const std::string said = command.Output();
  ASSERT_TRUE(std::regex_search(said, number, std::regex("online order (W[0-9-]+)"))) << said;
  const std::wstring online = win::FromUtf8(number[1].str());
  EXPECT_TRUE(day.WaitFor([&] {
    return day.Db().Number(L"SELECT COUNT(*) FROM pelkOrder WHERE oIsOnline=1 AND oNumber='" + online +
                           L"'") == 1;
  })) << "the online order did not reach the till"
      << day.Story();
  // Its bill is printed as it comes.
  EXPECT_NE(WaitPrinted(day, day.Dir() + "/printed", "水煮鱼"), "") << day.Story();

  // The till quits: the demo shop stops with it, having answered every call.
  EXPECT_EQ(day.Terminate(), 0) << day.Story();
  EXPECT_EQ(Unanswered(day), "");
  for (int port : {running.cloud, running.chat, running.print})
    EXPECT_TRUE(cashier::e2etest::WaitFor([&] { return !Accepts(port); }, 20s)) << port << " still accepts";

  // DEMO=new: a new shop and an empty till, so the wizard again; this time it makes a station and a till.
  cashier::daytest::FirstStartNewTill(day, "Branch 2", "Till 2", {"DEMO=new"});
  ASSERT_FALSE(HasFatalFailure()) << day.Story();
  EXPECT_NE(day.RunMainOutput().find("a new demo shop"), std::string::npos) << day.RunMainOutput();
  EXPECT_EQ(day.Db().Number(L"SELECT COUNT(*) FROM pelkStation WHERE sDisplay='Branch 2'"), 1) << day.Story();
  EXPECT_EQ(Unanswered(day), "");
  {
    DemoCloud cloud(Read(day).cloud);
    EXPECT_NE(cloud.Post("/order/get", "onum=" + number[1].str())["errCode"].asInt(), 0)
        << "the new shop still holds the old shop's online order";
  }
  EXPECT_EQ(day.Terminate(), 0) << day.Story();

  // A restart: the log-in panel, not the wizard; the shop knows the till the wizard made.
  ASSERT_TRUE(day.StartTill());
  ASSERT_TRUE(cashier::daytest::MainShows(day, cashier::skin_ids::main_window::kOffline)) << day.Story();
  // The till remembers the user name; the cashier clears it, as LogIn types it whole.
  cashier::daytest::ClearUserName(day);
  cashier::daytest::LogIn(day);
  ASSERT_FALSE(HasFatalFailure()) << day.Story();
  DemoCloud cloud(Read(day).cloud);
  const Json::Value cashiers = cloud.Post("/cashier/list", "page=1&fromdate=0")["cashiers"];
  EXPECT_TRUE(std::any_of(cashiers.begin(), cashiers.end(), [](const Json::Value& c) {
    return c["name"].asString() == "Till 2";
  })) << cashiers.toStyledString();
  EXPECT_EQ(day.Terminate(), 0) << day.Story();
  EXPECT_EQ(Unanswered(day), "");
}

}  // namespace
