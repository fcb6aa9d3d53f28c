/*
 * Converts one tagged field value to an integer, a float or text. The kind decides which member of
 * the value is read: `integer`, `real` or `text`. Empty and null values convert successfully, to 0
 * or to empty text, so a caller that must recognise NULL has to look at the kind. The functions
 * keep no state.
 */
#include "database/ado/ado_value.h"

#include <cmath>
#include <cstdio>
#include <cwchar>

namespace {

// value + 0.5, truncated toward zero (2.5 -> 3, -2.5 -> -2).
LONGLONG RoundHalfUp(double value) { return static_cast<LONGLONG>(std::trunc(value + 0.5)); }

// Gives empty text if the result does not fit. Even the largest double needs only about 320
// characters with eight decimals, so 512 leaves room.
std::wstring Printf(const wchar_t* format, double value) {
  wchar_t buf[512];
  int n = swprintf(buf, 512, format, value);
  return n < 0 ? std::wstring() : std::wstring(buf, static_cast<size_t>(n));
}

}  // namespace

int AdoToInt64(const AdoValue& v, LONGLONG& out) {
  out = 0;
  switch (v.kind) {
    case AdoValue::kEmpty:
    case AdoValue::kNull: return 1;
    case AdoValue::kI2:
    case AdoValue::kBool:
    case AdoValue::kUI2: out = static_cast<int16_t>(v.integer); return 1;
    case AdoValue::kI1:
    case AdoValue::kUI1: out = static_cast<uint8_t>(v.integer); return 1;
    case AdoValue::kI4:
    case AdoValue::kUI4:
    case AdoValue::kInt: out = static_cast<int32_t>(v.integer); return 1;
    case AdoValue::kI8:
    case AdoValue::kUI8:
    case AdoValue::kCurrency: out = v.integer; return 1;
    case AdoValue::kR4:
    case AdoValue::kR8:
    case AdoValue::kDecimal: out = RoundHalfUp(v.real); return 1;
    // Reads leading digits and ignores the rest: "12abc" gives 12 and "abc" gives 0.
    case AdoValue::kBstr: out = wcstoll(v.text.c_str(), nullptr, 10); return 1;
    default: return 1;
  }
}

int AdoToInt(const AdoValue& v, int& out) {
  LONGLONG wide = 0;
  // A 64-bit kind has no 32-bit reading: it gives 0, as other kinds without one.
  if (v.kind != AdoValue::kI8 && v.kind != AdoValue::kUI8) AdoToInt64(v, wide);
  out = static_cast<int32_t>(wide);
  return 1;
}

// Returns 0, with the value 0, for kinds without a case here, such as dates and blobs.
int AdoToFloat(const AdoValue& v, float& out) {
  out = 0;
  switch (v.kind) {
    case AdoValue::kEmpty:
    case AdoValue::kNull: return 1;
    case AdoValue::kI2:
    case AdoValue::kUI2: out = static_cast<int16_t>(v.integer); return 1;
    case AdoValue::kI1:
    case AdoValue::kUI1: out = static_cast<uint8_t>(v.integer); return 1;
    case AdoValue::kR4:
    case AdoValue::kR8:
    case AdoValue::kDecimal: out = static_cast<float>(v.real); return 1;
    case AdoValue::kI4:
    case AdoValue::kUI4:
    case AdoValue::kInt:
    case AdoValue::kI8:
    // A float holds 24 significant bits, so large integers lose their low digits: 16777217 becomes
    // 16777216.
    case AdoValue::kUI8: out = static_cast<float>(v.integer); return 1;
    // Scales the ten-thousandths back: 12500 gives 1.25. The division is done in double before
    // narrowing.
    case AdoValue::kCurrency: out = static_cast<float>(static_cast<double>(v.integer) / 10000.0); return 1;
    case AdoValue::kBstr: out = static_cast<float>(wcstod(v.text.c_str(), nullptr)); return 1;
    default: return 0;
  }
}

void AdoToText(const AdoValue& v, std::wstring& out) {
  out.clear();
  switch (v.kind) {
    case AdoValue::kEmpty:
    case AdoValue::kNull: return;
    case AdoValue::kI2: out = std::to_wstring(static_cast<int16_t>(v.integer)); return;
    case AdoValue::kUI2: out = std::to_wstring(static_cast<uint16_t>(v.integer)); return;
    // Any nonzero value is true, including the -1 that a VARIANT uses.
    case AdoValue::kBool: out = v.integer ? L"TRUE" : L"FALSE"; return;
    case AdoValue::kI1:
    case AdoValue::kUI1: out = std::to_wstring(static_cast<uint8_t>(v.integer)); return;
    case AdoValue::kI4:
    case AdoValue::kInt: out = std::to_wstring(static_cast<int32_t>(v.integer)); return;
    case AdoValue::kUI4:
    case AdoValue::kUInt: out = std::to_wstring(static_cast<uint32_t>(v.integer)); return;
    // The whole 64-bit value: ids must not lose their high half.
    case AdoValue::kI8: out = std::to_wstring(v.integer); return;
    // The member is signed, so the cast restores the upper half of the range: -1 prints as
    // 18446744073709551615.
    case AdoValue::kUI8: out = std::to_wstring(static_cast<ULONGLONG>(v.integer)); return;
    // Decimals are fixed and zeros are kept: 1.5 gives "1.5000" here and "1.50000000" for the
    // double and decimal kinds below.
    case AdoValue::kR4: out = Printf(L"%.4f", v.real); return;
    case AdoValue::kR8:
    case AdoValue::kDecimal: out = Printf(L"%.8f", v.real); return;
    case AdoValue::kCurrency: {
      // Trailing zeros are cut afterwards: 125000 gives "12.5000", then "12.5".
      out = Printf(L"%.4f", static_cast<double>(v.integer) / 10000.0);
      while (!out.empty() && out.back() == L'0') out.pop_back();
      // 120000 leaves "12." after the zeros, so the point goes too. Zero ends as "0", because the
      // loop stops at the point.
      if (!out.empty() && out.back() == L'.') out.pop_back();
      return;
    }
    case AdoValue::kDate:
    case AdoValue::kBstr: out = v.text; return;
    case AdoValue::kVoid: {
      wchar_t buf[16];
      // Pads with blanks to eight places, so 255 gives six blanks and "ff". Eight hex digits are
      // the most a 32-bit value needs, so the buffer holds them.
      swprintf(buf, 16, L"%8x", static_cast<unsigned>(v.integer));
      out = buf;
      return;
    }
    // Only a placeholder; the content of a binary value is read through its bytes.
    case AdoValue::kBlob: out = L"[BLOB]"; return;
    default: out = L"UN_KNOW"; return;
  }
}
