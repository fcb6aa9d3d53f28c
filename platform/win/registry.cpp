/*
 * Implements the registry calls on top of a text store file. PathOf turns a handle into a full key
 * path and Join adds the sub key; the path is then looked up in a RegistryStore loaded for that
 * one call. Readers go through LoadStore, while changes go through UpdateStore, which loads, edits
 * and saves inside one file update. No store contents are kept between calls, so a handle is just
 * a remembered path and its key may have been deleted since. Content types from the system's MIME
 * table stand in where the store has no entry.
 */
#include "platform/win/registry.h"

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <cwctype>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "platform/win/codepage.h"
#include "platform/win/locked_file.h"
#include "platform/win/module.h"
#include "platform/win/registry_store.h"
#include "platform/win/tchar.h"

namespace {

constexpr uint32_t kKeyMagic = 0x4B474552;  // "REGK"

// What a non-predefined HKEY points to. PathOf checks magic before it uses path.
struct OpenKey {
  uint32_t magic = kKeyMagic;
  std::wstring path;
};

std::string StorePath() { return win::NativePath(win::GetProgramFolder()) + "/registry.dat"; }

// Handles 0x80000000..0x800000FF are the predefined roots.
bool IsPredefined(HKEY key) {
  const auto v = reinterpret_cast<ULONG_PTR>(key);
  return v >= 0x80000000u && v <= 0x800000FFu;
}

// The full path of a handle, or empty for an invalid handle.
std::wstring PathOf(HKEY key) {
  if (key == HKEY_CLASSES_ROOT) return L"HKEY_CLASSES_ROOT";
  if (key == HKEY_CURRENT_USER) return L"HKEY_CURRENT_USER";
  if (key == HKEY_LOCAL_MACHINE) return L"HKEY_LOCAL_MACHINE";
  if (key == HKEY_USERS) return L"HKEY_USERS";
  const auto* open = static_cast<const OpenKey*>(key);
  // Values in the predefined range are numbers, not addresses, so they must be turned away before
  // open is dereferenced. A predefined value other than the four above, such as 0x80000005, gives
  // an empty path, as does null.
  if (!open || IsPredefined(key)) return std::wstring();
  return open->magic == kKeyMagic ? open->path : std::wstring();
}

// Relies on Join having removed stray backslashes: "HKEY_USERS" is a root, "HKEY_USERS\A" is not.
bool IsRoot(const std::wstring& path) { return path.find(L'\\') == std::wstring::npos; }

// A null or empty sub gives the base key itself. Extra backslashes vanish, so base with "\A\\B\"
// becomes base\A\B.
std::wstring Join(const std::wstring& base, LPCWSTR sub) {
  return win::RegistryStore::Normalise(sub && *sub ? base + L"\\" + sub : base);
}

// On false the callers return GetLastError, so nothing that could change it may run in between.
bool LoadStore(win::RegistryStore* store) {
  std::string bytes;
  bool exists = false;
  if (!win::ReadWholeFile(StorePath(), &bytes, &exists)) return false;
  store->Load(bytes);
  return true;
}

// Runs edit on the store as read inside the locked update, so it acts on the current contents and
// not on an earlier copy. An edit that returns an error ends the update before bytes is changed.
LONG UpdateStore(const std::function<LONG(win::RegistryStore&)>& edit) {
  LONG rc = ERROR_SUCCESS;
  const bool ok = win::UpdateFileLocked(StorePath(), [&](std::string& bytes, bool) {
    win::RegistryStore store;
    store.Load(bytes);
    rc = edit(store);
    if (rc != ERROR_SUCCESS) {
      SetLastError(static_cast<DWORD>(rc));
      return false;
    }
    bytes = store.Save();
    return true;
  });
  // The edit's own error comes first. When rc is still ERROR_SUCCESS but the update failed, the
  // file operation failed and its error is in GetLastError.
  if (rc != ERROR_SUCCESS) return rc;
  return ok ? ERROR_SUCCESS : static_cast<LONG>(GetLastError());
}

// Extension (lower case, without dot) to MIME type, from /etc/mime.types.
const std::map<std::wstring, std::wstring>& MimeTypes() {
  static std::map<std::wstring, std::wstring> table;
  static std::once_flag once;
  // Read once per process, even when several threads ask at the same time; later changes to the
  // file are not seen. If it cannot be opened the table stays empty.
  std::call_once(once, [] {
    std::ifstream in("/etc/mime.types");
    std::string line;
    while (std::getline(in, line)) {
      if (line.empty() || line[0] == '#') continue;
      std::istringstream words(line);
      std::string type, ext;
      if (!(words >> type)) continue;
      // A line "text/html html htm" adds two entries with the same type. emplace keeps the first
      // type given for an extension, and a type with no extensions adds nothing.
      while (words >> ext) {
        std::wstring key = win::FromUtf8(ext);
        std::transform(key.begin(), key.end(), key.begin(), [](wchar_t c) { return std::towlower(c); });
        table.emplace(key, win::FromUtf8(type));
      }
    }
  });
  return table;
}

// "HKEY_CLASSES_ROOT\.ext" when the system knows the extension's type.
bool MimeTypeOfKey(const std::wstring& path, std::wstring* type) {
  static constexpr std::wstring_view kPrefix = L"hkey_classes_root\\.";
  std::wstring lower = path;
  std::transform(lower.begin(), lower.end(), lower.begin(), [](wchar_t c) { return std::towlower(c); });
  if (lower.compare(0, kPrefix.size(), kPrefix) != 0) return false;
  const std::wstring ext = lower.substr(kPrefix.size());
  // Only the extension key itself qualifies: "HKEY_CLASSES_ROOT\.HTML" looks up "html", while a
  // key below it such as ".html\shell" is left to the store.
  if (ext.empty() || ext.find(L'\\') != std::wstring::npos) return false;
  const auto& table = MimeTypes();
  auto it = table.find(ext);
  if (it == table.end()) return false;
  *type = it->second;
  return true;
}

// The caller's, until RegCloseKey.
HKEY NewHandle(const std::wstring& path) {
  return std::make_unique<OpenKey>(OpenKey{kKeyMagic, path}).release();
}

}  // namespace

