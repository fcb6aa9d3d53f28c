#include "skin/toolkit/skin_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <cwctype>
#include <string_view>

#include "platform/win/codepage.h"
#include "platform/win/debug.h"
#include "platform/win/file_search.h"
#include "platform/win/files.h"
#include "platform/win/module.h"
#include "platform/win/path_encoding.h"
#include "platform/win/systime.h"
#include "skin/toolkit/qv_codeconv.h"

CQVMlog* g_pQVMlog = nullptr;

namespace {

constexpr int kLineUnits = 8192;
constexpr LONGLONG kMiB = 1048576;
constexpr const wchar_t* kFileName = L"qvskin.log";

// Written lines of every logger in the process; the size check runs when it passes 500.
int g_lineCount = 0;
std::mutex g_countLock;

std::string Native(const std::wstring& path) { return win::NativePath(path); }

// The kernel's id of the calling thread, asked once per thread.
unsigned CurrentThreadId() {
  thread_local const unsigned tid = static_cast<unsigned>(gettid());
  return tid;
}

// Writes a line's prefix into a buffer, never past its last unit.
class LinePrefix {
 public:
  LinePrefix(wchar_t* buf, int size) : buf_(buf), size_(size) {}
  LinePrefix& Put(wchar_t c) {
    if (n_ < size_ - 1) buf_[n_++] = c;
    buf_[n_] = 0;
    return *this;
  }
  // Lower-case digits, at least `width` of them.
  LinePrefix& Number(uint32_t v, int width, uint32_t base) {
    wchar_t digits[12];
    int k = 0;
    do {
      digits[k++] = L"0123456789abcdef"[v % base];
      v /= base;
    } while (v);
    for (int i = k; i < width; ++i) Put(L'0');
    while (k) Put(digits[--k]);
    return *this;
  }
  LinePrefix& Text(const wchar_t* s) {
    while (*s) Put(*s++);
    return *this;
  }
  int Length() const { return n_; }

 private:
  wchar_t* buf_;
  int size_;
  int n_ = 0;
};

bool Exists(const std::wstring& path) { return access(Native(path).c_str(), F_OK) == 0; }

// The local time now; the calendar part is worked out once a second per
// thread (lines come in bursts, many within one second).
SYSTEMTIME LocalNow() {
  struct Cached {
    time_t second = -1;
    SYSTEMTIME time{};
  };
  thread_local Cached cached;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  if (now.tv_sec != cached.second) {
    struct tm local {};
    localtime_r(&now.tv_sec, &local);
    cached.time.wYear = static_cast<WORD>(local.tm_year + 1900);
    cached.time.wMonth = static_cast<WORD>(local.tm_mon + 1);
    cached.time.wDayOfWeek = static_cast<WORD>(local.tm_wday);
    cached.time.wDay = static_cast<WORD>(local.tm_mday);
    cached.time.wHour = static_cast<WORD>(local.tm_hour);
    cached.time.wMinute = static_cast<WORD>(local.tm_min);
    cached.time.wSecond = static_cast<WORD>(local.tm_sec);
    cached.second = now.tv_sec;
  }
  SYSTEMTIME t = cached.time;
  t.wMilliseconds = static_cast<WORD>(now.tv_nsec / 1000000);
  return t;
}

// The text as bytes with CR before each LF, when it is all ASCII; false
// (out unspecified) at the first character that is not.
bool AsciiWithCrLf(std::wstring_view text, std::string& out) {
  out.resize(text.size() * 2);  // room for a CR before every unit
  char* w = out.data();
  for (const wchar_t c : text) {
    if (static_cast<uint32_t>(c) >= 0x80) return false;
    if (c == L'\n') *w++ = '\r';
    *w++ = static_cast<char>(c);
  }
  out.resize(static_cast<size_t>(w - out.data()));
  return true;
}

}  // namespace

int CQVMlog::Rank(wchar_t level) {
  switch (level) {
    case L'E':
    case L'e': return 10;
    case L'W':
    case L'w': return 30;
    case L'I':
    case L'i': return 60;
    default: return 100;
  }
}

