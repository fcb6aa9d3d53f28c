// C-runtime text functions with Windows semantics.
#include "platform/win/tchar.h"

#include <cerrno>
#include <climits>
#include <limits>
#include <string>
#include <type_traits>

namespace {

// Implements the Windows runtime's string comparison, case change, number conversion and bounded
// copy on top of the C library. Narrow and wide versions share templates where they can, and the
// exported functions are mostly thin calls into those. Narrow case folding touches ASCII letters
// alone, while wide folding follows the C locale. Bounded copies end the destination with a
// terminator whenever it has room for one, and leave it empty on errors other than truncation.
template <class C>
size_t BoundedLength(const C* p, size_t max) {
  size_t n = 0;
  while (n < max && p[n] != C(0)) ++n;
  return n;
}

int FoldAscii(int c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; }
int FoldWide(wchar_t c) { return static_cast<int>(std::towlower(static_cast<wint_t>(c))); }

// Returns -1, 0 or 1, or INT_MAX when either pointer is null, even if both are. An n of SIZE_MAX
// means no limit in practice.
int CompareNoCaseWide(const wchar_t* a, const wchar_t* b, size_t n) {
  if (a == nullptr || b == nullptr) return INT_MAX;
  for (size_t i = 0; i < n; ++i) {
    const int ca = FoldWide(a[i]);
    const int cb = FoldWide(b[i]);
    if (ca != cb) return ca < cb ? -1 : 1;
    // Both strings end here; if just one had ended, the line above would have returned.
    if (ca == 0) break;
  }
  return 0;
}

int CompareNoCaseNarrow(const char* a, const char* b, size_t n) {
  if (a == nullptr || b == nullptr) return INT_MAX;
  for (size_t i = 0; i < n; ++i) {
    // The cast keeps bytes above 127 positive, so they sort after ASCII.
    const int ca = FoldAscii(static_cast<unsigned char>(a[i]));
    const int cb = FoldAscii(static_cast<unsigned char>(b[i]));
    // Unlike the wide version this returns the difference itself: "abc" against "abf" gives -3.
    if (ca != cb) return ca - cb;
    if (ca == 0) break;
  }
  return 0;
}

// The buffer's size is unknown here, so the caller must have room for the digits, a sign and the
// terminator; 64 bits in radix 2 take 65 characters. A radix outside 2 to 36 yields an empty
// string.
template <class C>
C* ToText(uint64_t magnitude, bool negative, C* buf, int radix) {
  if (buf == nullptr) return buf;
  if (radix < 2 || radix > 36) {
    buf[0] = C(0);
    return buf;
  }
  C digits[65];
  size_t n = 0;
  // Runs at least once, so 0 prints as "0". Digits come out lowest first and are copied back in
  // reverse: 26 in radix 16 is stored as 'a', '1' and written as "1a".
  do {
    digits[n++] = C("0123456789abcdefghijklmnopqrstuvwxyz"[magnitude % static_cast<unsigned>(radix)]);
    magnitude /= static_cast<unsigned>(radix);
  } while (magnitude != 0);
  C* p = buf;
  if (negative) *p++ = C('-');
  while (n > 0) *p++ = digits[--n];
  *p = C(0);
  return buf;
}

// A minus sign appears in radix 10 alone. Other radices show the bit pattern at the type's own
// width: the int -1 in radix 16 is "ffffffff", because the value becomes unsigned before it is
// widened.
template <class C, class S>
C* SignedToText(S value, C* buf, int radix) {
  using U = std::make_unsigned_t<S>;
  if (radix == 10 && value < 0) {
    // Negating as unsigned also works for the smallest value, whose magnitude does not fit the
    // signed type.
    const U magnitude = U(0) - static_cast<U>(value);
    return ToText(static_cast<uint64_t>(magnitude), true, buf, radix);
  }
  return ToText(static_cast<uint64_t>(static_cast<U>(value)), false, buf, radix);
}

template <class C>
errno_t CopyS(C* dst, size_t size, const C* src, size_t count) {
  if (dst == nullptr || size == 0) return EINVAL;
  // A null source with a count of 0 is a valid way to ask for an empty string.
  if (src == nullptr) {
    dst[0] = C(0);
    return count == 0 ? 0 : EINVAL;
  }
  // Keeps what fits and says so: "abcdef" into 4 characters becomes "abc" with STRUNCATE.
  if (count == _TRUNCATE) {
    const size_t n = BoundedLength(src, size);
    const size_t keep = n < size ? n : size - 1;
    std::char_traits<C>::copy(dst, src, keep);
    dst[keep] = C(0);
    return n < size ? 0 : STRUNCATE;
  }
  // Never looks past count or size characters of the source. With size 4 and "abcdef", a count of
  // 3 stores "abc", while a count of 4 leaves no room for the terminator and fails with ERANGE.
  const size_t n = BoundedLength(src, count < size ? count : size);
  if (n >= size) {
    dst[0] = C(0);
    return ERANGE;
  }
  std::char_traits<C>::copy(dst, src, n);
  dst[n] = C(0);
  return 0;
}

template <class C>
errno_t CatS(C* dst, size_t size, const C* src) {
  if (dst == nullptr || size == 0) return EINVAL;
  const size_t have = BoundedLength(dst, size);
  // Finding no terminator within size means dst held no valid string to append to.
  if (have == size || src == nullptr) {
    dst[0] = C(0);
    return EINVAL;
  }
  // Reaching the full remaining space means the terminator would not fit. With size 6 and "abc" in
  // place, "de" fits and "def" gives ERANGE.
  const size_t n = BoundedLength(src, size - have);
  if (have + n >= size) {
    dst[0] = C(0);
    return ERANGE;
  }
  std::char_traits<C>::copy(dst + have, src, n);
  dst[have + n] = C(0);
  return 0;
}

// Saturates instead of wrapping: 3000000000 as an int becomes 2147483647 with errno set to ERANGE.
template <class T>
T Clamp(long long v) {
  if (v > std::numeric_limits<T>::max()) {
    errno = ERANGE;
    return std::numeric_limits<T>::max();
  }
  if (v < std::numeric_limits<T>::min()) {
    errno = ERANGE;
    return std::numeric_limits<T>::min();
  }
  return static_cast<T>(v);
}

}  // namespace

