// A program of the build run as a child process for the end-to-end tests:
// started with an argument vector (no shell) and an environment of the
// test's choosing, its output kept in a file, always reaped.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace cashier::e2etest {

class ChildProcess {
 public:
  // Starts argv[0] (looked up in PATH when it has no slash) with argv and env ("NAME=value" entries: the
  // whole environment); stdout and stderr go to outputFile. Started() tells whether it could be started.
  ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
               const std::string& outputFile);
  // Ends it (as Terminate) when it still runs.
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return started_; }
  pid_t Pid() const { return pid_; }
  // True while the process has not ended (reaps it when it has).
  bool Running();
  // SIGTERM, then waits up to ms for its end, then SIGKILL. The exit code,
  // or -1 when it had to be killed or ended by a signal.
  int Terminate(int ms = 20000);
  // The exit code once ended (-1 while it runs or after a signal).
  int ExitCode() const { return status_; }
  // What it has written so far.
  std::string Output() const;

 private:
  std::string output_;
  pid_t pid_ = -1;
  bool started_ = false;
  int status_ = -1;
};

// This process's environment with `unset` names removed and `set` entries
// ("NAME=value") put in.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& unset = {});

}  // namespace cashier::e2etest
