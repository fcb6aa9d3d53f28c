#include "foundation/helpers/money_helpers.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

LPCTSTR Format(LONGLONG fen, CString& result, LPCWSTR prefix, LPCWSTR suffix) {
  // The magnitude unsigned: the most negative amount has no positive twin.
  const bool negative = fen < 0;
  const unsigned long long v =
      negative ? 0ULL - static_cast<unsigned long long>(fen) : static_cast<unsigned long long>(fen);
  wchar_t buf[48];
  std::swprintf(buf, 48, L"%ls%ls%llu.%02llu%ls", prefix, negative ? L"-" : L"", v / 100, v % 100, suffix);
  result = buf;
  return result;
}

bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsBlank(wchar_t c) {
  return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'\v' || c == L'\f';
}

// A decimal number as written: its digits, before and after the point.
struct Written {
  std::wstring digits;
  int whole = 0;     // digits before the point
  int decimals = 0;  // digits after it
  bool point = false;
};

// Reads digits, an optional point and its decimals; returns where it stopped.
const wchar_t* ReadWritten(const wchar_t* p, Written& written) {
  for (; IsDigit(*p); ++p, ++written.whole) written.digits += *p;
  if (*p == L'.') {
    written.point = true;
    for (++p; IsDigit(*p); ++p, ++written.decimals) written.digits += *p;
  }
  return p;
}

// The fen of 0.digits x 10^point yuan, digit by digit under the rule; -1 when
// they would be more than eleven digits (past any amount).
INT64 ToFen(const std::wstring& written, int point, PELK_PRICE_RULE rule) {
  const size_t first = written.find_first_not_of(L'0');
  if (first == std::wstring::npos) return 0;
  const std::wstring digits = written.substr(first);
  const int fenDigits = point - static_cast<int>(first) + 2;
  if (fenDigits > 11) return -1;
  if (fenDigits < 0) return 0;  // below half a fen
  INT64 fen = 0;
  for (int i = 0; i < fenDigits; ++i)
    fen = fen * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - L'0' : 0);
  if (rule == PELK_PRICE_ROUND && fenDigits < static_cast<int>(digits.size()) && digits[fenDigits] >= L'5')
    ++fen;
  return fen;
}

}  // namespace

LPCTSTR PELKFormatPrice(LONGLONG fen, CString& result) { return Format(fen, result, L"", L""); }
LPCTSTR PELKFormatPrice2(LONGLONG fen, CString& result) { return Format(fen, result, L"\uFFE5", L""); }
LPCTSTR PELKFormatPrice3(LONGLONG fen, CString& result) { return Format(fen, result, L"", L"\u5143"); }

DWORD PELKStringToPrice(LPCTSTR text) { return PELKParsePrice(text, PELK_PRICE_ROUND); }

DWORD PELKParsePrice(LPCTSTR text, PELK_PRICE_RULE rule) {
  if (!text) return 0;
  const wchar_t* p = text;
  while (IsBlank(*p)) ++p;
  if (*p == L'-') return 0;
  if (*p == L'+') ++p;
  Written written;
  p = ReadWritten(p, written);
  if (written.digits.empty()) return 0;
  int point = written.whole;
  if (*p == L'e' || *p == L'E') {
    const wchar_t* q = p + 1;
    int sign = 1;
    if (*q == L'+' || *q == L'-') sign = *q++ == L'-' ? -1 : 1;
    if (IsDigit(*q)) {
      long exponent = 0;
      for (; IsDigit(*q); ++q)
        if (exponent < 100000) exponent = exponent * 10 + (*q - L'0');
      point += static_cast<int>(sign * exponent);
    }
  }
  const INT64 fen = ToFen(written.digits, point, rule);
  if (fen < 0 || fen > kPelkMaxFen) return 0;
  return static_cast<DWORD>(fen);
}

PELK_PRICE_READ PELKReadPrice(LPCTSTR text, DWORD& fen) {
  const wchar_t* p = text != nullptr ? text : L"";
  while (IsBlank(*p)) ++p;
  Written written;
  p = ReadWritten(p, written);
  while (IsBlank(*p)) ++p;
  if (*p != L'\0' || (written.point && written.digits.empty())) return PELK_PRICE_NOT_AMOUNT;
  // Past the bound is said as such, however many decimals follow.
  const INT64 cut = ToFen(written.digits, written.whole, PELK_PRICE_CUT);
  if (cut < 0 || cut > kPelkMaxFen) return PELK_PRICE_TOO_LARGE;
  if (written.decimals > 2) return PELK_PRICE_NOT_AMOUNT;
  fen = static_cast<DWORD>(cut);
  return PELK_PRICE_TAKEN;
}

DWORD PELKFloatToPrice(float fen) {
  if (!(fen >= 0) || fen > static_cast<float>(kPelkMaxFen)) return 0;
  double rounded = std::floor(static_cast<double>(fen) + 0.5);
  if (rounded > static_cast<double>(kPelkMaxFen)) return 0;
  return static_cast<DWORD>(rounded);
}
