/*
 * Converts text between wide characters and one code page, and decodes hexadecimal digits into
 * bytes and colours. The converter asks for the needed length first and then fills a buffer of
 * that size; SetText keeps a wide copy and gets the other form from ToMultiByte. The colour parser
 * picks the form by the length of the text and leaves the decoding to QvHexToBytes.
 */
#include "skin/toolkit/qv_codeconv.h"

#include <cstring>
#include <cwchar>

#include "platform/win/codepage.h"

CQVCodeConv::CQVCodeConv(UINT codePage) : m_codePage(codePage) {}

wchar_t* CQVCodeConv::ToWide(const char* text) const {
  if (!text) return nullptr;
  // The length -1 makes the count include the terminator, so the buffer needs no extra element.
  const int n = MultiByteToWideChar(m_codePage, 0, text, -1, nullptr, 0);
  if (n <= 0) return nullptr;
  auto out = std::make_unique<wchar_t[]>(static_cast<size_t>(n));
  if (MultiByteToWideChar(m_codePage, 0, text, -1, out.get(), n) <= 0) return nullptr;
  return out.release();  // the caller's, as the interface has always been
}

char* CQVCodeConv::ToMultiByte(const wchar_t* text) const {
  if (!text) return nullptr;
  const int n = WideCharToMultiByte(m_codePage, 0, text, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 0) return nullptr;
  auto out = std::make_unique<char[]>(static_cast<size_t>(n));
  if (WideCharToMultiByte(m_codePage, 0, text, -1, out.get(), n, nullptr, nullptr) <= 0) return nullptr;
  return out.release();  // the caller's, as the interface has always been
}

void CQVCodeConv::SetText(const wchar_t* text) {
  m_wide.reset();
  m_multi.reset();
  if (!text) return;
  const size_t n = std::wcslen(text) + 1;
  m_wide = std::make_unique<wchar_t[]>(n);
  std::wmemcpy(m_wide.get(), text, n);
  // A failed conversion leaves the multibyte form null while the wide copy stays.
  m_multi.reset(ToMultiByte(text));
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
  // FF8000 gives 0x000080FF; the short FFF is right-aligned to 00 0F FF and gives 0x00FF0F00.
  const BYTE* rgb = withAlpha ? bytes + 1 : bytes;
  return static_cast<COLORREF>(rgb[0]) | (static_cast<COLORREF>(rgb[1]) << 8) |
         (static_cast<COLORREF>(rgb[2]) << 16);
}

int QvHexToBytes(const char* digits, int digitCount, BYTE* out, int outLength) {
  if (!out || outLength <= 0) return 0;
  std::memset(out, 0, static_cast<size_t>(outLength));
  if (!digits || digitCount <= 0) return outLength;
  // The digits ABC into three bytes start at 3 - 2 = 1 and give 00 0A BC. With more digits than
  // fit, the start is held at 0 and the trailing ones are dropped.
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
