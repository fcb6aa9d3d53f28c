// Splits a log line back into its fields and checks the fixed-width parts:
//   yy/mm/dd hh:mm:ss.mmm,<level>,<thread hex>,<line 5 digits>,<object hex>,<class>,<function>,<text>
#pragma once

#include <cctype>
#include <string>

struct LogLineFields {
  std::string level, line, cls, function, text;
};

// Stops at the first part that does not match and returns false. The fields are gathered locally
// and copied at the end, so out stays untouched on failure, and it may be null.
inline bool ParseLogLine(const std::string& s, LogLineFields* out) {
  auto digitsAt = [&](size_t pos, size_t n) {
    if (pos + n > s.size()) return false;
    for (size_t i = pos; i < pos + n; ++i)
      if (!std::isdigit(static_cast<unsigned char>(s[i]))) return false;
    return true;
  };
  // "25/03/07 14:05:09.042,"
  if (s.size() < 22 || !digitsAt(0, 2) || s[2] != '/' || !digitsAt(3, 2) || s[5] != '/' || !digitsAt(6, 2) ||
      s[8] != ' ' || !digitsAt(9, 2) || s[11] != ':' || !digitsAt(12, 2) || s[14] != ':' ||
      !digitsAt(15, 2) || s[17] != '.' || !digitsAt(18, 3) || s[21] != ',')
    return false;
  size_t pos = 22;
  // Reads up to the next comma and moves pos behind it, so the calls must follow the order of the
  // layout.
  auto field = [&](std::string* value) {
    size_t comma = s.find(',', pos);
    if (comma == std::string::npos) return false;
    *value = s.substr(pos, comma - pos);
    pos = comma + 1;
    return true;
  };
  // Accepts lower-case digits only; minLen is a minimum, so longer values pass.
  auto isHex = [](const std::string& v, size_t minLen) {
    if (v.size() < minLen) return false;
    for (char c : v)
      if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
        return false;
    return true;
  };
  std::string thread, object;
  LogLineFields f;
  // After the line field pos is one past its comma, so its five digits begin at pos - 6.
  if (!field(&f.level) || f.level.size() != 1 || !field(&thread) || !isHex(thread, 4) || !field(&f.line) ||
      f.line.size() != 5 || !digitsAt(pos - 6, 5) || !field(&object) || !isHex(object, 8) || !field(&f.cls) ||
      !field(&f.function))
    return false;
  // The text is the whole remainder and may contain commas itself, as in kind=3,event=1.
  f.text = s.substr(pos);
  if (out) *out = f;
  return true;
}
