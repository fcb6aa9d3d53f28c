// Column bits of the user and business rows that the sync library reads and
// writes (their order in the records' column tables).
#pragma once

#include "platform/win/types.h"

namespace pelksync {

constexpr ULONGLONG kUserId = 1ULL << 0;
constexpr ULONGLONG kUserBusinessId = 1ULL << 1;
constexpr ULONGLONG kUserUsername = 1ULL << 2;
constexpr ULONGLONG kUserGuid = 1ULL << 3;
constexpr ULONGLONG kUserEmployeeNumber = 1ULL << 4;
constexpr ULONGLONG kUserFirstName = 1ULL << 5;
constexpr ULONGLONG kUserLastName = 1ULL << 6;
constexpr ULONGLONG kUserAlogorithm = 1ULL << 7;
constexpr ULONGLONG kUserSalt = 1ULL << 8;
constexpr ULONGLONG kUserPassword = 1ULL << 9;
constexpr ULONGLONG kUserMobile = 1ULL << 11;
constexpr ULONGLONG kUserAccessPwd = 1ULL << 22;
constexpr ULONGLONG kUserAccessToken = 1ULL << 23;
constexpr ULONGLONG kUserExpiresIn = 1ULL << 26;
constexpr ULONGLONG kUserIsExpired = 1ULL << 27;
constexpr ULONGLONG kUserAll = (1ULL << 38) - 1;

constexpr ULONGLONG kBusinessId = 1ULL << 0;
constexpr ULONGLONG kBusinessUid = 1ULL << 2;
constexpr ULONGLONG kBusinessUsername = 1ULL << 5;
constexpr ULONGLONG kBusinessPassword = 1ULL << 6;

}  // namespace pelksync
