#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "foundation/kit/file_helpers.h"
#include "foundation/kit/path_helpers.h"

namespace {

// Writes all of buffer, retrying short writes; false on an error.
bool WriteAll(int fd, const char* data, ssize_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, static_cast<size_t>(size));
    if (n <= 0) return false;
    data += n;
    size -= n;
  }
  return true;
}

}  // namespace

BOOL QVCopyFile(LPCWSTR source, LPCWSTR destination) {
  if (!source || !destination) return FALSE;
  if (QVIsSameFile(source, destination)) return TRUE;
  int in = QVOpenFile(source, O_RDONLY, 0);
  if (in < 0) return FALSE;
  int out = QVOpenFile(destination, O_RDWR | O_CREAT | O_TRUNC, 0666);
  if (out < 0) {
    ::close(in);
    return FALSE;
  }
  bool ok = true;
  char block[32000];
  for (;;) {
    ssize_t n = ::read(in, block, sizeof block);
    if (n == 0) break;
    if (n < 0 || !WriteAll(out, block, n)) {
      ok = false;
      break;
    }
  }
  ::close(in);
  if (::close(out) != 0) ok = false;
  return ok;
}

int QVCopyFileToDir(LPCWSTR source, LPCWSTR folder, LPWSTR result, int size, BOOL failIfExists) {
  if (!source || !folder || !QVCreateDirectory(folder, nullptr)) return 0;
  std::wstring target = std::wstring(folder) + L'/' + QVGetFileNameW(source);
  if (target.size() >= MAX_PATH) return 0;
  if (result && size > 0) {
    size_t n = std::min(target.size(), static_cast<size_t>(size - 1));
    target.copy(result, n);
    result[n] = 0;
  }
  if (failIfExists && QVIsFileExist(target.c_str())) return -1;
  return QVCopyFile(source, target.c_str()) ? 1 : 0;
}

BOOL QVRenameFileEx(LPCWSTR oldPath, LPCWSTR newPath) {
  if (!oldPath || !newPath) return FALSE;
  return std::rename(win::NativePath(oldPath).c_str(), win::NativePath(newPath).c_str()) == 0;
}
