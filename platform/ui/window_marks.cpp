#include "platform/ui/window_marks.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cwctype>
#include <mutex>

#include "platform/win/codepage.h"

namespace ui {
namespace {

constexpr char kMagic[8] = {'P', 'E', 'L', 'K', 'W', 'N', 'D', '1'};
constexpr size_t kHeaderBytes = sizeof(kMagic) + 3 * 4;  // magic, pid, class bytes, title bytes
constexpr size_t kMaxMarkBytes = 256 * 1024;
constexpr char kSuffix[] = ".mark";

std::mutex g_folderMutex;
std::string g_folderOverride;
std::atomic<uint64_t> g_serial{0};

bool PrepareFolder(const std::string& folder) {
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
  // lstat: a link planted under the name must not redirect the marks.
  struct stat st {};
  if (lstat(folder.c_str(), &st) != 0) return false;
  return S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 07777) == 0700;
}

uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ull) {
  for (unsigned char c : bytes) {
    hash ^= c;
    hash *= 0x100000001b3ull;
  }
  return hash;
}

void PutU32(std::string* out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out->push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

uint32_t GetU32(const std::string& in, size_t at) {
  uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v |= static_cast<uint32_t>(static_cast<unsigned char>(in[at + i])) << (8 * i);
  return v;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

bool Fail(DWORD* error, DWORD code) {
  if (error != nullptr) *error = code;
  return false;
}

// Writes a complete, locked mark and gives it its final name; returns the
// open descriptor holding the lock, or -1 with *error set.
//
// Order: write the content under a temporary name that finders ignore, take
// the lock, then rename. A finder therefore never meets a half-written mark,
// nor an unlocked one it would take for stale and delete: the name appears
// only once the content is complete and the lock (which stays with the open
// file across the rename) is held.
int PublishMark(const std::string& folder, std::wstring_view className, std::wstring_view title,
                std::string* path, DWORD* error) {
  const std::string cls = win::ToUtf8(className);
  const std::string text = win::ToUtf8(title);
  if (kHeaderBytes + cls.size() + text.size() > kMaxMarkBytes) {
    Fail(error, ERROR_INVALID_PARAMETER);
    return -1;
  }
  std::string content(kMagic, sizeof(kMagic));
  PutU32(&content, static_cast<uint32_t>(getpid()));
  PutU32(&content, static_cast<uint32_t>(cls.size()));
  PutU32(&content, static_cast<uint32_t>(text.size()));
  content += cls;
  content += text;

  // Hash, pid and serial: equal windows of one or several processes get names of their own.
  char name[96];
  std::snprintf(name, sizeof(name), "%016llx-%d-%llu%s",
                static_cast<unsigned long long>(Fnv1a(text, Fnv1a(std::string(1, '\0'), Fnv1a(cls)))),
                static_cast<int>(getpid()), static_cast<unsigned long long>(++g_serial), kSuffix);
  const std::string finalPath = folder + "/" + name;
  const std::string tempPath = folder + "/." + name + ".tmp";

  const int fd = open(tempPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) {
    Fail(error, SetLastErrorFromErrno(errno));
    return -1;
  }
  errno = 0;
  if (!WriteAll(fd, content) || flock(fd, LOCK_EX) != 0 || rename(tempPath.c_str(), finalPath.c_str()) != 0) {
    Fail(error, SetLastErrorFromErrno(errno != 0 ? errno : EIO));
    unlink(tempPath.c_str());
    close(fd);
    return -1;
  }
  *path = finalPath;
  return fd;
}

bool EqualsNoCase(const std::wstring& a, const WCHAR* b) {
  size_t i = 0;
  for (; i < a.size(); ++i) {
    if (b[i] == 0 || std::towlower(static_cast<wint_t>(a[i])) != std::towlower(static_cast<wint_t>(b[i])))
      return false;
  }
  return b[i] == 0;
}

bool ReadMark(int fd, WindowMarkInfo* info) {
  std::string bytes;
  char buffer[4096];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof(buffer));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
    if (bytes.size() > kMaxMarkBytes) return false;
  }
  if (bytes.size() < kHeaderBytes || std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) != 0) return false;
  const size_t classBytes = GetU32(bytes, 12);
  const size_t titleBytes = GetU32(bytes, 16);
  if (classBytes > bytes.size() || titleBytes != bytes.size() - kHeaderBytes - classBytes) return false;
  info->processId = GetU32(bytes, 8);
  info->className = win::FromUtf8(std::string_view(bytes).substr(kHeaderBytes, classBytes));
  info->title = win::FromUtf8(std::string_view(bytes).substr(kHeaderBytes + classBytes));
  return true;
}

