#include "foundation/kit/path_helpers.h"

#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/module.h"

namespace {

bool IsSep(WCHAR c) { return c == L'\\' || c == L'/'; }

// Start of the file-name part of an 8-bit text; a trail byte of a double-byte
// character is never taken for a separator.
LPCSTR NamePartA(LPCSTR path) {
  LPCSTR name = path;
  for (LPCSTR p = path; *p; p += win::CharBytes(p)) {
    if (*p == '\\' || *p == '/') name = p + 1;
  }
  return name;
}

LPCSTR LastDotA(LPCSTR name) {
  LPCSTR dot = nullptr;
  for (LPCSTR p = name; *p; p += win::CharBytes(p)) {
    if (*p == '.') dot = p;
  }
  return dot;
}

std::wstring Standard(LPCWSTR path) {
  std::wstring s = path ? path : L"";
  for (auto& c : s)
    if (c == L'\\') c = L'/';
  while (s.size() > 1) {
    WCHAR c = s.back();
    if (c != L' ' && c != L'\t' && c != L'\r' && c != L'\n' && c != L'/') break;
    s.pop_back();
  }
  return s;
}

std::vector<std::wstring> Parts(const std::wstring& path) {
  std::vector<std::wstring> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find(L'/', i);
    if (j == std::wstring::npos) j = path.size();
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

std::wstring RelativeDir(LPCWSTR folder, LPCWSTR base) {
  std::vector<std::wstring> t = Parts(Standard(folder));
  std::vector<std::wstring> b = Parts(Standard(base));
  size_t common = 0;
  while (common < t.size() && common < b.size() && t[common] == b[common]) ++common;
  std::wstring out;
  for (size_t i = common; i < b.size(); ++i) out += out.empty() ? L".." : L"/..";
  for (size_t i = common; i < t.size(); ++i) {
    if (!out.empty()) out += L'/';
    out += t[i];
  }
  return out;
}

template <typename C>
int CopyOut(const std::basic_string<C>& s, C* buffer, int size) {
  if (!buffer || size <= 0) return -1;
  if (s.size() >= static_cast<size_t>(size)) {
    buffer[0] = 0;
    return -1;
  }
  s.copy(buffer, s.size());
  buffer[s.size()] = 0;
  return static_cast<int>(s.size());
}

template <typename C>
void CopyCut(const std::basic_string<C>& s, C* buffer, int size) {
  if (!buffer || size <= 0) return;
  size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
  s.copy(buffer, n);
  buffer[n] = 0;
}

// The normal form into a buffer that holds the path (the normal form is never
// longer); a positive size also bounds the copy. Returns the length written.
template <typename C>
int CopyStandard(std::basic_string<C> s, C* buffer, int size) {
  if (!buffer) return static_cast<int>(s.size());
  if (size > 0 && s.size() >= static_cast<size_t>(size)) s.resize(static_cast<size_t>(size - 1));
  s.copy(buffer, s.size());
  buffer[s.size()] = 0;
  return static_cast<int>(s.size());
}

// The resolved form of an existing path; false when it cannot be resolved.
bool LongPath(LPCWSTR path, std::wstring* resolved) {
  WCHAR buf[4096];
  DWORD n = GetLongPathNameW(path, buf, _countof(buf));
  if (n == 0 || n >= _countof(buf)) return false;
  resolved->assign(buf, n);
  return true;
}

// The folder before the file-name part, normalised; "/" for a file at the root.
std::wstring FolderPart(LPCWSTR path, LPCWSTR namePart) {
  if (namePart == path) return std::wstring();
  std::wstring dir(path, namePart - 1);
  if (dir.empty()) return L"/";
  return Standard(dir.c_str());
}

std::wstring RelativePath(LPCWSTR path, LPCWSTR base) {
  CString folder, name;
  QVGetDirAndFileNameT(path, folder, name);
  std::wstring rel = RelativeDir(folder, base);
  if (!rel.empty()) rel += L'/';
  return rel + static_cast<LPCWSTR>(name);
}

}  // namespace

LPWSTR QVGetModulePath(LPWSTR buffer, int size) {
  CopyCut(win::GetProgramFolder(), buffer, size);
  return buffer;
}

BOOL QVIsFullPath(LPCWSTR path) { return path && IsSep(path[0]); }

CString& QVMakeFullPath(CString& path) {
  if (!QVIsFullPath(path)) {
    CString full(win::GetProgramFolder().c_str());
    full += L'/';
    full += path;
    path = full;
  }
  return path;
}

BOOL QVGetLongPath(CString& path) {
  std::wstring resolved;
  if (!LongPath(path, &resolved)) return FALSE;
  path = resolved.c_str();
  return TRUE;
}

BOOL QVCheckFileName(LPCWSTR name) {
  if (!name) return TRUE;
  return std::wcspbrk(name, L"\\/:*?\"<>|") == nullptr;
}

LPCWSTR QVGetFileNameW(LPCWSTR path) {
  if (!path) return path;
  LPCWSTR name = path;
  for (LPCWSTR p = path; *p; ++p)
    if (IsSep(*p)) name = p + 1;
  return name;
}

LPCSTR QVGetFileNameA(LPCSTR path) { return path ? NamePartA(path) : path; }

LPCWSTR QVGetFileExtensinW(LPCWSTR path) {
  if (!path) return nullptr;
  return std::wcsrchr(QVGetFileNameW(path), L'.');
}

LPCSTR QVGetFileExtensinA(LPCSTR path) { return path ? LastDotA(NamePartA(path)) : nullptr; }

LPWSTR QVGetFileNameWithoutExtensionW(LPCWSTR path, LPWSTR buffer, int size) {
  if (!path) {
    CopyCut(std::wstring(), buffer, size);
    return buffer;
  }
  LPCWSTR name = QVGetFileNameW(path);
  LPCWSTR dot = std::wcsrchr(name, L'.');
  CopyCut(dot ? std::wstring(name, dot) : std::wstring(name), buffer, size);
  return buffer;
}

LPSTR QVGetFileNameWithoutExtensionA(LPCSTR path, LPSTR buffer, int size) {
  if (!path) {
    CopyCut(std::string(), buffer, size);
    return buffer;
  }
  LPCSTR name = NamePartA(path);
  LPCSTR dot = LastDotA(name);
  CopyCut(dot ? std::string(name, dot) : std::string(name), buffer, size);
  return buffer;
}

void QVGetFileNameAndExtensionW(LPCWSTR path, LPWSTR name, LPWSTR extension, int extensionSize) {
  LPCWSTR part = path ? QVGetFileNameW(path) : L"";
  LPCWSTR dot = std::wcsrchr(part, L'.');
  CopyCut(dot ? std::wstring(part, dot) : std::wstring(part), name, MAX_PATH);
  CopyCut(std::wstring(dot ? dot : L""), extension, extensionSize);
}

void QVGetFileNameAndExtensionA(LPCSTR path, LPSTR name, LPSTR extension, int extensionSize) {
  LPCSTR part = path ? NamePartA(path) : "";
  LPCSTR dot = LastDotA(part);
  CopyCut(dot ? std::string(part, dot) : std::string(part), name, MAX_PATH);
  CopyCut(std::string(dot ? dot : ""), extension, extensionSize);
}

int QVGetDirAndFileNameW(LPCWSTR path, LPWSTR folder, LPWSTR name, int size) {
  if (!path) return 0;
  LPCWSTR part = QVGetFileNameW(path);
  if (name) CopyCut(std::wstring(part), name, size);
  if (folder) CopyCut(FolderPart(path, part), folder, size);
  return 1;
}

int QVGetDirAndFileNameA(LPCSTR path, LPSTR folder, LPSTR name, int size) {
  if (!path) return 0;
  CString f, n;
  QVGetDirAndFileNameT(CString(win::FromAnsi(path).c_str()), f, n);
  if (folder) CopyCut(win::ToAnsi(static_cast<LPCWSTR>(f)), folder, size);
  if (name) CopyCut(win::ToAnsi(static_cast<LPCWSTR>(n)), name, size);
  return 1;
}

int QVGetDirAndFileNameT(LPCWSTR path, CString& folder, CString& name) {
  if (!path) return 0;
  LPCWSTR part = QVGetFileNameW(path);
  name = part;
  folder = FolderPart(path, part).c_str();
  return 1;
}

int QVConvertToStandardPathW(LPCWSTR path, LPWSTR buffer, int size) {
  return CopyStandard(Standard(path), buffer, size);
}

int QVConvertToStandardPathA(LPCSTR path, LPSTR buffer, int size) {
  return CopyStandard(win::ToAnsi(Standard(path ? win::FromAnsi(path).c_str() : nullptr)), buffer, size);
}

int QVConvertToStandardPathT(LPCWSTR path, CString& result) {
  std::wstring s = Standard(path);
  if (s.size() > MAX_PATH - 1) s.resize(MAX_PATH - 1);
  result = s.c_str();
  return static_cast<int>(s.size());
}

int QVConvertToRelativeDirW(LPCWSTR folder, LPCWSTR base, LPWSTR buffer, int size) {
  return CopyOut(RelativeDir(folder, base), buffer, size);
}

int QVConvertToRelativeDirA(LPCSTR folder, LPCSTR base, LPSTR buffer, int size) {
  std::wstring rel =
      RelativeDir(win::FromAnsi(folder ? folder : "").c_str(), win::FromAnsi(base ? base : "").c_str());
  return CopyOut(win::ToAnsi(rel), buffer, size);
}

int QVConvertToRelativeDirT(LPCWSTR folder, LPCWSTR base, CString& result) {
  std::wstring rel = RelativeDir(folder, base);
  result = rel.c_str();
  return static_cast<int>(rel.size());
}

int QVConvertToRelativePathW(LPCWSTR path, LPCWSTR base, LPWSTR buffer, int size) {
  return CopyOut(RelativePath(path ? path : L"", base), buffer, size);
}

int QVConvertToRelativePathA(LPCSTR path, LPCSTR base, LPSTR buffer, int size) {
  std::wstring rel =
      RelativePath(win::FromAnsi(path ? path : "").c_str(), win::FromAnsi(base ? base : "").c_str());
  return CopyOut(win::ToAnsi(rel), buffer, size);
}

CString QVReplaceFileName(LPCWSTR path, LPCWSTR newName, BOOL keepExtension) {
  if (!path) return CString();
  if (!newName) return CString(path);
  LPCWSTR part = QVGetFileNameW(path);
  CString result(path, static_cast<int>(part - path));
  result += newName;
  if (keepExtension) {
    LPCWSTR dot = std::wcsrchr(part, L'.');
    if (dot) result += dot;
  }
  return result;
}

LPWSTR QVMakeUniqueFileName(LPCWSTR folder, LPCWSTR name, LPWSTR result) {
  if (!result) return nullptr;
  result[0] = 0;
  if (!folder || !name) return nullptr;
  // Names arrive from chat peers: only the base name counts, kept inside folder.
  std::wstring base = QVGetFileNameW(name);
  if (base.empty() || base == L"." || base == L"..") return nullptr;
  std::wstring dir = folder;
  std::wstring candidate = dir + L'/' + base;
  if (candidate.size() >= MAX_PATH) return nullptr;
  // Tested by exact name: a name with '*' or '?' is no pattern here.
  if (PathFileExistsW(candidate.c_str())) {
    std::wstring ext;
    size_t dot = base.rfind(L'.');
    if (dot != std::wstring::npos) {
      ext = base.substr(dot);
      base.resize(dot);
    }
    if (ext.size() >= 32) return nullptr;
    unsigned counter = 1;
    size_t n = base.size();
    if (n > 3 && base[n - 3] == L'_' && iswdigit(base[n - 2]) && iswdigit(base[n - 1])) {
      counter = static_cast<unsigned>((base[n - 2] - L'0') * 10 + (base[n - 1] - L'0')) + 1;
      base.resize(n - 3);
    }
    for (;; ++counter) {
      WCHAR number[16];
      std::swprintf(number, 16, L"_%02u", counter);
      candidate = dir + L'/' + base + number + ext;
      if (candidate.size() >= MAX_PATH) return nullptr;
      if (!PathFileExistsW(candidate.c_str())) break;
    }
  }
  candidate.copy(result, candidate.size());
  result[candidate.size()] = 0;
  return result + (candidate.size() - std::wcslen(QVGetFileNameW(result)));
}

int QVIncreaseFileNameNumber(LPCWSTR name, LPWSTR result) {
  if (!result) return 0;
  std::wstring s = name ? name : L"";
  size_t dot = s.rfind(L'.');
  size_t end = dot == std::wstring::npos ? s.size() : dot;
  size_t begin = end;
  while (begin > 1 && iswdigit(s[begin - 1])) --begin;  // the first character never counts
  unsigned long long value =
      begin < end ? std::wcstoull(s.substr(begin, end - begin).c_str(), nullptr, 10) : 0;
  std::wstring out = s.substr(0, begin) + std::to_wstring(value + 1) + s.substr(end);
  CopyCut(out, result, MAX_PATH);
  return 1;
}

BOOL QVIsSameFile(LPCWSTR first, LPCWSTR second) {
  if (!first || !second) return FALSE;
  std::wstring a = first, b = second;
  for (std::wstring* s : {&a, &b}) {
    size_t begin = s->find_first_not_of(L" \t\r\n");
    size_t end = s->find_last_not_of(L" \t\r\n");
    *s = begin == std::wstring::npos ? std::wstring() : s->substr(begin, end - begin + 1);
    if (s->empty()) return FALSE;
    std::wstring resolved;
    *s = Standard(LongPath(s->c_str(), &resolved) ? resolved.c_str() : s->c_str());
  }
  // File names differ by case on this system's file systems.
  return a == b;
}
