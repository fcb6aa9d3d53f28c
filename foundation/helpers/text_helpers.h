// Small text and file chores: code-page text, header parameters, HTML text,
// byte counts, phone numbers and e-mail addresses, file existence and length.
#pragma once

#include <cstdio>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// 8-bit text in codePage (65001 for chat and cloud data) as wide text; null gives empty.
LPCTSTR PELKA2T(LPCSTR text, CString& result, UINT codePage);
// The value after key and separator, e.g. filename="a b.txt" of a header: the
// text between the first two double quotes, or the rest of the text without quotes.
CString PELKParserParameter(LPCTSTR text, LPCTSTR key, TCHAR separator);
// The text after the last separator ('\' or '/'), or the path itself.
LPCTSTR PELKGetPureFileName(LPCTSTR path);
// & < > blank LF CR tab escaped for HTML.
CString PELKStringToHtmlText(CString text);
// "%lld.%02d Byte", " KB", " MB", " GB".
CString PELKFileSizeToString(INT64 bytes);
BOOL PELKIsValidPhoneNumber(LPCTSTR text);
BOOL PELKIsValidEmail(LPCTSTR text);
BOOL PELKIsFileExist(LPCTSTR path);
// -1 when the file cannot be opened.
INT64 PELKGetFileLength(LPCTSTR path);
INT64 PELKGetFileLength(int fd);
LONG PELKGetFileLength(FILE* stream);
// Two lower-case hexadecimal digits per byte.
LPSTR PELKBinaryToHexStr(const BYTE* bytes, int count, LPSTR buffer, int size);
