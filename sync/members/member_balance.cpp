/*
 * Reads a cloud balance without narrowing it unseen, and words the refusals for a balance or a
 * recharge beyond the till's bound.
 */
#include "sync/members/member_balance.h"

#include "foundation/helpers/json_fields.h"
#include "foundation/helpers/money_helpers.h"

EMemberBalanceRead PelkReadMemberBalance(const Json::Value& v, const char* key, int& fen, LONGLONG& sent) {
  INT64 n = 0;
  if (!JsonGetInt64(v, key, n) || n < 0) return EMemberBalanceRead::kAbsent;
  if (n > kPelkMaxFen) {
    // fen is left untouched here, so the caller's value survives.
    sent = n;
    return EMemberBalanceRead::kTooLarge;
  }
  fen = static_cast<int>(n);
  return EMemberBalanceRead::kTaken;
}

CString PelkBalanceRefusal(LONGLONG sent) {
  CString amount, most, text;
  PELKFormatPrice(sent, amount);
  PELKFormatPrice(kPelkMaxFen, most);
  text.Format(L"云端会员余额%s元超过本机可记录的%s元，余额未更新", amount.GetString(), most.GetString());
  return text;
}

CString PelkRechargeRefusal(int balance, ULONGLONG fen) {
  // The recharge is bounded before it is cast, so a huge unsigned value cannot turn negative and
  // slip under the limit.
  if (fen <= static_cast<ULONGLONG>(kPelkMaxFen) && balance + static_cast<LONGLONG>(fen) <= kPelkMaxFen)
    return CString();
  CString now, most, text;
  PELKFormatPrice(balance, now);
  PELKFormatPrice(kPelkMaxFen, most);
  text.Format(L"会员余额%s元，充值后将超过%s元，不能充值", now.GetString(), most.GetString());
  return text;
}
