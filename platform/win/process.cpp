// Process handles over pidfds and waitpid; the snapshot over /proc.
#include "platform/win/process.h"

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/win/path_encoding.h"

namespace win {
namespace {

// What is known of one process's end; guarded by the wait lock. A child's
// state is shared by every handle opened on it.
struct ExitState {
  bool exited = false;
  bool codeKnown = false;
  DWORD code = 0;
  bool terminated = false;  // TerminateProcess sent the kill
  DWORD terminateCode = 0;
  // Raw back pointers: each ProcessObject adds itself on construction and takes itself out in its
  // destructor, both under the wait lock, so EndLocked does not wake a destroyed object.
  std::vector<KernelObject*> objects;

  // The caller holds the wait lock. A code given to TerminateProcess wins over the reported one: a
  // child killed with uExitCode 5 is reaped as 128 + 9 = 137, yet its handles read 5.
  void EndLocked(bool known, DWORD exitCode) {
    exited = true;
    if (terminated) {
      codeKnown = true;
      code = terminateCode;
    } else {
      codeKnown = known;
      code = exitCode;
    }
    for (KernelObject* o : objects) WakeWaiters(o);
  }
};

// Guards Children() only. The code here releases it before taking the wait lock and the other way
// round, so the two have no locking order to keep.
std::mutex& ChildMutex() {
  static std::mutex m;
  return m;
}

// The entries are weak; the reaper thread holds the state while the child runs, so a child can be
// found even when no handle is open on it. The map is never deleted, which keeps it usable for
// detached reapers while statics are destroyed at exit.
std::unordered_map<pid_t, std::weak_ptr<ExitState>>& Children() {
  static auto* map = new std::unordered_map<pid_t, std::weak_ptr<ExitState>>;
  return *map;
}

std::shared_ptr<ExitState> FindChild(pid_t pid) {
  std::lock_guard<std::mutex> lock(ChildMutex());
  auto it = Children().find(pid);
  return it == Children().end() ? nullptr : it->second.lock();
}

int PidfdOpen(pid_t pid) { return static_cast<int>(syscall(SYS_pidfd_open, pid, 0)); }

// The state letter of /proc/<pid>/stat, or 0 when the process is gone.
char ProcState(pid_t pid, std::string* stat) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(in, line)) return 0;
  // The name in parentheses may itself hold spaces and ')', so the last ')' is the one that
  // counts: in "42 (a) b) S 1" the state is the S two places after it.
  const size_t close = line.rfind(')');
  if (close == std::string::npos || close + 2 >= line.size()) return 0;
  if (stat != nullptr) *stat = line;
  return line[close + 2];
}

bool Alive(pid_t pid) {
  const char s = ProcState(pid, nullptr);
  return s != 0 && s != 'Z' && s != 'X';
}

// Runs on a detached thread, one for each adopted child, and blocks until that child ends. The end
// is recorded before the map entry goes.
void Reap(pid_t pid, std::shared_ptr<ExitState> state) {
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  {
    WaitLockGuard lock;
    DWORD code = 0;
    if (WIFEXITED(status))
      code = static_cast<DWORD>(WEXITSTATUS(status));
    else if (WIFSIGNALED(status))
      code = 128u + static_cast<DWORD>(WTERMSIG(status));
    state->EndLocked(true, code);
  }
  std::lock_guard<std::mutex> lock(ChildMutex());
  auto it = Children().find(pid);
  // Once waitpid has returned, the kernel may reuse the pid and AdoptChild may already have stored
  // a new child under it. Comparing the states keeps that newer entry.
  if (it != Children().end() && it->second.lock() == state) Children().erase(it);
}

