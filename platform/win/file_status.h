// What the file functions share: a stat() result in Windows terms and the
// Windows error for a path that failed. Internal to the files functions.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/win/file_search.h"
#include "platform/win/systime.h"
#include "platform/win/types.h"

namespace win {

// The folder holding a native path ("." for a bare name, "/" at the root).
std::string ParentOf(const std::string& path);
// The last component, trailing '/' ignored.
std::string BaseName(const std::string& path);
bool IsDir(const std::string& path);

// Sets the last error for errno err on path and returns it. Windows tells a
// missing folder on the way (ERROR_PATH_NOT_FOUND) from a missing last
// component (ERROR_FILE_NOT_FOUND).
DWORD SetPathError(int err, const std::string& path);
// stat() of a native path; false with the last error set when it fails.
bool StatPath(const std::string& path, struct stat* st);

// Attributes of the entry called name (a leading '.' makes it hidden).
DWORD AttributesOf(const std::string& name, const struct stat& st);
FILETIME ToFileTime(const struct timespec& ts);
// A search result for the entry called name (cut to MAX_PATH - 1 characters).
void FillFindData(const std::string& name, const struct stat& st, WIN32_FIND_DATAW* fd);

// Copies text with its terminator when it fits; otherwise returns the size
// needed, terminator included (the GetTempPath/GetFullPathName rule).
DWORD CopyPathOut(const std::wstring& text, LPWSTR buffer, DWORD size);

inline BOOL FailWith(DWORD code) {
  SetLastError(code);
  return FALSE;
}

}  // namespace win
