#include "skin/toolkit/qv_codeconv.h"

#include <cstring>
#include <cwchar>
#include <new>

#include "platform/win/codepage.h"

CQVCodeConv::CQVCodeConv(UINT codePage) : m_codePage(codePage) {}

CQVCodeConv::~CQVCodeConv() {
  delete[] m_wide;
  delete[] m_multi;
}

wchar_t* CQVCodeConv::ToWide(const char* text) const {
  if (!text) return nullptr;
  const int n = MultiByteToWideChar(m_codePage, 0, text, -1, nullptr, 0);
  if (n <= 0) return nullptr;
  auto* out = new (std::nothrow) wchar_t[n];
  if (!out) return nullptr;
  if (MultiByteToWideChar(m_codePage, 0, text, -1, out, n) <= 0) {
    delete[] out;
    return nullptr;
  }
  return out;
}

char* CQVCodeConv::ToMultiByte(const wchar_t* text) const {
  if (!text) return nullptr;
  const int n = WideCharToMultiByte(m_codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return nullptr;
  auto* out = new (std::nothrow) char[n];
  if (!out) return nullptr;
  if (WideCharToMultiByte(m_codePage, 0, text, -1, out, n, nullptr, nullptr) <= 0) {
    delete[] out;
    return nullptr;
  }
  return out;
}

void CQVCodeConv::SetText(const wchar_t* text) {
  delete[] m_wide;
  delete[] m_multi;
  m_wide = nullptr;
  m_multi = nullptr;
  if (!text) return;
  const size_t n = std::wcslen(text) + 1;
  m_wide = new (std::nothrow) wchar_t[n];
  if (m_wide) std::wmemcpy(m_wide, text, n);
  m_multi = ToMultiByte(text);
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

COLORREF QvParseHexColor(const char* text) {
  if (!text) return 0;
  BYTE bytes[4] = {0, 0, 0, 0};
  const bool withAlpha = std::strlen(text) > 7;
  // Exactly the digits the form has; a shorter text is read as far as it goes.
  const int digits = static_cast<int>(strnlen(text, withAlpha ? 8 : 6));
  QvHexToBytes(text, digits, bytes, withAlpha ? 4 : 3);
  const BYTE* rgb = withAlpha ? bytes + 1 : bytes;
  return static_cast<COLORREF>(rgb[0]) | (static_cast<COLORREF>(rgb[1]) << 8) |
         (static_cast<COLORREF>(rgb[2]) << 16);
}

int QvHexToBytes(const char* digits, int digitCount, BYTE* out, int outLength) {
  if (!out || outLength <= 0) return 0;
  std::memset(out, 0, static_cast<size_t>(outLength));
  if (!digits || digitCount <= 0) return outLength;
  int first = outLength - (digitCount + 1) / 2;
  if (first < 0) first = 0;
  int index = first;
  int i = 0;
  if (digitCount % 2 == 1 && index < outLength) {
    out[index++] = static_cast<BYTE>(HexDigit(digits[i++]));
  }
  while (i + 1 < digitCount && index < outLength) {
    out[index++] = static_cast<BYTE>(HexDigit(digits[i]) * 16 + HexDigit(digits[i + 1]));
    i += 2;
  }
  return first;
}
