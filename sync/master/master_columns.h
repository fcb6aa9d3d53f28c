// Column bits of the master-data rows the list and station tasks read and
// write (their order in the records' column tables).
#pragma once

#include "data/records/business_columns.h"
#include "data/records/cashier_columns.h"
#include "data/records/delivery_company_columns.h"
#include "data/records/order_columns.h"
#include "data/records/print_template_columns.h"
#include "data/records/printer_columns.h"
#include "data/records/product_category_columns.h"
#include "data/records/room_columns.h"
#include "data/records/station_columns.h"
#include "data/records/user_columns.h"
#include "platform/win/types.h"

namespace pelkmaster {

// CDeliveryCompany
constexpr ULONGLONG kDcId = DeliveryCompanyCol::id, kDcRid = DeliveryCompanyCol::rid,
                    kDcCode = DeliveryCompanyCol::dcCode, kDcName = DeliveryCompanyCol::dcName,
                    kDcPhone = DeliveryCompanyCol::dcPhone, kDcWebsite = DeliveryCompanyCol::dcWebsite;

// CBusiness
constexpr ULONGLONG kBizId = BusinessCol::id, kBizRid = BusinessCol::rbid, kBizUid = BusinessCol::bUid,
                    kBizName = BusinessCol::bName, kBizGuid = BusinessCol::bGuid,
                    kBizUsername = BusinessCol::bUsername, kBizLogoUrl = BusinessCol::bLogoUrl,
                    kBizLogo = BusinessCol::bLogo;
constexpr ULONGLONG kBizAll = BusinessCol::kAll;

// CUser: the twelve columns an employee row is written with.
constexpr ULONGLONG kUserId = UserCol::id, kUserBusinessId = UserCol::uBusinessId,
                    kUserUsername = UserCol::uUsername, kUserGuid = UserCol::uGuid;
constexpr ULONGLONG kEmployeeColumns = UserCol::uBusinessId | UserCol::uUsername | UserCol::uGuid |
                                       UserCol::uEmployeeNumber | UserCol::uFirstName | UserCol::uLastName |
                                       UserCol::uAlogorithm | UserCol::uSalt | UserCol::uPassword |
                                       UserCol::uEmail | UserCol::uMobile | UserCol::uQQ;

// CStation
constexpr ULONGLONG kStId = StationCol::id, kStRid = StationCol::sRid,
                    kStBusinessId = StationCol::sBusinessId, kStGuid = StationCol::sGuid,
                    kStDisplay = StationCol::sDisplay;
constexpr ULONGLONG kStAll = StationCol::kAll;

// CCashier
constexpr ULONGLONG kCaId = CashierCol::id, kCaRid = CashierCol::cRid,
                    kCaBusinessId = CashierCol::cBusinessId, kCaStationId = CashierCol::cStationId,
                    kCaGuid = CashierCol::cGuid, kCaName = CashierCol::cName, kCaNumber = CashierCol::cNumber,
                    kCaPrintBillTemplateId = CashierCol::cPrintBillTemplateId,
                    kCaCustomBillPrint = CashierCol::cCustomBillPrint,
                    kCaRechargeBillTemplateId = CashierCol::cRechargeBillTemplateId,
                    kCaCustomRechargeBill = CashierCol::cCustomRechargeBill,
                    kCaDescription = CashierCol::cDescription, kCaPassword = CashierCol::cPassword,
                    kCaCustomSync = CashierCol::cCustomSync, kCaSyncTime = CashierCol::cSyncTime,
                    kCaAutoSync = CashierCol::cAutoSync,
                    kCaAutoPrintCustomerPayBill = CashierCol::cAutoPrintCustomerPayBill,
                    kCaUpdated = CashierCol::cUpdated, kCaUpdatedAt = CashierCol::updated_at,
                    kCaMsgNumber = CashierCol::cMsgNumber, kCaLoginMsvr = CashierCol::cLoginMsvr,
                    kCaPrintOnline = CashierCol::cPrintOnline;
constexpr ULONGLONG kCaAll = CashierCol::kAll;

// CPrintTemplate
constexpr ULONGLONG kPtId = PrintTemplateCol::id, kPtBusinessId = PrintTemplateCol::ptBusinessId,
                    kPtGuid = PrintTemplateCol::ptGuid;
constexpr ULONGLONG kPtAll = PrintTemplateCol::kAll;

// CRoom
constexpr ULONGLONG kRmId = RoomCol::id, kRmRid = RoomCol::rRid, kRmBusinessId = RoomCol::rBusinessId,
                    kRmStationId = RoomCol::rStationId, kRmOrderId = RoomCol::rOrderId,
                    kRmName = RoomCol::rName, kRmDisplay = RoomCol::rDisplay,
                    kRmPeopleLimit = RoomCol::rPeopleLimit, kRmMinConsumeFee = RoomCol::rMinConsumeFee,
                    kRmStatus = RoomCol::rStatus, kRmModify = RoomCol::rModify;
constexpr ULONGLONG kRmAll = RoomCol::kAll;

// CPelkPrinter
constexpr ULONGLONG kPrId = PelkPrinterCol::id, kPrRid = PelkPrinterCol::pRid,
                    kPrBusinessId = PelkPrinterCol::pBusinessId, kPrStationId = PelkPrinterCol::pStationId,
                    kPrTemplateId = PelkPrinterCol::pTemplateId, kPrCategoryId = PelkPrinterCol::pCategoryId,
                    kPrStationGuid = PelkPrinterCol::pStationGuid, kPrGuid = PelkPrinterCol::pGuid,
                    kPrName = PelkPrinterCol::pName, kPrType = PelkPrinterCol::pType,
                    kPrCategory = PelkPrinterCol::pCategory, kPrDeviceName = PelkPrinterCol::pDeviceName,
                    kPrDescription = PelkPrinterCol::pDescription,
                    kPrCustomPrint = PelkPrinterCol::pCustomPrint, kPrEnable = PelkPrinterCol::pEnable,
                    kPrUpdatedAt = PelkPrinterCol::updated_at;
constexpr ULONGLONG kPrAll = PelkPrinterCol::kAll;

// CProductCategory, COrder: the look-ups by name and by number.
constexpr ULONGLONG kPcId = ProductCategoryCol::id, kPcBusinessId = ProductCategoryCol::pcBusinessId,
                    kPcName = ProductCategoryCol::pcName;
constexpr ULONGLONG kOrId = OrderCol::id, kOrBusinessId = OrderCol::oBusinessId,
                    kOrNumber = OrderCol::oNumber;

}  // namespace pelkmaster
