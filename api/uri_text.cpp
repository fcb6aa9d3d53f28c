/*
 * Both decoders share one pass over the bytes and differ in what becomes of an encoded NUL and of
 * a malformed escape.
 */
#include "api/uri_text.h"

#include "foundation/kit/hex_helpers.h"
#include "platform/win/codepage.h"

namespace {

int HexValue(char c) { return QVHexCharToInt(static_cast<unsigned char>(c)); }

std::string PercentDecode(std::string_view raw, bool keepNul, bool& hasNul, bool& broken) {
  hasNul = false;
  std::string out;
  out.reserve(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    const int hi = raw[i] == '%' && i + 2 < raw.size() ? HexValue(raw[i + 1]) : -1;
    const int lo = hi >= 0 ? HexValue(raw[i + 2]) : -1;
    const char c = static_cast<char>(hi * 16 + lo);
    if (lo < 0 || (c == '\0' && keepNul)) {
      if (lo < 0 && raw[i] == '%') broken = true;
      // Copies one character and moves on by one, so the digits of a kept "%00" follow as plain
      // text and "%%41" becomes "%A".
      out += raw[i];
      continue;
    }
    if (c == '\0') hasNul = true;
    out += c;
    i += 2;
  }
  return out;
}

}  // namespace

std::string ApiDecodeUriPath(const char* raw, bool& hasNul) {
  bool broken = false;
  // A malformed escape in a path is kept and not reported.
  return PercentDecode(raw ? raw : "", false, hasNul, broken);
}

std::wstring ApiDecodeQueryText(std::wstring_view text, bool& broken) {
  bool hasNul = false;
  return win::FromUtf8(PercentDecode(win::ToUtf8(text), true, hasNul, broken));
}
