/*
 * Turns wide path text into UTF-8 bytes and back, each in one pass. Decoding checks the sequences
 * by hand and gives a byte that starts no valid one a wide character of its own. Encoding splits
 * the text at those characters and hands the runs between them to ToUtf8. The path helpers add the
 * slash change and the null check on top.
 */
#include "platform/win/path_encoding.h"

#include <algorithm>
#include <cstdint>

#include "platform/win/codepage.h"

namespace {

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t Utf8SequenceAt(std::string_view s, size_t i, uint32_t* cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t c;
  if (b < 0x80) {
    *cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  // Overlong forms and surrogates must fail here. ED B2 80 would decode to U+DC80, the character
  // that stands for the raw byte 0x80, and three bytes would come back as one.
  if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)))
    return 0;
  *cp = c;
  return n;
}

}  // namespace

namespace win {

std::string FsEncode(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  // Runs of ordinary text go through the UTF-8 codec (which replaces what is
  // not a character); each kept byte goes back as it was.
  size_t run = 0;
  // The extra pass at i == size flushes the last run.
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const auto c = end ? 0u : static_cast<uint32_t>(text[i]);
    if (!end && (c < 0xDC80 || c > 0xDCFF)) continue;
    out += ToUtf8(text.substr(run, i - run));
    if (!end) out += static_cast<char>(c - 0xDC00);
    run = i + 1;
  }
  return out;
}

std::wstring FsDecode(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    uint32_t cp = 0;
    const size_t n = Utf8SequenceAt(bytes, i, &cp);
    if (n == 0) {
      out += static_cast<wchar_t>(0xDC00 + static_cast<unsigned char>(bytes[i]));
      ++i;
    } else {
      out += static_cast<wchar_t>(cp);
      i += n;
    }
  }
  return out;
}

std::string NativePath(std::wstring_view path) {
  std::string out = FsEncode(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string NativePath(const wchar_t* path) {
  return path ? NativePath(std::wstring_view(path)) : std::string();
}

std::wstring WidePath(std::string_view native) { return FsDecode(native); }

}  // namespace win