bool IsMarkName(const char* name) {
  const size_t length = std::strlen(name);
  const size_t suffix = sizeof(kSuffix) - 1;
  return name[0] != '.' && length > suffix && std::strcmp(name + length - suffix, kSuffix) == 0;
}

// Removes a mark whose owner is gone, unless the name now belongs to another file.
void RemoveStale(int dirFd, const char* name, int fd) {
  struct stat held {};
  struct stat named {};
  if (fstat(fd, &held) == 0 && fstatat(dirFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
    unlinkat(dirFd, name, 0);
  }
}

}  // namespace

void SetWindowMarkFolder(const std::string& path) {
  std::lock_guard<std::mutex> lock(g_folderMutex);
  g_folderOverride = path;
}

std::string WindowMarkFolder() {
  std::string folder;
  {
    std::lock_guard<std::mutex> lock(g_folderMutex);
    folder = g_folderOverride;
  }
  if (folder.empty()) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/') {
      folder = std::string(runtime) + "/pelk-windows";
    } else {
      folder = "/tmp/pelk-windows-" + std::to_string(geteuid());
    }
  }
  return PrepareFolder(folder) ? folder : std::string();
}

WindowMark::WindowMark(std::string folder, std::wstring className, std::wstring title, std::string path,
                       int fd)
    : folder_(std::move(folder)),
      className_(std::move(className)),
      title_(std::move(title)),
      path_(std::move(path)),
      fd_(fd) {}

std::unique_ptr<WindowMark> WindowMark::Create(std::wstring_view className, std::wstring_view title,
                                               DWORD* error) {
  std::string folder = WindowMarkFolder();
  if (folder.empty()) {
    Fail(error, ERROR_ACCESS_DENIED);
    return nullptr;
  }
  std::string path;
  const int fd = PublishMark(folder, className, title, &path, error);
  if (fd < 0) return nullptr;
  if (error != nullptr) *error = ERROR_SUCCESS;
  return std::unique_ptr<WindowMark>(
      new WindowMark(std::move(folder), std::wstring(className), std::wstring(title), std::move(path), fd));
}

WindowMark::~WindowMark() {
  // Unlink while still locked, so no finder meets the name unlocked.
  unlink(path_.c_str());
  close(fd_);
}

bool WindowMark::SetTitle(std::wstring_view title) {
  if (title == title_) return true;
  // A new mark replaces the old one whole: rewriting in place would show finders a half-written file.
  std::string path;
  const int fd = PublishMark(folder_, className_, title, &path, nullptr);
  if (fd < 0) return false;
  unlink(path_.c_str());
  close(fd_);
  fd_ = fd;
  path_ = std::move(path);
  title_ = std::wstring(title);
  return true;
}

bool FindWindowMark(const WCHAR* className, const WCHAR* title, WindowMarkInfo* out) {
  const std::string folder = WindowMarkFolder();
  if (folder.empty()) return false;
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return false;
  const int dirFd = dirfd(dir);
  const DWORD self = static_cast<DWORD>(getpid());
  bool found = false;
  while (!found) {
    const dirent* entry = readdir(dir);
    if (entry == nullptr) break;
    if (!IsMarkName(entry->d_name)) continue;
    // O_NONBLOCK: a fifo under a mark's name must not hang the search.
    const int fd = openat(dirFd, entry->d_name, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // A shared probe: the owner's exclusive lock refuses it while the window
    // lives, and two finders meeting the same stale mark both see it stale.
    if (flock(fd, LOCK_SH | LOCK_NB) == 0) {
      RemoveStale(dirFd, entry->d_name, fd);
    } else if (errno == EWOULDBLOCK) {
      WindowMarkInfo info;
      found = ReadMark(fd, &info) && info.processId != self &&
              (className == nullptr || EqualsNoCase(info.className, className)) &&
              (title == nullptr || info.title == title);
      if (found && out != nullptr) *out = std::move(info);
    }
    close(fd);
  }
  closedir(dir);
  return found;
}

}  // namespace ui
