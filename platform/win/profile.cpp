/*
 * Reads and writes settings kept as sections of keys in text files. Each call that needs the file
 * parses it afresh into a ProfileDocument, so nothing is cached between calls. Reads copy their
 * result into the caller's buffer, cut to its size; writes change the document and hand its text
 * back inside one UpdateFileLocked callback. Both find the file through ProfilePath.
 */
#include "platform/win/profile.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/locked_file.h"
#include "platform/win/module.h"
#include "platform/win/profile_document.h"

namespace {

// A bare file name lies in the program folder (the Windows folder there).
std::string ProfilePath(LPCWSTR file) {
  std::string path = win::NativePath(file);
  // "app.ini" is looked up in the program folder, while ".\app.ini" already holds a '/' after
  // NativePath and stays relative to the current directory. A null name stays empty, which
  // LoadDocument refuses.
  if (!path.empty() && path.find('/') == std::string::npos)
    path = win::NativePath(win::GetProgramFolder()) + "/" + path;
  return path;
}

// A missing file reads as empty.
bool LoadDocument(LPCWSTR file, win::ProfileDocument* doc) {
  const std::string path = ProfilePath(file);
  std::string bytes;
  bool exists = false;
  if (path.empty() || !win::ReadWholeFile(path, &bytes, &exists)) return false;
  doc->Load(bytes);
  return true;
}

DWORD CopyValue(std::wstring_view value, LPWSTR out, DWORD size) {
  if (!out || size == 0) return 0;
  // The nul needs a place too: "hello" with size 5 is cut to "hell" and returns 4, with size 6 it
  // fits and returns 5. A return of size - 1 can therefore mean a cut or an exact fit.
  if (value.size() >= size) {
    std::copy_n(value.data(), size - 1, out);
    out[size - 1] = L'\0';
    return size - 1;
  }
  std::copy(value.begin(), value.end(), out);
  out[value.size()] = L'\0';
  return static_cast<DWORD>(value.size());
}

// Nul-separated names ended by an extra nul; a cut list ends in two nuls and
// returns size-2.
DWORD CopyList(const std::vector<std::wstring>& items, LPWSTR out, DWORD size) {
  if (!out || size == 0) return 0;
  std::wstring joined;
  for (const std::wstring& item : items) {
    joined += item;
    joined += L'\0';
  }
  // "a" and "bc" join to 5 characters and need 6. With size 5, three are copied, two nuls follow
  // and 3 is returned. An empty list writes a single nul and returns 0.
  if (joined.size() + 1 <= size) {
    std::copy(joined.begin(), joined.end(), out);
    out[joined.size()] = L'\0';
    return static_cast<DWORD>(joined.size());
  }
  if (size < 2) {
    out[0] = L'\0';
    return 0;
  }
  std::copy_n(joined.data(), size - 2, out);
  out[size - 2] = L'\0';
  out[size - 1] = L'\0';
  return size - 2;
}

}  // namespace

DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                               LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName) {
  win::ProfileDocument doc;
  LoadDocument(lpFileName, &doc);  // an unreadable file reads as empty
  if (!lpAppName) return CopyList(doc.SectionNames(), lpReturnedString, nSize);
  if (!lpKeyName) {
    std::vector<std::wstring> keys;
    doc.KeyNames(lpAppName, &keys);
    return CopyList(keys, lpReturnedString, nSize);
  }
  std::wstring value;
  if (doc.Value(lpAppName, lpKeyName, &value)) return CopyValue(value, lpReturnedString, nSize);
  // The last error is set only when the default is used, which lets a caller tell a missing key
  // from a stored value equal to the default.
  SetLastError(ERROR_FILE_NOT_FOUND);
  std::wstring_view def = lpDefault ? lpDefault : L"";
  while (!def.empty() && def.back() == L' ') def.remove_suffix(1);
  return CopyValue(def, lpReturnedString, nSize);
}

UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName) {
  win::ProfileDocument doc;
  std::wstring value;
  if (!lpAppName || !lpKeyName || !LoadDocument(lpFileName, &doc) ||
      !doc.Value(lpAppName, lpKeyName, &value) || value.empty())  // "key=" reads as missing, as on Windows
    return static_cast<UINT>(nDefault);
  size_t i = 0;
  while (i < value.size() && (value[i] == L' ' || value[i] == L'\t')) ++i;
  bool negative = false;
  if (i < value.size() && (value[i] == L'-' || value[i] == L'+')) negative = value[i++] == L'-';
  uint64_t n = 0;
  // Stops at the first other character, so "12abc" gives 12 and "abc" gives 0, not the default.
  // Clamping at each step keeps the 64-bit product from overflowing on long digit strings.
  for (; i < value.size() && value[i] >= L'0' && value[i] <= L'9'; ++i)
    n = std::min<uint64_t>(n * 10 + static_cast<uint64_t>(value[i] - L'0'), 0xFFFFFFFFull);
  const auto u = static_cast<UINT>(n);
  // "-5" returns 4294967291, which is -5 again when read as an INT.
  return negative ? 0u - u : u;
}

BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName) {
  // All null asks Windows to flush its cache; there is none here.
  if (!lpAppName && !lpKeyName && !lpString) return TRUE;
  using win::ProfileDocument;
  // Everything is checked before the file is touched, so a refused call changes nothing.
  if (!lpAppName || !lpFileName || !ProfileDocument::IsStorableSection(lpAppName) ||
      (lpKeyName && !ProfileDocument::IsStorableKey(lpKeyName)) ||
      (lpString && !ProfileDocument::IsStorableValue(lpString))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  const std::string path = ProfilePath(lpFileName);
  const bool ok = win::UpdateFileLocked(path, [&](std::string& bytes, bool) {
    win::ProfileDocument doc;
    doc.Load(bytes);
    // A null key removes the whole section, even when a string is given; a null string removes
    // just the key.
    if (!lpKeyName)
      doc.DeleteSection(lpAppName);
    else if (!lpString)
      doc.DeleteKey(lpAppName, lpKeyName);
    else
      doc.Set(lpAppName, lpKeyName, lpString);
    bytes = doc.Save();
    return true;
  });
  return ok ? TRUE : FALSE;
}

DWORD GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize, LPCWSTR lpFileName) {
  // A null section name selects the branch that lists the sections, so the cut and the return
  // value follow CopyList.
  return GetPrivateProfileStringW(nullptr, nullptr, nullptr, lpszReturnBuffer, nSize, lpFileName);
}

DWORD GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName) {
  win::ProfileDocument doc;
  std::vector<std::wstring> lines;
  if (lpAppName && LoadDocument(lpFileName, &doc)) doc.KeyLines(lpAppName, &lines);
  // A null section or an unreadable file leaves lines empty, and the caller gets an empty list
  // with 0.
  return CopyList(lines, lpReturnedString, nSize);
}
