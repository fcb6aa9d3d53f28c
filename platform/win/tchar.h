// The C-runtime text functions with their Windows names and semantics.
//
// TCHAR is wchar_t, so the _t names map to the wide functions. Numbers read
// as LONG/ULONG are 32-bit and saturate as on Windows; the secure copies
// never write past the buffer.
#pragma once

#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <cwctype>

#include "platform/win/format.h"
#include "platform/win/types.h"

// Case-insensitive comparison (ASCII letters fold for narrow text, towlower for wide).
int _wcsicmp(const wchar_t* a, const wchar_t* b);
int _wcsnicmp(const wchar_t* a, const wchar_t* b, size_t n);
int _stricmp(const char* a, const char* b);
int _strnicmp(const char* a, const char* b, size_t n);
wchar_t* _wcslwr(wchar_t* s);
wchar_t* _wcsupr(wchar_t* s);
char* _strlwr(char* s);
char* _strupr(char* s);
wchar_t* _wcsdup(const wchar_t* s);
char* _strdup(const char* s);

// Decimal text to numbers: leading blanks, a sign, digits; saturating.
int _wtoi(const wchar_t* s);
LONG _wtol(const wchar_t* s);
int64_t _wtoi64(const wchar_t* s);
double _wtof(const wchar_t* s);
int64_t _atoi64(const char* s);
int64_t _wcstoi64(const wchar_t* s, wchar_t** end, int base);
uint64_t _wcstoui64(const wchar_t* s, wchar_t** end, int base);
int64_t _strtoi64(const char* s, char** end, int base);
uint64_t _strtoui64(const char* s, char** end, int base);

namespace win {
// wcstol/wcstoul with Windows' 32-bit long: out-of-range values saturate.
LONG WcsToLong(const wchar_t* s, wchar_t** end, int base);
ULONG WcsToULong(const wchar_t* s, wchar_t** end, int base);
}  // namespace win

// Numbers to text; the buffer must hold 65 characters for radix 2 of 64 bits.
// Negative values get a '-' only in radix 10, as on Windows.
wchar_t* _itow(int value, wchar_t* buf, int radix);
wchar_t* _ltow(LONG value, wchar_t* buf, int radix);
wchar_t* _ultow(ULONG value, wchar_t* buf, int radix);
wchar_t* _i64tow(int64_t value, wchar_t* buf, int radix);
wchar_t* _ui64tow(uint64_t value, wchar_t* buf, int radix);
char* _itoa(int value, char* buf, int radix);
char* _ltoa(LONG value, char* buf, int radix);
char* _ultoa(ULONG value, char* buf, int radix);
char* _i64toa(int64_t value, char* buf, int radix);
char* _ui64toa(uint64_t value, char* buf, int radix);

// Two-argument strtok keeping its position per thread.
wchar_t* _wcstok(wchar_t* s, const wchar_t* delims);

// Secure copies: 0 on success; EINVAL for null/zero-size arguments, ERANGE
// when the text does not fit (the buffer is then emptied), STRUNCATE when
// _TRUNCATE cut it.
errno_t wcscpy_s(wchar_t* dst, size_t size, const wchar_t* src);
errno_t strcpy_s(char* dst, size_t size, const char* src);
errno_t wcsncpy_s(wchar_t* dst, size_t size, const wchar_t* src, size_t count);
errno_t strncpy_s(char* dst, size_t size, const char* src, size_t count);
errno_t wcscat_s(wchar_t* dst, size_t size, const wchar_t* src);
errno_t strcat_s(char* dst, size_t size, const char* src);

template <size_t N>
errno_t wcscpy_s(wchar_t (&dst)[N], const wchar_t* src) {
  return wcscpy_s(dst, N, src);
}
template <size_t N>
errno_t strcpy_s(char (&dst)[N], const char* src) {
  return strcpy_s(dst, N, src);
}
template <size_t N>
errno_t wcsncpy_s(wchar_t (&dst)[N], const wchar_t* src, size_t count) {
  return wcsncpy_s(dst, N, src, count);
}
template <size_t N>
errno_t strncpy_s(char (&dst)[N], const char* src, size_t count) {
  return strncpy_s(dst, N, src, count);
}
template <size_t N>
errno_t wcscat_s(wchar_t (&dst)[N], const wchar_t* src) {
  return wcscat_s(dst, N, src);
}
template <size_t N>
errno_t strcat_s(char (&dst)[N], const char* src) {
  return strcat_s(dst, N, src);
}

#define _tcslen wcslen
#define _tcsnlen wcsnlen
#define _tcscpy wcscpy
#define _tcsncpy wcsncpy
#define _tcscat wcscat
#define _tcsncat wcsncat
#define _tcscmp wcscmp
#define _tcsncmp wcsncmp
#define _tcsicmp _wcsicmp
#define _tcsnicmp _wcsnicmp
#define _tcschr wcschr
#define _tcsrchr wcsrchr
#define _tcsstr wcsstr
#define _tcspbrk wcspbrk
#define _tcsspn wcsspn
#define _tcscspn wcscspn
#define _tcstok _wcstok
#define _tcsdup _wcsdup
#define _tcslwr _wcslwr
#define _tcsupr _wcsupr
#define _tcscpy_s wcscpy_s
#define _tcsncpy_s wcsncpy_s
#define _tcscat_s wcscat_s
#define _ttoi _wtoi
#define _tstoi _wtoi
#define _ttol _wtol
#define _tstol _wtol
#define _ttoi64 _wtoi64
#define _tstoi64 _wtoi64
#define _ttof _wtof
#define _tstof _wtof
#define _tcstol win::WcsToLong
#define _tcstoul win::WcsToULong
#define _tcstod wcstod
#define _tcstoi64 _wcstoi64
#define _tcstoui64 _wcstoui64
#define _itot _itow
#define _ltot _ltow
#define _ultot _ultow
#define _i64tot _i64tow
#define _ui64tot _ui64tow
#define _istspace iswspace
#define _istdigit iswdigit
#define _istalpha iswalpha
#define _istalnum iswalnum
#define _istupper iswupper
#define _istlower iswlower
#define _istxdigit iswxdigit
#define _totupper towupper
#define _totlower towlower
#define _sntprintf _snwprintf
#define _sntprintf_s _snwprintf_s
#define _stprintf_s swprintf_s
#define _vsntprintf _vsnwprintf
#define _vsntprintf_s _vsnwprintf_s
#define _vstprintf_s vswprintf_s
#define _sctprintf _scwprintf
#define _vsctprintf _vscwprintf
