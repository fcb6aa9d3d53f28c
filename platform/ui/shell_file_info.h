// The shell's information about a file or a file type: its icon, type name
// and display name, from the desktop's content types and icon themes.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/win/files.h"
#include "platform/win/types.h"

struct SHFILEINFOW {
  HICON hIcon;  // the caller destroys it with DestroyIcon
  int iIcon;
  DWORD dwAttributes;
  WCHAR szDisplayName[MAX_PATH];
  WCHAR szTypeName[80];  // left empty: no type names here
};
typedef SHFILEINFOW SHFILEINFO;

#define SHGFI_LARGEICON 0x000u
#define SHGFI_SMALLICON 0x001u
#define SHGFI_USEFILEATTRIBUTES 0x010u
#define SHGFI_ICON 0x100u
#define SHGFI_DISPLAYNAME 0x200u

// Fills info for the flags asked: the icon (32 x 32 large, 16 x 16 small)
// and the display name (the path's last part). The type comes from the name;
// with SHGFI_USEFILEATTRIBUTES the file need not exist and
// FILE_ATTRIBUTE_DIRECTORY in attributes means a folder, otherwise the path
// must exist. A type without a theme icon gets a plain document icon.
// Returns nonzero on success, 0 for a null path or info, or a missing file.
DWORD_PTR SHGetFileInfoW(LPCWSTR path, DWORD attributes, SHFILEINFOW* info, UINT infoSize, UINT flags);