class ProcessObject final : public KernelObject {
 public:
  // A child shares its state with the reaper; any other process gets a
  // watcher thread that notices its end through the pidfd.
  ProcessObject(pid_t pid, std::shared_ptr<ExitState> state, bool child)
      : pid_(pid), state_(std::move(state)), pidfd_(PidfdOpen(pid)) {
    {
      WaitLockGuard lock;
      state_->objects.push_back(this);
    }
    if (!child) {
      // Lets the destructor wake the watcher, which may be blocked in poll without a timeout.
      stop_ = eventfd(0, EFD_CLOEXEC);
      watcher_ = std::thread([this] { Watch(); });
    }
  }
  ~ProcessObject() override {
    // The watcher has to be joined before the descriptors it polls are closed. The join must
    // happen without the wait lock, since Watch takes that lock to record the end.
    if (watcher_.joinable()) {
      const uint64_t one = 1;
      (void)!write(stop_, &one, sizeof(one));
      watcher_.join();
    }
    {
      WaitLockGuard lock;
      auto& list = state_->objects;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == this) {
          list.erase(it);
          break;
        }
      }
    }
    if (stop_ >= 0) close(stop_);
    if (pidfd_ >= 0) close(pidfd_);
  }

  // Nothing resets exited, so a process handle stays signalled once the process has ended.
  bool IsSignalled(DWORD) const override { return state_->exited; }

  pid_t pid() const { return pid_; }
  ExitState& state() { return *state_; }

  // Outside the wait lock.
  int Kill() {
    // The pidfd keeps naming the same process even after its number is reused; the plain kill
    // serves when no pidfd could be opened.
    const long rc =
        pidfd_ >= 0 ? syscall(SYS_pidfd_send_signal, pidfd_, SIGKILL, nullptr, 0) : kill(pid_, SIGKILL);
    return rc == 0 ? 0 : errno;
  }

 private:
  void Watch() {
    for (;;) {
      pollfd fds[2] = {{stop_, POLLIN, 0}, {pidfd_, POLLIN, 0}};
      // With a pidfd the poll sleeps until the process ends or a stop is asked for. Without one it
      // waits on stop_ alone and looks in /proc every 100 ms.
      const int n = poll(fds, pidfd_ >= 0 ? 2 : 1, pidfd_ >= 0 ? -1 : 100);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0 && (fds[0].revents & POLLIN)) return;
      const bool ended = pidfd_ >= 0 ? (n > 0 && fds[1].revents != 0) : !Alive(pid_);
      if (ended) {
        WaitLockGuard lock;
        // Only a parent can collect an exit status, so the code is reported as unknown and
        // GetExitCodeProcess fails for it, unless TerminateProcess had left a code in this state.
        state_->EndLocked(false, 0);
        return;
      }
    }
  }

  const pid_t pid_;
  std::shared_ptr<ExitState> state_;
  int pidfd_;
  int stop_ = -1;
  std::thread watcher_;
};

class Snapshot final : public KernelObject {
 public:
  explicit Snapshot(std::vector<PROCESSENTRY32W> entries) : entries_(std::move(entries)) {}
  bool IsSignalled(DWORD) const override { return false; }
  std::vector<PROCESSENTRY32W> entries_;
  // The read position belongs to the snapshot, not to the caller, so users of one handle advance
  // it together. NextEntry moves it under the wait lock.
  size_t next_ = 0;
};

