// Helper kit: text conversions between wide text, the ANSI code page ("MBS",
// "Mbcs") and UTF-8.
#pragma once

#include "platform/win/types.h"

// Characters written including the terminator; 0 on failure or when the text does
// not fit (the destination then holds an empty text). A null destination asks
// for the size needed.
int QVWCSToMBS(LPSTR destination, LPCWSTR source, int size);
int QVMBSToWCS(LPWSTR destination, LPCSTR source, int size);

// New texts allocated with new[] (release with delete[]); null on failure.
LPWSTR QVUtf8ToUnicode(LPCSTR text);
LPSTR QVUnicodeToUtf8(LPCWSTR text);
LPWSTR QVMbcsToUnicode(LPCSTR text);
LPSTR QVUnicodeToMbcs(LPCWSTR text);
LPSTR QVMbcsToUtf8(LPCSTR text);
LPSTR QVUtf8ToMbcs(LPCSTR text);
