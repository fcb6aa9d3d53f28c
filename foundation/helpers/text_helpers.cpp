/*
 * Converts, picks apart, escapes and checks short texts, and passes file and hexadecimal chores on
 * to the kit's helpers. The functions keep no state between calls and can be used in any order.
 * Null input to the text parsing and checking functions gives an empty or false result.
 */
#include "foundation/helpers/text_helpers.h"

#include <cwchar>
#include <string>

#include "foundation/kit/file_helpers.h"
#include "foundation/kit/hex_helpers.h"
#include "foundation/kit/path_helpers.h"
#include "platform/win/codepage.h"

namespace {

// Resumes behind the inserted text, so a replacement that contains the searched text, such as
// "&amp;" for "&", is not replaced again. The searched text must not be empty.
void ReplaceAll(std::wstring& s, const wchar_t* from, const wchar_t* to) {
  size_t flen = std::wcslen(from), tlen = std::wcslen(to);
  for (size_t pos = s.find(from); pos != std::wstring::npos; pos = s.find(from, pos + tlen))
    s.replace(pos, flen, to);
}

}  // namespace

LPCTSTR PELKA2T(LPCSTR text, CString& result, UINT codePage) {
  result = text ? win::FromCodePage(text, codePage).c_str() : L"";
  return result;
}

CString PELKParserParameter(LPCTSTR text, LPCTSTR key, TCHAR separator) {
  if (!text || !key || !*key) return CString();
  const wchar_t* found = std::wcsstr(text, key);
  if (!found) return CString();
  // Whatever stands between the key and the separator is skipped.
  const wchar_t* sep = std::wcschr(found + std::wcslen(key), separator);
  if (!sep) return CString();
  const wchar_t* rest = sep + 1;
  const wchar_t* q1 = std::wcschr(rest, L'"');
  if (!q1) return CString(rest);
  const wchar_t* q2 = std::wcschr(q1 + 1, L'"');
  // An opening quote without a closing one gives an empty value, not the rest of the text.
  if (!q2) return CString();
  return CString(q1 + 1, static_cast<int>(q2 - q1 - 1));
}

LPCTSTR PELKGetPureFileName(LPCTSTR path) { return QVGetFileNameW(path); }

CString PELKStringToHtmlText(CString text) {
  std::wstring s = static_cast<LPCTSTR>(text);
  // The ampersand goes first; later it would also escape the ones that the other replacements
  // insert.
  ReplaceAll(s, L"&", L"&amp;");
  ReplaceAll(s, L"<", L"&lt;");
  ReplaceAll(s, L">", L"&gt;");
  ReplaceAll(s, L" ", L"&nbsp;");
  ReplaceAll(s, L"\n", L"<br/>");
  // Dropped after LF has become a break, so a CR LF pair gives one break.
  ReplaceAll(s, L"\r", L"");
  ReplaceAll(s, L"\t", L"&nbsp;&nbsp;&nbsp;&nbsp;");
  return CString(s.c_str());
}

CString PELKFileSizeToString(INT64 bytes) {
  static const wchar_t* const kUnits[] = {L"Byte", L"KB", L"MB", L"GB"};
  int unit = 0, fraction = 0;
  while (bytes >= 1024 && unit < 3) {
    // Taken from the latest division and cut, not rounded: 1536 bytes leave 512, and 512 * 100 /
    // 1024 gives "1.50 KB". Sizes past the last unit stay in GB.
    fraction = static_cast<int>((bytes % 1024) * 100 / 1024);
    bytes /= 1024;
    ++unit;
  }
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%lld.%02d %ls", static_cast<long long>(bytes), fraction, kUnits[unit]);
  return CString(buf);
}

BOOL PELKIsValidPhoneNumber(LPCTSTR text) {
  // At least 11 characters are required, counting any *, # or +.
  if (!text || std::wcslen(text) <= 10) return FALSE;
  for (; *text; ++text)
    if (!((*text >= L'0' && *text <= L'9') || *text == L'*' || *text == L'#' || *text == L'+')) return FALSE;
  return TRUE;
}

BOOL PELKIsValidEmail(LPCTSTR text) {
  if (!text || !*text) return FALSE;
  const wchar_t* at = std::wcschr(text, L'@');
  return at && std::wcschr(at + 1, L'.') != nullptr;
}

BOOL PELKIsFileExist(LPCTSTR path) { return QVIsFileExist(path); }

INT64 PELKGetFileLength(LPCTSTR path) { return QVGetFileSize64(path); }

INT64 PELKGetFileLength(int fd) { return QVGetFileSize64(fd); }

LONG PELKGetFileLength(FILE* stream) { return QVGetFileSize(stream); }

LPSTR PELKBinaryToHexStr(const BYTE* bytes, int count, LPSTR buffer, int size) {
  return QVBinaryToHexStr(bytes, count, buffer, size);
}
