// Column bits of the records the room manager writes that their record
// headers do not name (bit n is column n of the record's column table).
#pragma once

#include "platform/win/types.h"

namespace roomcol {

constexpr ULONGLONG kRoomBusinessId = 0x4;
constexpr ULONGLONG kRoomDisplay = 0x200;
constexpr ULONGLONG kRoomPeopleLimit = 0x800;

constexpr ULONGLONG kOrderRoomId = 1ULL << 51;
constexpr ULONGLONG kOrderRoomName = 1ULL << 52;

constexpr ULONGLONG kDinnerId = 0x1;
constexpr ULONGLONG kDinnerBusinessId = 0x2;
constexpr ULONGLONG kDinnerOrderId = 0x4;
constexpr ULONGLONG kDinnerEmployeeId = 0x10;
constexpr ULONGLONG kDinnerEmployeeName = 0x20;
constexpr ULONGLONG kDinnerPeopleCount = 0x40;
constexpr ULONGLONG kDinnerRoomCount = 0x100;
constexpr ULONGLONG kDinnerRoomName = 0x200;
constexpr ULONGLONG kDinnerCustomer = 0x400;
constexpr ULONGLONG kDinnerMobile = 0x800;
constexpr ULONGLONG kDinnerReservedAt = 0x1000;
constexpr ULONGLONG kDinnerServiceAt = 0x2000;
constexpr ULONGLONG kDinnerRemark = 0x4000;
constexpr ULONGLONG kDinnerAll = 0x1FFFF;

// Table states by code (CRoom::SetStatus); their order matters.
constexpr int kIdle = 0, kReserved = 1, kOpen = 2, kService = 3;

}  // namespace roomcol
