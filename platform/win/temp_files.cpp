/*
 * Supplies the temp folder and temporary file names in the form Windows callers expect. A nonzero
 * uUnique only formats a name and leaves the disk alone, while zero searches for a free number and
 * creates the file to claim it. A failed name request returns 0 with the last error set.
 */
#include "platform/win/temp_files.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "platform/win/file_status.h"
#include "platform/win/path_encoding.h"

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  const char* env = getenv("TMPDIR");
  std::wstring path = win::WidePath(env && *env ? env : "/tmp");
  if (path.back() != L'/') path += L'/';
  return win::CopyPathOut(path, lpBuffer, nBufferLength);
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring base = win::WidePath(win::NativePath(lpPathName));
  if (base.empty()) base = L".";
  if (base.back() != L'/') base += L'/';
  if (lpPrefixString) base.append(lpPrefixString, std::min<size_t>(wcslen(lpPrefixString), 3));
  auto nameFor = [&base](UINT n) {
    wchar_t hex[8];
    swprintf(hex, 8, L"%X", n & 0xFFFFu);
    return base + hex + L".tmp";
  };
  auto emit = [lpTempFileName](const std::wstring& name) {
    // The terminator needs a place too, so 259 characters is the longest name.
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    wmemcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return true;
  };
  // Only the low 16 bits count: 0x12345 yields 2345.tmp and returns 0x2345.
  if (uUnique != 0) return emit(nameFor(uUnique)) ? (uUnique & 0xFFFFu) : 0;
  // base already ends in the prefix, so for /tmp/abc the check is on /tmp/.
  if (!win::IsDir(win::NativePath(base.substr(0, base.rfind(L'/') + 1)))) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  UINT start = static_cast<UINT>((ts.tv_nsec / 1000) ^ getpid()) & 0xFFFFu;
  for (UINT i = 0; i < 0xFFFFu; ++i) {
    UINT n = (start + i) & 0xFFFFu;
    // 0 is the failure result, so it can't be a chosen number.
    if (n == 0) continue;
    const std::wstring name = nameFor(n);
    if (name.size() >= MAX_PATH) return emit(name) ? n : 0;  // fails before anything is created
    // O_EXCL tests and creates in one step, so two processes can't claim the same name.
    const int fd = open(win::NativePath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return emit(name) ? n : 0;
    }
    // Only a taken name is worth trying another number.
    if (errno != EEXIST) {
      SetLastErrorFromErrno(errno);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}
