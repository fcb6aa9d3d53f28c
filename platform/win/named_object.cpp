#include "platform/win/named_object.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cwchar>

#include "platform/win/path_encoding.h"
#include "platform/win/types.h"

namespace win {
namespace {

// The user's folder of names: under XDG_RUNTIME_DIR when set, else /tmp.
std::string NameFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  std::string base = runtime != nullptr && *runtime == '/' ? runtime : "/tmp";
  return base + "/pelk-names-" + std::to_string(getuid());
}

// A file name for the object name: the "Global\" or "Local\" namespace is
// dropped and path separators become '_'.
std::string FileName(const std::wstring& name) {
  std::wstring n = name;
  for (const wchar_t* prefix : {L"Global\\", L"Local\\"})
    if (n.starts_with(prefix)) n.erase(0, std::wcslen(prefix));
  for (wchar_t& c : n)
    if (c == L'/' || c == L'\\') c = L'_';
  return FsEncode(n);
}

bool OwnFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st {};
  // Someone else's folder of the same name could forge or hold our names.
  return lstat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == getuid() &&
         (st.st_mode & 0077) == 0;
}

}  // namespace

std::unique_ptr<NameClaim> NameClaim::Take(const std::wstring& name, bool* existed) {
  const std::string folder = NameFolder();
  if (!OwnFolder(folder)) {
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  const std::string path = folder + "/" + FileName(name);
  // One guard lock makes "is anyone holding it, then hold it" a single step
  // across processes.
  const int guard = open((folder + "/.guard").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (guard < 0) {
    SetLastErrorFromErrno(errno);
    return nullptr;
  }
  while (flock(guard, LOCK_EX) != 0 && errno == EINTR) {
  }
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  bool ok = fd >= 0;
  if (ok) {
    *existed = flock(fd, LOCK_EX | LOCK_NB) != 0;
    ok = flock(fd, LOCK_SH) == 0;
  }
  const int err = errno;
  close(guard);
  if (!ok) {
    if (fd >= 0) close(fd);
    SetLastErrorFromErrno(err);
    return nullptr;
  }
  return std::unique_ptr<NameClaim>(new NameClaim(fd));
}

NameClaim::~NameClaim() { close(fd_); }

}  // namespace win
