// The file is kept open between writes and each line goes out in one write
// of its own, nothing buffered, so a crash loses no line written; the size check every 50th write also
// notices a file that was renamed or removed behind the writer's back and makes the next write reopen it.
#include "foundation/log/ocx_log_ctl.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cwchar>
#include <filesystem>
#include <string>

#include "foundation/log/log_line.h"
#include "platform/win/codepage.h"
#include "platform/win/debug.h"
#include "platform/win/module.h"

namespace {

// Writes of all writers of this library since the last size check.
std::atomic<int> g_writeCount{0};

void CopyText(wchar_t* dst, size_t cap, LPCWSTR src) {
  size_t i = 0;
  if (src) {
    for (; i + 1 < cap && src[i]; ++i) dst[i] = src[i];
  }
  dst[i] = 0;
}

// The size is in bytes, not characters: with a 4-byte wchar_t, 40 bytes hold 9 characters and the
// terminator. A buffer too small for one character is left untouched.
void CopyOut(LPWSTR buffer, int nSizeBytes, const wchar_t* src) {
  if (!buffer || nSizeBytes < static_cast<int>(sizeof(wchar_t))) return;
  CopyText(buffer, static_cast<size_t>(nSizeBytes) / sizeof(wchar_t), src);
}

// Joins the parts without a separator, relying on the slash SetLogPath puts at the end of the
// folder.
std::string PathOf(const wchar_t* folder, const wchar_t* name, const wchar_t* suffix) {
  std::wstring path(folder);
  path += name;
  path += suffix;
  return win::ToUtf8(path);
}

// The number has two digits: 3 gives "_bak03.log", the form DelLogFileLocked reads back.
std::string BackupPath(const wchar_t* folder, const wchar_t* name, int k) {
  wchar_t suffix[16];
  std::swprintf(suffix, 16, L"_bak%02d.log", k);
  return PathOf(folder, name, suffix);
}

// write may take only part of the data, so the loop goes on from where it stopped; a call
// interrupted by a signal is repeated.
bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void DebugOutput(const char* text) { OutputDebugStringA((std::string(text) + "\n").c_str()); }

}  // namespace

std::wstring QVLogProgramFileName() {
  const std::wstring program = win::GetProgramFile();
  const size_t slash = program.rfind(L'/');
  return slash == std::wstring::npos ? program : program.substr(slash + 1);
}

// A negative time waits without limit; otherwise the call gives up after that many milliseconds
// and returns false. m_nWaiting tells unlock whether a notification is needed at all.
bool COCXLogCtl::Semaphore::TryAcquire(int nMilliseconds) {
  std::unique_lock<std::mutex> guard(m_mutex);
  if (m_bTaken) {
    auto isFree = [this] { return !m_bTaken; };
    ++m_nWaiting;
    bool freed = true;
    if (nMilliseconds < 0) {
      m_freed.wait(guard, isFree);
    } else {
      freed = m_freed.wait_for(guard, std::chrono::milliseconds(nMilliseconds), isFree);
    }
    --m_nWaiting;
    if (!freed) return false;
  }
  m_bTaken = true;
  return true;
}

// The waiter count is read under the mutex, but the notification follows its release, so the woken
// thread does not run straight into a held mutex.
void COCXLogCtl::Semaphore::unlock() {
  bool waited;
  {
    std::lock_guard<std::mutex> guard(m_mutex);
    m_bTaken = false;
    waited = m_nWaiting > 0;
  }
  if (waited) m_freed.notify_one();
}

COCXLogCtl::COCXLogCtl() = default;

COCXLogCtl::~COCXLogCtl() { CloseLogFile(); }

// Returns the number in effect, which may differ from the one asked for: 0 becomes 1.
int COCXLogCtl::SetLogFileNum(int nBackups) {
  if (nBackups < 1) nBackups = 1;
  if (nBackups > OCXLOG_MAX_BACKUPS) nBackups = OCXLOG_MAX_BACKUPS;
  m_nBackups.store(nBackups, std::memory_order_relaxed);
  return nBackups;
}

int COCXLogCtl::SetLogSize(int nUnits) {
  m_nSizeLimit.store(nUnits, std::memory_order_relaxed);
  return nUnits;
}

int COCXLogCtl::SetLogLevel(int nLevel) {
  m_nLevel.store(nLevel, std::memory_order_relaxed);
  return nLevel;
}

void COCXLogCtl::GetLogPath(LPWSTR lpszBuffer, int nSizeBytes) {
  std::lock_guard<Semaphore> guard(m_sem);
  CopyOut(lpszBuffer, nSizeBytes, m_szFolder);
}

// The open descriptor belongs to the old folder, so it is closed first and the next write opens
// the file in the new one. Backslashes become slashes.
void COCXLogCtl::SetLogPath(LPCWSTR lpszFolder) {
  std::lock_guard<Semaphore> guard(m_sem);
  CloseLocked();
  CopyText(m_szFolder, _countof(m_szFolder), lpszFolder);
  size_t len = 0;
  for (; m_szFolder[len]; ++len) {
    if (m_szFolder[len] == L'\\') m_szFolder[len] = L'/';
  }
  if (len > 0 && m_szFolder[len - 1] != L'/' && len + 1 < _countof(m_szFolder)) {
    m_szFolder[len] = L'/';
    m_szFolder[len + 1] = 0;
  }
}

