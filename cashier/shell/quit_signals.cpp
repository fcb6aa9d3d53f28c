#include "cashier/shell/quit_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/win/message.h"
#include "platform/win/thread.h"

namespace {

int g_pipe[2] = {-1, -1};

// Only writes the signal's number: the rest runs on the waiting thread.
void OnSignal(int signo) {
  const unsigned char number = static_cast<unsigned char>(signo);
  const int saved = errno;
  [[maybe_unused]] const ssize_t written = write(g_pipe[1], &number, 1);
  errno = saved;
}

void EndAtOnce(int signo) {
  signal(signo, SIG_DFL);
  raise(signo);
}

// A thread message touches no manager, so it is safe at any point of start-up and shut-down.
void WaitForSignals(DWORD guiThread) {
  bool asked = false;
  unsigned char number = 0;
  while (read(g_pipe[0], &number, 1) == 1) {
    if (asked || !PostThreadMessageW(guiThread, WM_QUIT, 0, 0)) EndAtOnce(number);
    asked = true;
  }
}

}  // namespace

void QuitOnSignals() {
  if (g_pipe[0] >= 0 || pipe2(g_pipe, O_CLOEXEC) != 0) return;
  std::thread(WaitForSignals, GetCurrentThreadId()).detach();
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
  sigaction(SIGTERM, &action, nullptr);
}
