/*
 * Escapes and restores file names and URLs in place, each call building its result in a second
 * string and assigning it at the end. File names are handled per wide character, URLs per UTF-8
 * byte, so the two escape forms are not interchangeable.
 */
#include "foundation/kit/url_escape.h"

#include <cstring>
#include <cwchar>
#include <string>

#include "foundation/kit/hex_helpers.h"
#include "platform/win/codepage.h"

namespace {

// wcschr also finds the terminator, so a null character has to be ruled out first.
bool IsFileNameSpecial(WCHAR c) { return c == L'\r' || c == L'\n' || (c && std::wcschr(L"\\/:*?\"<>|", c)); }

bool IsBlank(WCHAR c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// Characters a URL keeps as they are: RFC 3986 unreserved and the delimiters that
// give a URL its structure ('$', '+' and ',' are escaped as they always were here).
bool KeptInUrl(char c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  return c && std::strchr("-._~:/?#[]@!&'()*;=", c) != nullptr;
}

}  // namespace

CString& QVEncodeFileName(CString& text) {
  std::wstring s = static_cast<LPCWSTR>(text);
  size_t b = 0, e = s.size();
  while (b < e && IsBlank(s[b])) ++b;
  while (e > b && IsBlank(s[e - 1])) --e;
  std::wstring out;
  for (size_t i = b; i < e; ++i) {
    WCHAR c = s[i];
    if (c == L'%') {
      out += L"%%";
    } else if (IsFileNameSpecial(c)) {
      wchar_t buf[8];
      std::swprintf(buf, 8, L"%%%02x", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += c;
    }
  }
  text = out.c_str();
  return text;
}

CString& QVDecodeFileName(CString& text) {
  std::wstring s = static_cast<LPCWSTR>(text);
  std::wstring out;
  for (size_t i = 0; i < s.size(); ++i) {
    // Both percent signs are consumed together, so "%%41" gives the text "%41"; taking them singly
    // would go on to decode "%41" as 'A'.
    if (s[i] == L'%' && i + 1 < s.size() && s[i + 1] == L'%') {
      out += L'%';
      ++i;
    } else if (s[i] == L'%' && i + 2 < s.size() && QVHexCharToInt(s[i + 1]) >= 0 &&
               QVHexCharToInt(s[i + 2]) >= 0) {
      out += static_cast<WCHAR>(QVHexCharToInt(s[i + 1]) * 16 + QVHexCharToInt(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  text = out.c_str();
  return text;
}

CString& QVEncodeUrl(CString& text, LPCWSTR extraCharacters) {
  std::string extra = extraCharacters ? win::ToUtf8(extraCharacters) : std::string();
  std::string bytes = win::ToUtf8(static_cast<LPCWSTR>(text));
  static const char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (char c : bytes) {
    // '%' is not among the kept characters, so encoding twice changes the text again: "%20"
    // becomes "%2520".
    if (KeptInUrl(c) && extra.find(c) == std::string::npos) {
      out += c;
    } else {
      // char may be signed; without the cast a byte such as 0xC3 could give a negative index into
      // kHex.
      unsigned char u = static_cast<unsigned char>(c);
      out += '%';
      out += kHex[u >> 4];
      out += kHex[u & 15];
    }
  }
  text = win::FromUtf8(out).c_str();
  return text;
}

CString& QVDecodeUrl(CString& text) {
  // Bytes are collected first and converted together at the end, because one character can span
  // several escapes: "%C3%A9" is a single letter.
  std::string bytes = win::ToUtf8(static_cast<LPCWSTR>(text));
  std::string out;
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '%' && i + 2 < bytes.size() && QVHexCharToInt(bytes[i + 1]) >= 0 &&
        QVHexCharToInt(bytes[i + 2]) >= 0) {
      out += static_cast<char>(QVHexCharToInt(bytes[i + 1]) * 16 + QVHexCharToInt(bytes[i + 2]));
      i += 2;
    } else {
      out += bytes[i];
    }
  }
  text = win::FromUtf8(out).c_str();
  return text;
}
