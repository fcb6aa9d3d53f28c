/*
 * Splits, normalises, compares and builds paths, for 8-bit and wide text alike through shared
 * templates. NamePart finds where the file name starts, and the name, extension and folder
 * functions build on it. Standard produces the normal form with '/' separators, which Parts cuts
 * into levels for the relative-path functions and which QVIsSameFile compares. Results are written
 * by CopyOut, which refuses a text that does not fit, or by CopyCut and CopyStandard, which
 * shorten it.
 */
#include "foundation/kit/path_helpers.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <string>
#include <vector>

#include "platform/win/codepage.h"
#include "platform/win/files.h"
#include "platform/win/module.h"

namespace {

// Both kinds of text are walked character by character: in 8-bit text a
// double-byte character is one step, so its trail byte (which may be 0x5C,
// '\') is never taken for a separator, and the 8-bit and wide forms of a name
// are split at the same characters (the code page decodes by the same steps).
size_t Step(LPCSTR p) { return win::CharBytes(p); }
size_t Step(LPCWSTR p) { return *p ? 1 : 0; }

template <typename C>
bool IsSep(C c) {
  return c == C('\\') || c == C('/');
}

template <typename C>
bool IsBlank(C c) {
  return c == C(' ') || c == C('\t') || c == C('\r') || c == C('\n');
}

// Start of the file-name part: after the last separator of either kind.
template <typename C>
const C* NamePart(const C* path) {
  // A path without a separator is its own name, so the result equals path; FolderPart relies on
  // that. A path ending in a separator has an empty name.
  const C* name = path;
  for (const C* p = path; *p; p += Step(p))
    if (IsSep(*p)) name = p + 1;
  return name;
}

template <typename C>
const C* LastDot(const C* name) {
  // A dot at the very start counts too: for ".profile" the whole name is the extension and nothing
  // is left before it. Null means there is no dot.
  const C* dot = nullptr;
  for (const C* p = name; *p; p += Step(p))
    if (*p == C('.')) dot = p;
  return dot;
}

template <typename C>
const C* EmptyText() {
  // Static storage keeps the returned pointer valid after the call, so callers may walk it like
  // any other text.
  static const C empty[1] = {0};
  return empty;
}

// '/' separators, trailing blanks and separators dropped (never the first character).
template <typename C>
std::basic_string<C> Standard(const C* path) {
  std::basic_string<C> s;
  size_t keep = 0;
  for (const C* p = path ? path : EmptyText<C>(); *p;) {
    const size_t n = Step(p);
    // Only a one-byte step can be a separator or blank; a double-byte character counts as content
    // whatever its bytes are.
    const bool single = n == 1;
    s.append(p, n);
    if (single && IsSep(*p)) s.back() = C('/');
    if (!single || (!IsSep(*p) && !IsBlank(*p))) keep = s.size();
    p += n;
  }
  // At least one character is kept, so "///" becomes "/" and not an empty path. An empty input
  // stays empty.
  if (!s.empty()) s.resize(std::max<size_t>(keep, 1));
  return s;
}

// The parts of a normal-form path ('/' is never a trail byte).
template <typename C>
std::vector<std::basic_string<C>> Parts(const std::basic_string<C>& path) {
  std::vector<std::basic_string<C>> parts;
  size_t i = 0;
  while (i < path.size()) {
    size_t j = path.find(C('/'), i);
    if (j == std::basic_string<C>::npos) j = path.size();
    // Empty parts are left out, so doubled and leading separators do not matter: "/a//b" gives "a"
    // and "b".
    if (j > i) parts.push_back(path.substr(i, j - i));
    i = j + 1;
  }
  return parts;
}

template <typename C>
std::basic_string<C> RelativeDir(const C* folder, const C* base) {
  const auto t = Parts(Standard(folder));
  const auto b = Parts(Standard(base));
  // Whole parts are compared, with case, so "/ab" does not count as lying inside "/a". For folder
  // "/a/b/c" and base "/a/d" one part is shared; the rest of the base becomes ".." and the rest of
  // the folder follows, giving "../b/c". Equal folders give an empty text.
  size_t common = 0;
  while (common < t.size() && common < b.size() && t[common] == b[common]) ++common;
  std::basic_string<C> out;
  const C up[] = {C('.'), C('.'), 0};
  for (size_t i = common; i < b.size(); ++i) {
    if (!out.empty()) out += C('/');
    out += up;
  }
  for (size_t i = common; i < t.size(); ++i) {
    if (!out.empty()) out += C('/');
    out += t[i];
  }
  return out;
}

template <typename C>
int CopyOut(const std::basic_string<C>& s, C* buffer, int size) {
  if (!buffer || size <= 0) return -1;
  // The terminator needs a place too, so a text of exactly size characters does not fit. The
  // buffer is then left empty and -1 returned, since a shortened relative path would name
  // something else.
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
  // Shortens to size - 1 characters instead of failing, and the caller is not told.
  size_t n = std::min(s.size(), static_cast<size_t>(size - 1));
  s.copy(buffer, n);
  buffer[n] = 0;
}

// The normal form into a buffer that holds the path (the normal form is never
// longer); a positive size also bounds the copy. Returns the length written.
template <typename C>
int CopyStandard(std::basic_string<C> s, C* buffer, int size) {
  // Without a buffer just the length is returned, not counting the terminator, so a caller can
  // measure first.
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
  // GetLongPathNameW returns 0 on failure and the size it needs when the buffer is too small; in
  // both cases resolved stays untouched.
  if (n == 0 || n >= _countof(buf)) return false;
  resolved->assign(buf, n);
  return true;
}

// The folder before the file-name part, normalised; "/" for a file at the root.
template <typename C>
std::basic_string<C> FolderPart(const C* path, const C* namePart) {
  // namePart has to point into path itself, as NamePart returns it, because the folder is taken
  // from the distance between the two. Equal pointers mean there is no folder.
  if (namePart == path) return std::basic_string<C>();
  // The separator before the name is left out: "/a/b.txt" gives "/a", while "/b.txt" gives an
  // empty text that the next line turns into "/".
  const std::basic_string<C> dir(path, namePart - 1);
  if (dir.empty()) return std::basic_string<C>(1, C('/'));
  return Standard(dir.c_str());
}

template <typename C>
std::basic_string<C> RelativePath(const C* path, const C* base) {
  const C* name = NamePart(path);
  std::basic_string<C> rel = RelativeDir(FolderPart(path, name).c_str(), base);
  // A file directly in the base folder has an empty relative folder, and adding '/' there would
  // make the result look absolute. Otherwise "/a/b/f.txt" against "/a/c" gives "../b/f.txt".
  if (!rel.empty()) rel += C('/');
  return rel + name;
}

template <typename C>
C* NameWithoutExtension(const C* path, C* buffer, int size) {
  const C* name = path ? NamePart(path) : EmptyText<C>();
  const C* dot = LastDot(name);
  // Cuts at the last dot alone: "a.tar.gz" becomes "a.tar".
  CopyCut(dot ? std::basic_string<C>(name, dot) : std::basic_string<C>(name), buffer, size);
  return buffer;
}

template <typename C>
void NameAndExtension(const C* path, C* name, C* extension, int extensionSize) {
  const C* part = path ? NamePart(path) : EmptyText<C>();
  const C* dot = LastDot(part);
  // No size is passed for the name, so its buffer must have room for MAX_PATH characters. The
  // extension is written with its dot, or empty when there is none.
  CopyCut(dot ? std::basic_string<C>(part, dot) : std::basic_string<C>(part), name, MAX_PATH);
  CopyCut(std::basic_string<C>(dot ? dot : EmptyText<C>()), extension, extensionSize);
}

template <typename C>
int DirAndFileName(const C* path, C* folder, C* name, int size) {
  if (!path) return 0;
  const C* part = NamePart(path);
  // Either output may be null when it is not wanted. The one size applies to both buffers.
  if (name) CopyCut(std::basic_string<C>(part), name, size);
  if (folder) CopyCut(FolderPart(path, part), folder, size);
  return 1;
}

}  // namespace