LONG RegOpenKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, REGSAM, PHKEY phkResult) {
  const std::wstring base = PathOf(hKey);
  if (base.empty() || !phkResult) return ERROR_INVALID_HANDLE;
  const std::wstring path = Join(base, lpSubKey);
  win::RegistryStore store;
  std::wstring type;
  // Roots and extensions known to the MIME table open without a store entry. Other keys must exist
  // in the store.
  if (!IsRoot(path) && !MimeTypeOfKey(path, &type)) {
    if (!LoadStore(&store)) return static_cast<LONG>(GetLastError());
    if (!store.HasKey(path)) return ERROR_FILE_NOT_FOUND;
  }
  *phkResult = NewHandle(path);
  return ERROR_SUCCESS;
}

LONG RegCreateKeyExW(HKEY hKey, LPCWSTR lpSubKey, DWORD, LPWSTR, DWORD, REGSAM, LPSECURITY_ATTRIBUTES,
                     PHKEY phkResult, LPDWORD lpdwDisposition) {
  const std::wstring base = PathOf(hKey);
  if (base.empty() || !phkResult) return ERROR_INVALID_HANDLE;
  // A line break would split the key's line in the store file.
  if (lpSubKey && wcspbrk(lpSubKey, L"\r\n")) return ERROR_INVALID_PARAMETER;
  const std::wstring path = Join(base, lpSubKey);
  bool created = false;
  if (!IsRoot(path)) {
    const LONG rc = UpdateStore([&](win::RegistryStore& store) {
      // Must be asked before CreateKey, after which the key would always exist. Asking inside the
      // update keeps the answer right when another process creates the same key.
      created = !store.HasKey(path);
      store.CreateKey(path);
      return ERROR_SUCCESS;
    });
    if (rc != ERROR_SUCCESS) return rc;
  }
  if (lpdwDisposition) *lpdwDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
  *phkResult = NewHandle(path);
  return ERROR_SUCCESS;
}

LONG RegQueryValueExW(HKEY hKey, LPCWSTR lpValueName, LPDWORD, LPDWORD lpType, LPBYTE lpData,
                      LPDWORD lpcbData) {
  const std::wstring path = PathOf(hKey);
  if (path.empty()) return ERROR_INVALID_HANDLE;
  if (lpData && !lpcbData) return ERROR_INVALID_PARAMETER;
  const std::wstring name = lpValueName ? lpValueName : L"";
  win::RegistryStore store;
  if (!LoadStore(&store)) return static_cast<LONG>(GetLastError());
  win::RegistryValue found;
  // The store comes first, so a stored "Content Type" overrides the system's. A null name was
  // turned into the empty name, which is the key's default value.
  if (const win::RegistryValue* v = store.FindValue(path, name)) {
    found = *v;
  } else {
    std::wstring type;
    if (_wcsicmp(name.c_str(), L"content type") != 0 || !MimeTypeOfKey(path, &type))
      return ERROR_FILE_NOT_FOUND;
    found.type = REG_SZ;
    // The size counts the final nul: "text/html" is 9 characters, so 10 * sizeof(wchar_t) bytes.
    found.data.assign(reinterpret_cast<const char*>(type.c_str()), (type.size() + 1) * sizeof(wchar_t));
  }
  // Set before the size checks, so a caller asking for the size or passing a short buffer still
  // learns the type.
  if (lpType) *lpType = found.type;
  const auto size = static_cast<DWORD>(found.data.size());
  if (!lpData) {
    if (lpcbData) *lpcbData = size;
    return ERROR_SUCCESS;
  }
  if (*lpcbData < size) {
    *lpcbData = size;
    return ERROR_MORE_DATA;
  }
  std::memcpy(lpData, found.data.data(), size);
  *lpcbData = size;
  return ERROR_SUCCESS;
}

