// UTF-8 <-> CString helpers at the database boundary (SQL goes to the
// servers as UTF-8 and values come back as UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "platform/win/codepage.h"
#include "platform/win/cstring.h"

namespace qvdb {

// Every statement passes here; statements are mostly ASCII, which is
// copied straight, the rest goes through the platform's codec.
inline std::string ToUtf8(std::wstring_view text) {
  std::string out;
  if (!win::AssignAscii(out, text)) out = win::ToUtf8(text);
  return out;
}
inline std::string ToUtf8(const wchar_t* text) {
  return text ? ToUtf8(std::wstring_view(text)) : std::string();
}
inline std::string ToUtf8(const CString& text) {
  return ToUtf8(std::wstring_view(static_cast<LPCTSTR>(text), static_cast<size_t>(text.GetLength())));
}
// Invalid sequences become U+FFFD.
inline CString FromUtf8(const char* text, size_t length) {
  if (!text || !length) return CString();
  std::wstring w = win::FromUtf8(std::string_view(text, length));
  return CString(w.c_str(), static_cast<int>(w.size()));
}
// As FromUtf8, into the caller's string: values read back are mostly ASCII,
// which is widened in place without a second copy.
inline void AssignUtf8(CString& out, const char* text, size_t length) {
  if (!text || !length) {
    out.Empty();
    return;
  }
  wchar_t* p = out.GetBufferSetLength(static_cast<int>(length));
  for (size_t i = 0; i < length; ++i) {
    if (static_cast<unsigned char>(text[i]) >= 0x80) {
      out.ReleaseBuffer(0);
      out = FromUtf8(text, length);
      return;
    }
    p[i] = static_cast<wchar_t>(text[i]);
  }
  out.ReleaseBuffer(static_cast<int>(length));
}

}  // namespace qvdb