std::string BaseName(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The executable's base name: from the exe link when readable, else from the
// first argument, else the kernel's short name.
std::string ExeName(pid_t pid, const std::string& stat) {
  const std::string dir = "/proc/" + std::to_string(pid);
  char buf[4096];
  const ssize_t n = readlink((dir + "/exe").c_str(), buf, sizeof(buf) - 1);
  if (n > 0) {
    std::string target(buf, static_cast<size_t>(n));
    const std::string deleted = " (deleted)";
    // Linux adds this suffix to the link target when the file was removed while the program runs:
    // "/opt/app/run (deleted)" gives "run".
    if (target.size() > deleted.size() && target.ends_with(deleted))
      target.resize(target.size() - deleted.size());
    return BaseName(target);
  }
  std::ifstream cmd(dir + "/cmdline", std::ios::binary);
  std::string first;
  // Arguments in cmdline are separated by nuls, so the first piece is the program as it was
  // started. Kernel threads have an empty cmdline and fall through to the name in stat.
  if (std::getline(cmd, first, '\0') && !first.empty()) return BaseName(first);
  const size_t open = stat.find('('), close = stat.rfind(')');
  return open != std::string::npos && close > open ? stat.substr(open + 1, close - open - 1) : std::string();
}

// False also covers a process that ended after its directory was listed; the snapshot then simply
// leaves it out.
bool FillEntry(pid_t pid, PROCESSENTRY32W* e) {
  std::string stat;
  const char s = ProcState(pid, &stat);
  if (s == 0 || s == 'Z' || s == 'X') return false;
  // Fields after the name: state ppid ... num_threads is the 18th of them.
  std::vector<std::string> fields;
  // Skips ") ", so that fields[0] is the state, fields[1] the parent's pid and fields[17] the
  // thread count.
  size_t i = stat.rfind(')') + 2;
  while (i < stat.size()) {
    const size_t sp = stat.find(' ', i);
    fields.push_back(stat.substr(i, sp == std::string::npos ? std::string::npos : sp - i));
    if (sp == std::string::npos) break;
    i = sp + 1;
  }
  if (fields.size() < 18) return false;
  *e = PROCESSENTRY32W{};
  e->dwSize = sizeof(PROCESSENTRY32W);
  e->th32ProcessID = static_cast<DWORD>(pid);
  e->th32ParentProcessID = static_cast<DWORD>(std::strtoul(fields[1].c_str(), nullptr, 10));
  e->cntThreads = static_cast<DWORD>(std::strtoul(fields[17].c_str(), nullptr, 10));
  const std::wstring name = WidePath(ExeName(pid, stat));
  const size_t len = std::min(name.size(), static_cast<size_t>(MAX_PATH - 1));
  wmemcpy(e->szExeFile, name.c_str(), len);
  e->szExeFile[len] = L'\0';
  return true;
}

BOOL NextEntry(HANDLE h, LPPROCESSENTRY32W lppe, bool first) {
  WaitLockGuard lock;
  auto* snap = FindHandleAsLocked<Snapshot>(h);
  if (snap == nullptr) return FALSE;
  // Checked before the position changes, so a call with a wrong size loses no entry. The stored
  // entries carry the same dwSize, so the caller's structure stays valid for the next call.
  if (lppe == nullptr || lppe->dwSize != sizeof(PROCESSENTRY32W)) {
    SetLastError(ERROR_BAD_LENGTH);
    return FALSE;
  }
  if (first) snap->next_ = 0;
  if (snap->next_ >= snap->entries_.size()) {
    SetLastError(ERROR_NO_MORE_FILES);
    return FALSE;
  }
  *lppe = snap->entries_[snap->next_++];
  return TRUE;
}

}  // namespace

HANDLE AdoptChild(pid_t pid, bool wantHandle) {
  auto state = std::make_shared<ExitState>();
  {
    std::lock_guard<std::mutex> lock(ChildMutex());
    // Must come before the reaper starts: a child that ends at once would otherwise be erased
    // before it was added, leaving a stale entry.
    Children()[pid] = state;
  }
  // The handle is opened before the reaper can run. Until it is reaped, even an ended child keeps
  // its pid, so the pidfd opened here refers to the right process.
  HANDLE h = wantHandle ? OpenHandle(std::make_unique<ProcessObject>(pid, state, true)) : nullptr;
  try {
    std::thread(Reap, pid, state).detach();
  } catch (const std::system_error&) {
    // Without a thread, reap in place once the child has gone; at worst a
    // zombie remains until this process ends.
    waitpid(pid, nullptr, WNOHANG);
  }
  return h;
}

bool GetProcessUser(DWORD pid, uid_t* uid) {
  struct stat st {};
  // The owner of the /proc directory is normally the process's effective user. On failure *uid is
  // left as it was.
  if (stat(("/proc/" + std::to_string(pid)).c_str(), &st) != 0) return false;
  *uid = st.st_uid;
  return true;
}

}  // namespace win

