/*
 * Runs pyftpdlib as a child process and learns from its log which port it got. The constructor
 * calls Start(), which makes the served folder, spawns the interpreter with its output on a pipe
 * and has ReadPort() read that pipe until the ready line; a thread then keeps draining it. Stop()
 * ends and reaps the child first, because only then does the draining thread reach the end of the
 * pipe and can be joined. The descriptor is closed after that, once nobody reads it.
 */
#include "testing/fake_cloud/ftp_server.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <optional>
#include <random>
#include <stdexcept>
#include <thread>
#include <vector>

#include "testing/fake_cloud/temp_folder.h"

extern char** environ;

namespace pelk::testing {
namespace {

// Debian's own interpreter, which has the pyftpdlib package; a python found
// earlier in PATH may not.
constexpr const char* kPython = "/usr/bin/python3";
constexpr const char* kReadyMark = "starting FTP server on";
constexpr int kStartTimeoutMs = 10000;

std::string RandomPassword() {
  static const char kChars[] = "abcdefghijkmnopqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::random_device device;
  // Both bounds are inclusive and sizeof counts the terminating NUL, so the last character sits at
  // sizeof - 2.
  std::uniform_int_distribution<size_t> pick(0, sizeof kChars - 2);
  std::string password;
  for (int i = 0; i < 20; ++i) password += kChars[pick(device)];
  return password;
}

// The port of a line such as ">>> starting FTP server on 127.0.0.1:34889, pid=26908 <<<".
std::optional<int> PortOfReadyLine(const std::string& line) {
  size_t at = line.find(kReadyMark);
  if (at == std::string::npos) return std::nullopt;
  // The search starts behind the mark, so a colon earlier in the line, as in a time stamp, is not
  // taken for the one before the port.
  size_t colon = line.find(':', at + std::strlen(kReadyMark));
  if (colon == std::string::npos) return std::nullopt;
  int port = 0;
  size_t i = colon + 1;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) port = port * 10 + (line[i] - '0');
  // i still at colon + 1 means that no digit followed the colon.
  if (i == colon + 1 || port <= 0 || port > 65535) return std::nullopt;
  return port;
}

// The environment without the interpreter settings of another python.
std::vector<std::string> ChildEnvironment() {
  std::vector<std::string> env;
  // PYTHONPATH and PYTHONHOME are among the names this prefix drops. The list ends with a null
  // pointer.
  for (char** e = environ; *e; ++e)
    if (std::strncmp(*e, "PYTHON", 6) != 0) env.emplace_back(*e);
  return env;
}

}  // namespace

struct FtpServer::Impl {
  // Declared first, so it is destroyed last, after ~Impl() has stopped the server that uses the
  // folder.
  TempFolder folder{"pelk-ftp-"};
  std::string root;
  std::string user = "pelk";
  std::string password = RandomPassword();
  int port = 0;
  // -1 while there is no child, which turns the kill and wait in Stop() into a no-op, so calling
  // it twice does no harm.
  pid_t pid = -1;
  int outFd = -1;  // the child's stderr and stdout
  std::thread drain;

  ~Impl() {
    Stop();
    if (outFd >= 0) close(outFd);
  }

  void Start() {
    root = folder.Path() + "/root";
    std::filesystem::create_directory(root);
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; the copies that dup2 puts on 1 and 2
    // lack the flag and stay open.
    if (pipe2(pipeFds, O_CLOEXEC) != 0)
      throw std::runtime_error(std::string("ftp: pipe: ") + strerror(errno));
    outFd = pipeFds[0];

    // Port 0 lets the system choose, so the ready line is where the real port comes from.
    std::vector<std::string> args = {kPython, "-m", "pyftpdlib", "-i", "127.0.0.1", "-p", "0",
                                     "-w",    "-d", root,        "-u", user,        "-P", password};
    std::vector<char*> argv;
    // These pointers lead into the strings of args, which must stay unchanged until posix_spawn
    // returns; the same holds for env and envp.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = ChildEnvironment();
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 2);
    // The child starts with no signal blocked, whatever the calling thread
    // blocks, so the SIGTERM of Stop() reaches it.
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK);
    int rc = posix_spawn(&pid, kPython, &actions, &attr, argv.data(), envp.data());
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
    // With this copy of the write end left open, read() would never report the end of the stream
    // after the child exits, and drain could not be joined.
    close(pipeFds[1]);
    if (rc != 0) {
      // posix_spawn returns the error number and may leave pid unspecified, so it is reset before
      // Stop() can signal it.
      pid = -1;
      throw std::runtime_error(std::string("ftp: cannot start ") + kPython + ": " + strerror(rc));
    }

    std::string output;
    if (!ReadPort(&output)) {
      Stop();
      throw std::runtime_error("ftp: pyftpdlib did not start:\n" + output);
    }
    // Keep reading so the server never blocks on a full pipe.
    drain = std::thread([fd = outFd] {
      char buf[4096];
      for (;;) {
        ssize_t n = read(fd, buf, sizeof buf);
        if (n == 0 || (n < 0 && errno != EINTR)) break;
      }
    });
  }

  // Reads the server's log until its ready line; false on exit or time-out.
  bool ReadPort(std::string* output) {
    // One deadline for the whole wait: a server that keeps logging without getting ready cannot
    // extend it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartTimeoutMs);
    // Holds the unfinished last line between reads, so a ready line split over two reads is still
    // recognized; output keeps the full text for the error message.
    std::string pending;
    for (;;) {
      auto left =
          std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return false;
      pollfd p = {outFd, POLLIN, 0};
      int n = poll(&p, 1, static_cast<int>(left.count()));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      char buf[1024];
      ssize_t got = read(outFd, buf, sizeof buf);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      output->append(buf, static_cast<size_t>(got));
      pending.append(buf, static_cast<size_t>(got));
      size_t eol;
      while ((eol = pending.find('\n')) != std::string::npos) {
        if (auto found = PortOfReadyLine(pending.substr(0, eol))) {
          port = *found;
          return true;
        }
        pending.erase(0, eol + 1);
      }
    }
  }

  void Stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      bool exited = false;
      // 200 rounds of 10 ms give the child about 2 s to exit on SIGTERM.
      for (int i = 0; i < 200 && !exited; ++i) {
        pid_t r = waitpid(pid, nullptr, WNOHANG);
        // An error other than EINTR, such as ECHILD, means there is no child left to wait for.
        exited = r == pid || (r < 0 && errno != EINTR);
        if (!exited) std::this_thread::sleep_for(std::chrono::milliseconds(10));
      }
      if (!exited) {
        kill(pid, SIGKILL);
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
      }
      pid = -1;
    }
    // The child is gone, so its end of the pipe is closed and the reader ends.
    if (drain.joinable()) drain.join();
  }
};

// When Start() throws, impl_ is already built, so ~Impl() still runs and cleans up what was
// started.
FtpServer::FtpServer() : impl_(std::make_unique<Impl>()) { impl_->Start(); }

FtpServer::~FtpServer() = default;

std::string FtpServer::Url(const std::string& relativePath) const {
  return "ftp://127.0.0.1:" + std::to_string(impl_->port) + "/" + relativePath;
}
const std::string& FtpServer::User() const { return impl_->user; }
const std::string& FtpServer::Password() const { return impl_->password; }
const std::string& FtpServer::Root() const { return impl_->root; }
int FtpServer::Port() const { return impl_->port; }

}  // namespace pelk::testing
