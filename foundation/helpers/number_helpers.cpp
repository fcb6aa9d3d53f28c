/*
 * Makes 16-digit business numbers, GUID texts, plain number texts and random integers. For a
 * business number, control runs from either public overload through MakeNumber to DrawPart, which
 * picks the second and the random part together, so the printed time is the one the part was
 * reserved in. The reserved parts are shared by all threads under one lock, while each thread
 * draws from a random generator of its own. ParseNumber takes such a text apart again by position,
 * so it depends on the layout MakeNumber prints.
 */
#include "foundation/helpers/number_helpers.h"

#include <atomic>
#include <bitset>
#include <chrono>
#include <cwchar>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include "platform/win/guid.h"
#include "platform/win/systime.h"

namespace {

constexpr int kRandomParts = 999;  // 000 to 998

std::atomic<PELK_NUMBER_CLOCK> g_clock{nullptr};

INT64 Now() {
  // Loaded once, so the null test and the call see the same pointer even when another thread swaps
  // the clock in between.
  PELK_NUMBER_CLOCK clock = g_clock.load();
  return clock ? clock() : _time64(nullptr);
}

std::mt19937& Generator() {
  // On the heap: a generator's 5 KB state in every thread's own block would be set up by each
  // thread the process starts, most of which never make a number.
  thread_local std::unique_ptr<std::mt19937> generator;
  if (!generator) generator = std::make_unique<std::mt19937>(std::random_device{}());
  return *generator;
}

// Random parts already handed out in the current second, so that two numbers
// made in one second never share one.
struct UsedParts {
  std::mutex lock;
  INT64 second = -1;
  std::bitset<kRandomParts> used;
};

UsedParts& Used() {
  // Built on first use, so a number made during static initialization elsewhere still finds it
  // ready.
  static UsedParts parts;
  return parts;
}

// Draws an unused random part for the current second; waits for the next
// second in the unlikely case that all of them are taken. Returns the time used.
INT64 DrawPart(int* part) {
  UsedParts& u = Used();
  for (;;) {
    INT64 now = Now();
    {
      std::lock_guard<std::mutex> guard(u.lock);
      // The set belongs to one second only; a different second starts with every part free.
      if (now != u.second) {
        u.second = now;
        u.used.reset();
      }
      // With at least one part free the draw loop below is sure to end, though it may take many
      // tries when few are left.
      if (!u.used.all()) {
        std::uniform_int_distribution<int> dist(0, kRandomParts - 1);
        int r;
        do r = dist(Generator());
        while (u.used.test(static_cast<size_t>(r)));
        // Marked before the lock is released; otherwise two threads could take the same part.
        u.used.set(static_cast<size_t>(r));
        *part = r;
        return now;
      }
    }
    // Sleeps outside the locked block, so other threads can go on. The loop is left only once the
    // clock shows another second.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

void MakeNumber(wchar_t* out, int type) {
  int part = 0;
  INT64 now = DrawPart(&part);
  struct tm local {};
  _localtime64_s(&local, &now);
  struct tm midnight = local;
  midnight.tm_hour = midnight.tm_min = midnight.tm_sec = 0;
  // Lets the library work out whether daylight saving held at midnight, which can differ from the
  // setting at the current time.
  midnight.tm_isdst = -1;
  INT64 seconds = now - _mktime64(&midnight);
  // On a 25-hour day the elapsed count can pass the last second of a normal day: 23:30:00 gives
  // 88200, and the clock fields then give 84600.
  if (seconds < 0 || seconds > 86399) seconds = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  // 17 is the 16 digits and the terminator. Type 10 on 2024-03-05 at 01:00:00 with part 7 gives
  // 1024030503600007.
  std::swprintf(out, 17, L"%02d%02d%02d%02d%05d%03d", type % 100, local.tm_year % 100, local.tm_mon + 1,
                local.tm_mday, static_cast<int>(seconds), part);
}

bool FormatGuid(wchar_t* out) {
  GUID g;
  if (FAILED(CoCreateGuid(&g))) return false;
  std::swprintf(out, 33, L"%08X%04X%04x%02X%02X%02X%02X%02X%02X%02X%02X", static_cast<unsigned>(g.Data1),
                static_cast<unsigned>(g.Data2), static_cast<unsigned>(g.Data3), g.Data4[0], g.Data4[1],
                g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6], g.Data4[7]);
  return true;
}

// The value travels through a variable argument list, so a caller's format must hold one
// conversion that fits T.
template <typename T>
LPCTSTR FormatValue(T value, CString& result, LPCTSTR format, LPCTSTR fallback) {
  result.Format(format ? format : fallback, value);
  return result;
}

}  // namespace

LPCTSTR CNumberUtil::CreateUniqueNumber(CString& result, DWORD, int type) {
  wchar_t buf[17];
  MakeNumber(buf, type);
  result = buf;
  return result;
}

LPWSTR CNumberUtil::CreateUniqueNumber(LPWSTR buffer, DWORD, int type) {
  if (buffer) MakeNumber(buffer, type);
  return buffer;
}

int CNumberUtil::ParseNumber(LPCTSTR number) {
  if (!number || std::wcslen(number) < 16) return 0;
  m_strNumber = number;
  int type = 0;
  // Stops at the first character that is not a digit: "1A" reads 1, "AB" reads 0.
  for (int i = 0; i < 2 && number[i] >= L'0' && number[i] <= L'9'; ++i) type = type * 10 + (number[i] - L'0');
  m_nType = type;
  // The random part starts after 2 type, 6 date and 5 seconds digits.
  m_strRandom = CString(number + 13, 3);
  return 1;
}

LPCTSTR PELKCreateGuid(CString& result) {
  wchar_t buf[33];
  if (FormatGuid(buf)) result = buf;
  return result;
}

LPWSTR PELKCreateGuid(LPWSTR buffer) {
  if (!buffer) return buffer;
  if (!FormatGuid(buffer)) std::wcscpy(buffer, L"0");
  return buffer;
}

LPCTSTR PELKFormat(int value, CString& result, LPCTSTR format) {
  return FormatValue(value, result, format, L"%d");
}
LPCTSTR PELKFormat(UINT value, CString& result, LPCTSTR format) {
  return FormatValue(value, result, format, L"%u");
}
LPCTSTR PELKFormat(INT64 value, CString& result, LPCTSTR format) {
  return FormatValue(value, result, format, L"%I64d");
}
LPCTSTR PELKFormat(UINT64 value, CString& result, LPCTSTR format) {
  return FormatValue(value, result, format, L"%I64u");
}
LPCTSTR PELKFormat(float value, CString& result, LPCTSTR format) {
  return FormatValue(static_cast<double>(value), result, format, L"%f");
}

CString PELKIntToString(int value) {
  CString s;
  s.Format(L"%d", value);
  return s;
}

void PELKSetNumberClock(PELK_NUMBER_CLOCK clock) { g_clock.store(clock); }

int PELKRand(int low, int high) {
  if (high <= low) return low;
  // The distribution includes both ends, hence the 1 taken off: low 1 and high 7 give 1 to 6.
  std::uniform_int_distribution<INT64> dist(low, static_cast<INT64>(high) - 1);
  return static_cast<int>(dist(Generator()));
}
