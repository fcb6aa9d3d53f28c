// Column bits of the member row (their order in the record's column table).
#pragma once

#include "platform/win/types.h"

namespace pelkmember {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

constexpr ULONGLONG kBcId = Bit(0), kBcBusinessId = Bit(1), kBcNumber = Bit(2), kBcUsername = Bit(3),
                    kBcGuid = Bit(4), kBcDisable = Bit(5), kBcPoint = Bit(6), kBcAmount = Bit(7),
                    kBcDisplay = Bit(8), kBcClass = Bit(9), kBcStatus = Bit(10), kBcRegisterFrom = Bit(11),
                    kBcQQ = Bit(12), kBcMobile = Bit(13), kBcEmail = Bit(14), kBcCountry = Bit(15),
                    kBcProvince = Bit(16), kBcCity = Bit(17), kBcArea = Bit(18), kBcStreet = Bit(19),
                    kBcPostalCode = Bit(20), kBcDescription = Bit(21), kBcWeixin = Bit(22),
                    kBcWeixinSubscribe = Bit(23), kBcWeixinSubscribeTime = Bit(24), kBcWeixinOpenId = Bit(25),
                    kBcGender = Bit(26), kBcBirth = Bit(27), kBcRid = Bit(28), kBcRegion = Bit(29),
                    kBcTemp = Bit(30), kBcModify = Bit(31), kBcModifyMask = Bit(32), kBcCreatedAt = Bit(33),
                    kBcUpdatedAt = Bit(34);
constexpr ULONGLONG kBcAll = Bit(35) - 1;

}  // namespace pelkmember
