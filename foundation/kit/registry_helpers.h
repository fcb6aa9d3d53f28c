// Helper kit: content types of files and small registry helpers. Registry calls
// go to the layer's file-backed registry.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/registry.h"
#include "platform/win/types.h"

// The "Content Type" of an extension key (".jpg") under the classes root, into
// buffer; size in bytes, in and out. True when read.
BOOL GetMimeType(LPCWSTR extensionKey, LPBYTE buffer, LPDWORD size);
// The content type of a file name's extension, empty when unknown.
CString AfxGetFileContentType(LPCWSTR fileName);

// Named values of the write and create flags below.
constexpr BOOL REG_WRITE = TRUE, REG_READ = FALSE;
constexpr BOOL REG_CREATE = TRUE, REG_NO_CREATE = FALSE;

// Reads or writes (write set, or create set) one value; a null name is the key's
// default value. size is in bytes, in and out. True when the last call succeeded.
BOOL QVRegGetSetValue(HKEY root, LPCWSTR subKey, LPCWSTR valueName, DWORD type, LPBYTE data, LPDWORD size,
                      BOOL write, BOOL create);
LPBYTE QVRegGetSetBinary(HKEY root, LPCWSTR subKey, LPCWSTR valueName, LPBYTE buffer, LPDWORD size,
                         BOOL write, BOOL create);
// The value read (value itself when reading fails) or written.
DWORD QVRegGetSetDword(HKEY root, LPCWSTR subKey, LPCWSTR valueName, DWORD value, BOOL write, BOOL create);
BOOL QVRegGetSetDword2(HKEY root, LPCWSTR subKey, LPCWSTR valueName, DWORD* value, BOOL write, BOOL create);
// Text up to 259 characters.
LPCWSTR QVRegGetSetString(HKEY root, LPCWSTR subKey, LPCWSTR valueName, CString& text, BOOL write,
                          BOOL create);
// Deletes the key with all its sub keys; false for an empty name, true otherwise.
BOOL QVDeleteSubKey(HKEY root, LPCWSTR subKey);
// Registers a file association under the classes root; steps that fail are passed over.
BOOL QVSetFileRelation(LPCWSTR extensionKey, LPCWSTR typeName, LPCWSTR command, LPCWSTR icon,
                       LPCWSTR description);
