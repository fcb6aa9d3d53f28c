// Amounts a cashier types or reads in an edit: shown with two decimals and
// read into fen digit by digit, never through a float, so the amount shown is
// the amount sent to the cloud and booked.
#pragma once

#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDataExchange;

// The largest amount the till books: the money columns are INT and the cloud
// calls carry the fen as a signed 32-bit number.
inline constexpr LONGLONG kPelkMaxFen = 2147483647;

enum class PelkMoneyRead {
  kOk,
  kNotAmount,  // not digits with at most two decimals
  kTooLarge,   // above kPelkMaxFen
};

// Blanks around, digits, an optional point and at most two decimals; empty
// text reads 0. fen is set only for kOk. Digits above the bound read
// kTooLarge whatever their decimals.
PelkMoneyRead PelkReadMoney(LPCTSTR text, UINT& fen);
// The message that refuses what PelkReadMoney did not take.
CString PelkMoneyRefusal(PelkMoneyRead read);
// PelkReadMoney, with kOk also for an amount not above max (fen); else kTooLarge.
PelkMoneyRead PelkReadMoneyUpTo(LPCTSTR text, LONGLONG max, UINT& fen);

// An amount in fen bound to an edit: written with two decimals, read back
// exactly; a refused text is said in a message box and the edit focused
// (the exchange fails and fen keeps its value).
void DDX_Money(CDataExchange* pDX, int nIDC, UINT& fen);
