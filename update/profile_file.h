// A private-profile file with a current section and the key table, so code
// can address keys by row.
#pragma once

#include "platform/win/cstring.h"
#include "update/upc_ini.h"

namespace upc {

class CProfileFile {
 public:
  // A name without '/' or '\' lies in the program folder; other names are
  // taken unchanged; null or empty empties the path.
  void SetFile(LPCWSTR name, const INI_ITEM* table, int rows);
  LPCWSTR GetFile() const { return m_szFile; }
  void SetSection(LPCWSTR section);

  // Keys of the current section.
  CString GetString(LPCWSTR key, LPCWSTR def) const;
  int GetInt(LPCWSTR key, int def) const;
  BOOL WriteString(LPCWSTR key, LPCWSTR value) const;

  // Keys by table row (the caller checks the row).
  CString GetRowString(int row) const;
  int GetRowInt(int row) const;
  BOOL WriteRow(int row, LPCWSTR value) const;

 private:
  wchar_t m_szFile[MAX_PATH] = L"";
  wchar_t m_szSection[MAX_PATH] = L"Default";
  const INI_ITEM* m_pTable = nullptr;
  int m_nRows = 0;
};

}  // namespace upc
