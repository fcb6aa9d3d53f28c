// Helper kit: file existence, folders, C-runtime descriptors, sizes and copies.
// Wide paths; names ending in A take 8-bit paths in the ANSI code page.
#pragma once

#include <cstdio>

#include "platform/win/files.h"
#include "platform/win/types.h"

// True when anything matches the path (files, folders, wildcard matches).
BOOL QVIsFileExist(LPCWSTR path);
BOOL QVDeleteFile(LPCWSTR path);
// Creates the file or truncates it to 0 bytes.
BOOL QVClearFile(LPCWSTR path);
// True when the folder exists or was created together with its missing parents.
BOOL QVCreateDirectory(LPCWSTR path, LPSECURITY_ATTRIBUTES security);

// open(2) flags and mode; missing folders of the path are created when the
// first open fails for them. -1 on failure.
int QVOpenFile(LPCWSTR path, int flags, int mode);
int QVCloseFile(int fd);
int QVReadFile(int fd, void* buffer, unsigned int count);
int QVWriteFile(int fd, const void* buffer, unsigned int count);
int QVFlushFile(int fd);

LONG QVGetFileSize(FILE* stream);
LONG QVGetFileSize(int fd);
LONG QVGetFileSize(LPCWSTR path);  // -1 when the file cannot be opened
INT64 QVGetFileSize64(int fd);
INT64 QVGetFileSize64(LPCWSTR path);  // -1 when the file cannot be opened
UINT64 QVGetFileSizeU64(int fd);
UINT64 QVGetFileSizeU64(LPCWSTR path);  // 0 when the file cannot be opened
BOOL QVSetFileSize(int fd, LONG length);
BOOL QVSetFileSizeU64(int fd, UINT64 length);
LONG QVSeekFile(int fd, LONG offset, int origin);
INT64 QVSeekFileU64(int fd, UINT64 offset, int origin);

// "C:\"-style drive roots, and root folders ("/", "C:", "C:\").
BOOL IsDriverA(LPCSTR text);
BOOL IsDriverW(LPCWSTR text);
BOOL IsRootDirectoryA(LPCSTR text);
BOOL IsRootDirectoryW(LPCWSTR text);

// True when copied, or when both paths name the same file. A failed read, write
// or close reports false.
BOOL QVCopyFile(LPCWSTR source, LPCWSTR destination);
// Copies into folder (created when missing) under the source's file name:
// 1 copied, 0 failed, -1 the destination exists and failIfExists is set. The
// destination path goes into result (size characters) when a buffer is given.
int QVCopyFileToDir(LPCWSTR source, LPCWSTR folder, LPWSTR result, int size, BOOL failIfExists);
BOOL QVRenameFileEx(LPCWSTR oldPath, LPCWSTR newPath);
