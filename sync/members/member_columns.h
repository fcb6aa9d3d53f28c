// Column bits of the member row (their order in the record's column table).
#pragma once

#include "data/records/customer_columns.h"
#include "platform/win/types.h"

namespace pelkmember {

constexpr ULONGLONG kBcId = CustomerCol::id, kBcBusinessId = CustomerCol::bcBusinessId,
                    kBcNumber = CustomerCol::bcNumber, kBcUsername = CustomerCol::bcUsername,
                    kBcGuid = CustomerCol::bcGuid, kBcDisable = CustomerCol::bcDisable,
                    kBcPoint = CustomerCol::bcPoint, kBcAmount = CustomerCol::bcAmount,
                    kBcDisplay = CustomerCol::bcDisplay, kBcClass = CustomerCol::bcClass,
                    kBcStatus = CustomerCol::bcStatus, kBcRegisterFrom = CustomerCol::bcRegisterFrom,
                    kBcQQ = CustomerCol::bcQQ, kBcMobile = CustomerCol::bcMobile,
                    kBcEmail = CustomerCol::bcEmail, kBcCountry = CustomerCol::bcCountry,
                    kBcProvince = CustomerCol::bcProvince, kBcCity = CustomerCol::bcCity,
                    kBcArea = CustomerCol::bcArea, kBcStreet = CustomerCol::bcStreet,
                    kBcPostalCode = CustomerCol::bcPostalCode, kBcDescription = CustomerCol::bcDescription,
                    kBcWeixin = CustomerCol::bcWeixin, kBcWeixinSubscribe = CustomerCol::bcWeixinSubscribe,
                    kBcWeixinSubscribeTime = CustomerCol::bcWeixinSubscribeTime,
                    kBcWeixinOpenId = CustomerCol::bcWeixinOpenId, kBcGender = CustomerCol::bcGender,
                    kBcBirth = CustomerCol::bcBirth, kBcRid = CustomerCol::rid,
                    kBcRegion = CustomerCol::bcRegion, kBcTemp = CustomerCol::bcTemp,
                    kBcModify = CustomerCol::bcModify, kBcModifyMask = CustomerCol::bcModifyMask,
                    kBcCreatedAt = CustomerCol::created_at, kBcUpdatedAt = CustomerCol::updated_at;
constexpr ULONGLONG kBcAll = CustomerCol::kAll;

}  // namespace pelkmember
