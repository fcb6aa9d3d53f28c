// A member's balance as the cloud reports it, and as the till can keep it:
// the balance column is INT, so a balance past kPelkMaxFen is refused with a
// message and the stored one kept, never wrapped into the column.
#pragma once

#include <json/value.h>

#include "platform/win/cstring.h"
#include "platform/win/types.h"

enum class EMemberBalanceRead {
  kAbsent,    // no such member, not a number, or below 0: nothing to take
  kTaken,     // fen holds it
  kTooLarge,  // past kPelkMaxFen; sent holds it
};

// The member key of v (a number or a numeric text, read in 64 bits).
EMemberBalanceRead PelkReadMemberBalance(const Json::Value& v, const char* key, int& fen, LONGLONG& sent);
// What the till says of a balance it cannot keep.
CString PelkBalanceRefusal(LONGLONG sent);
// Empty when a balance can take fen more; else why not. A recharge past the
// bound is refused before anything is sent.
CString PelkRechargeRefusal(int balance, ULONGLONG fen);
