// Column bits of the order, line, payment and neighbouring records that the
// sync calls and the order operations read and write (their order in the
// records' column tables).
#pragma once

#include "data/records/cashier_columns.h"
#include "data/records/customer_card_columns.h"
#include "data/records/customer_columns.h"
#include "data/records/order_columns.h"
#include "data/records/order_dinner_columns.h"
#include "data/records/order_product_columns.h"
#include "data/records/payment_columns.h"
#include "data/records/product_category_columns.h"
#include "data/records/product_columns.h"
#include "data/records/room_columns.h"
#include "data/records/station_columns.h"
#include "data/records/user_columns.h"
#include "platform/win/types.h"

namespace pelkord {

// pelkOrder
constexpr ULONGLONG kOrderId = OrderCol::id, kOrderRid = OrderCol::oRid,
                    kOrderBusinessId = OrderCol::oBusinessId, kOrderCustomerId = OrderCol::oCustomerId,
                    kOrderCashierId = OrderCol::oCashierId, kOrderSalerId = OrderCol::oSalerId,
                    kOrderStationId = OrderCol::oStationId,
                    kOrderDeliveryStationId = OrderCol::oDeliveryStationId,
                    kOrderIsOnline = OrderCol::oIsOnline, kOrderIsTemp = OrderCol::oIsTemp,
                    kOrderCancelable = OrderCol::oCancelable, kOrderIsComplete = OrderCol::oIsComplete,
                    kOrderType = OrderCol::oType, kOrderGuid = OrderCol::oGuid,
                    kOrderNumber = OrderCol::oNumber, kOrderSubject = OrderCol::oSubject,
                    kOrderStatus = OrderCol::oStatus, kOrderProductPrice = OrderCol::oProductPrice,
                    kOrderPrice = OrderCol::oPrice, kOrderPayKind = OrderCol::oPayKind,
                    kOrderPaidType = OrderCol::oPaidType, kOrderIsPaid = OrderCol::oIsPaid,
                    kOrderPaidAmount = OrderCol::oPaidAmount,
                    kOrderOnlinePaidAmount = OrderCol::oOnlinePaidAmount,
                    kOrderCashPaidAmount = OrderCol::oCashPaidAmount,
                    kOrderCustomerPaidAmount = OrderCol::oCustomerPaidAmount,
                    kOrderCardPaidAmount = OrderCol::oCardPaidAmount,
                    kOrderPointPaidAmount = OrderCol::oPointPaidAmount, kOrderPaidAt = OrderCol::oPaidAt,
                    kOrderDeliveryType = OrderCol::oDeliveryType,
                    kOrderDeliveryPrice = OrderCol::oDeliveryPrice, kOrderIsDelivery = OrderCol::oIsDelivery,
                    kOrderDeliveryAt = OrderCol::oDeliveryAt, kOrderIsReceived = OrderCol::oIsReceived,
                    kOrderReceivedAt = OrderCol::oReceivedAt, kOrderReceiver = OrderCol::oReceiver,
                    kOrderMobile = OrderCol::oMobile, kOrderAddress = OrderCol::oAddress,
                    kOrderRemark = OrderCol::oRemark, kOrderModify = OrderCol::oModify,
                    kOrderSyncAt = OrderCol::oSyncAt, kOrderIsCancel = OrderCol::oIsCancel,
                    kOrderCustomerGuid = OrderCol::oCustomerGuid, kOrderStationGuid = OrderCol::oStationGuid,
                    kOrderDeliveryStationGuid = OrderCol::oDeliveryStationGuid,
                    kOrderCustomerNumber = OrderCol::oCustomerNumber, kOrderCommitAt = OrderCol::oCommitAt,
                    kOrderStationName = OrderCol::oStationName, kOrderSalerNumber = OrderCol::oSalerNumber,
                    kOrderCashierNumber = OrderCol::oCashierNumber, kOrderRoomName = OrderCol::oRoomName,
                    kOrderSaler = OrderCol::oSaler, kOrderPoint = OrderCol::oPoint,
                    kOrderHidden = OrderCol::oHidden, kOrderCreatedAt = OrderCol::created_at,
                    kOrderUpdatedAt = OrderCol::updated_at;
constexpr ULONGLONG kOrderAll = OrderCol::kAll;

// pelkOrderProduct
constexpr ULONGLONG kLineId = OrderProductCol::id, kLineGuid = OrderProductCol::opGuid,
                    kLineRid = OrderProductCol::opRid, kLineBusinessId = OrderProductCol::opBusinessId,
                    kLineCustomerId = OrderProductCol::opCustomerId,
                    kLineCustomerGuid = OrderProductCol::opCustomerGuid,
                    kLineOrderId = OrderProductCol::opOrderId, kLineProductId = OrderProductCol::opProductId,
                    kLineProductGuid = OrderProductCol::opProductGuid,
                    kLineParentId = OrderProductCol::opParentId, kLineName = OrderProductCol::opName,
                    kLineAttribute = OrderProductCol::opAttribute,
                    kLineAttributeFee = OrderProductCol::opAttributeFee,
                    kLineRemark = OrderProductCol::opRemark,
                    kLineEnableWeight = OrderProductCol::opEnableWeight,
                    kLineWeights = OrderProductCol::opWeights, kLineOtherFee = OrderProductCol::opOtherFee,
                    kLineStatus = OrderProductCol::opStatus, kLineIsConfirm = OrderProductCol::opIsConfirm,
                    kLineIsComplete = OrderProductCol::opIsComplete, kLineCount = OrderProductCol::opCount,
                    kLineProductPrice = OrderProductCol::opProductPrice,
                    kLinePrice = OrderProductCol::opPrice, kLineTotalPrice = OrderProductCol::opTotalPrice,
                    kLineIsPaid = OrderProductCol::opIsPaid, kLinePaidAt = OrderProductCol::opPaidAt,
                    kLineIsStockout = OrderProductCol::opIsStockout,
                    kLineStockoutAt = OrderProductCol::opStockoutAt,
                    kLinePickupAddress = OrderProductCol::opPickupAddress,
                    kLinePickupStationId = OrderProductCol::opPickupStationId,
                    kLinePickupStationGuid = OrderProductCol::opPickupStationGuid,
                    kLineIsDelivery = OrderProductCol::opIsDelivery,
                    kLineDeliveryAt = OrderProductCol::opDeliveryAt,
                    kLinePackageNumber = OrderProductCol::opPackageNumber,
                    kLineIsReceived = OrderProductCol::opIsReceived,
                    kLineReceivedAt = OrderProductCol::opReceivedAt,
                    kLineIsReturn = OrderProductCol::opIsReturn, kLineReturnAt = OrderProductCol::opReturnAt;
constexpr ULONGLONG kLineAll = OrderProductCol::kAll;

// pelkPayment
constexpr ULONGLONG kPayId = PaymentCol::id, kPayRid = PaymentCol::pRid, kPayUserId = PaymentCol::pUserId,
                    kPayBusinessId = PaymentCol::pBusinessId, kPayCustomerId = PaymentCol::pCustomerId,
                    kPayOrderId = PaymentCol::pOrderId, kPayNum = PaymentCol::pNum,
                    kPayCardNum = PaymentCol::pCardNum, kPayOrderNum = PaymentCol::pOrderNum,
                    kPayIsExpenses = PaymentCol::pIsExpenses, kPayType = PaymentCol::pType,
                    kPayMethod = PaymentCol::pMethod, kPayTotalFee = PaymentCol::pTotalFee,
                    kPayDeliveryFee = PaymentCol::pDeliveryFee, kPayCouponFee = PaymentCol::pCouponFee,
                    kPayPaidTime = PaymentCol::pPaidTime, kPayNoReportEarning = PaymentCol::pNoReportEarning,
                    kPayEnableRefund = PaymentCol::pEnableRefund, kPayUpdatedAt = PaymentCol::updated_at;
constexpr ULONGLONG kPayAll = PaymentCol::kAll;

// pelkCustomer (a member)
constexpr ULONGLONG kCustomerId = CustomerCol::id, kCustomerBusinessId = CustomerCol::bcBusinessId,
                    kCustomerNumber = CustomerCol::bcNumber, kCustomerGuid = CustomerCol::bcGuid,
                    kCustomerPoint = CustomerCol::bcPoint, kCustomerAmount = CustomerCol::bcAmount,
                    kCustomerDisplay = CustomerCol::bcDisplay, kCustomerMobile = CustomerCol::bcMobile;

// pelkCustomerCard
constexpr ULONGLONG kCardCode = CustomerCardCol::ccCode, kCardStatus = CustomerCardCol::ccStatus,
                    kCardUsable = CustomerCardCol::ccUsable, kCardIsOutdate = CustomerCardCol::ccIsOutdate,
                    kCardIsDelete = CustomerCardCol::ccIsDelete,
                    kCardIsConsume = CustomerCardCol::ccIsConsume;

// pelkStation, pelkCashier, pelkProduct, pelkUser
constexpr ULONGLONG kStationId = StationCol::id, kStationBusinessId = StationCol::sBusinessId,
                    kStationGuid = StationCol::sGuid, kStationDisplay = StationCol::sDisplay;
constexpr ULONGLONG kCashierId = CashierCol::id, kCashierGuid = CashierCol::cGuid,
                    kCashierNumber = CashierCol::cNumber;
constexpr ULONGLONG kProductId = ProductCol::id, kProductBusinessId = ProductCol::pBusinessId,
                    kProductMealId = ProductCol::pMealId, kProductGuid = ProductCol::pGuid,
                    kProductName = ProductCol::pName, kProductPrice = ProductCol::pPrice,
                    kProductSalableStock = ProductCol::pSalableStock,
                    kProductStockUnit = ProductCol::pStockUnit;

// pelkProductCategory
constexpr ULONGLONG kCategoryId = ProductCategoryCol::id;

// pelkRoom (a table), and the order's table columns
constexpr ULONGLONG kRoomBusinessId = RoomCol::rBusinessId, kRoomDisplay = RoomCol::rDisplay,
                    kRoomPeopleLimit = RoomCol::rPeopleLimit;
constexpr ULONGLONG kOrderRoomId = OrderCol::oRoomId;

// pelkOrderDinner (the guests at an order's tables)
constexpr ULONGLONG kDinnerId = OrderDinnerCol::id, kDinnerBusinessId = OrderDinnerCol::odBusinessId,
                    kDinnerOrderId = OrderDinnerCol::odOrderId,
                    kDinnerEmployeeId = OrderDinnerCol::odEmployeeId,
                    kDinnerEmployeeName = OrderDinnerCol::odEmployeeName,
                    kDinnerPeopleCount = OrderDinnerCol::odPeopleCount,
                    kDinnerRoomCount = OrderDinnerCol::odRoomCount,
                    kDinnerRoomName = OrderDinnerCol::odRoomName,
                    kDinnerCustomer = OrderDinnerCol::odCustomer, kDinnerMobile = OrderDinnerCol::odMobile,
                    kDinnerReservedAt = OrderDinnerCol::odReservedAt,
                    kDinnerServiceAt = OrderDinnerCol::odServiceAt, kDinnerRemark = OrderDinnerCol::odRemark;
constexpr ULONGLONG kDinnerAll = OrderDinnerCol::kAll;
constexpr ULONGLONG kUserId = UserCol::id, kUserUsername = UserCol::uUsername, kUserGuid = UserCol::uGuid,
                    kUserEmployeeNumber = UserCol::uEmployeeNumber, kUserFirstName = UserCol::uFirstName,
                    kUserLastName = UserCol::uLastName;

}  // namespace pelkord
