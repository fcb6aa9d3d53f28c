// printf-style formatting with the Windows rules.
//
// In a wide format %s/%c take wide arguments and %S, %hs, %hc narrow ones
// (converted from the ANSI code page); in a narrow format %s is narrow and
// %S, %ls wide (converted to the ANSI code page). %ld/%lu/%lx are 32-bit,
// %I64d/%lld 64-bit, %Id/%Iu/%zu pointer-sized, %p prints upper-case hex
// padded to the pointer width. %n is not supported: it writes nothing.
//
// The variadic functions below are templates that check their arguments at
// compile time: numbers, characters and pointers pass as they are, string
// objects (CString, the CT2A family) pass their text pointer, anything else
// (std::string, structs) is a compile error instead of garbage at run time.
#pragma once

#include <cstdarg>
#include <string>
#include <type_traits>

#include "platform/win/types.h"

typedef int errno_t;
#ifndef _TRUNCATE
#define _TRUNCATE (static_cast<size_t>(-1))
#endif
#ifndef STRUNCATE
#define STRUNCATE 80
#endif

namespace win {

// Replace `out` with the formatted text; returns its length, -1 when it would
// not fit an int.
int vformat(std::wstring& out, const wchar_t* fmt, va_list args);
int vformat(std::string& out, const char* fmt, va_list args);
// Append to `out`; returns the number of characters appended.
int vformat_append(std::wstring& out, const wchar_t* fmt, va_list args);
int vformat_append(std::string& out, const char* fmt, va_list args);

namespace detail {

template <class>
inline constexpr bool kAlwaysFalse = false;

// What one argument of a printf-style call passes through `...`.
template <class A>
auto FormatArg(const A& a) {
  using D = std::decay_t<const A&>;
  if constexpr (std::is_scalar_v<D>) {
    D v = a;
    return v;
  } else if constexpr (requires { a.GetString(); }) {
    return a.GetString();
  } else if constexpr (std::is_convertible_v<const A&, const wchar_t*>) {
    return static_cast<const wchar_t*>(a);
  } else if constexpr (std::is_convertible_v<const A&, const char*>) {
    return static_cast<const char*>(a);
  } else {
    static_assert(kAlwaysFalse<A>,
                  "printf-style arguments must be numbers, characters, pointers or CStrings");
    return 0;
  }
}

int snwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, ...);
int snprintf(char* buf, size_t count, const char* fmt, ...);
int snwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, ...);
int snprintf_s(char* buf, size_t size, size_t count, const char* fmt, ...);
int swprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, ...);
int sprintf_s(char* buf, size_t size, const char* fmt, ...);
int wsprintfW(wchar_t* buf, const wchar_t* fmt, ...);
int wsprintfA(char* buf, const char* fmt, ...);
int scwprintf(const wchar_t* fmt, ...);
int scprintf(const char* fmt, ...);
std::wstring wformat(const wchar_t* fmt, ...);
std::string nformat(const char* fmt, ...);

}  // namespace detail

// Formatting into a new string, with checked arguments.
template <class... A>
std::wstring Format(const wchar_t* fmt, const A&... a) {
  return detail::wformat(fmt, detail::FormatArg(a)...);
}
template <class... A>
std::string Format(const char* fmt, const A&... a) {
  return detail::nformat(fmt, detail::FormatArg(a)...);
}

}  // namespace win

// Legacy bounded forms: at most `count` characters are written. The text is
// terminated when it is shorter than `count`; when it is exactly `count` long
// it is not terminated; when it is longer, `count` characters are written and
// the result is -1. A null buffer with count 0 returns the length needed.
int _vsnwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, va_list args);
int _vsnprintf(char* buf, size_t count, const char* fmt, va_list args);

// Secure forms: always terminated. With _TRUNCATE as count, text that does not
// fit is cut and -1 returned; otherwise text that does not fit leaves an empty
// buffer and returns -1.
int _vsnwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, va_list args);
int _vsnprintf_s(char* buf, size_t size, size_t count, const char* fmt, va_list args);
int vswprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, va_list args);
int vsprintf_s(char* buf, size_t size, const char* fmt, va_list args);

// User32 forms: the buffer holds at most 1024 characters; longer text is cut.
int wvsprintfW(wchar_t* buf, const wchar_t* fmt, va_list args);
int wvsprintfA(char* buf, const char* fmt, va_list args);

// The length the text would have.
int _vscwprintf(const wchar_t* fmt, va_list args);
int _vscprintf(const char* fmt, va_list args);

template <class... A>
int _snwprintf(wchar_t* buf, size_t count, const wchar_t* fmt, const A&... a) {
  return win::detail::snwprintf(buf, count, fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int _snprintf(char* buf, size_t count, const char* fmt, const A&... a) {
  return win::detail::snprintf(buf, count, fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int _snwprintf_s(wchar_t* buf, size_t size, size_t count, const wchar_t* fmt, const A&... a) {
  return win::detail::snwprintf_s(buf, size, count, fmt, win::detail::FormatArg(a)...);
}
template <size_t N, class... A>
int _snwprintf_s(wchar_t (&buf)[N], size_t count, const wchar_t* fmt, const A&... a) {
  return win::detail::snwprintf_s(buf, N, count, fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int _snprintf_s(char* buf, size_t size, size_t count, const char* fmt, const A&... a) {
  return win::detail::snprintf_s(buf, size, count, fmt, win::detail::FormatArg(a)...);
}
template <size_t N, class... A>
int _snprintf_s(char (&buf)[N], size_t count, const char* fmt, const A&... a) {
  return win::detail::snprintf_s(buf, N, count, fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int swprintf_s(wchar_t* buf, size_t size, const wchar_t* fmt, const A&... a) {
  return win::detail::swprintf_s(buf, size, fmt, win::detail::FormatArg(a)...);
}
template <size_t N, class... A>
int swprintf_s(wchar_t (&buf)[N], const wchar_t* fmt, const A&... a) {
  return win::detail::swprintf_s(buf, N, fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int sprintf_s(char* buf, size_t size, const char* fmt, const A&... a) {
  return win::detail::sprintf_s(buf, size, fmt, win::detail::FormatArg(a)...);
}
template <size_t N, class... A>
int sprintf_s(char (&buf)[N], const char* fmt, const A&... a) {
  return win::detail::sprintf_s(buf, N, fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int wsprintfW(wchar_t* buf, const wchar_t* fmt, const A&... a) {
  return win::detail::wsprintfW(buf, fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int wsprintfA(char* buf, const char* fmt, const A&... a) {
  return win::detail::wsprintfA(buf, fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int _scwprintf(const wchar_t* fmt, const A&... a) {
  return win::detail::scwprintf(fmt, win::detail::FormatArg(a)...);
}
template <class... A>
int _scprintf(const char* fmt, const A&... a) {
  return win::detail::scprintf(fmt, win::detail::FormatArg(a)...);
}

#define wsprintf wsprintfW
#define wvsprintf wvsprintfW
