// Resources written in code, registered per module handle.
//
// A program or library registers its resources (dialog templates, string tables,
// menus, icons, cursors, bitmaps, any typed bytes) under its module handle at start;
// the usual look-ups then find them by module, type and name or id. A library of ours
// gets its module handle from win::RegisterModule with the file name it would have on
// Windows, so GetModuleHandleW finds it by that name too.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/win/global_memory.h"
#include "platform/win/types.h"

#ifndef MAKEINTRESOURCEW
#define MAKEINTRESOURCEW(i) ((LPWSTR)((ULONG_PTR)((WORD)(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEW
#define IS_INTRESOURCE(r) ((((ULONG_PTR)(r)) >> 16) == 0)
#endif

#define RT_CURSOR MAKEINTRESOURCEW(1)
#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_DIALOG MAKEINTRESOURCEW(5)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_CURSOR MAKEINTRESOURCEW(12)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)
#define RT_HTML MAKEINTRESOURCEW(23)

struct HRSRC__;
typedef HRSRC__* HRSRC;

// Looks in hModule (null: the program) for the resource; names are ids
// (MAKEINTRESOURCE) or texts compared without case, as on Windows. Null and
// ERROR_RESOURCE_TYPE_NOT_FOUND / ERROR_RESOURCE_NAME_NOT_FOUND when absent.
HRSRC FindResourceW(HMODULE hModule, LPCWSTR lpName, LPCWSTR lpType);
// The resource's bytes stay valid while the module's resources are registered.
HGLOBAL LoadResource(HMODULE hModule, HRSRC hResInfo);
LPVOID LockResource(HGLOBAL hResData);
DWORD SizeofResource(HMODULE hModule, HRSRC hResInfo);
inline BOOL FreeResource(HGLOBAL) { return FALSE; }

// Copies string uID of hInstance (null: the program) into lpBuffer, cut to
// cchBufferMax-1 characters and terminated; returns the characters copied, 0 when
// absent. With cchBufferMax 0, lpBuffer receives a read-only pointer to the text
// (not terminated) and the text's full length is returned.
int LoadStringW(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax);
inline int LoadString(HINSTANCE hInstance, UINT uID, LPWSTR lpBuffer, int cchBufferMax) {
  return LoadStringW(hInstance, uID, lpBuffer, cchBufferMax);
}

namespace win {

// A module handle for one of our libraries, made once per file name ("x.dll");
// the same name gives the same handle. GetModuleHandleW(name) finds it afterwards.
HMODULE RegisterModule(LPCWSTR fileName);
// The handle registered under fileName (case ignored), else null.
HMODULE FindRegisteredModule(LPCWSTR fileName);

// Adds or replaces a resource; type and name are ids or texts.
void AddResource(HMODULE module, LPCWSTR type, LPCWSTR name, std::vector<BYTE> bytes);
// Adds or replaces strings of the module's string table.
void AddStrings(HMODULE module, std::initializer_list<std::pair<UINT, LPCWSTR>> strings);
void AddString(HMODULE module, UINT id, LPCWSTR text);
// Forgets everything registered for the module (tests; a library unloading).
void RemoveResources(HMODULE module);

}  // namespace win
