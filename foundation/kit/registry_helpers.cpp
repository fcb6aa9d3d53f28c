/*
 * Reads and writes single registry values, and on top of that looks up content types, registers
 * file types and deletes key trees. The string, dword and binary helpers pass their bytes to
 * QVRegGetSetValue, which opens or creates the key, makes one transfer and closes the key again,
 * so no handle outlives a call. GetMimeType and QVDeleteSubKey open their keys themselves. The
 * string and binary helpers and the file registration do not report a failed write to their
 * caller.
 */
#include "foundation/kit/registry_helpers.h"

#include <cwchar>
#include <string>

namespace {

constexpr DWORD kTextChars = MAX_PATH;  // 259 characters and the terminator

// The null value name addresses the key's default value. A null text is stored as an empty one,
// and missing keys are created on the way.
void SetDefaultText(LPCWSTR subKey, LPCWSTR text) {
  CString value(text ? text : L"");
  QVRegGetSetString(HKEY_CLASSES_ROOT, subKey, nullptr, value, REG_WRITE, REG_CREATE);
}

}  // namespace

BOOL GetMimeType(LPCWSTR extensionKey, LPBYTE buffer, LPDWORD size) {
  if (!extensionKey || !size) return FALSE;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, extensionKey, 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS) return FALSE;
  LONG rc = RegQueryValueExW(key, L"Content Type", nullptr, nullptr, buffer, size);
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

CString AfxGetFileContentType(LPCWSTR fileName) {
  std::wstring name = fileName ? fileName : L"";
  const wchar_t* trim = L" \t\r\n\\/";
  size_t begin = name.find_first_not_of(trim);
  if (begin == std::wstring::npos) return CString();
  // Blanks and separators are cut from both ends first. The find above succeeded, so at least one
  // character remains and the length cannot underflow.
  name = name.substr(begin, name.find_last_not_of(trim) - begin + 1);
  size_t dot = name.rfind(L'.');
  // The key starts at the last dot and includes it: "photo.tar.gz" looks up ".gz". A name without
  // a dot is used whole as the key.
  std::wstring key = dot == std::wstring::npos ? name : name.substr(dot);
  CString type;
  // A failed read leaves type as it was, so an unknown extension yields the empty string.
  QVRegGetSetString(HKEY_CLASSES_ROOT, key.c_str(), L"Content Type", type, REG_READ, REG_NO_CREATE);
  return type;
}

BOOL QVRegGetSetValue(HKEY root, LPCWSTR subKey, LPCWSTR valueName, DWORD type, LPBYTE data, LPDWORD size,
                      BOOL write, BOOL create) {
  HKEY key = nullptr;
  LONG rc;
  if (create) {
    rc = RegCreateKeyExW(root, subKey, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                         nullptr);
    // Creating implies writing: with create set, the data goes into the key even if the caller
    // passed write as false.
    write = TRUE;
  } else {
    rc = RegOpenKeyExW(root, subKey, 0, KEY_ALL_ACCESS | KEY_WOW64_64KEY, &key);
  }
  if (rc != ERROR_SUCCESS) return FALSE;
  // Without data or with a zero size nothing is transferred, and the result only tells whether the
  // key could be opened or created.
  if (data && size && *size) {
    if (write) {
      rc = RegSetValueExW(key, valueName, 0, type, data, *size);
      // The flush counts towards the result, so a value that was set but could not be flushed is
      // reported as false.
      if (rc == ERROR_SUCCESS) rc = RegFlushKey(key);
    } else {
      rc = RegQueryValueExW(key, valueName, nullptr, nullptr, data, size);
    }
  }
  RegCloseKey(key);
  return rc == ERROR_SUCCESS;
}

LPBYTE QVRegGetSetBinary(HKEY root, LPCWSTR subKey, LPCWSTR valueName, LPBYTE buffer, LPDWORD size,
                         BOOL write, BOOL create) {
  // The outcome is dropped and the same pointer comes back either way. A caller that must know
  // whether it worked should use QVRegGetSetValue.
  QVRegGetSetValue(root, subKey, valueName, REG_BINARY, buffer, size, write, create);
  return buffer;
}

