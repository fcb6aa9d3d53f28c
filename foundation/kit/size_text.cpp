/*
 * Turns byte counts into short texts with a unit. The 64-bit form splits the count by shifts and
 * masks and stops at GB, while the 32-bit form finds the unit by logarithm. Both buffer forms go
 * through CopyOut, which cuts the text to fit.
 */
#include "foundation/kit/size_text.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

const wchar_t* const kUnits[] = {L" Bytes", L" KB", L" MB", L" GB", L" TB", L" PB", L" EB", L" ZB", L" YB"};

std::wstring Text64(UINT64 count) {
  if (count == 0) return L"0 Bytes";
  UINT64 gb = 0, mb = 0, kb = 0, bytes = 0;
  // The test is strict, so exactly 2^30 bytes stay in the next step and read "1024.00 MB".
  if (count > (1ULL << 30)) {
    gb = count >> 30;
    count &= (1ULL << 30) - 1;
  }
  if (count > (1ULL << 20)) {
    mb = count >> 20;
    count &= (1ULL << 20) - 1;
  }
  if (count > 1024) {
    kb = count / 1024;
    bytes = count % 1024;
  } else {
    bytes = count;
  }
  wchar_t buf[64];
  // Only the next smaller unit feeds the decimals: 1610612736 bytes give gb 1 and mb 512, so 1 +
  // 512/1024 reads "1.50 GB".
  if (gb)
    std::swprintf(buf, 64, L"%.2f%ls", static_cast<double>(gb) + static_cast<double>(mb) / 1024, kUnits[3]);
  else if (mb)
    std::swprintf(buf, 64, L"%.2f%ls", static_cast<double>(mb) + static_cast<double>(kb) / 1024, kUnits[2]);
  else if (kb)
    std::swprintf(buf, 64, L"%.2f%ls", static_cast<double>(kb) + static_cast<double>(bytes) / 1024,
                  kUnits[1]);
  else
    std::swprintf(buf, 64, L"%llu%ls", static_cast<unsigned long long>(bytes), kUnits[0]);
  return buf;
}

// Value in its unit rounded to two decimals, and the unit's index.
double Value32(UINT count, int* unit) {
  // The count must not be zero, as its logarithm has no finite value; both callers handle zero
  // first. A 32-bit count gives at most index 3, GB.
  int index = static_cast<int>(std::floor(std::log(static_cast<double>(count)) / std::log(1024.0)));
  if (index < 0) index = 0;
  double value = static_cast<double>(count) / std::pow(1024.0, index);
  *unit = index;
  return std::floor(value * 100 + 0.5) / 100;
}

LPWSTR CopyOut(const std::wstring& text, LPWSTR buffer, int size) {
  // A null buffer or a size below 1 leaves no room even for the terminator, so nothing is written.
  if (!buffer || size <= 0) return buffer;
  size_t n = std::min(text.size(), static_cast<size_t>(size - 1));
  text.copy(buffer, n);
  buffer[n] = 0;
  return buffer;
}

}  // namespace

CString QVFormatFileSize64(UINT64 bytes) { return CString(Text64(bytes).c_str()); }

LPWSTR QVFormatFileSize64(UINT64 bytes, LPWSTR buffer, int size) {
  return CopyOut(Text64(bytes), buffer, size);
}

CString QVFormatFileSize32(UINT bytes) {
  if (bytes == 0) return CString(L"0 Bytes");
  int unit = 0;
  double value = Value32(bytes, &unit);
  wchar_t buf[64];
  std::swprintf(buf, 64, L"%.2f%ls", value, kUnits[unit]);
  return CString(buf);
}

LPWSTR QVFormatFileSize32(UINT bytes, LPWSTR buffer, int size) {
  if (bytes == 0) return CopyOut(L"0 Bytes", buffer, size);
  int unit = 0;
  double value = Value32(bytes, &unit);
  wchar_t buf[64];
  // The value was rounded to two decimals before the cast drops them: 1536 bytes give "1 KB", but
  // 2044 bytes round to 2.00 and give "2 KB".
  std::swprintf(buf, 64, L"%u%ls", static_cast<unsigned>(value), kUnits[unit]);
  return CopyOut(buf, buffer, size);
}
