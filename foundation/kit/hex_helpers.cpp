/*
 * Converts between bytes and hexadecimal text, and builds on that for numbers, colours and
 * comparisons. QVHexStrToBinary right-aligns its bytes in a zeroed buffer, which lets
 * QVHexCharToDword read short texts as plain numbers. The formatting functions write lower-case
 * digits and work within the buffer size they are given.
 */
#include "foundation/kit/hex_helpers.h"

#include <strings.h>
#include <cstring>
#include <cwchar>
#include <memory>
#include <new>

namespace {

const char kDigits[] = "0123456789abcdef";

template <typename C>
int FormatBinary(C* buffer, int size, const BYTE* bytes, int count, int perLine) {
  if (!buffer || size <= 0) return 0;
  int n = 0;
  for (int i = 0; bytes && i < count; ++i) {
    bool lineEnd = perLine > 0 && (i + 1) % perLine == 0;
    int need = 2 + (lineEnd ? 1 : 0);
    // A byte and its line feed are written together or not at all, with one place kept for the
    // terminator. With perLine 2, a size of 6 holds "0a1b" and its feed; a size of 5 stops after
    // "0a".
    if (n + need > size - 1) break;
    buffer[n++] = kDigits[bytes[i] >> 4];
    buffer[n++] = kDigits[bytes[i] & 15];
    if (lineEnd) buffer[n++] = '\n';
  }
  buffer[n] = 0;
  return n;
}

}  // namespace

int QVHexCharToInt(WCHAR ch) {
  if (ch >= L'0' && ch <= L'9') return ch - L'0';
  if (ch >= L'A' && ch <= L'F') return ch - L'A' + 10;
  if (ch >= L'a' && ch <= L'f') return ch - L'a' + 10;
  return -1;
}

int QVHexStrToBinary(LPCWSTR text, int length, BYTE* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  std::memset(buffer, 0, static_cast<size_t>(size));
  if (!text) return size;
  if (length <= 0) length = static_cast<int>(std::wcslen(text));
  if (length == 0) return size;
  int bytes = (length + 1) / 2;
  // The start is chosen so that the last byte lands at the end of the buffer. "abc" in 4 bytes
  // needs 2, so first is 2 and the buffer becomes 00 00 0a bc.
  int first = bytes > size ? 0 : size - bytes;
  int out = first;
  int i = 0;
  if (length % 2) buffer[out++] = static_cast<BYTE>(QVHexCharToInt(text[i++]));
  for (; i + 1 < length && out < size; i += 2)
    buffer[out++] = static_cast<BYTE>(QVHexCharToInt(text[i]) * 16 + QVHexCharToInt(text[i + 1]));
  return first;
}

LPSTR QVBinaryToHexStr(const BYTE* bytes, int count, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return buffer;
  std::memset(buffer, 0, static_cast<size_t>(size));
  // One character is set aside for the terminator, which the memset has already supplied: a size
  // of 7 takes 3 bytes as 6 digits.
  int max = (size - 1) / 2;
  for (int i = 0; bytes && i < count && i < max; ++i) {
    buffer[2 * i] = kDigits[bytes[i] >> 4];
    buffer[2 * i + 1] = kDigits[bytes[i] & 15];
  }
  return buffer;
}

DWORD QVHexCharToDword(LPCWSTR text, int length) {
  BYTE b[4];
  // Relies on the right alignment: "1F" fills just b[3] and gives 0x1F, and a null text leaves
  // four zero bytes and gives 0.
  QVHexStrToBinary(text, length, b, 4);
  return (DWORD(b[0]) << 24) | (DWORD(b[1]) << 16) | (DWORD(b[2]) << 8) | b[3];
}

DWORD QVStringToColor(LPCWSTR text) {
  if (!text) return 0;
  // Only the digits that are there are decoded: a short text or one with a
  // character that is no hexadecimal digit is no colour.
  const size_t length = std::wcslen(text);
  if (length < 6) return 0;
  // A text of 7 characters is read by its first 6, and one longer than 8 by its first 8.
  const int digits = length < 8 ? 6 : 8;
  for (int i = 0; i < digits; ++i) {
    if (QVHexCharToInt(text[i]) < 0) return 0;
  }
  BYTE b[4] = {0, 0, 0, 0};
  // Starting at b + 1 puts red, green and blue in b[1] to b[3], the same places as in the form
  // with alpha. "FF8000" then gives 0x000080FF.
  if (digits == 6) {
    QVHexStrToBinary(text, 6, b + 1, 3);
  } else {
    QVHexStrToBinary(text, 8, b, 4);
  }
  return DWORD(b[1]) | (DWORD(b[2]) << 8) | (DWORD(b[3]) << 16);
}

int QVCompareBinaryAndHexStr(const BYTE* bytes, int count, LPCSTR text, int maxCount) {
  if (count < 0) count = 0;
  size_t size = static_cast<size_t>(count) * 2 + 1;
  std::unique_ptr<char[]> hex(new (std::nothrow) char[size]);
  if (!hex) return -1;
  QVBinaryToHexStr(bytes, count, hex.get(), static_cast<int>(size));
  // A maxCount of 0 or less compares no characters and so reports equality. A null text counts as
  // empty.
  return strncasecmp(hex.get(), text ? text : "", maxCount > 0 ? static_cast<size_t>(maxCount) : 0);
}

int QVFormatBinaryW(LPWSTR buffer, int size, const BYTE* bytes, int count, int perLine) {
  return FormatBinary(buffer, size, bytes, count, perLine);
}

int QVFormatBinaryA(LPSTR buffer, int size, const BYTE* bytes, int count, int perLine) {
  return FormatBinary(buffer, size, bytes, count, perLine);
}