HANDLE OpenProcess(DWORD dwDesiredAccess, BOOL, DWORD dwProcessId) {
  const auto pid = static_cast<pid_t>(dwProcessId);
  // Zero and negative ids mean process groups to kill. An id above 0x7FFFFFFF turns negative in
  // the cast and is refused here too.
  if (pid <= 0) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Own children are looked up first, so that the new handle shares the state the reaper fills; a
  // fresh state with a watcher would never learn the exit code.
  if (auto child = win::FindChild(pid))
    return win::OpenHandle(std::make_unique<win::ProcessObject>(pid, std::move(child), true));
  if (!win::Alive(pid)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  // Signal 0 delivers nothing and only tests the permission.
  if ((dwDesiredAccess & PROCESS_TERMINATE) && kill(pid, 0) != 0 && errno == EPERM) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  return win::OpenHandle(
      std::make_unique<win::ProcessObject>(pid, std::make_shared<win::ExitState>(), false));
}

BOOL TerminateProcess(HANDLE hProcess, UINT uExitCode) {
  win::ProcessObject* p = nullptr;
  {
    win::WaitLockGuard lock;
    p = win::FindHandleAsLocked<win::ProcessObject>(hProcess);
    if (p == nullptr) return FALSE;
    if (p->state().exited) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // Set before the kill, because the reaper or watcher may record the end as soon as the signal
    // lands.
    p->state().terminated = true;
    p->state().terminateCode = uExitCode;
    // Keeps the object alive while Kill runs outside the lock, even if another thread closes the
    // handle meanwhile.
    p->AddRef();
  }
  const int err = p->Kill();
  if (err != 0) {
    win::WaitLockGuard lock;
    // The kill failed, so a later end of the process has to report its own code and not uExitCode.
    if (!p->state().exited) p->state().terminated = false;
  }
  // Done outside the wait lock, because dropping the last reference runs the destructor, which
  // takes that lock and may join the watcher.
  p->Release();
  if (err != 0) {
    // ESRCH means the process is gone although its end was not yet recorded; it gets the same
    // error as the exited check above.
    SetLastError(err == ESRCH ? ERROR_ACCESS_DENIED : SetLastErrorFromErrno(err));
    return FALSE;
  }
  return TRUE;
}

BOOL GetExitCodeProcess(HANDLE hProcess, LPDWORD lpExitCode) {
  win::WaitLockGuard lock;
  auto* p = win::FindHandleAsLocked<win::ProcessObject>(hProcess);
  if (p == nullptr) return FALSE;
  if (lpExitCode == nullptr) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const win::ExitState& s = p->state();
  if (!s.exited) {
    *lpExitCode = STILL_ACTIVE;
    return TRUE;
  }
  if (!s.codeKnown) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return FALSE;
  }
  *lpExitCode = s.code;
  return TRUE;
}

DWORD GetProcessId(HANDLE hProcess) {
  win::WaitLockGuard lock;
  auto* p = win::FindHandleAsLocked<win::ProcessObject>(hProcess);
  return p == nullptr ? 0 : static_cast<DWORD>(p->pid());
}

BOOL ShellExecuteExW(SHELLEXECUTEINFOW* pExecInfo) {
  if (pExecInfo == nullptr || pExecInfo->cbSize != sizeof(SHELLEXECUTEINFOW)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HANDLE process = nullptr;
  const bool keep = (pExecInfo->fMask & SEE_MASK_NOCLOSEPROCESS) != 0;
  // Cleared first, so the field is null after a failed start and when no handle was asked for.
  pExecInfo->hProcess = nullptr;
  pExecInfo->hInstApp = win::ShellOpen(pExecInfo->lpVerb, pExecInfo->lpFile, pExecInfo->lpParameters,
                                       pExecInfo->lpDirectory, keep ? &process : nullptr);
  if (reinterpret_cast<intptr_t>(pExecInfo->hInstApp) <= 32) return FALSE;
  pExecInfo->hProcess = process;
  return TRUE;
}

// Reads /proc once and stores the result, so later starts and ends do not show in the snapshot.
// Failure returns null.
HANDLE CreateToolhelp32Snapshot(DWORD dwFlags, DWORD) {
  if (!(dwFlags & TH32CS_SNAPPROCESS)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  std::vector<PROCESSENTRY32W> entries;
  DIR* dir = opendir("/proc");
  if (dir == nullptr) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  while (dirent* d = readdir(dir)) {
    char* end = nullptr;
    const long pid = std::strtol(d->d_name, &end, 10);
    // Keeps only names that are numbers as a whole: "self" parses as 0, and "12ab" stops before
    // its end.
    if (pid <= 0 || *end != '\0') continue;
    PROCESSENTRY32W e;
    if (win::FillEntry(static_cast<pid_t>(pid), &e)) entries.push_back(e);
  }
  closedir(dir);
  return win::OpenHandle(std::make_unique<win::Snapshot>(std::move(entries)));
}

BOOL Process32FirstW(HANDLE hSnapshot, LPPROCESSENTRY32W lppe) {
  return win::NextEntry(hSnapshot, lppe, true);
}

// Without a Process32FirstW before it, this starts at the first entry, as the position begins at
// 0.
BOOL Process32NextW(HANDLE hSnapshot, LPPROCESSENTRY32W lppe) {
  return win::NextEntry(hSnapshot, lppe, false);
}
