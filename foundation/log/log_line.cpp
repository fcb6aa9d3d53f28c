// Hand-written formatting: logging is on every hot path, and printf of this
// fixed layout costs several times more.
#include "foundation/log/log_line.h"

#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

#include "platform/win/codepage.h"
#include "platform/win/format.h"

namespace {

// Writes without bounds: only for the head of a line, whose longest form fits kHeadChars.
struct HeadWriter {
  wchar_t* p;

  void Put(wchar_t c) { *p++ = c; }
  // The date and time fields: always in range, two digits each.
  void Two(unsigned v) {
    if (v > 99) return Dec(v, 2);
    p[0] = static_cast<wchar_t>(L'0' + v / 10);
    p[1] = static_cast<wchar_t>(L'0' + v % 10);
    p += 2;
  }
  // At least width digits, zero-filled, written from the right in place.
  void Dec(unsigned v, int width) {
    int n = 1;
    for (unsigned rest = v / 10; rest; rest /= 10) ++n;
    if (n < width) n = width;
    for (wchar_t* q = p + n; q > p; v /= 10) *--q = static_cast<wchar_t>(L'0' + v % 10);
    p += n;
  }
  void Hex(uint64_t v, int width) {
    int n = 1;
    for (uint64_t rest = v >> 4; rest; rest >>= 4) ++n;
    if (n < width) n = width;
    for (wchar_t* q = p + n; q > p; v >>= 4) *--q = L"0123456789abcdef"[v & 15];
    p += n;
  }
};

// Eight numbers of at most 10 digits, two addresses of at most 16, separators and level.
constexpr size_t kHeadChars = 8 * 10 + 2 * 16 + 16;

// Copies whole runs, cut at the end of the buffer.
struct Writer {
  wchar_t* p;
  wchar_t* end;  // last usable slot; one more is kept for the terminator

  void Put(wchar_t c) {
    if (p < end) *p++ = c;
  }
  void Run(const wchar_t* s, size_t n) {
    n = std::min(n, static_cast<size_t>(end - p));
    std::memcpy(p, s, n * sizeof(wchar_t));
    p += n;
  }
  void Str(LPCWSTR s) {
    if (s) Run(s, wcsnlen(s, static_cast<size_t>(end - p)));
  }
};

}  // namespace

QVLogTime QVLogNow() {
  // The broken-down time is cached per thread for the current second.
  thread_local time_t cachedSecond = -1;
  thread_local struct tm cachedTm = {};
  struct timespec ts;
  clock_gettime(CLOCK_REALTIME, &ts);
  if (ts.tv_sec != cachedSecond) {
    localtime_r(&ts.tv_sec, &cachedTm);
    cachedSecond = ts.tv_sec;
  }
  return QVLogTime{cachedTm.tm_year + 1900,
                   cachedTm.tm_mon + 1,
                   cachedTm.tm_mday,
                   cachedTm.tm_hour,
                   cachedTm.tm_min,
                   cachedTm.tm_sec,
                   static_cast<int>(ts.tv_nsec / 1000000)};
}

int QVFormatLogLine(wchar_t* buf, size_t cap, const QVLogTime& t, char level, DWORD threadId, int line,
                    const void* object, LPCWSTR cls, LPCWSTR function, LPCWSTR text) {
  if (!buf || cap == 0) return 0;
  if (cap < 2) {
    buf[0] = 0;
    return 0;
  }
  wchar_t head[kHeadChars];
  HeadWriter h{head};
  h.Two(static_cast<unsigned>(t.year % 2000));
  h.Put(L'/');
  h.Two(static_cast<unsigned>(t.month));
  h.Put(L'/');
  h.Two(static_cast<unsigned>(t.day));
  h.Put(L' ');
  h.Two(static_cast<unsigned>(t.hour));
  h.Put(L':');
  h.Two(static_cast<unsigned>(t.minute));
  h.Put(L':');
  h.Two(static_cast<unsigned>(t.second));
  h.Put(L'.');
  h.Dec(static_cast<unsigned>(t.millis), 3);
  h.Put(L',');
  h.Put(static_cast<wchar_t>(static_cast<unsigned char>(level)));
  h.Put(L',');
  h.Hex(threadId, 4);
  h.Put(L',');
  h.Dec(static_cast<unsigned>(line), 5);
  h.Put(L',');
  // The whole address: at least 8 digits, more on 64-bit when needed.
  h.Hex(reinterpret_cast<uintptr_t>(object), 8);
  h.Put(L',');
  Writer w{buf, buf + cap - 2};
  w.Run(head, static_cast<size_t>(h.p - head));
  w.Str(cls);
  w.Put(L',');
  w.Str(function);
  w.Put(L',');
  w.Str(text);
  *w.p = 0;
  return static_cast<int>(w.p - buf);
}

void QVFormatLogMessage(wchar_t (&message)[QVLOG_BUFFER_CHARS], LPCWSTR format, va_list args) {
  message[QVLOG_BUFFER_CHARS - 2] = 0;  // terminates a message cut at the buffer's end
  _vsnwprintf(message, QVLOG_BUFFER_CHARS - 2, format ? format : L"", args);
}

QVLogFunctionName::QVLogFunctionName(LPCSTR lpszName) : m_pText(m_szShort) {
  if (!lpszName) lpszName = "";
  size_t i = 0;
  for (; i + 1 < _countof(m_szShort) && lpszName[i]; ++i) {
    const unsigned char c = static_cast<unsigned char>(lpszName[i]);
    if (c >= 0x80) break;
    m_szShort[i] = static_cast<wchar_t>(c);
  }
  m_szShort[i] = 0;
  if (!lpszName[i]) return;
  m_strLong = win::FromAnsi(lpszName);
  m_pText = m_strLong.c_str();
}

void QVEncodeLogLine(LPCWSTR line, size_t chars, std::string& out) {
  const std::wstring_view view(line, chars);
  if (!win::AssignAscii(out, view)) out = win::ToAnsi(view);
}