LPWSTR QVGetModulePath(LPWSTR buffer, int size) {
  CopyCut(win::GetProgramFolder(), buffer, size);
  return buffer;
}

// An empty path is not full, so QVMakeFullPath turns it into the program folder followed by '/'.
BOOL QVIsFullPath(LPCWSTR path) { return path && IsSep(path[0]); }

CString& QVMakeFullPath(CString& path) {
  if (!QVIsFullPath(path)) {
    // The result is put together in a second string because path is still needed as the part to
    // append.
    CString full(win::GetProgramFolder().c_str());
    full += L'/';
    full += path;
    path = full;
  }
  return path;
}

BOOL QVGetLongPath(CString& path) {
  std::wstring resolved;
  // When the path cannot be resolved, it keeps its old value.
  if (!LongPath(path, &resolved)) return FALSE;
  path = resolved.c_str();
  return TRUE;
}

BOOL QVCheckFileName(LPCWSTR name) {
  if (!name) return TRUE;
  return std::wcspbrk(name, L"\\/:*?\"<>|") == nullptr;
}

// The result points into path, so nothing is allocated and it is valid only as long as path is.
LPCWSTR QVGetFileNameW(LPCWSTR path) { return path ? NamePart(path) : path; }
LPCSTR QVGetFileNameA(LPCSTR path) { return path ? NamePart(path) : path; }