DWORD QVRegGetSetDword(HKEY root, LPCWSTR subKey, LPCWSTR valueName, DWORD value, BOOL write, BOOL create) {
  DWORD v = value;
  if (!QVRegGetSetDword2(root, subKey, valueName, &v, write, create)) return value;
  return v;
}

BOOL QVRegGetSetDword2(HKEY root, LPCWSTR subKey, LPCWSTR valueName, DWORD* value, BOOL write, BOOL create) {
  if (!value) return FALSE;
  // Works on a copy, so the caller's number stays intact when the read fails or has the wrong
  // length. QVRegGetSetDword relies on this to return its default.
  DWORD v = *value;
  DWORD size = sizeof v;
  if (!QVRegGetSetValue(root, subKey, valueName, REG_DWORD, reinterpret_cast<LPBYTE>(&v), &size, write,
                        create))
    return FALSE;
  // The stored type is not asked for, but a value of another length, say 2 bytes, is refused.
  if (size != sizeof v) return FALSE;
  *value = v;
  return TRUE;
}

LPCWSTR QVRegGetSetString(HKEY root, LPCWSTR subKey, LPCWSTR valueName, CString& text, BOOL write,
                          BOOL create) {
  if (write || create) {
    std::wstring value = static_cast<LPCWSTR>(text);
    // Longer text is cut to 259 characters, so that with its terminator it fills 260.
    if (value.size() >= kTextChars) value.resize(kTextChars - 1);
    DWORD size = static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t));
    QVRegGetSetValue(root, subKey, valueName, REG_SZ,
                     reinterpret_cast<LPBYTE>(const_cast<wchar_t*>(value.c_str())), &size, write, create);
    return text;
  }
  wchar_t buf[kTextChars] = {0};
  DWORD size = sizeof(buf) - sizeof(wchar_t);  // room for a terminator the value may lack
  if (QVRegGetSetValue(root, subKey, valueName, REG_SZ, reinterpret_cast<LPBYTE>(buf), &size, REG_READ,
                       REG_NO_CREATE)) {
    // Ends the text right after the bytes read: 8 bytes without a terminator are 4 characters, so
    // index 4 becomes zero.
    buf[std::min<DWORD>(size / sizeof(wchar_t), kTextChars - 1)] = 0;
    text = buf;
  }
  return text;
}

BOOL QVDeleteSubKey(HKEY root, LPCWSTR subKey) {
  // An empty name would open the root itself, and the loop below would then delete its sub keys.
  if (!subKey || !*subKey) return FALSE;
  HKEY key = nullptr;
  if (RegOpenKeyExW(root, subKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return TRUE;
  for (;;) {
    wchar_t name[256];
    // Must be set again on each pass, because the call replaces it with the length of the name
    // found.
    DWORD chars = _countof(name);
    // Index 0 every time: once the first child is deleted, the next one moves into its place.
    if (RegEnumKeyExW(key, 0, name, &chars, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    std::wstring child = std::wstring(subKey) + L"\\" + name;
    // Children go first, since RegDeleteKeyW does not remove a key that still has sub keys.
    QVDeleteSubKey(root, child.c_str());
    // Stop rather than loop for ever when a sub key cannot be removed.
    HKEY probe = nullptr;
    if (RegOpenKeyExW(root, child.c_str(), 0, KEY_QUERY_VALUE, &probe) == ERROR_SUCCESS) {
      RegCloseKey(probe);
      break;
    }
  }
  RegCloseKey(key);
  RegDeleteKeyW(root, subKey);
  return TRUE;
}

BOOL QVSetFileRelation(LPCWSTR extensionKey, LPCWSTR typeName, LPCWSTR command, LPCWSTR icon,
                       LPCWSTR description) {
  if (!extensionKey || !typeName) return TRUE;
  std::wstring type = typeName;
  // The extension points to the type name, and the icon, default verb and command hang below that
  // type.
  SetDefaultText(extensionKey, typeName);
  SetDefaultText(typeName, description);
  SetDefaultText((type + L"\\DefaultIcon").c_str(), icon);
  SetDefaultText((type + L"\\Shell").c_str(), L"Open");
  // The file to open is passed as %1: "viewer.exe" is stored as "viewer.exe %1".
  std::wstring open = std::wstring(command ? command : L"") + L" %1";
  SetDefaultText((type + L"\\Shell\\Open\\Command").c_str(), open.c_str());
  return TRUE;
}
