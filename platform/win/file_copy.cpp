/*
 * Copies and moves files on POSIX calls and reports failures through the thread's last error. Both
 * public paths convert their names to native paths first and refuse empty results. A move is a
 * rename where the file system allows it; only when source and target lie on different file
 * systems does it fall back to the same descriptor-based copy that CopyFileW uses, followed by
 * deleting the source.
 */
#include "platform/win/file_copy.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/win/file_status.h"
#include "platform/win/locked_file.h"
#include "platform/win/path_encoding.h"

namespace {

using win::FailWith;
using win::SetPathError;

// Copies src to dst; every failure (open, read, write, close) is reported.
BOOL CopyPath(const std::string& src, const std::string& dst, bool failIfExists) {
  const int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return SetPathError(errno, src), FALSE;
  struct stat sst {};
  if (fstat(in, &sst) != 0 || S_ISDIR(sst.st_mode)) {
    close(in);
    return FailWith(ERROR_ACCESS_DENIED);
  }
  bool created = true;
  // O_EXCL makes creation and the existence test one step, and tells whether this call made the
  // file. Only the permission bits of the source are passed on, less the umask.
  int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, sst.st_mode & 0777);
  if (out < 0 && errno == EEXIST) {
    if (failIfExists) {
      close(in);
      return FailWith(ERROR_FILE_EXISTS);
    }
    created = false;
    // Opened without O_TRUNC, because the target must first be compared with the source.
    out = open(dst.c_str(), O_WRONLY | O_CLOEXEC);
  }
  if (out < 0) {
    // Saved before close, which may change errno.
    const int err = errno;
    close(in);
    return SetPathError(err, dst), FALSE;
  }
  // Device and inode are compared rather than names, so a hard or symbolic link to the source is
  // recognised too.
  struct stat dst_st {};
  // Truncating the source onto itself would lose it.
  if (fstat(out, &dst_st) != 0 || (dst_st.st_dev == sst.st_dev && dst_st.st_ino == sst.st_ino)) {
    close(in);
    close(out);
    return FailWith(ERROR_SHARING_VIOLATION);
  }
  int err = 0;
  if (S_ISREG(dst_st.st_mode) && ftruncate(out, 0) != 0) err = errno;
  std::vector<char> buf(64 * 1024);
  while (err == 0) {
    const ssize_t n = read(in, buf.data(), buf.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) err = errno;
    if (n <= 0) break;
    if (!win::WriteAll(out, buf.data(), static_cast<size_t>(n))) err = errno;
  }
  // Set after the last write, since writing would move the modification time again. A failure to
  // set the times does not fail the copy.
  if (err == 0 && S_ISREG(dst_st.st_mode)) {
    const struct timespec times[2] = {sst.st_atim, sst.st_mtim};
    futimens(out, times);
  }
  close(in);
  // Closing can still report a write error; it counts only if no earlier error is held.
  if (close(out) != 0 && err == 0) err = errno;
  if (err != 0) {
    if (created) unlink(dst.c_str());
    SetLastErrorFromErrno(err);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  const std::string from = win::NativePath(lpExistingFileName);
  const std::string to = win::NativePath(lpNewFileName);
  if (from.empty() || to.empty()) return FailWith(ERROR_INVALID_PARAMETER);
  const bool replace = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
  // RENAME_NOREPLACE lets the kernel refuse an existing target in the same step as the rename,
  // leaving no gap between test and move.
  const int rc = replace ? rename(from.c_str(), to.c_str())
                         : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc == 0) return TRUE;
  const int err = errno;
  if (err == EEXIST) return FailWith(ERROR_ALREADY_EXISTS);
  if (err != EXDEV)
    return SetPathError(err, err == ENOENT && win::IsDir(win::ParentOf(from)) ? to : from), FALSE;
  if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || win::IsDir(from)) return FailWith(ERROR_NOT_SAME_DEVICE);
  if (!CopyPath(from, to, !replace)) return FALSE;
  // Reached only after CopyPath has written and closed the target without error.
  if (unlink(from.c_str()) != 0) return SetPathError(errno, from), FALSE;
  return TRUE;
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  const std::string from = win::NativePath(lpExistingFileName);
  const std::string to = win::NativePath(lpNewFileName);
  if (from.empty() || to.empty()) return FailWith(ERROR_INVALID_PARAMETER);
  return CopyPath(from, to, bFailIfExists != FALSE);
}
