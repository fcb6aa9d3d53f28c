/*
 * Keeps resources and strings in process-wide maps keyed by module handle and answers the Windows
 * look-up calls from them. RegisterModule hands out a handle, AddResource and AddStrings fill the
 * entry under it, and FindResourceW, LoadResource and LockResource lead from type and name to the
 * bytes. One mutex guards the maps, but LoadResource and SizeofResource read through the HRSRC
 * without taking it, so an HRSRC must not be used after RemoveResources has run for its module.
 */
#include "platform/win/resources.h"

#include <cwctype>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include <algorithm>
#include "platform/win/module.h"

// One registered resource; HRSRC points at it. Entries are never moved or freed
// while the module is registered, so handed-out pointers stay valid.
struct HRSRC__ {
  std::vector<BYTE> bytes;
};

namespace {

// A type or name: an id below 0x10000, else an upper-cased text (names match
// without case).
struct ResourceKey {
  WORD id = 0;
  std::wstring text;
  auto operator<=>(const ResourceKey&) const = default;
};

// The id test comes first because an id is a small number in a pointer's place and must not be
// dereferenced. "#123" and MAKEINTRESOURCEW(123) both give id 123 with empty text, so either form
// finds the other.
ResourceKey KeyOf(LPCWSTR value) {
  ResourceKey key;
  if (IS_INTRESOURCE(value)) {
    key.id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(value));
    return key;
  }
  // "#123" names id 123, as the resource compiler reads it.
  if (value[0] == L'#') {
    key.id = static_cast<WORD>(std::wcstoul(value + 1, nullptr, 10));
    return key;
  }
  for (const wchar_t* p = value; *p; ++p) key.text.push_back(static_cast<wchar_t>(std::towupper(*p)));
  return key;
}

struct ModuleResources {
  // Type first, then name: the reverse of FindResourceW's argument order.
  std::map<std::pair<ResourceKey, ResourceKey>, std::unique_ptr<HRSRC__>> resources;
  std::map<UINT, std::wstring> strings;
};

struct Registry {
  std::mutex lock;
  std::map<HMODULE, ModuleResources> modules;
  // The address of the one-byte allocation serves as the handle, so it is unique while the token
  // lives, and RemoveResources leaves it in place.
  std::map<std::wstring, std::unique_ptr<char>> moduleTokens;  // upper-cased file name
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

// Called with the registry's lock held; that mutex is not recursive, so GetModuleHandleW(nullptr)
// must not come back into a function here that locks it.
HMODULE Resolve(HMODULE module) { return module ? module : GetModuleHandleW(nullptr); }

std::wstring UpperName(LPCWSTR text) {
  std::wstring upper;
  for (const wchar_t* p = text; *p; ++p) upper.push_back(static_cast<wchar_t>(std::towupper(*p)));
  return upper;
}

}  // namespace

HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType) {
  if (!lpName || !lpType) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto module = registry.modules.find(Resolve(hModule));
  if (module == registry.modules.end()) {
    SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
    return nullptr;
  }
  const ResourceKey type = KeyOf(lpType);
  const auto found = module->second.resources.find({type, KeyOf(lpName)});
  if (found != module->second.resources.end()) return found->second.get();
  bool typeKnown = false;
  // Runs after a miss, to tell an unknown type from a known type that lacks this name.
  for (const auto& entry : module->second.resources) typeKnown = typeKnown || entry.first.first == type;
  SetLastError(typeKnown ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND);
  return nullptr;
}

HGLOBAL LoadResource(HMODULE, HRSRC hResInfo) {
  if (!hResInfo) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  return hResInfo->bytes.data();
}

LPVOID LockResource(HGLOBAL hResData) { return hResData; }

DWORD SizeofResource(HMODULE, HRSRC hResInfo) {
  if (!hResInfo) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  return static_cast<DWORD>(hResInfo->bytes.size());
}

int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  if (!lpBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  const std::wstring* text = nullptr;
  const auto module = registry.modules.find(Resolve(hInstance));
  if (module != registry.modules.end()) {
    // AddStrings masks ids the same way, so 0x10005 and 5 mean the same string.
    const auto found = module->second.strings.find(uID & 0xFFFF);
    if (found != module->second.strings.end()) text = &found->second;
  }
  if (cchBufferMax == 0) {
    // The caller reads the stored text in place; it stays valid until the
    // string is replaced or the module's resources are removed.
    *reinterpret_cast<const wchar_t**>(lpBuffer) = text ? text->c_str() : nullptr;
    if (!text) SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return text ? static_cast<int>(text->size()) : 0;
  }
  if (!text) {
    lpBuffer[0] = L'\0';
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return 0;
  }
  // Leaves room for the terminator: "Hello" with cchBufferMax 4 copies "Hel" and returns 3; with 1
  // the buffer gets just the terminator and the result is 0.
  const size_t count = std::min(text->size(), static_cast<size_t>(cchBufferMax) - 1);
  text->copy(lpBuffer, count);
  lpBuffer[count] = L'\0';
  return static_cast<int>(count);
}

namespace win {

HMODULE RegisterModule(LPCWSTR fileName) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  std::unique_ptr<char>& token = registry.moduleTokens[UpperName(fileName)];
  if (!token) token = std::make_unique<char>();
  return token.get();
}

HMODULE FindRegisteredModule(LPCWSTR fileName) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  const auto found = registry.moduleTokens.find(UpperName(fileName));
  return found == registry.moduleTokens.end() ? nullptr : found->second.get();
}

void AddResource(HMODULE module, LPCWSTR type, LPCWSTR name, std::vector<BYTE> bytes) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // The indexing creates a missing module entry or resource slot; a new slot holds null, which
  // tells adding from replacing.
  auto& entry = registry.modules[Resolve(module)].resources[{KeyOf(type), KeyOf(name)}];
  if (entry) {
    // Replacing the bytes inside the existing entry keeps an HRSRC found earlier usable.
    entry->bytes = std::move(bytes);
  } else {
    entry = std::make_unique<HRSRC__>(HRSRC__{std::move(bytes)});
  }
}

void AddStrings(HMODULE module, std::initializer_list<std::pair<UINT, LPCWSTR>> strings) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  auto& table = registry.modules[Resolve(module)].strings;
  // Null text is stored as an empty string, which LoadStringW finds and returns as length 0
  // without setting an error.
  for (const auto& [id, text] : strings) table.insert_or_assign(id & 0xFFFF, std::wstring(text ? text : L""));
}

void AddString(HMODULE module, UINT id, LPCWSTR text) { AddStrings(module, {{id, text}}); }

void RemoveResources(HMODULE module) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.lock);
  // Frees the module's entries and strings together; its handle stays registered by file name.
  registry.modules.erase(Resolve(module));
}

}  // namespace win
