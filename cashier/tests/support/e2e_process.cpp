/*
 * Runs a program through posix_spawnp and keeps track of its end. pid_ is the shared state: it is
 * positive from a successful start until the process is reaped, and -1 otherwise. Running() and
 * Terminate() both reap and record the exit code, so one of them has to be called before
 * ExitCode() can tell anything.
 */
#include "cashier/tests/support/e2e_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <thread>

#include "testing/file_helpers.h"

extern char** environ;

namespace cashier::e2etest {

ChildProcess::ChildProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                           const std::string& outputFile)
    : output_(outputFile) {
  if (argv.empty()) return;
  // The spawn call takes non-const char pointers, so they point into these copies, which must not
  // change until it returns.
  std::vector<std::string> args = argv, entries = env;
  std::vector<char*> argp, envp;
  for (std::string& a : args) argp.push_back(a.data());
  argp.push_back(nullptr);
  for (std::string& e : entries) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The actions run in order: stdout is opened first, then stderr is made a copy of it, so both
  // share one file position and do not overwrite each other.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  started_ = posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argp.data(), envp.data()) == 0;
  // Without a child the pid must not stay usable: Terminate() would send signals to it.
  if (!started_) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
  if (pid_ > 0) Terminate();
}

bool ChildProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  // Once reaped, the number may be given to another process, so it is dropped at once.
  pid_ = -1;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

int ChildProcess::Terminate(int ms) {
  if (pid_ <= 0) return status_;
  kill(pid_, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (Running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // Still positive means the loop ran out of time. SIGKILL cannot be caught, so the blocking wait
  // that follows needs no limit.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    status_ = -1;
  }
  return status_;
}

std::string ChildProcess::Output() const { return pelk::testing::ReadFile(output_); }

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& set,
                                         const std::vector<std::string>& unset) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    vars[entry.substr(0, entry.find('='))] = entry;
  }
  // Removal comes before setting, so a name in both lists ends up set.
  for (const std::string& name : unset) vars.erase(name);
  for (const std::string& entry : set) vars[entry.substr(0, entry.find('='))] = entry;
  std::vector<std::string> list;
  for (auto& [name, entry] : vars) list.push_back(entry);
  return list;
}

}  // namespace cashier::e2etest