// Looking in the name part alone keeps a dot in a folder name out: "dir.d/file" has no extension
// and gives null. Otherwise the result points at the dot itself.
LPCWSTR QVGetFileExtensinW(LPCWSTR path) { return path ? LastDot(NamePart(path)) : nullptr; }
LPCSTR QVGetFileExtensinA(LPCSTR path) { return path ? LastDot(NamePart(path)) : nullptr; }

LPWSTR QVGetFileNameWithoutExtensionW(LPCWSTR path, LPWSTR buffer, int size) {
  return NameWithoutExtension(path, buffer, size);
}
LPSTR QVGetFileNameWithoutExtensionA(LPCSTR path, LPSTR buffer, int size) {
  return NameWithoutExtension(path, buffer, size);
}

void QVGetFileNameAndExtensionW(LPCWSTR path, LPWSTR name, LPWSTR extension, int extensionSize) {
  NameAndExtension(path, name, extension, extensionSize);
}
void QVGetFileNameAndExtensionA(LPCSTR path, LPSTR name, LPSTR extension, int extensionSize) {
  NameAndExtension(path, name, extension, extensionSize);
}

int QVGetDirAndFileNameW(LPCWSTR path, LPWSTR folder, LPWSTR name, int size) {
  return DirAndFileName(path, folder, name, size);
}
int QVGetDirAndFileNameA(LPCSTR path, LPSTR folder, LPSTR name, int size) {
  return DirAndFileName(path, folder, name, size);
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
  return CopyStandard(Standard(path), buffer, size);
}

int QVConvertToStandardPathT(LPCWSTR path, CString& result) {
  std::wstring s = Standard(path);
  // The length returned is that of the shortened text, not of the full normal form.
  if (s.size() > MAX_PATH - 1) s.resize(MAX_PATH - 1);
  result = s.c_str();
  return static_cast<int>(s.size());
}

int QVConvertToRelativeDirW(LPCWSTR folder, LPCWSTR base, LPWSTR buffer, int size) {
  return CopyOut(RelativeDir(folder, base), buffer, size);
}

int QVConvertToRelativeDirA(LPCSTR folder, LPCSTR base, LPSTR buffer, int size) {
  return CopyOut(RelativeDir(folder, base), buffer, size);
}

int QVConvertToRelativeDirT(LPCWSTR folder, LPCWSTR base, CString& result) {
  std::wstring rel = RelativeDir(folder, base);
  result = rel.c_str();
  return static_cast<int>(rel.size());
}

int QVConvertToRelativePathW(LPCWSTR path, LPCWSTR base, LPWSTR buffer, int size) {
  // NamePart reads its argument at once, so null is replaced by an empty text here. A null base
  // needs no such care, since Standard accepts it.
  return CopyOut(RelativePath(path ? path : L"", base), buffer, size);
}

int QVConvertToRelativePathA(LPCSTR path, LPCSTR base, LPSTR buffer, int size) {
  return CopyOut(RelativePath(path ? path : "", base), buffer, size);
}

CString QVReplaceFileName(LPCWSTR path, LPCWSTR newName, BOOL keepExtension) {
  if (!path) return CString();
  if (!newName) return CString(path);
  LPCWSTR part = QVGetFileNameW(path);
  // Copies the folder together with its last separator, so the new name can be appended directly.
  CString result(path, static_cast<int>(part - path));
  result += newName;
  if (keepExtension) {
    // The old extension is added to whatever newName holds: "/a/old.txt" with "new" gives
    // "/a/new.txt", and with "new.doc" it gives "/a/new.doc.txt".
    LPCWSTR dot = std::wcsrchr(part, L'.');
    if (dot) result += dot;
  }
  return result;
}

