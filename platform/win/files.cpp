#include "platform/win/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cwctype>
#include <memory>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/locked_file.h"

namespace {

// ---- names -----------------------------------------------------------------

// Length of the valid UTF-8 sequence at s[i], or 0.
size_t Utf8SequenceAt(std::string_view s, size_t i, uint32_t* cp) {
  const auto b = static_cast<unsigned char>(s[i]);
  size_t n;
  uint32_t c;
  if (b < 0x80) {
    *cp = b;
    return 1;
  } else if (b >= 0xC2 && b <= 0xDF) {
    n = 2;
    c = b & 0x1F;
  } else if (b >= 0xE0 && b <= 0xEF) {
    n = 3;
    c = b & 0x0F;
  } else if (b >= 0xF0 && b <= 0xF4) {
    n = 4;
    c = b & 0x07;
  } else {
    return 0;
  }
  if (i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k) {
    const auto t = static_cast<unsigned char>(s[i + k]);
    if ((t & 0xC0) != 0x80) return 0;
    c = (c << 6) | (t & 0x3F);
  }
  if ((n == 3 && (c < 0x800 || (c >= 0xD800 && c <= 0xDFFF))) || (n == 4 && (c < 0x10000 || c > 0x10FFFF)))
    return 0;
  *cp = c;
  return n;
}

std::string ParentOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool IsDir(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Windows tells a missing folder on the way (ERROR_PATH_NOT_FOUND) from a
// missing last component (ERROR_FILE_NOT_FOUND).
DWORD SetPathError(int err, const std::string& path) {
  if (err == ENOENT && !IsDir(ParentOf(path))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return ERROR_PATH_NOT_FOUND;
  }
  return SetLastErrorFromErrno(err);
}

// stat() of a native path; false with the last error set when it fails.
bool StatPath(const std::string& path, struct stat* st) {
  if (!path.empty() && stat(path.c_str(), st) == 0) return true;
  SetPathError(path.empty() ? ENOENT : errno, path);
  return false;
}

BOOL Fail(DWORD code) {
  SetLastError(code);
  return FALSE;
}

// Copies text with its terminator when it fits; otherwise returns the size
// needed, terminator included (the GetTempPath/GetFullPathName rule).
DWORD CopyOut(const std::wstring& text, LPWSTR buffer, DWORD size) {
  if (!buffer || text.size() + 1 > size) return static_cast<DWORD>(text.size() + 1);
  wmemcpy(buffer, text.c_str(), text.size() + 1);
  return static_cast<DWORD>(text.size());
}

// ---- attributes ------------------------------------------------------------

DWORD AttributesOf(const std::string& name, const struct stat& st) {
  DWORD attrs = 0;
  if (S_ISDIR(st.st_mode)) attrs |= FILE_ATTRIBUTE_DIRECTORY;
  if (!(st.st_mode & S_IWUSR)) attrs |= FILE_ATTRIBUTE_READONLY;
  if (name.size() > 1 && name[0] == '.' && name != "..") attrs |= FILE_ATTRIBUTE_HIDDEN;
  return attrs ? attrs : FILE_ATTRIBUTE_NORMAL;
}

std::string BaseName(const std::string& path) {
  size_t end = path.size();
  while (end > 1 && path[end - 1] == '/') --end;
  const size_t slash = path.rfind('/', end - 1);
  return path.substr(slash == std::string::npos ? 0 : slash + 1,
                     end - (slash == std::string::npos ? 0 : slash + 1));
}

FILETIME ToFileTime(const struct timespec& ts) { return win::UnixTimeToFileTime(ts.tv_sec, ts.tv_nsec); }

struct timespec ToTimespec(const FILETIME& ft) {
  int64_t ns = 0;
  const int64_t s = win::FileTimeToUnixTime(ft, &ns);
  struct timespec ts {};
  ts.tv_sec = static_cast<time_t>(s);
  ts.tv_nsec = static_cast<long>(ns);
  return ts;
}

// ---- find ------------------------------------------------------------------

constexpr uint32_t kFindMagic = 0x464E4446;  // "FDNF"

struct FindState {
  uint32_t magic = kFindMagic;
  std::vector<WIN32_FIND_DATAW> entries;
  size_t next = 0;
};

bool HasWildcards(std::wstring_view s) { return s.find_first_of(L"*?") != std::wstring_view::npos; }

// Wildcard match without regard to case. A trailing ".*" also matches a
// name without extension, as "*.*" matches every name on Windows.
bool Matches(std::wstring_view pat, std::wstring_view name) {
  size_t p = 0, n = 0, starP = std::wstring_view::npos, starN = 0;
  while (n < name.size()) {
    if (p < pat.size() && pat[p] == L'*') {
      starP = p++;
      starN = n;
    } else if (p < pat.size() && (pat[p] == L'?' || std::towlower(pat[p]) == std::towlower(name[n]))) {
      ++p;
      ++n;
    } else if (starP != std::wstring_view::npos) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pat.size() && pat[p] == L'*') ++p;
  if (p + 2 == pat.size() && pat[p] == L'.' && pat[p + 1] == L'*') return true;
  return p == pat.size();
}

void FillFindData(const std::string& name, const struct stat& st, WIN32_FIND_DATAW* fd) {
  *fd = WIN32_FIND_DATAW{};
  fd->dwFileAttributes = AttributesOf(name, st);
  fd->ftCreationTime = ToFileTime(st.st_ctim);
  fd->ftLastAccessTime = ToFileTime(st.st_atim);
  fd->ftLastWriteTime = ToFileTime(st.st_mtim);
  if (!S_ISDIR(st.st_mode)) {
    const auto size = static_cast<ULONGLONG>(st.st_size);
    fd->nFileSizeHigh = static_cast<DWORD>(size >> 32);
    fd->nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
  }
  const std::wstring wide = win::FsDecode(name);
  const size_t len = std::min<size_t>(wide.size(), MAX_PATH - 1);
  wmemcpy(fd->cFileName, wide.data(), len);
  fd->cFileName[len] = L'\0';
}

bool ValidFind(HANDLE h) {
  return h && h != INVALID_HANDLE_VALUE && static_cast<FindState*>(h)->magic == kFindMagic;
}

// ---- copy ------------------------------------------------------------------

// Copies src to dst; every failure (open, read, write, close) is reported.
BOOL CopyPath(const std::string& src, const std::string& dst, bool failIfExists) {
  const int in = open(src.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return SetPathError(errno, src), FALSE;
  struct stat sst {};
  if (fstat(in, &sst) != 0 || S_ISDIR(sst.st_mode)) {
    close(in);
    return Fail(ERROR_ACCESS_DENIED);
  }
  bool created = true;
  int out = open(dst.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, sst.st_mode & 0777);
  if (out < 0 && errno == EEXIST) {
    if (failIfExists) {
      close(in);
      return Fail(ERROR_FILE_EXISTS);
    }
    created = false;
    out = open(dst.c_str(), O_WRONLY | O_CLOEXEC);
  }
  if (out < 0) {
    const int err = errno;
    close(in);
    return SetPathError(err, dst), FALSE;
  }
  struct stat dst_st {};
  // Truncating the source onto itself would lose it.
  if (fstat(out, &dst_st) != 0 || (dst_st.st_dev == sst.st_dev && dst_st.st_ino == sst.st_ino)) {
    close(in);
    close(out);
    return Fail(ERROR_SHARING_VIOLATION);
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
  if (err == 0 && S_ISREG(dst_st.st_mode)) {
    const struct timespec times[2] = {sst.st_atim, sst.st_mtim};
    futimens(out, times);
  }
  close(in);
  if (close(out) != 0 && err == 0) err = errno;
  if (err != 0) {
    if (created) unlink(dst.c_str());
    SetLastErrorFromErrno(err);
    return FALSE;
  }
  return TRUE;
}

}  // namespace

// ---- win:: helpers -----------------------------------------------------------

namespace win {

std::string FsEncode(std::wstring_view text) {
  std::string out;
  out.reserve(text.size());
  // Runs of ordinary text go through the UTF-8 codec (which replaces what is
  // not a character); each kept byte goes back as it was.
  size_t run = 0;
  for (size_t i = 0; i <= text.size(); ++i) {
    const bool end = i == text.size();
    const auto c = end ? 0u : static_cast<uint32_t>(text[i]);
    if (!end && (c < 0xDC80 || c > 0xDCFF)) continue;
    out += ToUtf8(text.substr(run, i - run));
    if (!end) out += static_cast<char>(c - 0xDC00);
    run = i + 1;
  }
  return out;
}

std::wstring FsDecode(std::string_view bytes) {
  std::wstring out;
  out.reserve(bytes.size());
  for (size_t i = 0; i < bytes.size();) {
    uint32_t cp = 0;
    const size_t n = Utf8SequenceAt(bytes, i, &cp);
    if (n == 0) {
      out += static_cast<wchar_t>(0xDC00 + static_cast<unsigned char>(bytes[i]));
      ++i;
    } else {
      out += static_cast<wchar_t>(cp);
      i += n;
    }
  }
  return out;
}

std::string NativePath(std::wstring_view path) {
  std::string out = FsEncode(path);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

std::string NativePath(const wchar_t* path) {
  return path ? NativePath(std::wstring_view(path)) : std::string();
}

std::wstring WidePath(std::string_view native) { return FsDecode(native); }

bool GetFileSizeByPath(LPCWSTR path, ULONGLONG* size) {
  const std::string p = NativePath(path);
  struct stat st {};
  if (!StatPath(p, &st)) return false;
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
  if (p.empty() || statx(AT_FDCWD, p.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &sx) != 0) {
    SetPathError(p.empty() ? ENOENT : errno, p);
    return false;
  }
  auto conv = [](const struct statx_timestamp& t) { return UnixTimeToFileTime(t.tv_sec, t.tv_nsec); };
  if (creation) *creation = conv((sx.stx_mask & STATX_BTIME) ? sx.stx_btime : sx.stx_ctime);
  if (lastAccess) *lastAccess = conv(sx.stx_atime);
  if (lastWrite) *lastWrite = conv(sx.stx_mtime);
  return true;
}

bool SetFileTimesByPath(LPCWSTR path, const FILETIME* /*creation*/, const FILETIME* lastAccess,
                        const FILETIME* lastWrite) {
  const std::string p = NativePath(path);
  struct timespec times[2];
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
  if (p.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (mkdir(p.c_str(), 0777) != 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return Fail(ERROR_PATH_NOT_FOUND);
    return SetLastErrorFromErrno(err), FALSE;
  }
  return TRUE;
}

BOOL RemoveDirectoryW(LPCWSTR lpPathName) {
  const std::string p = win::NativePath(lpPathName);
  if (p.empty()) return Fail(ERROR_PATH_NOT_FOUND);
  if (rmdir(p.c_str()) != 0) {
    const int err = errno;
    if (err == ENOTDIR) return Fail(ERROR_DIRECTORY);
    return SetPathError(err, p), FALSE;
  }
  return TRUE;
}

BOOL DeleteFileW(LPCWSTR lpFileName) {
  const std::string p = win::NativePath(lpFileName);
  if (p.empty()) return Fail(ERROR_FILE_NOT_FOUND);
  struct stat st {};
  if (lstat(p.c_str(), &st) != 0) return SetPathError(errno, p), FALSE;
  // Windows refuses to delete folders and read-only files.
  if (S_ISDIR(st.st_mode) || (S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR)))
    return Fail(ERROR_ACCESS_DENIED);
  if (unlink(p.c_str()) != 0) return SetPathError(errno, p), FALSE;
  return TRUE;
}

BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags) {
  const std::string from = win::NativePath(lpExistingFileName);
  const std::string to = win::NativePath(lpNewFileName);
  if (from.empty() || to.empty()) return Fail(ERROR_INVALID_PARAMETER);
  const bool replace = (dwFlags & MOVEFILE_REPLACE_EXISTING) != 0;
  const int rc = replace ? rename(from.c_str(), to.c_str())
                         : renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
  if (rc == 0) return TRUE;
  const int err = errno;
  if (err == EEXIST) return Fail(ERROR_ALREADY_EXISTS);
  if (err != EXDEV) return SetPathError(err, err == ENOENT && IsDir(ParentOf(from)) ? to : from), FALSE;
  if (!(dwFlags & MOVEFILE_COPY_ALLOWED) || IsDir(from)) return Fail(ERROR_NOT_SAME_DEVICE);
  if (!CopyPath(from, to, !replace)) return FALSE;
  if (unlink(from.c_str()) != 0) return SetPathError(errno, from), FALSE;
  return TRUE;
}

BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName) {
  return MoveFileExW(lpExistingFileName, lpNewFileName, MOVEFILE_COPY_ALLOWED);
}

BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists) {
  const std::string from = win::NativePath(lpExistingFileName);
  const std::string to = win::NativePath(lpNewFileName);
  if (from.empty() || to.empty()) return Fail(ERROR_INVALID_PARAMETER);
  return CopyPath(from, to, bFailIfExists != FALSE);
}

DWORD GetFileAttributesW(LPCWSTR lpFileName) {
  const std::string p = win::NativePath(lpFileName);
  struct stat st {};
  if (!StatPath(p, &st)) return INVALID_FILE_ATTRIBUTES;
  return AttributesOf(BaseName(p), st);
}

BOOL GetFileAttributesExW(LPCWSTR lpFileName, GET_FILEEX_INFO_LEVELS fInfoLevelId, LPVOID lpFileInformation) {
  if (fInfoLevelId != GetFileExInfoStandard || !lpFileInformation) return Fail(ERROR_INVALID_PARAMETER);
  const std::string p = win::NativePath(lpFileName);
  struct stat st {};
  if (!StatPath(p, &st)) return FALSE;
  WIN32_FIND_DATAW fd;
  FillFindData(BaseName(p), st, &fd);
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
  mode_t mode = st.st_mode & 07777;
  if (dwFileAttributes & FILE_ATTRIBUTE_READONLY)
    mode &= ~static_cast<mode_t>(S_IWUSR | S_IWGRP | S_IWOTH);
  else
    mode |= S_IWUSR;
  if (mode != (st.st_mode & 07777) && chmod(p.c_str(), mode) != 0) return SetPathError(errno, p), FALSE;
  return TRUE;
}

// ---- find ------------------------------------------------------------------

HANDLE FindFirstFileW(LPCWSTR lpFileName, LPWIN32_FIND_DATAW lpFindFileData) {
  if (!lpFileName || !lpFindFileData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  std::wstring pattern = win::WidePath(win::NativePath(lpFileName));
  const size_t slash = pattern.rfind(L'/');
  const std::wstring name = slash == std::wstring::npos ? pattern : pattern.substr(slash + 1);
  std::string folder(1, slash == std::wstring::npos ? '.' : '/');
  if (slash != std::wstring::npos && slash > 0) folder = win::NativePath(pattern.substr(0, slash));
  if (name.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return INVALID_HANDLE_VALUE;
  }
  auto state = std::make_unique<FindState>();
  if (!HasWildcards(name)) {
    const std::string p = win::NativePath(pattern);
    struct stat st {};
    if (stat(p.c_str(), &st) != 0) {
      SetPathError(errno, p);
      return INVALID_HANDLE_VALUE;
    }
    state->entries.emplace_back();
    FillFindData(BaseName(p), st, &state->entries.back());
  } else {
    DIR* dir = opendir(folder.c_str());
    if (!dir) {
      const int err = errno;
      SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : SetLastErrorFromErrno(err));
      return INVALID_HANDLE_VALUE;
    }
    std::vector<std::string> names;
    while (struct dirent* e = readdir(dir)) {
      if (Matches(name, win::FsDecode(e->d_name))) names.emplace_back(e->d_name);
    }
    closedir(dir);
    // Sorted like an NTFS listing: "." and ".." first, then by name.
    std::sort(names.begin(), names.end());
    for (const std::string& n : names) {
      struct stat st {};
      std::string full = folder;
      if (full.back() != '/') full += '/';
      full += n;
      if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
      state->entries.emplace_back();
      FillFindData(n, st, &state->entries.back());
    }
    if (state->entries.empty()) {
      SetLastError(ERROR_FILE_NOT_FOUND);
      return INVALID_HANDLE_VALUE;
    }
  }
  *lpFindFileData = state->entries[0];
  state->next = 1;
  return state.release();
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  if (!ValidFind(hFindFile) || !lpFindFileData) return Fail(ERROR_INVALID_HANDLE);
  auto* state = static_cast<FindState*>(hFindFile);
  if (state->next >= state->entries.size()) return Fail(ERROR_NO_MORE_FILES);
  *lpFindFileData = state->entries[state->next++];
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  if (!ValidFind(hFindFile)) return Fail(ERROR_INVALID_HANDLE);
  auto* state = static_cast<FindState*>(hFindFile);
  state->magic = 0;
  delete state;
  return TRUE;
}

// ---- temp files and full paths ------------------------------------------------

DWORD GetTempPathW(DWORD nBufferLength, LPWSTR lpBuffer) {
  const char* env = getenv("TMPDIR");
  std::wstring path = win::WidePath(env && *env ? env : "/tmp");
  if (path.back() != L'/') path += L'/';
  return CopyOut(path, lpBuffer, nBufferLength);
}

UINT GetTempFileNameW(LPCWSTR lpPathName, LPCWSTR lpPrefixString, UINT uUnique, LPWSTR lpTempFileName) {
  if (!lpPathName || !lpTempFileName) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::wstring base = win::WidePath(win::NativePath(lpPathName));
  if (base.empty()) base = L".";
  if (base.back() != L'/') base += L'/';
  if (lpPrefixString) base.append(lpPrefixString, std::min<size_t>(wcslen(lpPrefixString), 3));
  auto nameFor = [&base](UINT n) {
    wchar_t hex[8];
    swprintf(hex, 8, L"%X", n & 0xFFFFu);
    return base + hex + L".tmp";
  };
  auto emit = [lpTempFileName](const std::wstring& name) {
    if (name.size() >= MAX_PATH) {
      SetLastError(ERROR_INVALID_PARAMETER);
      return false;
    }
    wmemcpy(lpTempFileName, name.c_str(), name.size() + 1);
    return true;
  };
  if (uUnique != 0) return emit(nameFor(uUnique)) ? (uUnique & 0xFFFFu) : 0;
  if (!IsDir(win::NativePath(base.substr(0, base.rfind(L'/') + 1)))) {
    SetLastError(ERROR_DIRECTORY);
    return 0;
  }
  struct timespec ts {};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  UINT start = static_cast<UINT>((ts.tv_nsec / 1000) ^ getpid()) & 0xFFFFu;
  for (UINT i = 0; i < 0xFFFFu; ++i) {
    UINT n = (start + i) & 0xFFFFu;
    if (n == 0) continue;
    const std::wstring name = nameFor(n);
    if (name.size() >= MAX_PATH) return emit(name) ? n : 0;  // fails before anything is created
    const int fd = open(win::NativePath(name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      close(fd);
      return emit(name) ? n : 0;
    }
    if (errno != EEXIST) {
      SetLastErrorFromErrno(errno);
      return 0;
    }
  }
  SetLastError(ERROR_FILE_EXISTS);
  return 0;
}

namespace {

// Absolute form with "." and ".." resolved and repeated '/' collapsed; a
// trailing '/' is kept.
std::wstring FullPathOf(const std::wstring& path) {
  std::wstring abs = path;
  if (abs.empty() || abs[0] != L'/') {
    char* cwd = getcwd(nullptr, 0);
    abs = (cwd ? win::WidePath(cwd) : std::wstring(L"/")) + L"/" + abs;
    free(cwd);
  }
  const bool trailing = abs.size() > 1 && abs.back() == L'/';
  std::vector<std::wstring> parts;
  size_t i = 0;
  while (i <= abs.size()) {
    size_t j = abs.find(L'/', i);
    if (j == std::wstring::npos) j = abs.size();
    const std::wstring part = abs.substr(i, j - i);
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::wstring out;
  for (const std::wstring& p : parts) out += L"/" + p;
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
  const DWORD rc = CopyOut(full, lpBuffer, nBufferLength);
  if (lpFilePart && rc < nBufferLength) {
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
  if (!StatPath(p, &st)) return 0;
  return CopyOut(FullPathOf(win::WidePath(p)), lpszLongPath, cchBuffer);
}

DWORD GetCurrentDirectoryW(DWORD nBufferLength, LPWSTR lpBuffer) {
  char* cwd = getcwd(nullptr, 0);
  if (!cwd) {
    SetLastErrorFromErrno(errno);
    return 0;
  }
  const std::wstring dir = win::WidePath(cwd);
  free(cwd);
  return CopyOut(dir, lpBuffer, nBufferLength);
}

BOOL SetCurrentDirectoryW(LPCWSTR lpPathName) {
  const std::string p = win::NativePath(lpPathName);
  if (p.empty() || chdir(p.c_str()) != 0) return SetPathError(p.empty() ? ENOENT : errno, p), FALSE;
  return TRUE;
}

BOOL PathFileExistsW(LPCWSTR pszPath) {
  const std::string p = win::NativePath(pszPath);
  return !p.empty() && access(p.c_str(), F_OK) == 0;
}

int _waccess(const wchar_t* path, int mode) {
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
