// Text limits and message formatting shared by the logger's entry points.
#pragma once

#include <stdarg.h>

#include <string>

namespace zul_log_text {

constexpr size_t kMaxModule = 63;      // module names
constexpr size_t kMaxClass = 63;       // class names shown in a line
constexpr size_t kMaxFunction = 254;   // function names of a scope trace
constexpr size_t kMaxMessage = 10238;  // a formatted message
constexpr size_t kMaxLine = 10238;     // a whole line

// The message formatted with the platform's printf rules, cut to kMaxMessage.
std::string Format(const char* format, va_list args);
// At most max characters of text; a null text is empty.
std::string Truncated(const char* text, size_t max);

}  // namespace zul_log_text
