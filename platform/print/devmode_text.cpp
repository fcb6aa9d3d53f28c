/*
 * Converts wide text, taken as one code point per wchar_t, into the UTF-16 units of fixed-size
 * name fields and back.
 */
#include "platform/print/devmode_text.h"

#include <cstdint>

namespace print {

void CopyUtf16(const wchar_t* text, WORD* out, size_t units) {
  if (units == 0) return;
  size_t used = 0;
  for (const wchar_t* p = text ? text : L""; *p; ++p) {
    const auto ch = static_cast<uint32_t>(*p);
    if (ch >= 0x10000) {
      // Two units and the terminator must fit. U+1F600 is stored as 0xD83D, 0xDE00.
      if (used + 2 >= units) break;
      out[used++] = static_cast<WORD>(0xD800 + ((ch - 0x10000) >> 10));
      out[used++] = static_cast<WORD>(0xDC00 + ((ch - 0x10000) & 0x3FF));
    } else {
      if (used + 1 >= units) break;
      out[used++] = static_cast<WORD>(ch);
    }
  }
  out[used] = 0;
}

std::wstring Utf16Text(const WORD* units, size_t count) {
  std::wstring text;
  for (size_t i = 0; i < count && units[i]; ++i) {
    const uint32_t unit = units[i];
    // Only a high unit directly followed by a low one is joined; a lone half is kept as it is.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] < 0xE000) {
      text += static_cast<wchar_t>(0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      text += static_cast<wchar_t>(unit);
    }
  }
  return text;
}

}  // namespace print