int _wcsicmp(const wchar_t* a, const wchar_t* b) { return CompareNoCaseWide(a, b, SIZE_MAX); }
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n) { return CompareNoCaseWide(a, b, n); }
int _stricmp(const char* a, const char* b) { return CompareNoCaseNarrow(a, b, SIZE_MAX); }
int _strnicmp(const char* a, const char* b, size_t n) { return CompareNoCaseNarrow(a, b, n); }

// Changes the string in place and returns it; a null pointer skips the loop and comes back as
// null.
wchar_t* _wcslwr(wchar_t* s) {
  for (wchar_t* p = s; p != nullptr && *p != 0; ++p)
    *p = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(*p)));
  return s;
}
wchar_t* _wcsupr(wchar_t* s) {
  for (wchar_t* p = s; p != nullptr && *p != 0; ++p)
    *p = static_cast<wchar_t>(std::towupper(static_cast<wint_t>(*p)));
  return s;
}
char* _strlwr(char* s) {
  for (char* p = s; p != nullptr && *p != 0; ++p)
    *p = static_cast<char>(FoldAscii(static_cast<unsigned char>(*p)));
  return s;
}
char* _strupr(char* s) {
  for (char* p = s; p != nullptr && *p != 0; ++p) {
    if (*p >= 'a' && *p <= 'z') *p = static_cast<char>(*p - ('a' - 'A'));
  }
  return s;
}
// The copy comes from malloc, so the caller must free it.
wchar_t* _wcsdup(const wchar_t* s) { return s == nullptr ? nullptr : wcsdup(s); }
char* _strdup(const char* s) { return s == nullptr ? nullptr : strdup(s); }

int _wtoi(const wchar_t* s) { return s == nullptr ? 0 : Clamp<int>(std::wcstoll(s, nullptr, 10)); }
LONG _wtol(const wchar_t* s) { return s == nullptr ? 0 : Clamp<LONG>(std::wcstoll(s, nullptr, 10)); }
int64_t _wtoi64(const wchar_t* s) { return s == nullptr ? 0 : std::wcstoll(s, nullptr, 10); }
double _wtof(const wchar_t* s) { return s == nullptr ? 0.0 : std::wcstod(s, nullptr); }
int64_t _atoi64(const char* s) { return s == nullptr ? 0 : std::strtoll(s, nullptr, 10); }

