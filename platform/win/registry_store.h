// The registry's keys and values in memory, and their text form on disk.
//
// The text form is one "[key path]" line per key followed by its values,
// "name"=type:data (@ names the default value); names and string data escape
// '\\', '"', line breaks and nuls. Key paths start with the root's name
// ("HKEY_CURRENT_USER\Software\...") and match without regard to case.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/types.h"

namespace win {

struct RegistryValue {
  std::wstring name;  // empty: the key's default value
  DWORD type = 0;
  std::string data;  // the bytes as the caller gave them
};

class RegistryStore {
 public:
  void Load(std::string_view bytes);
  std::string Save() const;

  // A key exists when it was created or one of its sub keys was.
  bool HasKey(std::wstring_view path) const;
  // Creates the key and its parents; true when the key is new.
  bool CreateKey(std::wstring_view path);
  const RegistryValue* FindValue(std::wstring_view path, std::wstring_view name) const;
  void SetValue(std::wstring_view path, const RegistryValue& value);
  bool DeleteValue(std::wstring_view path, std::wstring_view name);
  // ERROR_SUCCESS, ERROR_FILE_NOT_FOUND, or ERROR_ACCESS_DENIED when it has sub keys.
  LONG DeleteKey(std::wstring_view path);
  // Names of the immediate sub keys, sorted without regard to case.
  std::vector<std::wstring> SubKeys(std::wstring_view path) const;

  // Joins and tidies a key path: '\' separated, no empty parts.
  static std::wstring Normalise(std::wstring_view path);

 private:
  struct Key {
    std::wstring path;
    std::vector<RegistryValue> values;
  };
  std::map<std::wstring, Key> keys_;  // by lower-case path
};

}  // namespace win
