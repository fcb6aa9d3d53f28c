// Hand-written formatting: logging is on every hot path, and printf of this
// fixed layout costs several times more.
#include "foundation/log/log_line.h"

#include <time.h>

#include <cstdint>

#include "platform/win/format.h"

namespace {

struct Writer {
  wchar_t* p;
  wchar_t* end;  // last usable slot; one more is kept for the terminator

  void Put(wchar_t c) {
    if (p < end) *p++ = c;
  }
  void Dec(unsigned v, int width) {
    wchar_t digits[12];
    int n = 0;
    do {
      digits[n++] = static_cast<wchar_t>(L'0' + v % 10);
      v /= 10;
    } while (v);
    for (int i = n; i < width; ++i) Put(L'0');
    while (n) Put(digits[--n]);
  }
  void Hex(uint64_t v, int width) {
    wchar_t digits[17];
    int n = 0;
    do {
      digits[n++] = L"0123456789abcdef"[v & 15];
      v >>= 4;
    } while (v);
    for (int i = n; i < width; ++i) Put(L'0');
    while (n) Put(digits[--n]);
  }
  void Str(LPCWSTR s) {
    if (!s) return;
    while (*s && p < end) *p++ = *s++;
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
  Writer w{buf, buf + cap - 2};
  w.Dec(static_cast<unsigned>(t.year % 2000), 2);
  w.Put(L'/');
  w.Dec(static_cast<unsigned>(t.month), 2);
  w.Put(L'/');
  w.Dec(static_cast<unsigned>(t.day), 2);
  w.Put(L' ');
  w.Dec(static_cast<unsigned>(t.hour), 2);
  w.Put(L':');
  w.Dec(static_cast<unsigned>(t.minute), 2);
  w.Put(L':');
  w.Dec(static_cast<unsigned>(t.second), 2);
  w.Put(L'.');
  w.Dec(static_cast<unsigned>(t.millis), 3);
  w.Put(L',');
  w.Put(static_cast<wchar_t>(static_cast<unsigned char>(level)));
  w.Put(L',');
  w.Hex(threadId, 4);
  w.Put(L',');
  w.Dec(static_cast<unsigned>(line), 5);
  w.Put(L',');
  // The whole address: at least 8 digits, more on 64-bit when needed.
  w.Hex(reinterpret_cast<uintptr_t>(object), 8);
  w.Put(L',');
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
