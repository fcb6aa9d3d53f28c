// The pieces of a till run as `make run` makes it (tools/run-main): the
// program folder made by cashier/till_folder.cmake, the demo cloud started on
// a free loopback port, pelkdesk.ini written the way run-main writes it, and
// the till's own log file read back while it runs.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cashier/tests/support/e2e_process.h"

namespace cashier::e2etest {

// Makes the till's program folder in `folder` exactly as the build target
// till_folder does (cmake -P cashier/till_folder.cmake): the programs, the
// libraries they load and the skin packages, linked from the build's output.
// False, with what cmake said in *output, when it fails.
bool MakeTillFolder(const std::string& folder, std::string* output);

// An account the demo cloud prints.
struct PrintedAccount {
  std::string username;
  std::string password;
};

// pelk-demo-cloud --port 0, its output in folder/demo-cloud.log. Started()
// once it printed where it listens (within a few seconds).
class DemoCloudProcess {
 public:
  explicit DemoCloudProcess(const std::string& folder);

  bool Started() const { return !address_.empty(); }
  // "http://127.0.0.1:<port>" from its "listening on" line.
  const std::string& Address() const { return address_; }
  PrintedAccount Business() const { return business_; }
  const std::vector<PrintedAccount>& Employees() const { return employees_; }
  std::string Output() const { return process_->Output(); }
  ChildProcess& Process() { return *process_; }

 private:
  std::unique_ptr<ChildProcess> process_;
  std::string address_;
  PrintedAccount business_;
  std::vector<PrintedAccount> employees_;
};

// folder/pelkdesk.ini as run-main writes it on a first run: SQLite, the
// cloud address, the local API on loopback at apiPort.
bool WriteRunIni(const std::string& folder, const std::string& cloud, int apiPort);

// The till started from its program folder as run-main starts it (no
// arguments), with this process's environment (DISPLAY among it) less
// PELK_SCREEN, so the entry chooses the screen itself, and a runtime folder
// of its own (folder/run). Output in folder/till.out.
std::unique_ptr<ChildProcess> StartTill(const std::string& folder);

// tools/run-main (the script at runMain) run on the build folder as make run runs it, the till's
// program folder being build/till; the environment as for StartTill, with `set` added. Output in
// build/run-main.out.
std::unique_ptr<ChildProcess> StartRunMain(const std::string& runMain, const std::string& build,
                                           const std::string& folder, const std::vector<std::string>& set);

// The till's log in its program folder: "pelkcashier.log" and the files it
// rotated into ("pelkcashier_bakNN.log"), read as they grow.
class TillLog {
 public:
  explicit TillLog(const std::string& folder);
  // Every line so far, the rotated files first.
  std::vector<std::string> Lines() const;
  bool Has(const std::string& text) const;

 private:
  std::string path_;
};

// Checks done() every few milliseconds until it holds or the time is up;
// stops early (false) when alive() turns false.
bool WaitFor(const std::function<bool()>& done, std::chrono::milliseconds bound,
             const std::function<bool()>& alive = {});

}  // namespace cashier::e2etest
