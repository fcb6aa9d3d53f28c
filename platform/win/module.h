// The running program's file name and the program folder.
//
// The program folder is the folder of the executable; tests point it at a
// temporary folder with win::SetProgramFolder.
#pragma once

#include <string>

#include "platform/win/types.h"

// hModule null names the executable. Returns the length copied; when the
// buffer is too small the name is cut to nSize-1 characters, nSize is
// returned and the last error is ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE hModule, LPWSTR lpFilename, DWORD nSize);
inline DWORD GetModuleFileName(HMODULE hModule, LPWSTR lpFilename, DWORD nSize) {
  return GetModuleFileNameW(hModule, lpFilename, nSize);
}
// The executable's handle; only null (this program) is meaningful here.
HMODULE GetModuleHandleW(LPCWSTR lpModuleName);
inline HMODULE GetModuleHandle(LPCWSTR lpModuleName) { return GetModuleHandleW(lpModuleName); }

namespace win {

// Overrides the program folder; an empty text returns to the executable's folder.
void SetProgramFolder(const std::wstring& folder);
// The program folder, without a trailing '/'.
std::wstring GetProgramFolder();
// Full path of the executable as the program sees it (override applied).
std::wstring GetProgramFile();
// The folder, without a trailing '/', of the loaded object (shared library or
// executable) that holds the address: a library finds files shipped beside
// it. Code linked into the executable, or an address in no loaded object,
// gives the executable's folder. While the program folder is overridden every
// object counts as living in it.
std::wstring GetModuleFolder(const void* address);

}  // namespace win
