/*
 * Implements the Windows file, folder and path calls on top of POSIX ones. Each call first
 * converts its path with NativePath, then runs the system call and translates errno into a Windows
 * last error, mostly through SetPathError so that a missing folder is told from a missing file. An
 * empty converted path is treated as not found. Calls that return a path as text build a wide
 * string and leave the buffer rules to CopyPathOut. The _access pair differs from the rest: it
 * reports through errno, as the C runtime does.
 */
#include "platform/win/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/file_status.h"

namespace {

using win::FailWith;
using win::SetPathError;
using win::StatPath;

struct timespec ToTimespec(const FILETIME& ft) {
  int64_t ns = 0;
  const int64_t s = win::FileTimeToUnixTime(ft, &ns);
  struct timespec ts {};
  ts.tv_sec = static_cast<time_t>(s);
  ts.tv_nsec = static_cast<long>(ns);
  return ts;
}

}  // namespace

namespace win {

bool GetFileSizeByPath(LPCWSTR path, ULONGLONG* size) {
  const std::string p = NativePath(path);
  struct stat st {};
  if (!StatPath(p, &st)) return false;
  // A folder has a st_size too, but it is not a file length, so it is refused as access denied.
  if (S_ISDIR(st.st_mode)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return false;
  }
  if (size) *size = static_cast<ULONGLONG>(st.st_size);
  return true;
}

bool GetFileTimesByPath(LPCWSTR path, FILETIME* creation, FILETIME* lastAccess, FILETIME* lastWrite) {
  const std::string p = NativePath(path);
  struct statx sx {};
  // statx is used instead of stat because only it can report a birth time.
  if (p.empty() || statx(AT_FDCWD, p.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    SetPathError(p.empty() ? ENOENT : errno, p);
    return false;
  }
  auto conv = [](const struct statx_timestamp& t) { return UnixTimeToFileTime(t.tv_sec, t.tv_nsec); };
  // The kernel clears STATX_BTIME in stx_mask when the file system has no birth time; the status
  // change time then stands in for it.
  if (creation) *creation = conv((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
  if (lastAccess) *lastAccess = conv(sx.stx_atime);
  if (lastWrite) *lastWrite = conv(sx.stx_mtime);
  return true;
}

bool SetFileTimesByPath(LPCWSTR path, const FILETIME* /*creation*/, const FILETIME* lastAccess,
                        const FILETIME* lastWrite) {
  const std::string p = NativePath(path);
  struct timespec times[2];
  // UTIME_OMIT tells utimensat to leave that time alone, so a null pointer keeps the stored value
  // instead of writing 1970.
  times[0].tv_nsec = times[1].tv_nsec = UTIME_OMIT;
  times[0].tv_sec = times[1].tv_sec = 0;
  if (lastAccess) times[0] = ToTimespec(*lastAccess);
  if (lastWrite) times[1] = ToTimespec(*lastWrite);
  if (p.empty() || utimensat(AT_FDCWD, p.c_str(), times, 0) != 0) {
    SetPathError(p.empty() ? ENOENT : errno, p);
    return false;
  }
  return true;
}

}  // namespace win

// ---- folders and files --------------------------------------------------------

BOOL CreateDirectoryW(LPCWSTR lpPathName, LPSECURITY_ATTRIBUTES) {
  const std::string p = win::NativePath(lpPathName);
  if (p.empty()) return FailWith(ERROR_PATH_NOT_FOUND);
  if (mkdir(p.c_str(), 0777) != 0) {
    const int err = errno;
    // Either a parent folder is missing or a component on the way is not a folder; both count as a
    // bad path here.
    if (err == ENOENT || err == ENOTDIR) return FailWith(ERROR_PATH_NOT_FOUND);
    return SetLastErrorFromErrno(err), FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
  const std::string p = win::NativePath(lpPathName);
  if (p.empty()) return FailWith(ERROR_PATH_NOT_FOUND);
  if (rmdir(p.c_str()) != 0) {
    const int err = errno;
    if (err == ENOTDIR) return FailWith(ERROR_DIRECTORY);
    return SetPathError(err, p), FALSE;
  }
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
  const std::string p = win::NativePath(lpFileName);
  if (p.empty()) return FailWith(ERROR_FILE_NOT_FOUND);
  struct stat st {};
  // lstat examines a symbolic link itself, so a link to a folder can be deleted and its target
  // stays. The read-only test below covers regular files only, because the mode of a link says
  // nothing about its target.
  if (lstat(p.c_str(), &st) != 0) return SetPathError(errno, p), FALSE;
  // Windows refuses to delete folders and read-only files.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)))
    return FailWith(ERROR_ACCESS_DENIED);
  if (unlink(p.c_str()) != 0) return SetPathError(errno, p), FALSE;
  return TRUE;
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  const std::string p = win::NativePath(lpFileName);
  struct stat st {};
  if (!StatPath(p, &st)) return INVALID_FILE_ATTRIBUTES;
  return win::AttributesOf(win::BaseName(p), st);
}

BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) return FailWith(ERROR_INVALID_PARAMETER);
  const std::string p = win::NativePath(lpFileName);
  struct stat st {};
  if (!StatPath(p, &st)) return FALSE;
  // Goes through FillFindData so that attributes, times and the split size follow the same rules
  // as search results; the name it also fills in is dropped.
  WIN32_FIND_DATAW fd;
  win::FillFindData(win::BaseName(p), st, &fd);
  auto* data = static_cast<WIN32_FILE_ATTRIBUTE_DATA*>(lpFileInformation);
  data->dwFileAttributes = fd.dwFileAttributes;
  data->ftCreationTime = fd.ftCreationTime;
  data->ftLastAccessTime = fd.ftLastAccessTime;
  data->ftLastWriteTime = fd.ftLastWriteTime;
  data->nFileSizeHigh = fd.nFileSizeHigh;
  data->nFileSizeLow = fd.nFileSizeLow;
  return TRUE;
}

BOOL SetFileAttributesW(LPCWSTR lpFileName, DWORD dwFileAttributes) {
  const std::string p = win::NativePath(lpFileName);
  struct stat st {};
  if (!StatPath(p, &st)) return FALSE;
  // 07777 keeps the permission bits and drops the file type. Mode 0666 made read-only becomes
  // 0444; clearing the attribute then gives 0644, since only the owner's write bit is put back.
  mode_t mode = st.st_mode & 07777;
  if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  // chmod is skipped when the mode would stay the same, so such a call succeeds even for a user
  // who may not change the file.
  if (mode != (st.st_mode & 07777) && chmod(p.c_str(), mode) != 0) return SetPathError(errno, p), FALSE;
  return TRUE;
}

// ---- full paths, the current folder and access checks --------------------------

namespace {

// Absolute form with "." and ".." resolved and repeated '/' collapsed; a
// trailing '/' is kept.
std::wstring FullPathOf(const std::wstring& path) {
  std::wstring abs = path;
  if (abs.empty() || abs[0] != L'/') {
    // getcwd with a null buffer allocates the result, hence the free below. If it fails, the path
    // is taken relative to the root; the doubled '/' this can produce disappears in the split.
    char* cwd = getcwd(nullptr, 0);
    abs = (cwd ? win::WidePath(cwd) : std::wstring(L"/")) + L"/" + abs;
    free(cwd);
  }
  const bool trailing = abs.size() > 1 && abs.back() == L'/';
  std::vector<std::wstring> parts;
  size_t i = 0;
  // Splits at each '/': "/a/./b//../c/" leaves the parts a and c and comes back as "/a/c/". The
  // loop runs while i <= size, and since a last part without a '/' sets j to the size, i then
  // steps past it and the loop ends.
  while (i <= abs.size()) {
    size_t j = abs.find(L'/', i);
    if (j == std::wstring::npos) j = abs.size();
    const std::wstring part = abs.substr(i, j - i);
    if (part == L"..") {
      // A ".." at the root has nothing to remove and is ignored, so "/../x" becomes "/x".
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::wstring out;
  for (const std::wstring& p : parts) out += L"/" + p;
  // With no parts left the result is the root, which must still be "/" rather than an empty
  // string.
  if (out.empty() || trailing) out += L"/";
  return out;
}

}  // namespace

DWORD GetFullPathNameW(LPCWSTR lpFileName, DWORD nBufferLength, LPWSTR lpBuffer, LPWSTR* lpFilePart) {
  if (!lpFileName || !*lpFileName) {
    SetLastError(ERROR_INVALID_NAME);
    return 0;
  }
  const std::wstring full = FullPathOf(win::WidePath(win::NativePath(lpFileName)));
  const DWORD rc = win::CopyPathOut(full, lpBuffer, nBufferLength);
  if (lpFilePart && rc < nBufferLength) {
    // full starts with '/', so a slash is always found. A path ending in '/' has no name part and
    // gives null.
    const size_t slash = full.rfind(L'/');
    *lpFilePart = slash + 1 < full.size() ? lpBuffer + slash + 1 : nullptr;
  }
  return rc;
}

DWORD GetLongPathNameW(LPCWSTR lpszShortPath, LPWSTR lpszLongPath, DWORD cchBuffer) {
  if (!lpszShortPath) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const std::string p = win::NativePath(lpszShortPath);
  struct stat st {};
  // Unlike GetFullPathNameW, this fails for a path that does not exist, with the error set by
  // StatPath.
  if (!StatPath(p, &st)) return 0;
  return win::CopyPathOut(FullPathOf(win::WidePath(p)), lpszLongPath, cchBuffer);
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  const std::wstring dir = win::WidePath(cwd);
  free(cwd);
  return win::CopyPathOut(dir, lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName) {
  const std::string p = win::NativePath(lpPathName);
  // The current folder belongs to the whole process, so a change here alters how relative paths
  // resolve in every thread.
  if (p.empty() || chdir(p.c_str()) != 0) return SetPathError(p.empty() ? ENOENT : errno, p), FALSE;
  return TRUE;
}

BOOL PathFileExistsW(LPCWSTR pszPath) {
  const std::string p = win::NativePath(pszPath);
  // access follows symbolic links, so a link whose target is gone counts as missing. The last
  // error is not set.
  return !p.empty() && access(p.c_str(), F_OK) == 0;
}

int _waccess(const wchar_t* path, int mode) {
  // Only bits 2 and 4 are accepted; mode 1, for example, fails with EINVAL before the path is
  // looked at.
  if (!path || (mode & ~6) != 0) {
    errno = EINVAL;
    return -1;
  }
  const std::string p = win::NativePath(path);
  int how = F_OK;
  if (mode & 2) how |= W_OK;
  if (mode & 4) how |= R_OK;
  return access(p.c_str(), how) == 0 ? 0 : -1;
}

int _access(const char* path, int mode) {
  if (!path) {
    errno = EINVAL;
    return -1;
  }
  return _waccess(win::FromAnsi(path).c_str(), mode);
}
