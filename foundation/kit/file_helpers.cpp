/*
 * Puts POSIX file calls behind wide-character paths: a path becomes a native string through
 * win::NativePath, the system call runs, and its outcome is mapped to a BOOL, a descriptor or a
 * size. QVOpenFile falls back on QVCreateDirectory when the first open reports a missing path. The
 * descriptor and 64-bit path size queries meet in SizeOfFd, and the other widths convert its
 * result. No state is kept between calls, so the caller owns an opened descriptor until
 * QVCloseFile.
 */
#include "foundation/kit/file_helpers.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cwchar>
#include <string>

namespace {

bool IsSep(WCHAR c) { return c == L'\\' || c == L'/'; }

bool IsDir(const std::string& native) {
  struct stat st;
  return ::stat(native.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Asks fstat instead of seeking to the end, so the descriptor's read/write position stays where it
// was. Failure is -1, which no real size can be.
INT64 SizeOfFd(int fd) {
  struct stat st;
  if (fd < 0 || ::fstat(fd, &st) != 0) return -1;
  return st.st_size;
}

template <typename C>
bool IsDriver(const C* text) {
  // The tests run left to right and stop at the first terminator, so a shorter text is never read
  // past its end.
  return text && text[0] && text[1] == ':' && text[2] && !text[3];
}

template <typename C>
bool IsRoot(const C* text) {
  if (!text || !*text) return false;
  size_t n = 0;
  while (text[n]) ++n;
  // Trailing separators are dropped before the test: "C:", "C:\" and "C:\\" are each left with end
  // == 2, while "C:\dir" keeps 6 characters and fails.
  size_t end = n;
  while (end > 0 && (text[end - 1] == '\\' || text[end - 1] == '/')) --end;
  if (end == 0) return text[0] == '/';  // the root of this file system
  return end == 2 && text[1] == ':';
}

}  // namespace

BOOL QVIsFileExist(LPCWSTR path) {
  if (!path || !*path) return FALSE;
  WIN32_FIND_DATAW fd;
  HANDLE h = FindFirstFileW(path, &fd);
  if (h == INVALID_HANDLE_VALUE) return FALSE;
  // A successful search leaves a handle open, which has to be closed even though just its
  // existence mattered.
  FindClose(h);
  return TRUE;
}

BOOL QVDeleteFile(LPCWSTR path) { return path ? DeleteFileW(path) : FALSE; }

BOOL QVClearFile(LPCWSTR path) {
  if (!path) return FALSE;
  // The mode 0666 is narrowed by the process umask. O_CLOEXEC keeps the descriptor from being
  // inherited by programs started through exec.
  int fd = ::open(win::NativePath(path).c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return FALSE;
  return ::close(fd) == 0;
}

BOOL QVCreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES) {
  if (!path || !*path) return FALSE;
  std::wstring p = path;
  if (p.size() >= MAX_PATH) p.resize(MAX_PATH - 1);
  // Walk down from the root so that every missing level is made in order; the
  // root of an absolute path stays.
  size_t i = 0;
  while (i < p.size() && IsSep(p[i])) ++i;
  // Each round extends the prefix by one level: "/a/b//c" is tried as "/a", "/a/b" and "/a/b//c".
  // A level must exist before mkdir can create the next one.
  for (;;) {
    while (i < p.size() && !IsSep(p[i])) ++i;
    std::string native = win::NativePath(std::wstring_view(p).substr(0, i));
    // EEXIST is tolerated because another process may create the folder between the test and
    // mkdir. A plain file of that name gives the same error and is caught by the check at the end.
    if (!native.empty() && !IsDir(native) && ::mkdir(native.c_str(), 0777) != 0 && errno != EEXIST)
      return FALSE;
    while (i < p.size() && IsSep(p[i])) ++i;
    if (i >= p.size()) break;
  }
  return IsDir(win::NativePath(p));
}

int QVOpenFile(LPCWSTR path, int flags, int mode) {
  if (!path) return -1;
  std::string native = win::NativePath(path);
  int fd = ::open(native.c_str(), flags | O_CLOEXEC, mode);
  // Only ENOENT can mean a missing folder. For any other error creating folders would not help, so
  // the -1 goes straight back.
  if (fd >= 0 || errno != ENOENT) return fd;
  std::wstring p = path;
  if (p.size() >= MAX_PATH) p.resize(MAX_PATH - 1);
  size_t cut = p.find_last_of(L"\\/");
  // No separator, or just one at the very start, means there is no parent folder to create.
  if (cut == std::wstring::npos || cut == 0) return -1;
  p.resize(cut);
  if (!QVCreateDirectory(p.c_str(), nullptr)) return -1;
  return ::open(native.c_str(), flags | O_CLOEXEC, mode);
}

int QVCloseFile(int fd) { return ::close(fd); }
int QVReadFile(int fd, void* buffer, unsigned int count) {
  // The result of read(2) is passed on: 0 at the end of the file, -1 on error, and possibly fewer
  // bytes than asked for, so a caller that needs the full count has to loop.
  return static_cast<int>(::read(fd, buffer, count));
}
int QVWriteFile(int fd, const void* buffer, unsigned int count) {
  return static_cast<int>(::write(fd, buffer, count));
}
int QVFlushFile(int fd) { return ::fsync(fd); }

LONG QVGetFileSize(FILE* stream) {
  if (!stream) return -1;
  // The current position is remembered and put back after measuring, so the caller's next read or
  // write continues where it was.
  long pos = std::ftell(stream);
  if (pos < 0 || std::fseek(stream, 0, SEEK_END) != 0) return -1;
  long end = std::ftell(stream);
  std::fseek(stream, pos, SEEK_SET);
  return static_cast<LONG>(end);
}

LONG QVGetFileSize(int fd) { return static_cast<LONG>(SizeOfFd(fd)); }

LONG QVGetFileSize(LPCWSTR path) { return static_cast<LONG>(QVGetFileSize64(path)); }

INT64 QVGetFileSize64(int fd) { return SizeOfFd(fd); }

INT64 QVGetFileSize64(LPCWSTR path) {
  if (!path) return -1;
  int fd = ::open(win::NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  INT64 size = SizeOfFd(fd);
  ::close(fd);
  return size;
}

UINT64 QVGetFileSizeU64(int fd) {
  INT64 size = SizeOfFd(fd);
  // The unsigned result has no room for -1, so a failure reads the same as an empty file.
  return size < 0 ? 0 : static_cast<UINT64>(size);
}

UINT64 QVGetFileSizeU64(LPCWSTR path) {
  INT64 size = QVGetFileSize64(path);
  return size < 0 ? 0 : static_cast<UINT64>(size);
}

BOOL QVSetFileSize(int fd, LONG length) {
  if (length < 0) return FALSE;
  return QVSetFileSizeU64(fd, static_cast<UINT64>(length));
}

BOOL QVSetFileSizeU64(int fd, UINT64 length) {
  // A larger value would turn negative when cast to off_t.
  if (length > static_cast<UINT64>(INT64_MAX)) return FALSE;
  // The position is moved to the new end before the length changes, and it stays there afterwards.
  // A descriptor that cannot seek fails here with its length untouched.
  if (::lseek(fd, static_cast<off_t>(length), SEEK_SET) < 0) return FALSE;
  return ::ftruncate(fd, static_cast<off_t>(length)) == 0;
}

LONG QVSeekFile(int fd, LONG offset, int origin) {
  off_t r = ::lseek(fd, offset, origin);
  // A position above 0x7FFFFFFF is reported as -1 although the descriptor has already moved there.
  return r > 0x7FFFFFFF ? -1 : static_cast<LONG>(r);
}

INT64 QVSeekFileU64(int fd, UINT64 offset, int origin) {
  return ::lseek(fd, static_cast<off_t>(offset), origin);
}

BOOL IsDriverA(LPCSTR text) { return IsDriver(text); }
BOOL IsDriverW(LPCWSTR text) { return IsDriver(text); }
BOOL IsRootDirectoryA(LPCSTR text) { return IsRoot(text); }
BOOL IsRootDirectoryW(LPCWSTR text) { return IsRoot(text); }
