/*
 * Reads and writes settings in a profile file through the Windows profile functions. Access by row
 * looks up the row's section, key and default with GetItem, then passes them to the overloads that
 * take section and key. Values are not cached: each read or write goes to the profile functions.
 * Init must supply the table before rows can be used.
 */
#include "foundation/framework/ini_file.h"

#include <cwchar>

#include "foundation/framework/result_codes.h"
#include "platform/win/profile.h"

CQVIniFile::CQVIniFile(LPCWSTR lpszPath) : m_strPath(lpszPath ? lpszPath : L"") {}

void CQVIniFile::Init(LPCWSTR lpszPath, const INI_ITEM* pItems, int nCount) {
  m_strPath = lpszPath ? lpszPath : L"";
  // The table is borrowed, not copied, so it must outlive this object. A null table sets the count
  // to 0, which makes GetItem refuse every row.
  m_pItems = pItems;
  m_nCount = pItems ? nCount : 0;
}

const INI_ITEM* CQVIniFile::GetItem(int nRow) const {
  if (nRow < 0 || nRow >= m_nCount) return nullptr;
  return &m_pItems[nRow];
}

LPWSTR CQVIniFile::GetStr(LPCWSTR lpszKey, LPCWSTR lpszDefault, LPWSTR lpszBuffer, DWORD nBufferChars,
                          LPCWSTR lpszSection) {
  // Without room for even the terminator, the buffer is returned untouched.
  if (!lpszBuffer || nBufferChars == 0) return lpszBuffer;
  GetPrivateProfileStringW(lpszSection, lpszKey, lpszDefault ? lpszDefault : L"", lpszBuffer, nBufferChars,
                           m_strPath);
  return lpszBuffer;
}

CString CQVIniFile::AfxGetStr(LPCWSTR lpszKey, LPCWSTR lpszDefault, LPCWSTR lpszSection) {
  // The extra character holds the terminator; longer values are cut to INI_MAX_VALUE_CHARS.
  wchar_t buffer[INI_MAX_VALUE_CHARS + 1] = {};
  return CString(GetStr(lpszKey, lpszDefault, buffer, _countof(buffer), lpszSection));
}

// A null value makes the Windows function delete the key. The overload by row passes empty text
// instead and so keeps the key.
BOOL CQVIniFile::SetStr(LPCWSTR lpszKey, LPCWSTR lpszValue, LPCWSTR lpszSection) {
  return WritePrivateProfileStringW(lpszSection, lpszKey, lpszValue, m_strPath);
}

int CQVIniFile::GetInt(LPCWSTR lpszKey, int nDefault, LPCWSTR lpszSection) {
  // The profile function returns an unsigned number; the cast brings back negative values such as
  // a default of -1.
  return static_cast<int>(GetPrivateProfileIntW(lpszSection, lpszKey, nDefault, m_strPath));
}

BOOL CQVIniFile::SetInt(LPCWSTR lpszKey, int nValue, LPCWSTR lpszSection) {
  // The longest value, "-2147483648", needs 11 characters and the terminator.
  wchar_t text[16];
  std::swprintf(text, _countof(text), L"%d", nValue);
  return SetStr(lpszKey, text, lpszSection);
}

// The row's type is not checked: a text row read this way falls back to nDefault.
int CQVIniFile::GetInt(int nRow) {
  const INI_ITEM* pItem = GetItem(nRow);
  return pItem ? GetInt(pItem->lpszKey, pItem->nDefault, pItem->lpszSection) : 0;
}

BOOL CQVIniFile::GetBool(int nRow) { return GetInt(nRow) != 0 ? TRUE : FALSE; }

// Read as text, so the default comes from lpszDefault and not from nDefault. Text that does not
// start with a number gives 0.
float CQVIniFile::GetFloat(int nRow) {
  CString text = GetStr(nRow);
  return std::wcstof(static_cast<LPCWSTR>(text), nullptr);
}

CString CQVIniFile::GetStr(int nRow) {
  const INI_ITEM* pItem = GetItem(nRow);
  if (!pItem) return CString();
  return AfxGetStr(pItem->lpszKey, pItem->lpszDefault ? pItem->lpszDefault : L"", pItem->lpszSection);
}

DWORD CQVIniFile::SetInt(int nRow, int nValue) {
  const INI_ITEM* pItem = GetItem(nRow);
  if (!pItem) return RESULT_INVALID_PARAM;
  return SetInt(pItem->lpszKey, nValue, pItem->lpszSection) ? RESULT_OK : RESULT_FILE_ERROR;
}

// Any non-zero value is stored as "1".
DWORD CQVIniFile::SetBool(int nRow, int bValue) {
  const INI_ITEM* pItem = GetItem(nRow);
  if (!pItem) return RESULT_INVALID_PARAM;
  return SetStr(pItem->lpszKey, bValue ? L"1" : L"0", pItem->lpszSection) ? RESULT_OK : RESULT_FILE_ERROR;
}

DWORD CQVIniFile::SetStr(int nRow, LPCWSTR lpszValue) {
  const INI_ITEM* pItem = GetItem(nRow);
  if (!pItem) return RESULT_INVALID_PARAM;
  return SetStr(pItem->lpszKey, lpszValue ? lpszValue : L"", pItem->lpszSection) ? RESULT_OK
                                                                                 : RESULT_FILE_ERROR;
}

int CQVIniFile::GetSections(CArray<CString>& sections) {
  sections.RemoveAll();
  // Names that do not fit into this buffer are missing from the result.
  wchar_t buffer[2048] = {};
  DWORD n = GetPrivateProfileSectionNamesW(buffer, _countof(buffer), m_strPath);
  // The list is zero-separated and ends at a double zero or at the returned length.
  for (DWORD i = 0; i < n && buffer[i];) {
    size_t len = std::wcslen(buffer + i);
    sections.Add(CString(buffer + i));
    // Steps over the name and its terminator. For "a", "bc" the offsets are 0 and 2, and the walk
    // ends at 5.
    i += static_cast<DWORD>(len) + 1;
  }
  return static_cast<int>(sections.GetSize());
}