int64_t _wcstoi64(const wchar_t* s, wchar_t** end, int base) { return std::wcstoll(s, end, base); }
uint64_t _wcstoui64(const wchar_t* s, wchar_t** end, int base) { return std::wcstoull(s, end, base); }
int64_t _strtoi64(const char* s, char** end, int base) { return std::strtoll(s, end, base); }
uint64_t _strtoui64(const char* s, char** end, int base) { return std::strtoull(s, end, base); }

namespace win {

LONG WcsToLong(const wchar_t* s, wchar_t** end, int base) { return Clamp<LONG>(std::wcstoll(s, end, base)); }

// Handles the sign itself so that the 32-bit limit applies to the magnitude. "-1" parses as 1 and
// negates to 4294967295, whereas wcstoull would negate in 64 bits and exceed the limit.
ULONG WcsToULong(const wchar_t* s, wchar_t** end, int base) {
  const wchar_t* p = s;
  while (std::iswspace(static_cast<wint_t>(*p))) ++p;
  bool negative = false;
  if (*p == L'-' || *p == L'+') negative = *p++ == L'-';
  wchar_t* stop = nullptr;
  unsigned long long v = 0;
  // wcstoull accepts a sign of its own, so a second one, as in "+-5", must be stopped here. errno
  // is cleared so that an old ERANGE is not mistaken for this call's.
  if (*p != L'-' && *p != L'+') {
    errno = 0;
    v = std::wcstoull(p, &stop, base);
  }
  // With no digits, end goes back to the very start, before any skipped spaces or sign.
  if (stop == nullptr || stop == p) {
    if (end != nullptr) *end = const_cast<wchar_t*>(s);
    return 0;
  }
  if (end != nullptr) *end = stop;
  if (errno == ERANGE || v > 0xFFFFFFFFull) {
    errno = ERANGE;
    return 0xFFFFFFFFu;
  }
  const auto u = static_cast<ULONG>(v);
  return negative ? 0u - u : u;
}

}  // namespace win

wchar_t* _itow(int value, wchar_t* buf, int radix) { return SignedToText(value, buf, radix); }
wchar_t* _ltow(LONG value, wchar_t* buf, int radix) { return SignedToText(value, buf, radix); }
wchar_t* _ultow(ULONG value, wchar_t* buf, int radix) { return ToText(value, false, buf, radix); }
wchar_t* _i64tow(int64_t value, wchar_t* buf, int radix) { return SignedToText(value, buf, radix); }
wchar_t* _ui64tow(uint64_t value, wchar_t* buf, int radix) { return ToText(value, false, buf, radix); }
char* _itoa(int value, char* buf, int radix) { return SignedToText(value, buf, radix); }
char* _ltoa(LONG value, char* buf, int radix) { return SignedToText(value, buf, radix); }
char* _ultoa(ULONG value, char* buf, int radix) { return ToText(value, false, buf, radix); }
char* _i64toa(int64_t value, char* buf, int radix) { return SignedToText(value, buf, radix); }
char* _ui64toa(uint64_t value, char* buf, int radix) { return ToText(value, false, buf, radix); }

wchar_t* _wcstok(wchar_t* s, const wchar_t* delims) {
  // The position is kept per thread between calls, so a thread that starts a second string loses
  // its place in the first.
  thread_local wchar_t* state = nullptr;
  if (s == nullptr && state == nullptr) return nullptr;
  return std::wcstok(s, delims, &state);
}

// Passing size as the count makes CopyS demand that the whole string fit.
errno_t wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src) { return CopyS(dst, size, src, size); }
errno_t strcpy_s(char* dst, size_t size, const char* src) { return CopyS(dst, size, src, size); }
errno_t wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count) {
  return CopyS(dst, size, src, count);
}
errno_t strncpy_s(char* dst, size_t size, const char* src, size_t count) {
  return CopyS(dst, size, src, count);
}
errno_t wcscat_s(wchar_t* dst, size_t size, const wchar_t* src) { return CatS(dst, size, src); }
errno_t strcat_s(char* dst, size_t size, const char* src) { return CatS(dst, size, src); }
