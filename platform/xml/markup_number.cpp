#include <charconv>
#include <cstdint>

#include "platform/xml/markup.h"

namespace {

const char* SkipBlanks(const char* p) {
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  return p;
}

// Leading blanks, an optional sign and decimal digits, clamped to [low, high].
int64_t ReadDecimal(const char* text, int64_t low, uint64_t high) {
  if (text == nullptr) return 0;
  const char* p = SkipBlanks(text);
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Saturate just past the range so that long digit runs cannot overflow.
  const uint64_t limit = high + 1;
  uint64_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value > limit / 10 ? limit + 1 : value * 10 + static_cast<uint64_t>(*p - '0');
  }
  if (negative) {
    const uint64_t lowest = static_cast<uint64_t>(-(low + 1)) + 1;
    return value >= lowest ? low : -static_cast<int64_t>(value);
  }
  return value > high ? static_cast<int64_t>(high) : static_cast<int64_t>(value);
}

}  // namespace

LONG MarkupStrToLong(const char* text) { return static_cast<LONG>(ReadDecimal(text, INT32_MIN, INT32_MAX)); }

int64_t MarkupStrToInt64(const char* text) { return ReadDecimal(text, INT64_MIN, INT64_MAX); }

float MarkupStrToFloat(const char* text) {
  if (text == nullptr) return 0;
  const char* p = SkipBlanks(text);
  if (*p == '+') ++p;
  const char* end = p;
  while (*end != '\0') ++end;
  float value = 0;
  // from_chars ignores the locale, so "0.264583" reads the same under a comma locale.
  const auto result = std::from_chars(p, end, value, std::chars_format::general);
  return result.ec == std::errc() ? value : 0;
}
