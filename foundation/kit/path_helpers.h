// Helper kit: paths and file names.
//
// Both '\' and '/' separate path parts on input; the normal form uses '/', the
// separator of this system. A path is full (absolute) when it starts with a
// separator. Buffers are sized in characters; working buffers hold MAX_PATH.
// The 8-bit forms work on the bytes of the ANSI code page as they stand (a
// double-byte character is one character, its trail byte never a separator)
// and split a name where the wide forms split its decoded text.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// Folder of the running program (no trailing separator), cut to size characters.
LPWSTR QVGetModulePath(LPWSTR buffer, int size);
BOOL QVIsFullPath(LPCWSTR path);
// A relative path becomes "<program folder>/<path>"; a full path stays.
CString& QVMakeFullPath(CString& path);
// Replaces an existing path by its resolved form; false when it cannot be resolved.
BOOL QVGetLongPath(CString& path);
// False when the name holds one of \ / : * ? " < > |.
BOOL QVCheckFileName(LPCWSTR name);

// The file-name part: the text after the last separator of either kind.
LPCWSTR QVGetFileNameW(LPCWSTR path);
LPCSTR QVGetFileNameA(LPCSTR path);
// The last '.' of the file-name part, or null.
LPCWSTR QVGetFileExtensinW(LPCWSTR path);
LPCSTR QVGetFileExtensinA(LPCSTR path);
// The file-name part up to its last '.', cut to size characters.
LPWSTR QVGetFileNameWithoutExtensionW(LPCWSTR path, LPWSTR buffer, int size);
LPSTR QVGetFileNameWithoutExtensionA(LPCSTR path, LPSTR buffer, int size);
// The file-name part split at its last '.': name (MAX_PATH characters) and
// extension with its dot (extensionSize characters; empty without a dot).
void QVGetFileNameAndExtensionW(LPCWSTR path, LPWSTR name, LPWSTR extension, int extensionSize);
void QVGetFileNameAndExtensionA(LPCSTR path, LPSTR name, LPSTR extension, int extensionSize);
// Splits at the last separator: the normalised folder and the name (each cut to
// size characters; either buffer may be null). 0 for a null path, else 1.
int QVGetDirAndFileNameW(LPCWSTR path, LPWSTR folder, LPWSTR name, int size);
int QVGetDirAndFileNameA(LPCSTR path, LPSTR folder, LPSTR name, int size);
int QVGetDirAndFileNameT(LPCWSTR path, CString& folder, CString& name);

// Normal form: '/' separators, trailing blanks and separators dropped (never the
// first character). Returns the new length. The buffer holds the path's length;
// a positive size also cuts the result to size - 1 characters.
int QVConvertToStandardPathW(LPCWSTR path, LPWSTR buffer, int size);
int QVConvertToStandardPathA(LPCSTR path, LPSTR buffer, int size);
int QVConvertToStandardPathT(LPCWSTR path, CString& result);

// The folder written relative to base ("" when equal, "../x" and so on), compared
// part by part. Returns the length written, -1 when the buffer is too small.
int QVConvertToRelativeDirW(LPCWSTR folder, LPCWSTR base, LPWSTR buffer, int size);
int QVConvertToRelativeDirA(LPCSTR folder, LPCSTR base, LPSTR buffer, int size);
int QVConvertToRelativeDirT(LPCWSTR folder, LPCWSTR base, CString& result);
// The file path written relative to base (a file in base itself gives its name).
int QVConvertToRelativePathW(LPCWSTR path, LPCWSTR base, LPWSTR buffer, int size);
int QVConvertToRelativePathA(LPCSTR path, LPCSTR base, LPSTR buffer, int size);

// The path with its file name replaced; with keepExtension the old name's
// extension is appended to the new name.
CString QVReplaceFileName(LPCWSTR path, LPCWSTR newName, BOOL keepExtension);

// A name in folder that does not exist yet: name itself, or name_NN.ext with the
// next free number. Only the base name of name is used, so the result stays in
// folder; "", "." and ".." are refused. The full path goes into result (MAX_PATH characters); returns
// a pointer to its name part, null without a buffer or when it does not fit.
LPWSTR QVMakeUniqueFileName(LPCWSTR folder, LPCWSTR name, LPWSTR result);
// name12.txt -> name13.txt, name.txt -> name1.txt (result: MAX_PATH characters).
int QVIncreaseFileNameNumber(LPCWSTR name, LPWSTR result);

// True when both paths name the same file (resolved where they exist).
BOOL QVIsSameFile(LPCWSTR first, LPCWSTR second);
