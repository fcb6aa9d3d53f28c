// Copying and moving files.
#pragma once

#include "platform/win/types.h"

#define MOVEFILE_REPLACE_EXISTING 0x00000001u
#define MOVEFILE_COPY_ALLOWED 0x00000002u
#define MOVEFILE_WRITE_THROUGH 0x00000008u

// Without MOVEFILE_REPLACE_EXISTING an existing target fails with
// ERROR_ALREADY_EXISTS. Across file systems the file is copied and the source
// deleted when MOVEFILE_COPY_ALLOWED is set (folders cannot be);
// otherwise ERROR_NOT_SAME_DEVICE.
BOOL MoveFileExW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, DWORD dwFlags);
// MoveFileExW with MOVEFILE_COPY_ALLOWED.
BOOL MoveFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName);
// The copy gets the source's times. An existing target fails with
// ERROR_FILE_EXISTS when bFailIfExists is set; the source copied onto itself
// fails with ERROR_SHARING_VIOLATION. A failed copy leaves no new file behind.
BOOL CopyFileW(LPCWSTR lpExistingFileName, LPCWSTR lpNewFileName, BOOL bFailIfExists);

inline BOOL MoveFile(LPCWSTR a, LPCWSTR b) { return MoveFileW(a, b); }
inline BOOL MoveFileEx(LPCWSTR a, LPCWSTR b, DWORD f) { return MoveFileExW(a, b, f); }
inline BOOL CopyFile(LPCWSTR a, LPCWSTR b, BOOL f) { return CopyFileW(a, b, f); }
