// Column bits of the master-data rows the list and station tasks read and
// write (their order in the records' column tables).
#pragma once

#include "platform/win/types.h"

namespace pelkmaster {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

// CDeliveryCompany
constexpr ULONGLONG kDcId = Bit(0), kDcRid = Bit(1), kDcCode = Bit(2), kDcName = Bit(3), kDcPhone = Bit(4),
                    kDcWebsite = Bit(5);

// CBusiness
constexpr ULONGLONG kBizId = Bit(0), kBizRid = Bit(1), kBizUid = Bit(2), kBizName = Bit(3), kBizGuid = Bit(4),
                    kBizUsername = Bit(5), kBizLogoUrl = Bit(8), kBizLogo = Bit(9);
constexpr ULONGLONG kBizAll = Bit(14) - 1;

// CUser: the twelve columns an employee row is written with.
constexpr ULONGLONG kUserId = Bit(0), kUserBusinessId = Bit(1), kUserUsername = Bit(2), kUserGuid = Bit(3);
constexpr ULONGLONG kEmployeeColumns = Bit(1) | Bit(2) | Bit(3) | Bit(4) | Bit(5) | Bit(6) | Bit(7) | Bit(8) |
                                       Bit(9) | Bit(10) | Bit(11) | Bit(13);

// CStation
constexpr ULONGLONG kStId = Bit(0), kStRid = Bit(1), kStBusinessId = Bit(2), kStGuid = Bit(3),
                    kStDisplay = Bit(6);
constexpr ULONGLONG kStAll = Bit(18) - 1;

// CCashier
constexpr ULONGLONG kCaId = Bit(0), kCaRid = Bit(1), kCaBusinessId = Bit(2), kCaStationId = Bit(3),
                    kCaGuid = Bit(4), kCaName = Bit(5), kCaNumber = Bit(6), kCaPrintBillTemplateId = Bit(7),
                    kCaCustomBillPrint = Bit(8), kCaRechargeBillTemplateId = Bit(9),
                    kCaCustomRechargeBill = Bit(10), kCaDescription = Bit(11), kCaPassword = Bit(15),
                    kCaCustomSync = Bit(16), kCaSyncTime = Bit(17), kCaAutoSync = Bit(18),
                    kCaAutoPrintCustomerPayBill = Bit(21), kCaUpdated = Bit(22), kCaUpdatedAt = Bit(24),
                    kCaMsgNumber = Bit(37), kCaLoginMsvr = Bit(38), kCaPrintOnline = Bit(39);
constexpr ULONGLONG kCaAll = Bit(41) - 1;

// CPrintTemplate
constexpr ULONGLONG kPtId = Bit(0), kPtBusinessId = Bit(1), kPtGuid = Bit(4);
constexpr ULONGLONG kPtAll = Bit(21) - 1;

// CRoom
constexpr ULONGLONG kRmId = Bit(0), kRmRid = Bit(1), kRmBusinessId = Bit(2), kRmStationId = Bit(3),
                    kRmOrderId = Bit(4), kRmName = Bit(8), kRmDisplay = Bit(9), kRmPeopleLimit = Bit(11),
                    kRmMinConsumeFee = Bit(12), kRmStatus = Bit(14), kRmModify = Bit(26);
constexpr ULONGLONG kRmAll = Bit(29) - 1;

// CPelkPrinter
constexpr ULONGLONG kPrId = Bit(0), kPrRid = Bit(1), kPrBusinessId = Bit(2), kPrStationId = Bit(3),
                    kPrTemplateId = Bit(4), kPrCategoryId = Bit(5), kPrStationGuid = Bit(6), kPrGuid = Bit(7),
                    kPrName = Bit(8), kPrType = Bit(9), kPrCategory = Bit(10), kPrDeviceName = Bit(11),
                    kPrDescription = Bit(12), kPrCustomPrint = Bit(13), kPrEnable = Bit(14),
                    kPrUpdatedAt = Bit(18);
constexpr ULONGLONG kPrAll = Bit(19) - 1;

// CProductCategory, COrder: the look-ups by name and by number.
constexpr ULONGLONG kPcId = Bit(0), kPcBusinessId = Bit(2), kPcName = Bit(5);
constexpr ULONGLONG kOrId = Bit(0), kOrBusinessId = Bit(2), kOrNumber = Bit(14);

}  // namespace pelkmaster
