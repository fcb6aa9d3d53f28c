/*
 * Formats and cuts the logger's texts; a null or failed format gives an empty string rather than
 * an error.
 */
#include "runtime/zul_log_text.h"

#include <string.h>

#include "platform/win/format.h"

namespace zul_log_text {

std::string Format(const char* format, va_list args) {
  std::string out;
  if (format == nullptr || win::vformat(out, format, args) < 0) return std::string();
  if (out.size() > kMaxMessage) out.resize(kMaxMessage);
  return out;
}

std::string Truncated(const char* text, size_t max) {
  if (text == nullptr) return std::string();
  // strnlen looks at no more than max bytes, so text needs no terminator within that length.
  return std::string(text, strnlen(text, max));
}

}  // namespace zul_log_text
