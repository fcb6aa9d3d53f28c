// Per-thread last error, as GetLastError/SetLastError keep it on Windows.
#include "platform/win/types.h"

#include <cerrno>

namespace {
// Each thread starts at 0 and sees only the codes it set itself.
thread_local DWORD t_lastError = 0;
}

DWORD GetLastError() { return t_lastError; }

void SetLastError(DWORD dwErrCode) { t_lastError = dwErrCode; }

// Stores the code and also returns it, so a caller can use it in an expression. The caller passes
// errno as a value, which lets it save errno before cleanup calls change it. Passing 0 overwrites
// an earlier error with ERROR_SUCCESS.
DWORD SetLastErrorFromErrno(int err) {
  DWORD code;
  switch (err) {
    case 0: code = ERROR_SUCCESS; break;
    case ENOENT: code = ERROR_FILE_NOT_FOUND; break;
    case ENOTDIR: code = ERROR_PATH_NOT_FOUND; break;
    case EACCES:
    case EPERM:
    case EROFS: code = ERROR_ACCESS_DENIED; break;
    case EEXIST: code = ERROR_ALREADY_EXISTS; break;
    case ENOTEMPTY: code = ERROR_DIR_NOT_EMPTY; break;
    case EMFILE:
    case ENFILE: code = ERROR_TOO_MANY_OPEN_FILES; break;
    case ENOMEM: code = ERROR_NOT_ENOUGH_MEMORY; break;
    case ENOSPC: code = ERROR_DISK_FULL; break;
    case EINVAL: code = ERROR_INVALID_PARAMETER; break;
    case ENAMETOOLONG: code = ERROR_INVALID_NAME; break;
    case EBADF: code = ERROR_INVALID_HANDLE; break;
    case EBUSY: code = ERROR_SHARING_VIOLATION; break;
    case ETIMEDOUT: code = ERROR_TIMEOUT; break;
    case EPIPE: code = ERROR_BROKEN_PIPE; break;
    case ENOSYS:
    case EOPNOTSUPP: code = ERROR_NOT_SUPPORTED; break;
    // Any errno without a case of its own is reported as ERROR_INVALID_FUNCTION.
    default: code = ERROR_INVALID_FUNCTION; break;
  }
  t_lastError = code;
  return code;
}
