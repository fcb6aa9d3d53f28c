#include "foundation/helpers/money_helpers.h"

#include <cmath>
#include <cwchar>
#include <string>

namespace {

constexpr INT64 kMaxFen = 0x7FFFFFFF;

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

}  // namespace

LPCTSTR PELKFormatPrice(LONGLONG fen, CString& result) { return Format(fen, result, L"", L""); }
LPCTSTR PELKFormatPrice2(LONGLONG fen, CString& result) { return Format(fen, result, L"\uFFE5", L""); }
LPCTSTR PELKFormatPrice3(LONGLONG fen, CString& result) { return Format(fen, result, L"", L"\u5143"); }

DWORD PELKStringToPrice(LPCTSTR text) { return PELKParsePrice(text, PELK_PRICE_ROUND); }

DWORD PELKParsePrice(LPCTSTR text, PELK_PRICE_RULE rule) {
  if (!text) return 0;
  const wchar_t* p = text;
  while (*p == L' ' || *p == L'\t' || *p == L'\r' || *p == L'\n' || *p == L'\v' || *p == L'\f') ++p;
  if (*p == L'-') return 0;
  if (*p == L'+') ++p;
  // Collect the significant digits and where the decimal point falls.
  std::wstring digits;
  int point = 0;  // digits before the decimal point
  bool any = false;
  for (; IsDigit(*p); ++p, any = true) {
    digits += *p;
    ++point;
  }
  if (*p == L'.') {
    for (++p; IsDigit(*p); ++p, any = true) digits += *p;
  }
  if (!any) return 0;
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
  // The value is 0.digits x 10^point yuan; fen are its digits up to point + 2.
  size_t first = digits.find_first_not_of(L'0');
  if (first == std::wstring::npos) return 0;
  point -= static_cast<int>(first);
  digits.erase(0, first);
  int fenDigits = point + 2;
  if (fenDigits > 11) return 0;
  INT64 fen = 0;
  for (int i = 0; i < fenDigits; ++i)
    fen = fen * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - L'0' : 0);
  if (rule == PELK_PRICE_ROUND && fenDigits >= 0 && fenDigits < static_cast<int>(digits.size()) &&
      digits[fenDigits] >= L'5')
    ++fen;
  if (fenDigits < 0) fen = 0;  // below half a fen
  if (fen > kMaxFen) return 0;
  return static_cast<DWORD>(fen);
}

DWORD PELKFloatToPrice(float fen) {
  if (!(fen >= 0) || fen > static_cast<float>(kMaxFen)) return 0;
  double rounded = std::floor(static_cast<double>(fen) + 0.5);
  if (rounded > static_cast<double>(kMaxFen)) return 0;
  return static_cast<DWORD>(rounded);
}
