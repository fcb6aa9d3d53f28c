// Column bits of the user and business rows that the sync library reads and
// writes (their order in the records' column tables).
#pragma once

#include "data/records/business_columns.h"
#include "data/records/user_columns.h"
#include "platform/win/types.h"

namespace pelksync {

constexpr ULONGLONG kUserId = UserCol::id;
constexpr ULONGLONG kUserBusinessId = UserCol::uBusinessId;
constexpr ULONGLONG kUserUsername = UserCol::uUsername;
constexpr ULONGLONG kUserGuid = UserCol::uGuid;
constexpr ULONGLONG kUserEmployeeNumber = UserCol::uEmployeeNumber;
constexpr ULONGLONG kUserFirstName = UserCol::uFirstName;
constexpr ULONGLONG kUserLastName = UserCol::uLastName;
constexpr ULONGLONG kUserAlogorithm = UserCol::uAlogorithm;
constexpr ULONGLONG kUserSalt = UserCol::uSalt;
constexpr ULONGLONG kUserPassword = UserCol::uPassword;
constexpr ULONGLONG kUserMobile = UserCol::uMobile;
constexpr ULONGLONG kUserAccessPwd = UserCol::uAccessPwd;
constexpr ULONGLONG kUserAccessToken = UserCol::uAccessToken;
constexpr ULONGLONG kUserExpiresIn = UserCol::uExpiresIn;
constexpr ULONGLONG kUserIsExpired = UserCol::uIsExpired;
constexpr ULONGLONG kUserAll = UserCol::kAll;

constexpr ULONGLONG kBusinessId = BusinessCol::id;
constexpr ULONGLONG kBusinessUid = BusinessCol::bUid;
constexpr ULONGLONG kBusinessUsername = BusinessCol::bUsername;
constexpr ULONGLONG kBusinessPassword = BusinessCol::bPassword;

}  // namespace pelksync
