// Code pages: the Windows multi-byte conversions and the process's ANSI code page.
//
// wchar_t is UTF-32 here. UTF-8 is converted by our own codec (it is on every
// database and JSON path); other code pages go through iconv, with one handle
// per thread and direction because iconv handles are not thread-safe.
#pragma once

#include <string>
#include <string_view>

#include "platform/win/types.h"

#define CP_ACP 0
#define CP_OEMCP 1
#define CP_MACCP 2
#define CP_THREAD_ACP 3
#define CP_UTF7 65000
#define CP_UTF8 65001

#define MB_PRECOMPOSED 0x00000001
#define MB_COMPOSITE 0x00000002
#define MB_USEGLYPHCHARS 0x00000004
#define MB_ERR_INVALID_CHARS 0x00000008

#define WC_COMPOSITECHECK 0x00000200
#define WC_DISCARDNS 0x00000010
#define WC_SEPCHARS 0x00000020
#define WC_DEFAULTCHAR 0x00000040
#define WC_NO_BEST_FIT_CHARS 0x00000400
#define WC_ERR_INVALID_CHARS 0x00000080

// Lengths of -1 mean "nul-terminated, terminator included in the count".
// A null destination or a size of 0 returns the size needed. Failure returns 0
// with the last error set (ERROR_INVALID_PARAMETER, ERROR_INSUFFICIENT_BUFFER,
// ERROR_NO_UNICODE_TRANSLATION); a too-small destination is left untouched.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR src, int cbSrc, LPWSTR dst, int cchDst);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR src, int cchSrc, LPSTR dst, int cbDst,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);

UINT GetACP();
UINT GetOEMCP();
BOOL IsValidCodePage(UINT codePage);
BOOL IsDBCSLeadByte(BYTE ch);

namespace win {

// The ANSI code page of the process (default 936). CP_ACP, CP_OEMCP and
// CP_THREAD_ACP all resolve to it. Returns FALSE for a code page we cannot convert.
BOOL SetAnsiCodePage(UINT codePage);

// Conversions for the rest of the code base. Invalid input is replaced
// (U+FFFD from UTF-8, '?' into a code page), never dropped silently.
std::string ToUtf8(std::wstring_view text);
std::wstring FromUtf8(std::string_view text);
std::string ToAnsi(std::wstring_view text);
std::wstring FromAnsi(std::string_view text);
std::string ToCodePage(std::wstring_view text, UINT codePage);
std::wstring FromCodePage(std::string_view text, UINT codePage);
// Replaces `out` by the text's bytes when every character is ASCII (the same
// bytes in UTF-8 and the ANSI code page) and returns true, reusing out's
// room; false (out unspecified) at the first character above 0x7F. Hot paths
// (statements, log lines) convert only what is not ASCII.
bool AssignAscii(std::string& out, std::wstring_view text);

// True when `ch` starts a two-byte character in the given code page (0 = ANSI).
bool IsLeadByte(unsigned char ch, UINT codePage = CP_ACP);
// True when `ch` can be the second byte of a two-byte character in the given
// code page (GBK: 0x40-0xFE without 0x7F). A lead byte followed by anything
// else is a broken character of one byte, and the next byte stands alone.
bool IsTrailByte(unsigned char ch, UINT codePage = CP_ACP);
// The bytes of the character at `p` in 8-bit text of the code page: 2 for a
// lead byte followed by a trail byte, else 1 (0 at the terminator). The
// conversions split text the same way: such a pair is one character even
// when the code page defines none for it (it then decodes to the code page's
// default character, U+30FB in 936).
size_t CharBytes(const char* p, UINT codePage = CP_ACP);
// The same for the first character of text that need not be terminated (0 when empty).
size_t CharBytes(std::string_view text, UINT codePage = CP_ACP);

}  // namespace win

// MFC-style conversion objects: each holds the converted text and converts
// implicitly to a pointer to it, e.g. CT2A(str, CP_UTF8). A null source gives
// a null pointer. Keep the object alive while the pointer is used.
class CW2A {
 public:
  explicit CW2A(LPCWSTR src, UINT codePage = CP_ACP);
  operator LPSTR() { return m_null ? nullptr : m_text.data(); }
  operator LPCSTR() const { return m_null ? nullptr : m_text.c_str(); }

 private:
  std::string m_text;
  bool m_null;
};

class CA2W {
 public:
  explicit CA2W(LPCSTR src, UINT codePage = CP_ACP);
  operator LPWSTR() { return m_null ? nullptr : m_text.data(); }
  operator LPCWSTR() const { return m_null ? nullptr : m_text.c_str(); }

 private:
  std::wstring m_text;
  bool m_null;
};

// Wide to wide: a copy, so that the object behaves like the converting ones.
class CW2W {
 public:
  explicit CW2W(LPCWSTR src, UINT codePage = CP_ACP);
  operator LPWSTR() { return m_null ? nullptr : m_text.data(); }
  operator LPCWSTR() const { return m_null ? nullptr : m_text.c_str(); }

 private:
  std::wstring m_text;
  bool m_null;
};

typedef CW2A CT2A;
typedef CW2A CT2CA;
typedef CW2A CW2CA;
typedef CA2W CA2T;
typedef CA2W CA2CT;
typedef CA2W CA2CW;
typedef CW2W CT2W;
typedef CW2W CW2T;
typedef CW2W CT2CW;
typedef CW2W CW2CT;
