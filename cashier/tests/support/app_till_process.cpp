#include "cashier/tests/support/app_till_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <thread>

#include "testing/file_helpers.h"

extern char** environ;

namespace cashier::apptest {
namespace {

// A hard link where the file system allows one: the program's folder must be
// the test's, and a link costs nothing.
bool PlaceProgram(const std::string& folder) {
  namespace fs = std::filesystem;
  const fs::path target = fs::path(folder) / "pelkcashier";
  std::error_code ec;
  fs::remove(target, ec);
  fs::create_hard_link(PELKCASHIER_PATH, target, ec);
  if (ec) fs::copy_file(PELKCASHIER_PATH, target, ec);
  return !ec;
}

std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::map<std::string, std::string> vars;
  for (char** e = environ; *e != nullptr; ++e) {
    const std::string entry(*e);
    vars[entry.substr(0, entry.find('='))] = entry;
  }
  std::vector<std::string> wanted = {"PELK_SCREEN=headless", std::string("LD_LIBRARY_PATH=") + PELK_BIN_DIR};
  wanted.insert(wanted.end(), extra.begin(), extra.end());
  for (const std::string& entry : wanted) vars[entry.substr(0, entry.find('='))] = entry;
  std::vector<std::string> list;
  for (auto& [name, entry] : vars) list.push_back(entry);
  return list;
}

}  // namespace

TillProcess::TillProcess(const std::string& folder, const std::vector<std::string>& env) : folder_(folder) {
  if (!PlaceProgram(folder)) return;
  const std::string program = folder + "/pelkcashier";
  const std::string out = folder + "/till.out";
  std::vector<std::string> entries = Environment(env);
  std::vector<char*> envp;
  for (std::string& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string arg0 = program;
  char* argv[] = {arg0.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
  posix_spawn_file_actions_destroy(&actions);
}

TillProcess::~TillProcess() {
  if (pid_ > 0) Terminate();
}

bool TillProcess::Running() {
  if (pid_ <= 0) return false;
  int status = 0;
  if (waitpid(pid_, &status, WNOHANG) != pid_) return true;
  pid_ = -1;
  status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return false;
}

int TillProcess::Terminate(int ms) {
  if (pid_ <= 0) return status_;
  kill(pid_, SIGTERM);
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (Running() && std::chrono::steady_clock::now() < end)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    pid_ = -1;
    status_ = -1;
  }
  return status_;
}

std::string TillProcess::Output() const { return pelk::testing::ReadFile(folder_ + "/till.out"); }

}  // namespace cashier::apptest
