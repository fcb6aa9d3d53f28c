// Profile (ini) files: GetPrivateProfileString and friends.
//
// Section and key names match without regard to case; values lose their
// surrounding blanks and one pair of surrounding quotes. A file name without
// a folder lies in the program folder. Files are read as UTF-8 (with or
// without BOM) or, when they are not valid UTF-8, in the ANSI code page; they
// are written as UTF-8, keeping a BOM, through a locked atomic replace so
// writers in other threads and processes lose nothing. New files get mode 0600.
#pragma once

#include "platform/win/types.h"

// section null lists the sections, key null the keys of the section, as
// nul-separated names ended by an extra nul. Returns the characters copied
// (without the final nul); a cut value returns nSize-1, a cut list nSize-2.
DWORD GetPrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpDefault,
                               LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName);
// The value as a decimal number; nDefault when the key is missing or its value
// empty, 0 when not numeric.
UINT GetPrivateProfileIntW(LPCWSTR lpAppName, LPCWSTR lpKeyName, INT nDefault, LPCWSTR lpFileName);
// key null deletes the section, value null deletes the key. Names and values
// that would change the file's structure are refused with
// ERROR_INVALID_PARAMETER: any holding a line break, a section name holding
// ']', and a key that, without its surrounding blanks, is empty, holds '=' or
// starts with '[' or ';'.
BOOL WritePrivateProfileStringW(LPCWSTR lpAppName, LPCWSTR lpKeyName, LPCWSTR lpString, LPCWSTR lpFileName);
DWORD GetPrivateProfileSectionNamesW(LPWSTR lpszReturnBuffer, DWORD nSize, LPCWSTR lpFileName);
// The section's "key=value" lines, nul-separated, ended by an extra nul.
DWORD GetPrivateProfileSectionW(LPCWSTR lpAppName, LPWSTR lpReturnedString, DWORD nSize, LPCWSTR lpFileName);

inline DWORD GetPrivateProfileString(LPCWSTR a, LPCWSTR k, LPCWSTR d, LPWSTR r, DWORD n, LPCWSTR f) {
  return GetPrivateProfileStringW(a, k, d, r, n, f);
}
inline UINT GetPrivateProfileInt(LPCWSTR a, LPCWSTR k, INT d, LPCWSTR f) {
  return GetPrivateProfileIntW(a, k, d, f);
}
inline BOOL WritePrivateProfileString(LPCWSTR a, LPCWSTR k, LPCWSTR s, LPCWSTR f) {
  return WritePrivateProfileStringW(a, k, s, f);
}
inline DWORD GetPrivateProfileSectionNames(LPWSTR r, DWORD n, LPCWSTR f) {
  return GetPrivateProfileSectionNamesW(r, n, f);
}
inline DWORD GetPrivateProfileSection(LPCWSTR a, LPWSTR r, DWORD n, LPCWSTR f) {
  return GetPrivateProfileSectionW(a, r, n, f);
}
