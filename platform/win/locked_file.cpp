#include "platform/win/locked_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

#include "platform/win/types.h"

namespace {

bool ReadFd(int fd, std::string* bytes) {
  bytes->clear();
  char buf[16384];
  for (;;) {
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    bytes->append(buf, static_cast<size_t>(n));
  }
}

// Closes fd on scope exit (which also drops its flock).
struct FdGuard {
  int fd;
  ~FdGuard() {
    if (fd >= 0) close(fd);
  }
};

DWORD OpenError(int err) {
  if (err == ENOENT || err == ENOTDIR) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return ERROR_PATH_NOT_FOUND;
  }
  return SetLastErrorFromErrno(err);
}

// Writes bytes to a temporary file beside path and renames it over path.
bool ReplaceFile(const std::string& path, const std::string& bytes, mode_t mode) {
  std::string tmpl = path + ".XXXXXX";
  const int fd = mkostemp(tmpl.data(), O_CLOEXEC);
  if (fd < 0) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  int err = 0;
  if (fchmod(fd, mode) != 0 || !win::WriteAll(fd, bytes.data(), bytes.size()) || fsync(fd) != 0) err = errno;
  if (close(fd) != 0 && err == 0) err = errno;
  if (err == 0 && rename(tmpl.c_str(), path.c_str()) != 0) err = errno;
  if (err != 0) {
    unlink(tmpl.c_str());
    SetLastErrorFromErrno(err);
    return false;
  }
  return true;
}

}  // namespace

namespace win {

bool WriteAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool ReadWholeFile(const std::string& path, std::string* bytes, bool* exists) {
  bytes->clear();
  *exists = false;
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return true;
    SetLastErrorFromErrno(errno);
    return false;
  }
  FdGuard guard{fd};
  if (!ReadFd(fd, bytes)) {
    SetLastErrorFromErrno(errno);
    return false;
  }
  *exists = true;
  return true;
}

bool UpdateFileLocked(const std::string& path, const std::function<bool(std::string&, bool)>& edit,
                      unsigned newMode) {
  // Threads of this process take turns here, so only writers in other
  // processes can make us retry; flock alone would let every waiting thread
  // find its file replaced and start again.
  static std::mutex inProcess;
  std::lock_guard<std::mutex> turn(inProcess);
  // A writer that waited on a file another writer has since replaced must
  // start again on the new one.
  for (int attempt = 0; attempt < 1000; ++attempt) {
    bool created = true;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, newMode);
    if (fd < 0 && errno == EEXIST) {
      created = false;
      fd = open(path.c_str(), O_RDWR | O_CLOEXEC);
      if (fd < 0 && errno == ENOENT) continue;  // replaced between the two opens
    }
    if (fd < 0) {
      OpenError(errno);
      return false;
    }
    FdGuard guard{fd};
    while (flock(fd, LOCK_EX) != 0) {
      if (errno != EINTR) {
        SetLastErrorFromErrno(errno);
        return false;
      }
    }
    struct stat locked {
    }, current{};
    if (fstat(fd, &locked) != 0) {
      SetLastErrorFromErrno(errno);
      return false;
    }
    if (stat(path.c_str(), &current) != 0 || current.st_ino != locked.st_ino ||
        current.st_dev != locked.st_dev)
      continue;
    std::string bytes;
    if (!ReadFd(fd, &bytes)) {
      SetLastErrorFromErrno(errno);
      return false;
    }
    // A file we just created counts as new even if empty.
    const bool existed = !created;
    const std::string before = bytes;
    if (!edit(bytes, existed)) {
      if (created) unlink(path.c_str());
      return false;
    }
    if (existed && bytes == before) return true;
    if (!ReplaceFile(path, bytes, locked.st_mode & 07777)) {
      if (created) unlink(path.c_str());
      return false;
    }
    return true;
  }
  SetLastError(ERROR_SHARING_VIOLATION);
  return false;
}

}  // namespace win
