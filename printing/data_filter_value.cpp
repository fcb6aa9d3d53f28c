/*
 * Turns one field of a record into text and back, switching on the column's type and reaching the
 * field through its place in the record. The two writers, for keyed entries and for whole tables,
 * differ in how they write unsigned numbers, and the one parser accepts both forms. A false result
 * means the type is not handled there, and the output is left untouched.
 */
#include "printing/data_filter_value.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/xml/markup.h"

namespace {

// The numbers of 32-bit fields travel as their bits: a UINT above the signed
// range is written negative by "%ld" and must read back as the same UINT.
DWORD Low32(const void* record, int place) { return QVFieldAt<DWORD>(record, place); }

LPCTSTR FormatFloat(float value, CString& text) {
  char buf[64];
  // The largest float has 39 digits before the point, so with sign, point and six decimals it
  // takes 47 characters and fits the buffer.
  auto res = std::to_chars(buf, buf + sizeof(buf), value, std::chars_format::fixed, 6);
  text = CString(std::string(buf, res.ptr).c_str());
  return text;
}

}  // namespace

LONGLONG FilterParseInt64(LPCTSTR text) {
  if (text == nullptr) return 0;
  const wchar_t* p = text;
  while (*p == L' ' || *p == L'\t' || *p == L'\n' || *p == L'\r' || *p == L'\v' || *p == L'\f') ++p;
  bool negative = false;
  if (*p == L'+' || *p == L'-') negative = *p++ == L'-';
  uint64_t value = 0;
  for (; *p >= L'0' && *p <= L'9'; ++p) {
    const uint64_t digit = static_cast<uint64_t>(*p - L'0');
    // Tested before multiplying, as the product could wrap unnoticed. For 18446744073709551615 the
    // last step has value 1844674407370955161 and digit 5, which just passes; a last digit of 6
    // would not.
    if (value > (std::numeric_limits<uint64_t>::max() - digit) / 10)
      return negative ? std::numeric_limits<LONGLONG>::min() : static_cast<LONGLONG>(~0ULL);
    value = value * 10 + digit;
  }
  // Negated as unsigned, where wrapping is defined: "-9223372036854775808" gives the smallest
  // LONGLONG without signed overflow.
  if (negative) value = 0 - value;
  return static_cast<LONGLONG>(value);
}

bool FilterFormatKeyValue(const void* record, const tagFILED_DEFINE& column, CString& text) {
  switch (column.type) {
    case FIELD_TYPE_INT:
    case FIELD_TYPE_UINT:
    case FIELD_TYPE_BOOL:
    case FIELD_TYPE_ID: text.Format(L"%ld", static_cast<LONG>(Low32(record, column.place))); return true;
    case FIELD_TYPE_STRING: text = QVFieldAt<CString>(record, column.place); return true;
    case FIELD_TYPE_DATETIME: text.Format(L"%I64d", QVFieldAt<LONGLONG>(record, column.place)); return true;
    // 64-bit numbers and floats end here, so a keyed column of those types gets no entry.
    default: return false;
  }
}

bool FilterFormatColumnValue(const void* record, const tagFILED_DEFINE& column, CString& text) {
  switch (column.type) {
    case FIELD_TYPE_INT: text.Format(L"%ld", QVFieldAt<int>(record, column.place)); return true;
    case FIELD_TYPE_UINT: text.Format(L"%lu", QVFieldAt<UINT>(record, column.place)); return true;
    // A negative number is written as its unsigned bits: -1 becomes "18446744073709551615", which
    // FilterParseInt64 turns back into -1.
    case FIELD_TYPE_INT64: text.Format(L"%I64u", QVFieldAt<LONGLONG>(record, column.place)); return true;
    case FIELD_TYPE_BOOL: text.Format(L"%d", QVFieldAt<int>(record, column.place)); return true;
    case FIELD_TYPE_STRING: text = QVFieldAt<CString>(record, column.place); return true;
    case FIELD_TYPE_DATETIME: text.Format(L"%I64d", QVFieldAt<LONGLONG>(record, column.place)); return true;
    case FIELD_TYPE_ID: text.Format(L"%u", QVFieldAt<UINT>(record, column.place)); return true;
    case FIELD_TYPE_FLOAT: FormatFloat(QVFieldAt<float>(record, column.place), text); return true;
    default: return false;
  }
}

bool FilterParseValue(void* record, const tagFILED_DEFINE& column, LPCTSTR text) {
  switch (column.type) {
    case FIELD_TYPE_INT:
    case FIELD_TYPE_UINT:
    case FIELD_TYPE_BOOL:
    case FIELD_TYPE_ID:
      // The cast keeps the low 32 bits: "-1" and "4294967295" both store 0xFFFFFFFF, so the text
      // of either writer restores the same UINT.
      QVFieldAt<DWORD>(record, column.place) = static_cast<DWORD>(FilterParseInt64(text));
      return true;
    case FIELD_TYPE_INT64:
    case FIELD_TYPE_DATETIME: QVFieldAt<LONGLONG>(record, column.place) = FilterParseInt64(text); return true;
    case FIELD_TYPE_STRING: QVFieldAt<CString>(record, column.place) = text; return true;
    case FIELD_TYPE_FLOAT: {
      // Numbers are ASCII; anything else only ends the number.
      std::string narrow;
      for (const wchar_t* p = text ? text : L""; *p; ++p) narrow += *p < 0x80 ? static_cast<char>(*p) : '?';
      QVFieldAt<float>(record, column.place) = MarkupStrToFloat(narrow.c_str());
      return true;
    }
    default: return false;
  }
}
