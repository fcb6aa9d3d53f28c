// A real till process for tests: the program placed in a program folder of
// the test's (so its database, configuration and log are that folder's), on
// the headless screen, started with an argument vector and always reaped.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "cashier/tests/support/e2e_process.h"

namespace cashier::apptest {

class TillProcess {
 public:
  // Starts the till placed in `folder`, with this process's environment plus
  // PELK_SCREEN=headless, the libraries of the build and the `env` entries
  // ("NAME=value", which win). Its output goes to folder/till.out.
  TillProcess(const std::string& folder, const std::vector<std::string>& env);
  // Ends it (as Terminate) when it still runs.
  ~TillProcess();
  TillProcess(const TillProcess&) = delete;
  TillProcess& operator=(const TillProcess&) = delete;

  bool Started() const { return child_ != nullptr && child_->Started(); }
  // True while the process has not ended.
  bool Running();
  // SIGTERM, then waits up to ms for its end, then SIGKILL. The exit code, or
  // -1 when it had to be killed or did not end normally.
  int Terminate(int ms = 20000);
  // The exit code once it ended by itself (-1 while it runs or after a signal).
  int ExitCode() const { return child_ != nullptr ? child_->ExitCode() : -1; }
  // What it wrote to stdout and stderr.
  std::string Output() const;

 private:
  std::unique_ptr<e2etest::ChildProcess> child_;
};

}  // namespace cashier::apptest
