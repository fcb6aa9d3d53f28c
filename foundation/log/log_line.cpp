// Hand-written formatting: logging is on every hot path, and printf of this
// fixed layout costs several times more.
#include "foundation/log/log_line.h"

#include <time.h>
#include <wchar.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cwchar>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {

// Whether the format holds no directive but %d, %u and %%.
bool IsPlainFormat(LPCWSTR format) {
  for (LPCWSTR f = format; *f; ++f) {
    if (*f != L'%') continue;
    ++f;
    if (*f != L'd' && *f != L'u' && *f != L'%') return false;
  }
  return true;
}

// Most log formats are text with a few plain numbers. Those are written here:
// the general formatter renders each number through snprintf, which costs more
// than the rest of the line. The output is the same, cut alike.
void FormatPlain(wchar_t* message, size_t chars, LPCWSTR format, va_list args) {
  Writer w{message, message + chars};
  for (LPCWSTR f = format; *f; ++f) {
    if (*f != L'%') {
      w.Put(*f);
      continue;
    }
    ++f;
    if (*f == L'%') {
      w.Put(L'%');
      continue;
    }
    // %d and %u take 32 bits, as on Windows.
    const int value = va_arg(args, int);
    unsigned magnitude = static_cast<unsigned>(value);
    if (*f == L'd' && value < 0) {
      w.Put(L'-');
      magnitude = 0u - magnitude;
    }
    wchar_t digits[10];
    wchar_t* end = digits + _countof(digits);
    wchar_t* q = end;
    do {
      *--q = static_cast<wchar_t>(L'0' + magnitude % 10);
      magnitude /= 10;
    } while (magnitude);
    w.Run(q, static_cast<size_t>(end - q));
  }
  *w.p = 0;
}

}  // namespace

void QVFormatLogMessage(wchar_t (&message)[QVLOG_BUFFER_CHARS], LPCWSTR format, va_list args) {
  if (!format) format = L"";
  if (IsPlainFormat(format)) {
    va_list copy;
    va_copy(copy, args);
    FormatPlain(message, QVLOG_BUFFER_CHARS - 2, format, copy);
    va_end(copy);
    return;
  }
  message[QVLOG_BUFFER_CHARS - 2] = 0;  // terminates a message cut at the buffer's end
  _vsnwprintf(message, QVLOG_BUFFER_CHARS - 2, format, args);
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
  out.resize(chars);
  char* bytes = out.data();
  size_t i = 0;
#if defined(__SSE2__)
  // Sixteen characters at a time: any bit above 0x7F sends the line to the code page.
  static_assert(sizeof(wchar_t) == 4, "wide text is UTF-32");
  const __m128i high = _mm_set1_epi32(~0x7F);
  for (; i + 16 <= chars; i += 16) {
    const __m128i* src = reinterpret_cast<const __m128i*>(line + i);
    const __m128i a = _mm_loadu_si128(src), b = _mm_loadu_si128(src + 1);
    const __m128i c = _mm_loadu_si128(src + 2), d = _mm_loadu_si128(src + 3);
    const __m128i any = _mm_and_si128(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), high);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) != 0xFFFF) break;
    const __m128i packed = _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bytes + i), packed);
  }
#endif
  for (; i < chars; ++i) {
    if (static_cast<unsigned>(line[i]) >= 0x80) {
      out = win::ToAnsi(std::wstring_view(line, chars));
      return;
    }
    bytes[i] = static_cast<char>(line[i]);
  }
}
