/*
 * Turns native paths and stat() results into the values that Windows file calls report. A failed
 * stat() goes through SetPathError, which probes the parent folder to choose the error code; a
 * successful one feeds AttributesOf and FillFindData. The last error is the only state that
 * outlives a call.
 */
#include "platform/win/file_status.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>

#include "platform/win/files.h"
#include "platform/win/path_encoding.h"

namespace win {

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseName(const std::string& path) {
  // For "a/b/" end drops to 3, the slash is found at 1 and the result is "b"; "/" gives an empty
  // name.
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  const size_t slash = path.rfind('/', end - 1);
  return path.substr(slash == std::string::npos ? 0 : slash + 1,
                     end - (slash == std::string::npos ? 0 : slash + 1));
}

bool IsDir(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

DWORD SetPathError(int err, const std::string& path) {
  if (err == ENOENT && !IsDir(ParentOf(path))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return ERROR_PATH_NOT_FOUND;
  }
  return SetLastErrorFromErrno(err);
}

bool StatPath(const std::string& path, struct stat* st) {
  if (!path.empty() && stat(path.c_str(), st) == 0) return true;
  SetPathError(path.empty() ? ENOENT : errno, path);
  return false;
}

DWORD AttributesOf(const std::string& name, const struct stat& st) {
  DWORD attrs = 0;
  if (S_ISDIR(st.st_mode)) attrs |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attrs |= FILE_ATTRIBUTE_READONLY;
  // "." fails the length test and ".." is excluded by name, so neither is marked hidden.
  if (name.size() > 1 && name[0] == '.' && name != "..") attrs |= FILE_ATTRIBUTE_HIDDEN;
  return attrs ? attrs : FILE_ATTRIBUTE_NORMAL;
}

FILETIME ToFileTime(const struct timespec& ts) { return UnixTimeToFileTime(ts.tv_sec, ts.tv_nsec); }

void FillFindData(const std::string& name, const struct stat& st, WIN32_FIND_DATAW* fd) {
  *fd = WIN32_FIND_DATAW{};
  fd->dwFileAttributes = AttributesOf(name, st);
  fd->ftCreationTime = ToFileTime(st.st_ctim);
  fd->ftLastAccessTime = ToFileTime(st.st_atim);
  fd->ftLastWriteTime = ToFileTime(st.st_mtim);
  // Folders keep the zero size set by the reset above. A 5 GiB file splits into high 1 and low
  // 0x40000000.
  if (!S_ISDIR(st.st_mode)) {
    const auto size = static_cast<ULONGLONG>(st.st_size);
    fd->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    fd->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  }
  const std::wstring wide = FsDecode(name);
  const size_t len = std::min<size_t>(wide.size(), MAX_PATH - 1);
  wmemcpy(fd->cFileName, wide.data(), len);
  fd->cFileName[len] = L'\0';
}

DWORD CopyPathOut(const std::wstring& text, LPWSTR buffer, DWORD size) {
  // With "/tmp", a size of 5 copies and returns 4, while a size of 4 copies nothing and returns 5.
  if (!buffer || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
  wmemcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

}  // namespace win
