// Files, folders, attributes and paths. Including this header also brings
// searches, temporary files, copies and the path encoding.
//
// Every function here takes paths with '/' or '\' (converted on the way in);
// a path is absolute when it starts with '/'. File names on disk are UTF-8.
#pragma once

#include "platform/win/file_copy.h"
#include "platform/win/file_search.h"
#include "platform/win/path_encoding.h"
#include "platform/win/systime.h"
#include "platform/win/temp_files.h"
#include "platform/win/types.h"

typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;

#define INVALID_FILE_ATTRIBUTES ((DWORD)-1)
#define INVALID_FILE_SIZE ((DWORD)0xFFFFFFFF)
#define FILE_ATTRIBUTE_READONLY 0x00000001u
#define FILE_ATTRIBUTE_HIDDEN 0x00000002u
#define FILE_ATTRIBUTE_SYSTEM 0x00000004u
#define FILE_ATTRIBUTE_DIRECTORY 0x00000010u
#define FILE_ATTRIBUTE_ARCHIVE 0x00000020u
#define FILE_ATTRIBUTE_NORMAL 0x00000080u
#define FILE_ATTRIBUTE_TEMPORARY 0x00000100u

typedef enum _GET_FILEEX_INFO_LEVELS { GetFileExInfoStandard, GetFileExMaxInfoLevel } GET_FILEEX_INFO_LEVELS;

typedef struct _WIN32_FILE_ATTRIBUTE_DATA {
  DWORD dwFileAttributes;
  FILETIME ftCreationTime;
  FILETIME ftLastAccessTime;
  FILETIME ftLastWriteTime;
  DWORD nFileSizeHigh;
  DWORD nFileSizeLow;
} WIN32_FILE_ATTRIBUTE_DATA, *LPWIN32_FILE_ATTRIBUTE_DATA;

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES lpSecurityAttributes);
BOOL RemoveDirectoryW(LPCWSTR lpPathName);
BOOL DeleteFileW(LPCWSTR lpFileName);
DWORD GetFileAttributesW(LPCWSTR lpFileName);
BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation);
// Only FILE_ATTRIBUTE_READONLY has an effect: it removes the write permissions.
BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes);

// The absolute, normalised form of an existing path (no "." or ".." parts).
DWORD GetLongPathNameW(LPCWSTR lpszShortPath, LPWSTR lpszLongPath, DWORD cchBuffer);
// The absolute, normalised form of any path; lpFilePart (may be null) points at the name part.
DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart);
DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer);
BOOL SetCurrentDirectoryW(LPCWSTR lpPathName);
BOOL PathFileExistsW(LPCWSTR pszPath);

// C runtime: mode 0 exists, 2 writable, 4 readable, 6 both; 0 or -1 with errno.
int _waccess(const wchar_t* path, int mode);
// Narrow paths are in the ANSI code page.
int _access(const char* path, int mode);

inline BOOL CreateDirectory(LPCWSTR p, LPSECURITY_ATTRIBUTES s) { return CreateDirectoryW(p, s); }
inline BOOL RemoveDirectory(LPCWSTR p) { return RemoveDirectoryW(p); }
inline BOOL DeleteFile(LPCWSTR p) { return DeleteFileW(p); }
inline DWORD GetFileAttributes(LPCWSTR p) { return GetFileAttributesW(p); }
inline BOOL GetFileAttributesEx(LPCWSTR p, GET_FILEEX_INFO_LEVELS l, LPVOID d) {
  return GetFileAttributesExW(p, l, d);
}
inline BOOL SetFileAttributes(LPCWSTR p, DWORD a) { return SetFileAttributesW(p, a); }
inline DWORD GetLongPathName(LPCWSTR s, LPWSTR l, DWORD n) { return GetLongPathNameW(s, l, n); }
inline DWORD GetFullPathName(LPCWSTR f, DWORD n, LPWSTR b, LPWSTR* p) { return GetFullPathNameW(f, n, b, p); }
inline DWORD GetCurrentDirectory(DWORD n, LPWSTR b) { return GetCurrentDirectoryW(n, b); }
inline BOOL SetCurrentDirectory(LPCWSTR p) { return SetCurrentDirectoryW(p); }
inline BOOL PathFileExists(LPCWSTR p) { return PathFileExistsW(p); }

namespace win {

// Size of the file at path; false (with the last error) when it has none.
bool GetFileSizeByPath(LPCWSTR path, ULONGLONG* size);
// Last-access and last-write times of a file or folder (creation is not
// kept on Linux: it reads as the last status change and cannot be set).
// Each pointer may be null.
bool GetFileTimesByPath(LPCWSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite);
bool SetFileTimesByPath(LPCWSTR path, const FILETIME* creation, const FILETIME* lastAccess,
                        const FILETIME* lastWrite);

}  // namespace win
