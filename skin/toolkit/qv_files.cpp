#include "skin/toolkit/qv_files.h"

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

#include "platform/win/files.h"
#include "platform/win/path_encoding.h"

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

}  // namespace

int QvCreateDirectories(const wchar_t* path) {
  if (!path) return 0;
  std::wstring p(path);
  if (p.size() > MAX_PATH) return 0;
  if (!p.empty() && IsSeparator(p.back())) p.pop_back();
  if (p.empty()) return 0;
  // Cut positions and the separators removed there, deepest last.
  std::vector<std::pair<size_t, wchar_t>> cuts;
  std::wstring current = p;
  for (;;) {
    if (CreateDirectoryW(current.c_str(), nullptr)) {
      if (cuts.empty()) return 1;
      // Put the last removed separator back: the next deeper level.
      cuts.pop_back();
      current = cuts.empty() ? p : p.substr(0, cuts.back().first);
      continue;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS) return 1;
    if (error != ERROR_PATH_NOT_FOUND) return 0;
    const size_t sep = current.find_last_of(L"\\/");
    // A leading '/' is the root, which always exists: nothing left to cut.
    if (sep == std::wstring::npos || sep == 0) return 0;
    cuts.emplace_back(sep, current[sep]);
    current.resize(sep);
  }
}

int QvGetFileLength(const wchar_t* path) {
  if (!path) return -1;
  FILE* f = std::fopen(win::NativePath(path).c_str(), "rb");
  if (!f) return -1;
  std::fseek(f, 0, SEEK_END);
  const long size = std::ftell(f);
  std::fclose(f);
  return size < 0 ? -1 : static_cast<int>(static_cast<DWORD>(size));
}

void QvGetFileTitle(const wchar_t* path, CQVString& title) {
  title.Clear();
  if (!path) return;
  // After the later of the two separators, so "a/b\c.png" gives "c".
  const wchar_t* name = path;
  for (const wchar_t* p = path; *p; ++p) {
    if (IsSeparator(*p)) name = p + 1;
  }
  std::wstring t(name);
  const size_t dot = t.rfind(L'.');
  if (dot != std::wstring::npos) t.resize(dot);
  if (t.size() > MAX_PATH) t.resize(MAX_PATH);
  title.Assign(t.c_str());
}