LONG RegSetValueExW(HKEY hKey, LPCWSTR lpValueName, DWORD, DWORD dwType, const BYTE* lpData, DWORD cbData) {
  const std::wstring path = PathOf(hKey);
  // Values cannot be set directly on a root, only on keys below one.
  if (path.empty() || IsRoot(path)) return ERROR_INVALID_HANDLE;
  if (!lpData && cbData) return ERROR_INVALID_PARAMETER;
  win::RegistryValue value;
  value.name = lpValueName ? lpValueName : L"";
  value.type = dwType;
  if (lpData) value.data.assign(reinterpret_cast<const char*>(lpData), cbData);
  return UpdateStore([&](win::RegistryStore& store) {
    // SetValue creates a missing key, so writing through a handle whose key was deleted brings the
    // key back.
    store.SetValue(path, value);
    return ERROR_SUCCESS;
  });
}

LONG RegDeleteValueW(HKEY hKey, LPCWSTR lpValueName) {
  const std::wstring path = PathOf(hKey);
  if (path.empty()) return ERROR_INVALID_HANDLE;
  const std::wstring name = lpValueName ? lpValueName : L"";
  return UpdateStore([&](win::RegistryStore& store) {
    // A missing value returns an error from the edit, so the store is not saved again.
    return store.DeleteValue(path, name) ? ERROR_SUCCESS : ERROR_FILE_NOT_FOUND;
  });
}

LONG RegDeleteKeyW(HKEY hKey, LPCWSTR lpSubKey) {
  const std::wstring base = PathOf(hKey);
  if (base.empty()) return ERROR_INVALID_HANDLE;
  // With a null or empty sub key this is the handle's own key. The handle still has to be closed
  // afterwards.
  const std::wstring path = Join(base, lpSubKey);
  if (IsRoot(path)) return ERROR_ACCESS_DENIED;
  return UpdateStore([&](win::RegistryStore& store) { return store.DeleteKey(path); });
}

LONG RegEnumKeyExW(HKEY hKey, DWORD dwIndex, LPWSTR lpName, LPDWORD lpcchName, LPDWORD, LPWSTR lpClass,
                   LPDWORD lpcchClass, PFILETIME lpftLastWriteTime) {
  const std::wstring path = PathOf(hKey);
  if (path.empty()) return ERROR_INVALID_HANDLE;
  if (!lpName || !lpcchName) return ERROR_INVALID_PARAMETER;
  win::RegistryStore store;
  if (!LoadStore(&store)) return static_cast<LONG>(GetLastError());
  // The list is rebuilt on each call, so an index holds only while the sub keys stay the same.
  // With A, B and C, deleting A moves B to index 0; a loop that deletes should keep asking for
  // index 0.
  const std::vector<std::wstring> names = store.SubKeys(path);
  if (dwIndex >= names.size()) return ERROR_NO_MORE_ITEMS;
  const std::wstring& name = names[dwIndex];
  // The size passed in includes the nul and the one returned does not: "Run" needs 4 and reports
  // 3. When the buffer is too short the count is left as it was.
  if (name.size() + 1 > *lpcchName) return ERROR_MORE_DATA;
  wmemcpy(lpName, name.c_str(), name.size() + 1);
  *lpcchName = static_cast<DWORD>(name.size());
  if (lpClass && lpcchClass && *lpcchClass > 0) {
    lpClass[0] = L'\0';
    *lpcchClass = 0;
  }
  // The store's text format records no key times, so the time of the call is given.
  if (lpftLastWriteTime) GetSystemTimeAsFileTime(lpftLastWriteTime);
  return ERROR_SUCCESS;
}

// Edits are written before their call returns, so there is nothing left to flush.
LONG RegFlushKey(HKEY hKey) { return PathOf(hKey).empty() ? ERROR_INVALID_HANDLE : ERROR_SUCCESS; }

LONG RegCloseKey(HKEY hKey) {
  if (PathOf(hKey).empty()) return ERROR_INVALID_HANDLE;
  if (IsPredefined(hKey)) return ERROR_SUCCESS;
  // Takes back the ownership that NewHandle gave up and frees the object on return. Predefined
  // keys have no object, hence the return above.
  std::unique_ptr<OpenKey> open(static_cast<OpenKey*>(hKey));
  open->magic = 0;
  return ERROR_SUCCESS;
}
