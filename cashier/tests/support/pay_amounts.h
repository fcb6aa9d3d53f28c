// Amounts the pay dialogs' tables run through: each as fen and as the till
// shows and a cashier types it, up to the largest the money columns hold.
#pragma once

#include "platform/win/types.h"

namespace cashier::tilltest {

struct PayAmount {
  const char* name;
  UINT fen;
  const wchar_t* shown;
};

inline constexpr PayAmount kPayAmounts[] = {
    {"one_fen", 1, L"0.01"},
    {"twelve_thousand", 1234567, L"12345.67"},
    {"one_fen_under_a_hundred_thousand", 9999999, L"99999.99"},
    {"a_hundred_thousand", 10000000, L"100000.00"},
    {"millions", 123456789, L"1234567.89"},
    {"the_largest", 2147483647, L"21474836.47"},
};

inline constexpr UINT kLargestFen = 2147483647;
inline constexpr wchar_t kTooLargeBox[] = L"金额不能超过21474836.47元";
inline constexpr wchar_t kNotAmountBox[] = L"请输入正确的金额（最多两位小数）";

}  // namespace cashier::tilltest
