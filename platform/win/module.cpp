/*
 * Finds where the program and its libraries live, using /proc/self/exe and the dynamic loader, and
 * answers the Windows module calls from the result. An override folder, shared under g_mutex, is
 * consulted before the real location; GetProgramFile swaps only the folder and keeps the
 * executable's own file name. GetModuleFileNameW copies that path into the caller's buffer and
 * reports through the last error.
 */
#include "platform/win/module.h"

#include <dlfcn.h>
#include <link.h>
#include <stdlib.h>
#include <unistd.h>

#include <mutex>

#include "platform/win/files.h"
#include "platform/win/resources.h"

namespace {

std::mutex g_mutex;
// Empty means no override. Guarded by g_mutex.
std::wstring g_override;

std::wstring ExecutablePath() {
  std::string buf(4096, '\0');
  // readlink writes no terminator, so its return value sets the length.
  const ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size() - 1);
  if (n <= 0) return std::wstring();
  buf.resize(static_cast<size_t>(n));
  return win::WidePath(buf);
}

// "/opt/app/run" gives "/opt/app", "/run" gives "/", and a name without a slash gives an empty
// text.
std::wstring FolderOf(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  if (slash == std::wstring::npos) return std::wstring();
  return slash == 0 ? std::wstring(L"/") : path.substr(0, slash);
}

std::wstring NameOf(const std::wstring& path) {
  const size_t slash = path.rfind(L'/');
  return slash == std::wstring::npos ? path : path.substr(slash + 1);
}

}  // namespace

namespace win {

void SetProgramFolder(const std::wstring& folder) {
  // Trailing slashes are stripped because GetProgramFile adds its own, while a lone "/" is kept.
  std::wstring f = WidePath(NativePath(folder));
  while (f.size() > 1 && f.back() == L'/') f.pop_back();
  std::lock_guard<std::mutex> lock(g_mutex);
  g_override = f;
}

std::wstring GetProgramFolder() {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_override.empty()) return g_override;
  }
  return FolderOf(ExecutablePath());
}

std::wstring GetModuleFolder(const void* address) {
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (!g_override.empty()) return g_override;
  }
  Dl_info info{};
  link_map* object = nullptr;
  // The executable's own entry has an empty name; a library's is the path it was loaded from.
  if (address == nullptr ||
      dladdr1(address, &info, reinterpret_cast<void**>(&object), RTLD_DL_LINKMAP) == 0 || object == nullptr ||
      object->l_name == nullptr || object->l_name[0] == '\0') {
    return FolderOf(ExecutablePath());
  }
  // Resolves symbolic links and relative load names, so the folder is that of the real file. The
  // result is malloc'ed and must be freed.
  char* resolved = realpath(object->l_name, nullptr);
  if (resolved == nullptr) return FolderOf(ExecutablePath());
  const std::wstring folder = FolderOf(WidePath(resolved));
  free(resolved);
  return folder;
}

std::wstring GetProgramFile() {
  const std::wstring exe = ExecutablePath();
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_override.empty()) return exe;
  return g_override == L"/" ? L"/" + NameOf(exe) : g_override + L"/" + NameOf(exe);
}

}  // namespace win

DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  // Handles of registered libraries are refused; only null and this program's own token pass.
  if (hModule != nullptr && hModule != GetModuleHandleW(nullptr)) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  const std::wstring path = win::GetProgramFile();
  if (path.empty()) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return 0;
  }
  if (!lpFilename || nSize == 0) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  // The terminator needs a place too: a 10-character path needs nSize 11, and with nSize 10 the
  // caller gets 9 characters and the return value 10.
  if (path.size() >= nSize) {
    wmemcpy(lpFilename, path.data(), nSize - 1);
    lpFilename[nSize - 1] = L'\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
  }
  wmemcpy(lpFilename, path.data(), path.size());
  lpFilename[path.size()] = L'\0';
  SetLastError(ERROR_SUCCESS);
  return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandleW(LPCWSTR lpModuleName) {
  if (lpModuleName) {
    // Our own libraries, by the file name they registered.
    HMODULE module = win::FindRegisteredModule(lpModuleName);
    if (!module) SetLastError(ERROR_MOD_NOT_FOUND);
    return module;
  }
  // A stable non-null token for "this program".
  static char self;
  return &self;
}
