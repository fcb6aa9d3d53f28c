// A profile (ini) file, optionally with a table of rows that name each
// value's section, key, type and default, so callers address values by row.
#pragma once

#include "platform/afx/collections.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

enum : int { INI_TYPE_INT = 0, INI_TYPE_STR = 1 };

// One row of a settings table.
struct INI_ITEM {
  LPCWSTR lpszSection;
  LPCWSTR lpszKey;
  int nType;            // INI_TYPE_INT or INI_TYPE_STR
  int nFlag;            // carried; nothing acts on it
  int nDefault;         // default of an integer row
  LPCWSTR lpszDefault;  // default of a text row (null counts as empty)
  INT64 nMin;           // carried; not applied
  INT64 nMax;           // carried; not applied
};

constexpr int INI_MAX_VALUE_CHARS = 1023;

class CQVIniFile {
 public:
  explicit CQVIniFile(LPCWSTR lpszPath = nullptr);
  virtual ~CQVIniFile() = default;

  void Init(LPCWSTR lpszPath, const INI_ITEM* pItems, int nCount);
  LPCWSTR GetIniFile() const { return m_strPath; }

  // By section and key.
  LPWSTR GetStr(LPCWSTR lpszKey, LPCWSTR lpszDefault, LPWSTR lpszBuffer, DWORD nBufferChars,
                LPCWSTR lpszSection);
  CString AfxGetStr(LPCWSTR lpszKey, LPCWSTR lpszDefault, LPCWSTR lpszSection);
  BOOL SetStr(LPCWSTR lpszKey, LPCWSTR lpszValue, LPCWSTR lpszSection);
  int GetInt(LPCWSTR lpszKey, int nDefault, LPCWSTR lpszSection);
  BOOL SetInt(LPCWSTR lpszKey, int nValue, LPCWSTR lpszSection);

  // By row of the table: a row outside the table gives 0 or an empty text.
  int GetInt(int nRow);
  BOOL GetBool(int nRow);
  float GetFloat(int nRow);
  CString GetStr(int nRow);
  // RESULT_OK, RESULT_INVALID_PARAM for a row outside the table, RESULT_FILE_ERROR when the write failed.
  DWORD SetInt(int nRow, int nValue);
  DWORD SetBool(int nRow, int bValue);
  DWORD SetStr(int nRow, LPCWSTR lpszValue);

  // Empties the array and fills it with the section names in file order; returns their number.
  int GetSections(CArray<CString>& sections);

  const INI_ITEM* GetItem(int nRow) const;

 private:
  CString m_strPath;
  const INI_ITEM* m_pItems = nullptr;
  int m_nCount = 0;
};
