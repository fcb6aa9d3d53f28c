// The open-file dialog's view of the file system: listing a folder and
// making typed names into absolute paths.
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/ui/controls/open_file_dialog.h"
#include "platform/win/path_encoding.h"
#include "platform/win/tchar.h"

namespace ui::open_file {
namespace {

namespace fs = std::filesystem;

// Inside the dialog, paths are wide strings separated by '/'; Native converts them just before a
// file system call, and WidePath turns the results back. JoinPath produces the absolute form that
// the listing and the checks work on, while NamePart and FolderPart split a path at its last
// slash. File system calls take an error_code, so a missing or unreadable folder becomes false or
// a fallback value instead of an exception.
fs::path Native(const std::wstring& path) { return fs::path(win::NativePath(path)); }

bool LessNoCase(const FolderEntry& a, const FolderEntry& b) {
  const int order = _wcsicmp(a.name.c_str(), b.name.c_str());
  return order != 0 ? order < 0 : a.name < b.name;  // a stable order for names equal but for case
}

}  // namespace

// Collects into local vectors and touches out only after the whole folder was read, so a failure
// midway leaves it unchanged.
bool ListFolder(const std::wstring& folder, std::wstring_view patterns, std::vector<FolderEntry>* out) {
  std::error_code ec;
  fs::directory_iterator it(Native(folder), ec);
  if (ec) return false;
  std::vector<FolderEntry> folders, files;
  // A failed increment makes the iterator equal to the end, so only the check of ec after the loop
  // tells an error from a complete listing.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const std::wstring name = win::WidePath(it->path().filename().native());
    if (name.empty() || name[0] == L'.') continue;
    // Kept apart from ec so that one entry that cannot be examined does not fail the listing; it
    // is treated as a file.
    std::error_code statError;
    if (it->is_directory(statError)) {  // follows links, as the folder they lead to is entered
      folders.push_back({name, true});
    } else if (MatchesFileFilter(name, patterns)) {
      files.push_back({name, false});
    }
  }
  if (ec) return false;
  std::sort(folders.begin(), folders.end(), LessNoCase);
  std::sort(files.begin(), files.end(), LessNoCase);
  out->clear();
  if (folder != L"/") out->push_back({L"..", true});
  out->insert(out->end(), folders.begin(), folders.end());
  out->insert(out->end(), files.begin(), files.end());
  return true;
}

std::wstring EntryText(const FolderEntry& entry) {
  return entry.folder ? L"[" + entry.name + L"]" : entry.name;
}

// Works on the text alone: "/a/b" with "..\c.txt" becomes "/a/b/../c.txt", then "/a/c.txt". A ".."
// after a link therefore drops the link's name rather than going to its target's parent.
std::wstring JoinPath(const std::wstring& folder, std::wstring typed) {
  std::replace(typed.begin(), typed.end(), L'\\', L'/');
  const std::wstring joined = !typed.empty() && typed[0] == L'/' ? typed : folder + L"/" + typed;
  // Resolve "." and ".." by components; ".." at the top stays at "/".
  std::vector<std::wstring> parts;
  size_t at = 0;
  while (at <= joined.size()) {
    size_t slash = joined.find(L'/', at);
    if (slash == std::wstring::npos) slash = joined.size();
    // Doubled or trailing slashes give an empty part, which is dropped below.
    const std::wstring part = joined.substr(at, slash - at);
    if (part == L"..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != L".") {
      parts.push_back(part);
    }
    at = slash + 1;
  }
  std::wstring out;
  for (const std::wstring& part : parts) out += L"/" + part;
  return out.empty() ? L"/" : out;
}

std::wstring NamePart(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

std::wstring FolderPart(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  // Empty means that no folder was given, which callers tell apart from "/".
  if (slash == std::wstring::npos) return L"";
  return slash == 0 ? L"/" : path.substr(0, slash);
}

std::wstring WithDefaultExtension(const std::wstring& path, LPCWSTR defExt) {
  if (defExt == nullptr || *defExt == L'\0') return path;
  // Only the name is searched, so "/v1.2/readme" with "txt" still becomes "/v1.2/readme.txt",
  // while "a." stays as it is.
  if (NamePart(path).find(L'.') != std::wstring::npos) return path;
  std::wstring ext = defExt;
  if (ext[0] == L'.') ext.erase(0, 1);
  return ext.empty() ? path : path + L"." + ext;
}

bool IsFolder(const std::wstring& path) {
  std::error_code ec;
  return fs::is_directory(Native(path), ec);
}

bool IsFile(const std::wstring& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(Native(path), ec);
  // Links are followed, and whatever exists without being a folder counts, not just regular files.
  return !ec && fs::exists(status) && !fs::is_directory(status);
}

std::wstring CurrentFolder() {
  std::error_code ec;
  const fs::path cwd = fs::current_path(ec);
  // The fallback keeps the result absolute, as JoinPath's folder argument has to be.
  return ec ? L"/" : win::WidePath(cwd.native());
}

}  // namespace ui::open_file
