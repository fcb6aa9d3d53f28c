// Money texts: amounts are signed counts of fen (hundredths of a yuan); the
// texts take 64-bit amounts, as sums over many payments pass 2^31 fen.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// "123.45"; a negative amount reads "-1.50".
LPCTSTR PELKFormatPrice(LONGLONG fen, CString& result);
// "￥123.45" (full-width yen sign first).
LPCTSTR PELKFormatPrice2(LONGLONG fen, CString& result);
// "123.45元".
LPCTSTR PELKFormatPrice3(LONGLONG fen, CString& result);

// What becomes of the digits below a fen when a typed amount is read.
enum PELK_PRICE_RULE {
  PELK_PRICE_ROUND = 0,  // half a fen or more adds a fen (half away from zero)
  PELK_PRICE_CUT = 1,    // they are dropped
};
// A decimal amount in yuan (leading blanks, optional '+', digits, optional
// fraction and exponent; reading stops at the first other character) as fen,
// read digit by digit (never through a float) under the rule. 0 for no
// number, a negative amount or one above 2147483647 fen.
DWORD PELKParsePrice(LPCTSTR text, PELK_PRICE_RULE rule);
// PELKParsePrice with the rounding rule: how amounts typed at the till become fen.
DWORD PELKStringToPrice(LPCTSTR text);
// An amount already in fen, rounded half away from zero; 0 when negative, not a
// number or above 2147483647.
DWORD PELKFloatToPrice(float fen);