void CQVMlog::ResetLineCount() {
  std::lock_guard<std::mutex> lock(g_countLock);
  g_lineCount = 0;
}

CQVMlog* CQVMlog::Create() {
  // The engine's one log lives behind the plain global g_pQVMlog that the C exports read.
  auto* log = new (std::nothrow) CQVMlog();
  if (!log) return nullptr;
  if (!log->Open()) {
    delete log;  // never published: the global holds only a log that opened
    return nullptr;
  }
  return log;
}

bool CQVMlog::Open() {
  if (m_backupCount <= 0 || m_backupCount > 10) m_backupCount = 10;
  if (m_sizeLimitMiB == 0) m_sizeLimitMiB = 10;
  const std::wstring name = kFileName;
  const size_t dot = name.rfind(L'.');
  m_base = dot == std::wstring::npos ? name : name.substr(0, dot);
  m_ext = dot == std::wstring::npos ? L".log" : name.substr(dot);
  if (m_ext.size() > 32) m_ext.resize(32);
  m_folder = win::GetProgramFolder() + L"/";
  m_path = m_folder + m_base + m_ext;
  m_file = std::fopen(Native(m_path).c_str(), "a+");
  if (!m_file) return false;
  m_opened = true;
  return true;
}

CQVMlog::~CQVMlog() {
  if (m_file) std::fclose(m_file);
}

void CQVMlog::DestroyGlobal(CQVMlog* log) {
  if (!log) return;
  {
    std::lock_guard<std::mutex> lock(log->m_lock);
    if (log->m_file) std::fclose(log->m_file);
    log->m_file = nullptr;
    log->m_opened = false;
  }
  delete log;  // the global's log, made by Create
}

void CQVMlog::WriteArgs(CQVMlog* log, wchar_t level, const void* object, const wchar_t* method, int line,
                        const wchar_t* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  WriteV(log, level, object, method, line, fmt, args);
  va_end(args);
}

void CQVMlog::WriteV(CQVMlog* log, wchar_t level, const void* object, const wchar_t* method, int line,
                     const wchar_t* fmt, va_list args) {
  if (!log || Rank(level) > log->GetThreshold()) return;
  const SYSTEMTIME t = LocalNow();
  wchar_t buf[kLineUnits];
  // "%02d-%02d-%02d,%02d:%02d:%02d.%03d,%c,%08x,%04x,%05u,%s," written by hand:
  // this runs for every line, and the digits are all it needs.
  LinePrefix out(buf, kLineUnits);
  out.Number(t.wYear, 2, 10).Put(L'-').Number(t.wMonth, 2, 10).Put(L'-').Number(t.wDay, 2, 10).Put(L',');
  out.Number(t.wHour, 2, 10).Put(L':').Number(t.wMinute, 2, 10).Put(L':').Number(t.wSecond, 2, 10).Put(L'.');
  out.Number(t.wMilliseconds, 3, 10).Put(L',').Put(level).Put(L',');
  out.Number(static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object)), 8, 16).Put(L',');
  out.Number(CurrentThreadId(), 4, 16).Put(L',').Number(static_cast<unsigned>(line), 5, 10).Put(L',');
  out.Text(method ? method : L"").Put(L',');
  const int prefix = out.Length();
  int length = prefix;
  if (fmt) {
    // At most 8191 units in all: a longer message is cut (and loses its newline).
    va_list a;
    va_copy(a, args);
    const int n = _vsnwprintf_s(buf + prefix, static_cast<size_t>(kLineUnits - prefix), _TRUNCATE, fmt, a);
    va_end(a);
    length += n >= 0 ? n : static_cast<int>(std::wcslen(buf + prefix));
  }
  // The ANSI code page, and CR LF for each line end as a text-mode file writes
  // it: in one pass while the line is ASCII, as it nearly always is.
  thread_local std::string ended;
  const std::wstring_view text(buf, static_cast<size_t>(length));
  if (!AsciiWithCrLf(text, ended)) {
    CQVCodeConv conv(0);
    const std::unique_ptr<char[]> multi(conv.ToMultiByte(std::wstring(text).c_str()));
    if (!multi) return;
    const std::string_view bytes(multi.get());
    ended.clear();
    for (const char c : bytes) {
      if (c == '\n') ended += '\r';
      ended += c;
    }
  }
  log->Append(ended);
}

