#include "skin/toolkit/skin_log.h"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <cwctype>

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
  SYSTEMTIME t;
  GetLocalTime(&t);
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
  // The ANSI code page, and CR LF for each line end as a text-mode file writes it.
  thread_local std::string bytes;
  const std::wstring_view text(buf, static_cast<size_t>(length));
  if (!win::AssignAscii(bytes, text)) {
    CQVCodeConv conv(0);
    const std::unique_ptr<char[]> multi(conv.ToMultiByte(std::wstring(text).c_str()));
    if (!multi) return;
    bytes = multi.get();
  }
  thread_local std::string crlf;
  std::string& ended = crlf;
  size_t newlines = 0;
  for (const char* p = bytes.data();
       (p = static_cast<const char*>(std::memchr(p, '\n', bytes.data() + bytes.size() - p))); ++p) {
    ++newlines;
  }
  ended.resize(bytes.size() + newlines);
  char* w = ended.data();
  for (char c : bytes) {
    if (c == '\n') *w++ = '\r';
    *w++ = c;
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
  std::fwrite(bytes.data(), 1, bytes.size(), m_file);
  std::fflush(m_file);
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
  m_method[0] = 0;
  if (method) {
    std::wcsncpy(m_method, method, 127);
    m_method[127] = 0;
  }
}

void CQVMlogMethod::Enter(int line, const wchar_t* fmt, ...) {
  wchar_t message[8192];
  message[0] = 0;
  va_list args;
  va_start(args, fmt);
  if (fmt) _vsnwprintf_s(message, 8192, _TRUNCATE, fmt, args);
  va_end(args);
  CQVMlog::Write(m_log, m_level, m_object, m_method, line, L"%s", message);
}

CQVMlogMethod::~CQVMlogMethod() { CQVMlog::Write(m_log, m_level, m_object, m_method, 0, L"OUT\n"); }
