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

// The most the till books: the money columns are INT and the cloud calls
// carry the fen as a signed 32-bit number.
inline constexpr LONGLONG kPelkMaxFen = 2147483647;

// How an amount read strictly turned out.
enum PELK_PRICE_READ {
  PELK_PRICE_TAKEN = 0,
  PELK_PRICE_NOT_AMOUNT = 1,  // not digits with at most two decimals
  PELK_PRICE_TOO_LARGE = 2,   // above kPelkMaxFen
};
// PELKParsePrice's strict form, for an amount a cashier typed whole: blanks
// around, digits, an optional point and at most two decimals, nothing else
// (no sign, exponent or trailing text); empty text reads 0. Digits above the
// bound read PELK_PRICE_TOO_LARGE whatever their decimals. fen is set only
// when the amount is taken.
PELK_PRICE_READ PELKReadPrice(LPCTSTR text, DWORD& fen);
// An amount already in fen, rounded half away from zero; 0 when negative, not a
// number or above 2147483647.
DWORD PELKFloatToPrice(float fen);
