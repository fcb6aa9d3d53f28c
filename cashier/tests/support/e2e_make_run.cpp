/*
 * Sets up and starts the programs of a till run and reads back what they write. MakeTillFolder
 * fills the program folder, DemoCloudProcess takes the cloud's address and accounts from its log,
 * WriteRunIni puts an address into the till's settings, and StartTill runs the program in that
 * folder. The cloud must be up before the settings are written, because its port is not known
 * earlier. Program output goes to files, so waiting means polling with WaitFor.
 */
#include "cashier/tests/support/e2e_make_run.h"

#include <sys/stat.h>

#include <algorithm>
#include <thread>

#include "testing/file_helpers.h"

namespace cashier::e2etest {
namespace {

using namespace std::chrono_literals;

// The source tree: the fonts file the tests use lies at a known place in it.
std::string SourceDir() {
  // CASHIER_SKIN_FONTS_CONF has to end in exactly the tail below: the cut goes by length and does
  // not compare the text.
  const std::string fonts = CASHIER_SKIN_FONTS_CONF;
  const std::string tail = "/platform/gdi/tests/fonts.conf";
  return fonts.substr(0, fonts.size() - tail.size());
}

// "<label>: <username> / <password> (<name>)" lines of the demo cloud.
void ReadAccount(const std::string& line, const std::string& label, std::vector<PrintedAccount>& out) {
  if (line.rfind(label, 0) != 0) return;
  const std::string rest = line.substr(label.size());
  // With the label gone, "u1 / p1 (Till)" has slash = 2 and paren = 7, which gives the username
  // "u1" and, from position 5 with length 7 - 2 - 3 = 2, the password "p1". The last " (" counts,
  // so a password may itself contain one.
  const size_t slash = rest.find(" / "), paren = rest.rfind(" (");
  if (slash == std::string::npos || paren == std::string::npos || paren < slash) return;
  out.push_back({rest.substr(0, slash), rest.substr(slash + 3, paren - slash - 3)});
}

}  // namespace

bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound,
             const std::function<bool()>& alive) {
  const auto end = std::chrono::steady_clock::now() + bound;
  for (;;) {
    // The condition comes before the deadline, so even a zero bound gets one try, and a condition
    // that already holds wins over a process that has ended.
    if (done()) return true;
    if ((alive && !alive()) || std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(20ms);
  }
}

bool MakeTillFolder(const std::string& folder, std::string* output) {
  const std::string log = folder + "/till-folder.out";
  ChildProcess cmake(
      {"cmake", std::string("-DBIN=") + PELK_BIN_DIR, "-DTILL=" + folder,
       "-DPROGRAMS=pelkcashier,PelkPrinter,update", "-P", SourceDir() + "/cashier/till_folder.cmake"},
      EnvironmentWith({}), log);
  // Running() is what reaps cmake and stores its exit code, so ExitCode() means something only
  // after this wait. After a timeout the ChildProcess destructor ends cmake.
  const bool ended = cmake.Started() && WaitFor([&] { return !cmake.Running(); }, 60s);
  if (output) *output = cmake.Output();
  return ended && cmake.ExitCode() == 0;
}

DemoCloudProcess::DemoCloudProcess(const std::string& folder) {
  process_ = std::make_unique<ChildProcess>(
      std::vector<std::string>{std::string(PELK_BIN_DIR) + "/pelk-demo-cloud", "--port", "0"},
      EnvironmentWith({}), folder + "/demo-cloud.log");
  if (!process_->Started()) return;
  const std::string prefix = "listening on http://";
  std::vector<std::string> lines;
  // The banner ends with "Stop with Ctrl+C.": the accounts are printed by then.
  WaitFor(
      [&] {
        // The whole log is read again on each poll, so `lines` ends up holding the last reading,
        // which is parsed below even if the wait ran out.
        lines = pelk::testing::ReadLines(folder + "/demo-cloud.log");
        return std::any_of(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.rfind("Stop with", 0) == 0; });
      },
      20s, [&] { return process_->Running(); });
  std::vector<PrintedAccount> business;
  for (const std::string& line : lines) {
    if (line.rfind(prefix, 0) == 0) address_ = line.substr(prefix.size() - 7);
    ReadAccount(line, "商家账号 business account: ", business);
    ReadAccount(line, "员工 employee: ", employees_);
  }
  if (!business.empty()) business_ = business.front();
}

bool WriteRunIni(const std::string& folder, const std::string& cloud, int apiPort) {
  // Trailing slashes are stripped and one is added back below, so the setting ends in a single
  // slash however the caller wrote the address.
  std::string base = cloud;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return pelk::testing::WriteFile(folder + "/pelkdesk.ini",
                                  "[database]\nmodule=sqlite\n[sqlite]\nfile=pelkdesk.db\n"
                                  "[pelkun]\nsyncBaseurl=" +
                                      base + "/\n[pelkapi]\nip=127.0.0.1\nport=" + std::to_string(apiPort) +
                                      "\n");
}

namespace {

// The till's environment: this process's, with a runtime folder of its own (folder/run) and `set`.
std::vector<std::string> TillEnvironment(const std::string& folder, std::vector<std::string> set) {
  // The till's single-instance mark lives in the user's runtime folder: a
  // private one keeps tills of other tests on this machine from refusing it.
  const std::string runtime = folder + "/run";
  // The result is ignored so that a second start in the same folder can use the existing one.
  mkdir(runtime.c_str(), 0700);
  // Added last, this wins over an XDG_RUNTIME_DIR in the caller's `set`, as later entries replace
  // earlier ones.
  set.push_back("XDG_RUNTIME_DIR=" + runtime);
  // What the tests set for themselves stays out: the till picks its screen and fonts as on a desktop.
  return EnvironmentWith(set, {"PELK_SCREEN", "FONTCONFIG_FILE", "SDL_VIDEODRIVER", "LD_LIBRARY_PATH"});
}

}  // namespace

std::unique_ptr<ChildProcess> StartTill(const std::string& folder) {
  return std::make_unique<ChildProcess>(std::vector<std::string>{folder + "/pelkcashier"},
                                        TillEnvironment(folder, {}), folder + "/till.out");
}

std::unique_ptr<ChildProcess> StartRunMain(const std::string& runMain, const std::string& build,
                                           const std::string& folder, const std::vector<std::string>& set) {
  return std::make_unique<ChildProcess>(std::vector<std::string>{"bash", runMain, build},
                                        TillEnvironment(folder, set), build + "/run-main.out");
}

TillLog::TillLog(const std::string& folder) : path_(folder) {}

std::vector<std::string> TillLog::Lines() const {
  std::vector<std::string> files = pelk::testing::ListFiles(path_, "pelkcashier_bak");
  // Sorting by name puts the numbered files in order; the current log goes last because it holds
  // the newest lines.
  std::sort(files.begin(), files.end());
  files.push_back("pelkcashier.log");
  std::vector<std::string> lines;
  for (const std::string& file : files) {
    std::vector<std::string> more = pelk::testing::ReadLines(path_ + "/" + file);
    lines.insert(lines.end(), more.begin(), more.end());
  }
  return lines;
}

bool TillLog::Has(const std::string& text) const {
  const std::vector<std::string> lines = Lines();
  return std::any_of(lines.begin(), lines.end(),
                     [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace cashier::e2etest
