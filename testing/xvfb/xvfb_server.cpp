/*
 * Runs an Xvfb process with its own temp folder and connects to it. Start builds everything up in
 * members: folder, process, display name, connection, then input. Stop takes down whatever part of
 * that exists, so it serves the destructor, a failed constructor and a server already ended by
 * Kill. Screenshots come from the framebuffer file that the server keeps in the folder, not
 * through the X connection.
 */
#include "testing/xvfb/xvfb_server.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

#include "testing/xvfb/xwd_reader.h"

extern char** environ;

namespace pelk::testing {
namespace {

// Under ThreadSanitizer the server offers no MIT-SHM: SDL would draw a window
// into a shared memory segment attached with shmat, which the sanitizer does
// not follow, and it then compared the first frame drawn there with what a
// finished thread's stack had once left at that address.
#if defined(__SANITIZE_THREAD__)
constexpr bool kWithoutShm = true;
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
constexpr bool kWithoutShm = true;
#else
constexpr bool kWithoutShm = false;
#endif
#else
constexpr bool kWithoutShm = false;
#endif

using Clock = std::chrono::steady_clock;
constexpr auto kStartTimeout = std::chrono::seconds(10);
constexpr auto kConnectTimeout = std::chrono::seconds(5);
constexpr auto kStopGrace = std::chrono::seconds(2);

// Reads errno, so it must be called before anything else can change it.
std::string Errno(const std::string& what) { return what + ": " + std::strerror(errno); }

// Closes a file descriptor on every path out.
struct Fd {
  int fd = -1;
  ~Fd() { Close(); }
  // Can be called repeatedly; -1 marks that nothing is open.
  void Close() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

std::string MakeTempFolder() {
  const char* tmp = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset.
  std::string tmpl = std::string(tmp && *tmp ? tmp : "/tmp") + "/pelk-xvfb-XXXXXX";
  if (!mkdtemp(tmpl.data())) throw std::runtime_error(Errno("cannot create " + tmpl));
  return tmpl;  // mkdtemp makes it 0700
}

// Reads the display number the server writes to fd once it is ready for
// clients; throws when it exits first or takes too long.
int ReadDisplayNumber(int fd) {
  std::string text;
  const auto deadline = Clock::now() + kStartTimeout;
  while (text.find('\n') == std::string::npos) {
    // Recomputed on each pass, so partial reads and interrupted waits do not extend the total
    // limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() <= 0) throw std::runtime_error("Xvfb did not report its display in time");
    pollfd p{fd, POLLIN, 0};
    const int ready = poll(&p, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno != EINTR) throw std::runtime_error(Errno("poll"));
    // A timeout or an interrupting signal goes round again, where the deadline check decides.
    if (ready <= 0) continue;
    char buf[32];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno != EINTR) throw std::runtime_error(Errno("read"));
    if (n == 0) throw std::runtime_error("Xvfb exited before reporting its display");
    if (n > 0) text.append(buf, static_cast<size_t>(n));
  }
  char* end = nullptr;
  const long number = std::strtol(text.c_str(), &end, 10);
  // The number must run right up to the newline: "99\n" gives 99, while "99x\n" is refused.
  if (end == text.c_str() || *end != '\n' || number < 0)
    throw std::runtime_error("Xvfb reported a bad display: " + text);
  return static_cast<int>(number);
}

std::string ReadLog(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

}  // namespace

// The destructor does not run when a constructor throws, so the clean-up happens here. The log is
// read first because Stop deletes its folder.
XvfbServer::XvfbServer(int width, int height) {
  try {
    Start(width, height);
  } catch (const std::exception& e) {
    const std::string log = folder_.empty() ? std::string() : ReadLog(folder_ + "/xvfb.log");
    Stop();
    // With no log to add, the original exception goes on with its type unchanged.
    if (log.empty()) throw;
    throw std::runtime_error(std::string(e.what()) + "\nXvfb log:\n" + log);
  }
}

XvfbServer::~XvfbServer() { Stop(); }

void XvfbServer::Start(int width, int height) {
  if (width <= 0 || height <= 0) throw std::invalid_argument("bad screen size");
  folder_ = MakeTempFolder();

  Fd read_end, write_end, log;
  int fds[2];
  // Close-on-exec keeps the pipe out of other programs this process starts; a copy of the write
  // end there would hold back end of file.
  if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error(Errno("pipe"));
  read_end.fd = fds[0];
  write_end.fd = fds[1];
  const std::string log_path = folder_ + "/xvfb.log";
  log.fd = open(log_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (log.fd < 0) throw std::runtime_error(Errno("cannot create " + log_path));

  const std::string fd_arg = std::to_string(write_end.fd);
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  // With -displayfd the server picks a free display number and writes it to the pipe, so parallel
  // runs do not clash. -fbdir puts the framebuffer file where Screenshot reads it, and -noreset
  // keeps the server's state when its last client leaves.
  std::vector<std::string> args = {kProgram,  "-displayfd", fd_arg, "-nolisten", "tcp", "-fbdir",   folder_,
                                   "-screen", "0",          screen, "-noreset",  "-br", "-nocursor"};
  if (kWithoutShm) args.insert(args.end(), {"-extension", "MIT-SHM"});
  // The pointers refer to the strings in args, so args must not change from here until the spawn.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, log.fd, 1);
  posix_spawn_file_actions_adddup2(&actions, log.fd, 2);
  // dup2 onto itself clears close-on-exec for the child only.
  posix_spawn_file_actions_adddup2(&actions, write_end.fd, write_end.fd);

  // The child starts with no blocked and no ignored signals, whatever the test
  // program does (an ignored SIGUSR1 would also change how the server starts).
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

  const int rc = posix_spawn(&pid_, kProgram, &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  // posix_spawn returns the error number instead of setting errno, hence strerror(rc) and not
  // Errno.
  if (rc != 0) {
    pid_ = -1;
    throw std::runtime_error(std::string("cannot start ") + kProgram + ": " + std::strerror(rc));
  }
  write_end.Close();  // so the read sees EOF if the server dies

  display_name_ = ":" + std::to_string(ReadDisplayNumber(read_end.fd));

  const auto deadline = Clock::now() + kConnectTimeout;
  // Retries every 10 ms until the deadline, as a first attempt may fail.
  while (!(display_ = XOpenDisplay(display_name_.c_str()))) {
    if (Clock::now() > deadline) throw std::runtime_error("cannot connect to Xvfb at " + display_name_);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  input_ = std::make_unique<XTestInput>(display_);
}

// Ends the server at once but keeps the folder, which Stop removes later. The connection closes
// first, since Xlib by default exits the program when it finds its server gone.
void XvfbServer::Kill() {
  input_.reset();
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    int status;
    while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    // Once reaped, the id may be reused by another process, so Stop must not signal it.
    pid_ = -1;
  }
}

// Input goes before the display it uses, and the display before the server. The server then has
// two seconds to end on SIGTERM before SIGKILL.
void XvfbServer::Stop() {
  input_.reset();
  if (display_) XCloseDisplay(display_);
  display_ = nullptr;
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + kStopGrace;
    int status;
    bool reaped = false;
    while (!reaped && Clock::now() < deadline) {
      const pid_t done = waitpid(pid_, &status, WNOHANG);
      // An error other than EINTR also ends the wait, as there is then no child left to wait for.
      reaped = done == pid_ || (done < 0 && errno != EINTR);
      if (!reaped) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!reaped) {
      kill(pid_, SIGKILL);
      while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
      }
    }
    pid_ = -1;
  }
  if (!folder_.empty()) {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
}

ScreenImage XvfbServer::Screenshot() const {
  // Makes the server finish the requests sent on this connection before the file is read; other
  // clients' drawing is not waited for.
  XSync(display_, False);
  std::string error;
  auto image = ReadXwdFile(folder_ + "/Xvfb_screen0", &error);
  if (!image) throw std::runtime_error(error);
  return std::move(*image);
}

}  // namespace pelk::testing
