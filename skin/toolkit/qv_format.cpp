// The measuring pass of CQVString::FormatV: an upper bound of the formatted
// length, reading each argument exactly as the layer's formatter will.
#include <climits>
#include <cstring>
#include <cwchar>

#include "platform/win/format.h"
#include "skin/toolkit/qv_string.h"

namespace {

// The argument width named by the length prefix; it decides which type va_arg reads.
enum class Size { kInt, kShort, kChar, kLongLong, kPtr, kLongDouble };

// Short and char arguments are promoted to int when passed, so they are read as int. The list
// comes by reference so that the caller's position moves on.
void SkipInteger(Size size, va_list& args) {
  switch (size) {
    case Size::kLongLong: (void)va_arg(args, long long); break;
    case Size::kPtr: (void)va_arg(args, intptr_t); break;
    default: (void)va_arg(args, int); break;
  }
}

long long Larger(long long a, long long b) { return a > b ? a : b; }

}  // namespace

// Walks the format once, adding one for a literal character and an estimate for a directive.
// Arguments are taken in order from a copy of the list, so the caller can still format with ap;
// reading one with the wrong type would misplace those after it. The terminator is not counted,
// and a total above INT_MAX is returned as INT_MAX.
int CQVString::EstimateFormatLength(const wchar_t* fmt, va_list ap) {
  if (!fmt) return 0;
  va_list args;
  va_copy(args, ap);
  long long total = 0;
  const wchar_t* p = fmt;
  while (*p) {
    if (*p != L'%') {
      ++total;
      ++p;
      continue;
    }
    const wchar_t* start = p++;
    if (*p == L'%') {
      ++total;
      ++p;
      continue;
    }
    long long extra = 0;
    for (;; ++p) {
      if (*p == L'#')
        extra += 2;
      else if (*p != L' ' && *p != L'+' && *p != L'-' && *p != L'0')
        break;
    }
    long long width = 0;
    if (*p == L'*') {
      // A negative * width means left alignment with its absolute value; widening before the
      // negation keeps INT_MIN from overflowing.
      const int w = va_arg(args, int);
      width = w < 0 ? -static_cast<long long>(w) : w;
      ++p;
    } else {
      while (*p >= L'0' && *p <= L'9') {
        // Further digits are ignored once the value reaches INT_MAX, which keeps the long long far
        // from overflow.
        if (width < INT_MAX) width = width * 10 + (*p - L'0');
        ++p;
      }
    }
    // -1 stands for no precision; a lone point means 0, and a negative * value counts as none.
    long long precision = -1;
    if (*p == L'.') {
      ++p;
      precision = 0;
      if (*p == L'*') {
        const int v = va_arg(args, int);
        precision = v < 0 ? -1 : v;
        ++p;
      } else {
        while (*p >= L'0' && *p <= L'9') {
          precision = precision < INT_MAX ? precision * 10 + (*p - L'0') : precision;
          ++p;
        }
      }
    }
    Size size = Size::kInt;
    bool narrow = false, wide = false;
    switch (*p) {
      case L'h':
        narrow = true;
        size = p[1] == L'h' ? Size::kChar : Size::kShort;
        p += p[1] == L'h' ? 2 : 1;
        break;
      case L'l':
        if (p[1] == L'l') {
          size = Size::kLongLong;
          p += 2;
        } else {
          // The size stays int, because long has 32 bits on Windows; the flag matters only for
          // strings.
          wide = true;
          ++p;
        }
        break;
      case L'w':
        wide = true;
        ++p;
        break;
      case L'L':
        size = Size::kLongDouble;
        ++p;
        break;
      case L'q':
      case L'j':
        size = Size::kLongLong;
        ++p;
        break;
      case L'z':
      case L't':
        size = Size::kPtr;
        ++p;
        break;
      case L'I':
        if (p[1] == L'6' && p[2] == L'4') {
          size = Size::kLongLong;
          p += 3;
        } else if (p[1] == L'3' && p[2] == L'2') {
          p += 3;
        } else {
          size = Size::kPtr;
          ++p;
        }
        break;
      default: break;
    }
    const wchar_t conv = *p;
    if (!conv) {
      total += p - start;  // an unfinished directive is copied as written
      break;
    }
    ++p;
    // %40.10d counts 40 + 10 = 50; a plain %d counts the minimum of 32, more than the 22 octal
    // digits a 64-bit value can need.
    const long long numeric = width + (precision > 0 ? precision : 0);
    switch (conv) {
      case L'c':
      case L'C':
        (void)va_arg(args, int);
        total += 2;
        break;
      case L's':
      case L'S': {
        const void* text = va_arg(args, const void*);
        // In this wide format S means narrow text and s wide text, unless a prefix says otherwise.
        const bool narrowArg = narrow || (!wide && conv == L'S');
        // The precision also limits how far the text is read, so text given with one need not be
        // terminated within it.
        const size_t limit = precision >= 0 ? static_cast<size_t>(precision) : SIZE_MAX;
        long long n;
        if (!text)
          n = 6;  // "(null)"
        else if (narrowArg)
          n = static_cast<long long>(strnlen(static_cast<const char*>(text), limit));
        else
          n = static_cast<long long>(wcsnlen(static_cast<const wchar_t*>(text), limit));
        n = Larger(Larger(n, 1), width);
        if (precision >= 0 && n > precision) n = precision;
        total += n + extra;
        break;
      }
      case L'd':
      case L'i':
      case L'o':
      case L'u':
      case L'x':
      case L'X':
        SkipInteger(size, args);
        total += Larger(32, numeric) + extra;
        break;
      case L'p':
        (void)va_arg(args, const void*);
        total += Larger(32, numeric) + extra;
        break;
      case L'e':
      case L'E':
      case L'g':
      case L'G':
      case L'a':
      case L'A':
        if (size == Size::kLongDouble)
          (void)va_arg(args, long double);
        else
          (void)va_arg(args, double);
        total += Larger(128, numeric) + extra;
        break;
      case L'f':
      case L'F': {
        // The digits before the point depend on the value, 301 of them for 1e300, so the number is
        // measured by formatting it, with six decimals to spare: 3.5 under %f counts 14.
        const int prec = static_cast<int>((precision < 0 ? 6 : precision) + 6);
        const int w = static_cast<int>(width);
        int n;
        if (size == Size::kLongDouble)
          n = _scwprintf(L"%*.*Lf", w, prec, va_arg(args, long double));
        else
          n = _scwprintf(L"%*.*f", w, prec, va_arg(args, double));
        total += (n > 0 ? n : 0) + extra;
        break;
      }
      // The pointer is passed over and nothing is stored through it, so later arguments still line
      // up.
      case L'n': (void)va_arg(args, void*); break;
      default: total += p - start; break;  // unknown: kept as written
    }
    if (total > INT_MAX) break;
  }
  va_end(args);
  return total > INT_MAX ? INT_MAX : static_cast<int>(total);
}
