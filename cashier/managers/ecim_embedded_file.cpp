#include "cashier/managers/ecim_embedded_file.h"

#include <errno.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <string>

#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "foundation/kit/path_helpers.h"
#include "platform/win/path_encoding.h"
#include "transfer/transfer_task.h"

namespace {

constexpr wchar_t kTag[] = L"CMatrixEcim";
// Another writer may take the free name between the look and the create.
constexpr int kCreateAttempts = 16;

#define FILE_LOG(level, fn, ...) __LogOutputA(level, kTag, nullptr, fn, __LINE__, __VA_ARGS__)

// Writes all bytes; the count written (short on an error).
size_t WriteAll(int fd, const uint8_t* data, size_t length) {
  size_t done = 0;
  while (done < length) {
    const ssize_t n = ::write(fd, data + done, length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  return done;
}

// "stem_NN.ext", the form the free-name search counts on from.
CString NumberedName(const CString& name, int counter) {
  const int dot = name.ReverseFind(L'.');
  CString numbered;
  numbered.Format(L"%s_%02d%s", (dot >= 0 ? name.Left(dot) : name).GetString(), counter,
                  (dot >= 0 ? name.Mid(dot) : CString()).GetString());
  return numbered;
}

class FolderHandle {
 public:
  explicit FolderHandle(const CString& folder)
      : fd_(::open(win::NativePath(folder.GetString()).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
  ~FolderHandle() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderHandle(const FolderHandle&) = delete;
  FolderHandle& operator=(const FolderHandle&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

DWORD EcimSaveEmbeddedFile(const CString& folder, const CString& peerName, const uint8_t* data, size_t held,
                           size_t announced, ECIM_EMBEDDED_FILE& result) {
  const char* const fn = "EcimSaveEmbeddedFile";
  result = ECIM_EMBEDDED_FILE{};
  const CString safe = PelkSafeFileName(peerName);
  if (safe.IsEmpty()) {
    FILE_LOG('e', fn, L"no safe file name:name=%s", peerName.GetString());
    return RESULT_INVALID_PARAM;
  }
  FolderHandle dir(folder);
  if (dir.fd() < 0) {
    FILE_LOG('e', fn, L"fail open download folder:errno=%d,folder=%s", errno, folder.GetString());
    return RESULT_FILE_ERROR;
  }
  int fd = -1;
  CString name;
  CString wanted = safe;
  for (int attempt = 1; attempt <= kCreateAttempts && fd < 0; ++attempt) {
    WCHAR path[MAX_PATH];
    LPWSTR base = QVMakeUniqueFileName(folder, wanted, path);
    if (base == nullptr || *base == 0) {
      FILE_LOG('e', fn, L"no free file name:folder=%s,name=%s", folder.GetString(), safe.GetString());
      return RESULT_FILE_ERROR;
    }
    name = base;
    // Relative to the folder, exclusive and never through a link: whatever
    // the name, the file lands in the folder as a new file.
    fd = ::openat(dir.fd(), win::FsEncode(name.GetString()).c_str(),
                  O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0 && errno != EEXIST) break;
    // Taken after all (by another writer, or a link that points nowhere and
    // so looked free): go on from the next counter.
    if (fd < 0) wanted = NumberedName(safe, attempt);
  }
  if (fd < 0) {
    FILE_LOG('e', fn, L"fail create file:errno=%d,file=%s", errno, name.GetString());
    return RESULT_FILE_ERROR;
  }
  result.name = name;
  const size_t length = std::min(announced, held);
  result.written = data != nullptr ? WriteAll(fd, data, length) : 0;
  const int writeErrno = errno;
  const bool closed = ::close(fd) == 0;
  result.whole = closed && result.written == announced;
  if (!result.whole) {
    FILE_LOG('e', fn, L"file not written whole:file=%s,written=%u,announced=%u,held=%u,errno=%d",
             name.GetString(), static_cast<UINT>(result.written), static_cast<UINT>(announced),
             static_cast<UINT>(held), writeErrno);
    return RESULT_FILE_ERROR;
  }
  return RESULT_OK;
}

void EcimRemoveEmbeddedFile(const CString& folder, const CString& name) {
  if (name.IsEmpty()) return;
  FolderHandle dir(folder);
  if (dir.fd() < 0 || ::unlinkat(dir.fd(), win::FsEncode(name.GetString()).c_str(), 0) != 0)
    FILE_LOG('e', "EcimRemoveEmbeddedFile", L"fail remove file:errno=%d,file=%s", errno, name.GetString());
}