void CQVMlog::Append(const std::string& bytes) {
  std::lock_guard<std::mutex> lock(m_lock);
  {
    std::lock_guard<std::mutex> count(g_countLock);
    if (g_lineCount > 500) {
      g_lineCount = 0;
      CheckSize();
    }
    ++g_lineCount;
  }
  if (!m_file) {
    m_file = std::fopen(Native(m_path).c_str(), "a+");
    if (!m_file) return;  // this line is lost; the next write tries again
  }
  // Straight to the file, one write for the line: nothing else goes through
  // the stream's buffer, and the line is in the file before this returns.
  const int fd = fileno(m_file);
  for (size_t done = 0; done < bytes.size();) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;  // the rest of this line is lost; the next one tries again
    done += static_cast<size_t>(n);
  }
}

std::wstring CQVMlog::BackupName(int k) const {
  if (k == 0) return m_path;
  return win::Format(L"%s%s_%s%02d%s", m_folder.c_str(), m_base.c_str(), L"bak", k, m_ext.c_str());
}

void CQVMlog::CheckSize() {
  if (m_file) {
    std::fclose(m_file);
    m_file = nullptr;
  }
  if (access(Native(m_path).c_str(), F_OK) != 0) {
    OutputDebugStringW(win::Format(L"_taccess failed=%d\n", errno).c_str());
    return;
  }
  struct stat st;
  if (stat(Native(m_path).c_str(), &st) != 0) return;
  if (static_cast<LONGLONG>(st.st_size) <= static_cast<LONGLONG>(m_sizeLimitMiB) * kMiB) return;
  // The oldest backup drops out and each moves up one; the log becomes backup 01.
  for (int k = m_backupCount; k >= 1; --k) {
    const std::wstring target = BackupName(k);
    if (Exists(target)) std::remove(Native(target).c_str());
    std::rename(Native(BackupName(k - 1)).c_str(), Native(target).c_str());
  }
  // Backups numbered above the count (left by a larger count) go too.
  const std::wstring pattern = m_folder + m_base + L"_bak*";
  WIN32_FIND_DATAW fd;
  HANDLE find = FindFirstFileW(pattern.c_str(), &fd);
  if (find == INVALID_HANDLE_VALUE) return;
  const size_t prefix = m_base.size() + 4;  // base + "_bak"
  do {
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const std::wstring name = fd.cFileName;
    if (name.size() < prefix) continue;
    int number = 0;
    for (size_t i = prefix; i < prefix + 2 && i < name.size() && std::iswdigit(name[i]); ++i) {
      number = number * 10 + (name[i] - L'0');
    }
    if (number > m_backupCount) std::remove(Native(m_folder + name).c_str());
  } while (FindNextFileW(find, &fd));
  FindClose(find);
}

void CQVMlogMethod::Init(const wchar_t* method) {
  // At most 127 units, without filling the rest of the room.
  size_t n = 0;
  for (; method && n < 127 && method[n] != 0; ++n) m_method[n] = method[n];
  m_method[n] = 0;
}

void CQVMlogMethod::Enter(int line, const wchar_t* fmt, ...) {
  // Straight into the line: the same text as formatting the message apart
  // first, since a line holds less than a message may.
  va_list args;
  va_start(args, fmt);
  CQVMlog::WriteV(m_log, m_level, m_object, m_method, line, fmt ? fmt : L"", args);
  va_end(args);
}

CQVMlogMethod::~CQVMlogMethod() { CQVMlog::Write(m_log, m_level, m_object, m_method, 0, L"OUT\n"); }
