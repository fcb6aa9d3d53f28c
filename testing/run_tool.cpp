/*
 * Starts child programs through posix_spawn and waits for each started one, so none is left as a
 * zombie. One function collects the child's standard output through a pipe, while the other sends
 * standard error to a file and lets standard output go where the test's own goes.
 */
#include "testing/run_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace pelk::testing {

std::string RunTool(const std::vector<std::string>& argv, int* status) {
  if (status) *status = -1;
  int out[2];
  // Both pipe ends close on exec. The copy that dup2 puts on standard output does not carry that
  // flag, so it is the child's one way to the pipe.
  if (argv.empty() || pipe2(out, O_CLOEXEC) != 0) return {};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent's write end has to go before the loop, or read would wait for an end of file that
  // cannot come.
  close(out[1]);
  std::string text;
  char buffer[4096];
  // Drained before waitpid: a child that filled the pipe would block, and waiting for it first
  // would hang both.
  for (ssize_t n; spawned == 0 && (n = read(out[0], buffer, sizeof buffer)) > 0;)
    text.append(buffer, size_t(n));
  close(out[0]);
  int wstatus = 0;
  if (spawned == 0 && waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus) && status) {
    *status = WEXITSTATUS(wstatus);
  }
  return text;
}

int RunProgram(const std::string& path, const std::vector<std::string>& args, const std::string& errFile,
               char** env) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv{const_cast<char*>(path.c_str())};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  int code = -1;
  pid_t pid = 0;
  if (posix_spawn(&pid, path.c_str(), &actions, nullptr, argv.data(), env != nullptr ? env : environ) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid && WIFEXITED(status)) code = WEXITSTATUS(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  return code;
}

}  // namespace pelk::testing
