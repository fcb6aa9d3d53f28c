// Amounts a cashier types or reads in an edit: shown with two decimals and
// read into fen digit by digit (PELKReadPrice), never through a float, so the
// amount shown is the amount sent to the cloud and booked.
#pragma once

#include "foundation/helpers/money_helpers.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDataExchange;

// The message that refuses what PELKReadPrice did not take.
CString PelkMoneyRefusal(PELK_PRICE_READ read);
// Why a typed amount is not taken (PELKReadPrice: at most two decimals and
// kPelkMaxFen, never rounded), empty when it is; fen is set only then.
CString PelkAmountRefusal(LPCWSTR text, DWORD& fen);
// The same for an amount still being typed: a lone point, the start of
// ".50", reads 0.
CString PelkTypingAmountRefusal(LPCWSTR text, DWORD& fen);

// An amount in fen bound to an edit: written with two decimals, read back
// exactly; a refused text is said in a message box and the edit focused
// (the exchange fails and fen keeps its value).
void DDX_Money(CDataExchange* pDX, int nIDC, UINT& fen);
