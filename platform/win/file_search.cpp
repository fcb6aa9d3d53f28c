/*
 * Runs wildcard file searches over POSIX directories. FindFirstFileW splits the pattern into
 * folder and name, collects all matching entries at once and hands out the first; the returned
 * handle is the heap-allocated list with a read position. FindNextFileW only steps through that
 * list, so later changes in the folder do not show up. FindClose frees the list, and must be
 * called once for each successful search. The position is advanced without a lock, so threads
 * sharing a handle must take turns.
 */
#include "platform/win/file_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cwctype>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/file_status.h"
#include "platform/win/path_encoding.h"

namespace {

constexpr uint32_t kFindMagic = 0x464E4446;  // "FDNF"

// What a search handle points at; the magic lets a stale or foreign handle
// fail with ERROR_INVALID_HANDLE.
struct FindState {
  uint32_t magic = kFindMagic;
  std::vector<WIN32_FIND_DATAW> entries;
  size_t next = 0;
};

bool HasWildcards(std::wstring_view s) { return s.find_first_of(L"*?") != std::wstring_view::npos; }

// Wildcard match without regard to case. A trailing ".*" also matches a
// name without extension, as "*.*" matches every name on Windows.
bool Matches(std::wstring_view pat, std::wstring_view name) {
  // starP and starN remember the last '*' and where its match began, so a mismatch retries from
  // there without recursion. For "*ab" against "aab", 'b' fails on the second 'a'; the star then
  // takes one character, and "ab" matches from index 1.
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
  // "*.*" against "readme" uses up the name inside the star and stops with ".*" left over, which
  // is accepted here.
  if (p + 2 == pat.size() && pat[p] == L'.' && pat[p + 1] == L'*') return true;
  return p == pat.size();
}

FindState* ValidFind(HANDLE h) {
  auto* state = static_cast<FindState*>(h);
  // Null and INVALID_HANDLE_VALUE are ruled out before magic is read through the pointer.
  return h && h != INVALID_HANDLE_VALUE && state->magic == kFindMagic ? state : nullptr;
}

// The one entry a pattern without wildcards names; false with the last error.
bool FindExact(const std::wstring& pattern, FindState* state) {
  const std::string p = win::NativePath(pattern);
  struct stat st {};
  if (stat(p.c_str(), &st) != 0) {
    win::SetPathError(errno, p);
    return false;
  }
  state->entries.emplace_back();
  win::FillFindData(win::BaseName(p), st, &state->entries.back());
  return true;
}

// The entries of folder whose names match; false with the last error.
bool FindMatching(const std::string& folder, const std::wstring& name, FindState* state) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) {
    const int err = errno;
    // SetLastErrorFromErrno would turn ENOENT into ERROR_FILE_NOT_FOUND; a missing folder has to
    // be told apart from a folder without matches.
    SetLastError(err == ENOENT || err == ENOTDIR ? ERROR_PATH_NOT_FOUND : SetLastErrorFromErrno(err));
    return false;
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
    // A link whose target is gone is described by the link itself. An entry removed since the
    // listing fails both calls and is left out.
    if (stat(full.c_str(), &st) != 0 && lstat(full.c_str(), &st) != 0) continue;
    state->entries.emplace_back();
    win::FillFindData(n, st, &state->entries.back());
  }
  // Tests entries rather than names, since every matched name may have been skipped above.
  if (state->entries.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return false;
  }
  return true;
}

}  // namespace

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
  // Both helpers set the last error when they return false, and leave at least one entry when they
  // return true, so entries[0] exists below.
  const bool found =
      HasWildcards(name) ? FindMatching(folder, name, state.get()) : FindExact(pattern, state.get());
  if (!found) return INVALID_HANDLE_VALUE;
  *lpFindFileData = state->entries[0];
  state->next = 1;
  return state.release();  // the caller's, until FindClose
}

BOOL FindNextFileW(HANDLE hFindFile, LPWIN32_FIND_DATAW lpFindFileData) {
  FindState* state = ValidFind(hFindFile);
  if (!state || !lpFindFileData) return win::FailWith(ERROR_INVALID_HANDLE);
  // The position stays at the end, so further calls keep failing the same way.
  if (state->next >= state->entries.size()) return win::FailWith(ERROR_NO_MORE_FILES);
  *lpFindFileData = state->entries[state->next++];
  return TRUE;
}

BOOL FindClose(HANDLE hFindFile) {
  // Takes ownership back from the caller; the list is deleted on return.
  std::unique_ptr<FindState> state(ValidFind(hFindFile));
  if (!state) return win::FailWith(ERROR_INVALID_HANDLE);
  state->magic = 0;
  return TRUE;
}
