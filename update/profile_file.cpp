/*
 * Reads and writes an ini file through the Win32 profile calls, either by key in the section last
 * set or by row of the table given to SetFile, which also supplies the defaults.
 */
#include "update/profile_file.h"

#include <cwchar>

#include "platform/win/module.h"
#include "platform/win/profile.h"

namespace upc {
namespace {

// wcsncpy writes no terminator when the text fills the count, so the last element is set by hand.
// Both buffers hold MAX_PATH characters, and longer text is cut.
void CopyText(wchar_t* to, LPCWSTR from) {
  std::wcsncpy(to, from, MAX_PATH - 1);
  to[MAX_PATH - 1] = L'\0';
}

}  // namespace

void CProfileFile::SetFile(LPCWSTR name, const INI_ITEM* table, int rows) {
  m_pTable = table;
  m_nRows = rows;
  if (name == nullptr || *name == L'\0') {
    m_szFile[0] = L'\0';
  } else if (std::wcschr(name, L'/') == nullptr && std::wcschr(name, L'\\') == nullptr) {
    CopyText(m_szFile, (win::GetProgramFolder() + L"/" + name).c_str());
  } else {
    CopyText(m_szFile, name);
  }
}

// Affects only the calls that take a key; the row calls use the section named in the table.
void CProfileFile::SetSection(LPCWSTR section) { CopyText(m_szSection, section ? section : L""); }

CString CProfileFile::GetString(LPCWSTR key, LPCWSTR def) const {
  // Longer values are cut to 1023 characters.
  wchar_t value[1024];
  GetPrivateProfileStringW(m_szSection, key, def, value, 1024, m_szFile);
  return value;
}

int CProfileFile::GetInt(LPCWSTR key, int def) const {
  return static_cast<int>(GetPrivateProfileIntW(m_szSection, key, def, m_szFile));
}

BOOL CProfileFile::WriteString(LPCWSTR key, LPCWSTR value) const {
  return WritePrivateProfileStringW(m_szSection, key, value, m_szFile);
}

// Needs SetFile first and a row within the table.
CString CProfileFile::GetRowString(int row) const {
  const INI_ITEM& item = m_pTable[row];
  wchar_t value[1024];
  CString def;
  // A row without a default text falls back to its number as text, so a missing key whose defInt
  // is 0 reads as "0".
  if (item.defText != nullptr)
    def = item.defText;
  else
    def.Format(L"%d", static_cast<int>(item.defInt));
  GetPrivateProfileStringW(item.section, item.key, def, value, 1024, m_szFile);
  return value;
}

int CProfileFile::GetRowInt(int row) const {
  const INI_ITEM& item = m_pTable[row];
  return static_cast<int>(
      GetPrivateProfileIntW(item.section, item.key, static_cast<INT>(item.defInt), m_szFile));
}

BOOL CProfileFile::WriteRow(int row, LPCWSTR value) const {
  const INI_ITEM& item = m_pTable[row];
  return WritePrivateProfileStringW(item.section, item.key, value, m_szFile);
}

}  // namespace upc
