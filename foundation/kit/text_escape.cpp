/*
 * Escapes a CString in place for a JSON string. A first scan leaves text that needs no escape
 * untouched; otherwise the result is built apart and assigned once the loop no longer reads from
 * text.
 */
#include "foundation/kit/text_escape.h"

#include <cwchar>
#include <string>

namespace {

bool NeedsEscape(LPCWSTR p) {
  for (; *p; ++p)
    if (*p == L'"' || *p == L'\\' || (*p >= 1 && *p <= 31)) return true;
  return false;
}

}  // namespace

CString& EscapeHtmlContentInJson(CString& text) {
  LPCWSTR p = text;
  if (!NeedsEscape(p)) return text;
  std::wstring out;
  for (; *p; ++p) {
    switch (*p) {
      case L'\b': out += L"\\b"; break;
      case L'\t': out += L"\\t"; break;
      case L'\n': out += L"\\n"; break;
      case L'\f': out += L"\\f"; break;
      case L'\r': out += L"\\r"; break;
      case L'"': out += L"\\\""; break;
      case L'\\': out += L"\\\\"; break;
      default:
        if (*p >= 1 && *p <= 31) {
          wchar_t buf[8];
          std::swprintf(buf, 8, L"\\u%04X", static_cast<unsigned>(*p));
          out += buf;
        } else {
          out += *p;
        }
    }
  }
  text = out.c_str();
  return text;
}