void COCXLogCtl::GetLogfilename(LPWSTR lpszBuffer, int nSizeBytes) {
  std::lock_guard<Semaphore> guard(m_sem);
  CopyOut(lpszBuffer, nSizeBytes, m_szFileName);
}

void COCXLogCtl::SetLogfilename(LPCWSTR lpszName) {
  std::lock_guard<Semaphore> guard(m_sem);
  CloseLocked();
  CopyText(m_szFileName, _countof(m_szFileName), lpszName);
}

void COCXLogCtl::CloseLogFile() {
  std::lock_guard<Semaphore> guard(m_sem);
  CloseLocked();
}

// The methods ending in Locked expect the caller to hold m_sem. It keeps no owner, so a holder
// that took it again would wait on itself.
void COCXLogCtl::CloseLocked() {
  if (m_fd >= 0) {
    ::close(m_fd);
    m_fd = -1;
  }
}

bool COCXLogCtl::OpenLocked() {
  std::string path = PathOf(m_szFolder, m_szFileName, L".log");
  // Log lines can carry customer data: the file is the owner's alone.
  m_fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (m_fd < 0) return false;
  struct stat st;
  // Remembers which file the descriptor refers to, so CheckSizeLocked can tell when the path leads
  // to another one.
  if (fstat(m_fd, &st) == 0) {
    m_fileIno = st.st_ino;
    m_fileDev = st.st_dev;
  }
  return true;
}

// Looks the file up by path rather than by descriptor, since a descriptor keeps following a file
// after it is renamed or removed.
void COCXLogCtl::CheckSizeLocked() {
  std::string current = PathOf(m_szFolder, m_szFileName, L".log");
  struct stat st;
  if (::stat(current.c_str(), &st) != 0) {
    // Nothing to rotate; the append below creates the file.
    CloseLocked();
    return;
  }
  if (m_fd >= 0 && (st.st_ino != m_fileIno || st.st_dev != m_fileDev)) CloseLocked();
  unsigned long long limit = static_cast<unsigned long long>(GetLogSize()) * OCXLOG_SIZE_UNIT;
  // A file of exactly the limit stays; rotation starts one byte above it.
  if (static_cast<unsigned long long>(st.st_size) <= limit) return;

  CloseLocked();
  const int backups = GetLogFileNum();
  // Goes from the oldest down, so each target is free before its source moves. With 3 backups,
  // _bak03 is removed, 02 becomes 03, 01 becomes 02 and the current log becomes 01.
  for (int k = backups; k >= 1; --k) {
    std::string target = BackupPath(m_szFolder, m_szFileName, k);
    std::remove(target.c_str());
    std::string source = k == 1 ? current : BackupPath(m_szFolder, m_szFileName, k - 1);
    std::rename(source.c_str(), target.c_str());
  }
  // Clears backups numbered above the count, such as those left after SetLogFileNum lowered it.
  DelLogFileLocked();
}

void COCXLogCtl::DelLogFile() {
  std::lock_guard<Semaphore> guard(m_sem);
  DelLogFileLocked();
}

void COCXLogCtl::DelLogFileLocked() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const int backups = GetLogFileNum();
  std::string folder = win::ToUtf8(m_szFolder);
  std::string prefix = win::ToUtf8(m_szFileName) + "_bak";
  for (fs::directory_iterator it(folder.empty() ? std::string(".") : folder, ec), end; !ec && it != end;
       it.increment(ec)) {
    if (it->is_directory(ec)) continue;
    std::string name = it->path().filename().string();
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    int number = 0;
    // Reads at most two digits after the prefix: "_bak07.log" gives 7, and a name without digits
    // gives 0 and is kept.
    for (size_t i = prefix.size();
         i < prefix.size() + 2 && i < name.size() && name[i] >= '0' && name[i] <= '9'; ++i) {
      number = number * 10 + (name[i] - '0');
    }
    if (number > backups) fs::remove(it->path(), ec);
  }
}

// Returns the characters of the line without its line end, or 0 when it was not written. The level
// is tested before the semaphore, so an unwanted line never waits.
int COCXLogCtl::WriteLog(LPCWSTR lpszLine, int nLevel) {
  if (!lpszLine || nLevel > GetLogLevel()) return 0;
  // The wait is limited to a second, after which the line is dropped rather than holding up the
  // caller further.
  if (!m_sem.TryAcquire(1000)) return 0;
  // adopt_lock takes over the semaphore acquired above; locking again would block on it.
  std::lock_guard<Semaphore> guard(m_sem, std::adopt_lock);

  // fetch_add returns the old count, hence the + 1. The check runs before the open below, so a
  // file it closes is reopened for this same line.
  if (g_writeCount.fetch_add(1, std::memory_order_relaxed) + 1 >= OCXLOG_CHECK_EVERY) {
    g_writeCount.store(0, std::memory_order_relaxed);
    CheckSizeLocked();
  }
  if (m_fd < 0 && !OpenLocked()) return 0;

  const size_t chars = std::wcslen(lpszLine);
  // m_bytes is a member shared by all writes of this object, so it may only be touched while m_sem
  // is held.
  QVEncodeLogLine(lpszLine, chars, m_bytes);
  m_bytes += '\n';
  // The whole line in one write, so it is in the file before WriteLog returns.
  if (!WriteAll(m_fd, m_bytes.data(), m_bytes.size())) {
    // With the descriptor closed, the next write starts with a fresh open instead of using the
    // failed one again.
    CloseLocked();
    DebugOutput("log write failed");
    return 0;
  }
  return static_cast<int>(chars);
}