// Tries the plain name first, then numbered ones until a free one is found. The result buffer must
// hold MAX_PATH characters; the return value points at the file name inside it, and null means
// that no name could be made.
LPWSTR QVMakeUniqueFileName(LPCWSTR folder, LPCWSTR name, LPWSTR result) {
  if (!result) return nullptr;
  result[0] = 0;
  if (!folder || !name) return nullptr;
  // Names arrive from chat peers: only the base name counts, kept inside folder.
  std::wstring base = QVGetFileNameW(name);
  // An empty name, "." and ".." would stand for a folder and not for a file in it.
  if (base.empty() || base == L"." || base == L"..") return nullptr;
  std::wstring dir = folder;
  std::wstring candidate = dir + L'/' + base;
  if (candidate.size() >= MAX_PATH) return nullptr;
  // Tested by exact name: a name with '*' or '?' is no pattern here.
  if (PathFileExistsW(candidate.c_str())) {
    std::wstring ext;
    // The extension is set aside so that the number goes before it: "photo.jpg" becomes
    // "photo_01.jpg".
    size_t dot = base.rfind(L'.');
    if (dot != std::wstring::npos) {
      ext = base.substr(dot);
      base.resize(dot);
    }
    if (ext.size() >= 32) return nullptr;
    unsigned counter = 1;
    size_t n = base.size();
    // A name that already ends in a two-digit number counts on from it: "photo_07" goes to
    // "photo_08", not "photo_07_01". At least one character must precede the suffix, so a bare
    // "_07" becomes "_07_01".
    if (n > 3 && base[n - 3] == L'_' && iswdigit(base[n - 2]) && iswdigit(base[n - 1])) {
      counter = static_cast<unsigned>((base[n - 2] - L'0') * 10 + (base[n - 1] - L'0')) + 1;
      base.resize(n - 3);
    }
    for (;; ++counter) {
      WCHAR number[16];
      std::swprintf(number, 16, L"_%02u", counter);
      candidate = dir + L'/' + base + number + ext;
      // The number can add characters, so the length is tested again for each candidate; this also
      // ends the search when no short enough name is left.
      if (candidate.size() >= MAX_PATH) return nullptr;
      if (!PathFileExistsW(candidate.c_str())) break;
    }
  }
  candidate.copy(result, candidate.size());
  result[candidate.size()] = 0;
  // The total length less the length of the name is the offset at which the name starts in result.
  return result + (candidate.size() - std::wcslen(QVGetFileNameW(result)));
}

int QVIncreaseFileNameNumber(LPCWSTR name, LPWSTR result) {
  if (!result) return 0;
  std::wstring s = name ? name : L"";
  size_t dot = s.rfind(L'.');
  // Digits are looked for just before the last dot, or at the end when there is no dot.
  size_t end = dot == std::wstring::npos ? s.size() : dot;
  size_t begin = end;
  while (begin > 1 && iswdigit(s[begin - 1])) --begin;  // the first character never counts
  unsigned long long value =
      begin < end ? std::wcstoull(s.substr(begin, end - begin).c_str(), nullptr, 10) : 0;
  // The number is written without padding: "img9.png" becomes "img10.png" and "img007.png" becomes
  // "img8.png". Without digits the value counts as 0, so "img.png" becomes "img1.png".
  std::wstring out = s.substr(0, begin) + std::to_wstring(value + 1) + s.substr(end);
  // The result buffer must have room for MAX_PATH characters; a longer name is shortened to fit.
  CopyCut(out, result, MAX_PATH);
  return 1;
}

BOOL QVIsSameFile(LPCWSTR first, LPCWSTR second) {
  if (!first || !second) return FALSE;
  std::wstring a = first, b = second;
  // Both copies go through the same steps of trimming, resolving and normalising, so that
  // different spellings of one path end up equal.
  for (std::wstring* s : {&a, &b}) {
    size_t begin = s->find_first_not_of(L" \t\r\n");
    size_t end = s->find_last_not_of(L" \t\r\n");
    *s = begin == std::wstring::npos ? std::wstring() : s->substr(begin, end - begin + 1);
    // A blank path names no file, so it is not the same as anything, not even another blank one.
    if (s->empty()) return FALSE;
    // Stays unused when the path cannot be resolved, for instance because the file is missing; the
    // text as given is then normalised, and such paths are compared by spelling.
    std::wstring resolved;
    *s = Standard(LongPath(s->c_str(), &resolved) ? resolved.c_str() : s->c_str());
  }
  // File names differ by case on this system's file systems.
  return a == b;
}
