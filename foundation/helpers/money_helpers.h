// Money texts: amounts are signed 32-bit counts of fen (hundredths of a yuan).
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

// "123.45"; a negative amount reads "-1.50".
LPCTSTR PELKFormatPrice(LONG fen, CString& result);
// "￥123.45" (full-width yen sign first).
LPCTSTR PELKFormatPrice2(LONG fen, CString& result);
// "123.45元".
LPCTSTR PELKFormatPrice3(LONG fen, CString& result);

// A decimal amount in yuan (leading blanks, optional '+', digits, optional
// fraction and exponent; reading stops at the first other character) as fen,
// rounded half away from zero, exactly. 0 for no number, a negative amount or one
// above 2147483647 fen.
DWORD PELKStringToPrice(LPCTSTR text);
// An amount already in fen, rounded half away from zero; 0 when negative, not a
// number or above 2147483647.
DWORD PELKFloatToPrice(float fen);
