// Column bits of the order, line, payment and neighbouring records that the
// sync calls and the order operations read and write (their order in the
// records' column tables).
#pragma once

#include "platform/win/types.h"

namespace pelkord {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

// pelkOrder
constexpr ULONGLONG kOrderId = Bit(0), kOrderRid = Bit(1), kOrderBusinessId = Bit(2),
                    kOrderCustomerId = Bit(3), kOrderCashierId = Bit(4), kOrderSalerId = Bit(5),
                    kOrderStationId = Bit(6), kOrderDeliveryStationId = Bit(7), kOrderIsOnline = Bit(8),
                    kOrderIsTemp = Bit(9), kOrderCancelable = Bit(10), kOrderIsComplete = Bit(11),
                    kOrderType = Bit(12), kOrderGuid = Bit(13), kOrderNumber = Bit(14),
                    kOrderSubject = Bit(15), kOrderStatus = Bit(16), kOrderProductPrice = Bit(17),
                    kOrderPrice = Bit(18), kOrderPayKind = Bit(19), kOrderPaidType = Bit(20),
                    kOrderIsPaid = Bit(21), kOrderPaidAmount = Bit(23), kOrderOnlinePaidAmount = Bit(24),
                    kOrderCashPaidAmount = Bit(25), kOrderCustomerPaidAmount = Bit(26),
                    kOrderCardPaidAmount = Bit(27), kOrderPointPaidAmount = Bit(28), kOrderPaidAt = Bit(29),
                    kOrderDeliveryType = Bit(30), kOrderDeliveryPrice = Bit(31), kOrderIsDelivery = Bit(32),
                    kOrderDeliveryAt = Bit(33), kOrderIsReceived = Bit(34), kOrderReceivedAt = Bit(35),
                    kOrderReceiver = Bit(36), kOrderMobile = Bit(37), kOrderAddress = Bit(38),
                    kOrderRemark = Bit(39), kOrderModify = Bit(40), kOrderSyncAt = Bit(41),
                    kOrderIsCancel = Bit(42), kOrderCustomerGuid = Bit(43), kOrderStationGuid = Bit(44),
                    kOrderDeliveryStationGuid = Bit(45), kOrderCustomerNumber = Bit(46),
                    kOrderCommitAt = Bit(47), kOrderStationName = Bit(48), kOrderSalerNumber = Bit(49),
                    kOrderCashierNumber = Bit(50), kOrderRoomName = Bit(52), kOrderSaler = Bit(53),
                    kOrderPoint = Bit(54), kOrderHidden = Bit(56), kOrderCreatedAt = Bit(57),
                    kOrderUpdatedAt = Bit(58);
constexpr ULONGLONG kOrderAll = Bit(59) - 1;

// pelkOrderProduct
constexpr ULONGLONG kLineId = Bit(0), kLineGuid = Bit(1), kLineRid = Bit(2), kLineBusinessId = Bit(3),
                    kLineCustomerId = Bit(4), kLineCustomerGuid = Bit(5), kLineOrderId = Bit(6),
                    kLineProductId = Bit(7), kLineProductGuid = Bit(8), kLineParentId = Bit(9),
                    kLineName = Bit(13), kLineAttribute = Bit(14), kLineAttributeFee = Bit(15),
                    kLineRemark = Bit(16), kLineEnableWeight = Bit(17), kLineWeights = Bit(18),
                    kLineOtherFee = Bit(20), kLineStatus = Bit(21), kLineIsConfirm = Bit(22),
                    kLineIsComplete = Bit(23), kLineCount = Bit(24), kLineProductPrice = Bit(25),
                    kLinePrice = Bit(26), kLineTotalPrice = Bit(27), kLineIsPaid = Bit(30),
                    kLinePaidAt = Bit(33), kLineIsStockout = Bit(34), kLineStockoutAt = Bit(35),
                    kLinePickupAddress = Bit(36), kLinePickupStationId = Bit(37),
                    kLinePickupStationGuid = Bit(38), kLineIsDelivery = Bit(39), kLineDeliveryAt = Bit(40),
                    kLinePackageNumber = Bit(41), kLineIsReceived = Bit(42), kLineReceivedAt = Bit(43),
                    kLineIsReturn = Bit(44), kLineReturnAt = Bit(45);
constexpr ULONGLONG kLineAll = Bit(49) - 1;

// pelkPayment
constexpr ULONGLONG kPayId = Bit(0), kPayRid = Bit(1), kPayUserId = Bit(2), kPayBusinessId = Bit(3),
                    kPayCustomerId = Bit(4), kPayOrderId = Bit(5), kPayNum = Bit(6), kPayCardNum = Bit(7),
                    kPayOrderNum = Bit(8), kPayIsExpenses = Bit(9), kPayType = Bit(10), kPayMethod = Bit(11),
                    kPayTotalFee = Bit(13), kPayDeliveryFee = Bit(14), kPayCouponFee = Bit(15),
                    kPayPaidTime = Bit(16), kPayNoReportEarning = Bit(17), kPayEnableRefund = Bit(18),
                    kPayUpdatedAt = Bit(20);
constexpr ULONGLONG kPayAll = Bit(21) - 1;

// pelkCustomer (a member)
constexpr ULONGLONG kCustomerId = Bit(0), kCustomerBusinessId = Bit(1), kCustomerNumber = Bit(2),
                    kCustomerGuid = Bit(4), kCustomerPoint = Bit(6), kCustomerAmount = Bit(7),
                    kCustomerDisplay = Bit(8), kCustomerMobile = Bit(13);

// pelkCustomerCard
constexpr ULONGLONG kCardCode = Bit(7), kCardStatus = Bit(8), kCardUsable = Bit(9), kCardIsOutdate = Bit(11),
                    kCardIsDelete = Bit(12), kCardIsConsume = Bit(14);

// pelkStation, pelkCashier, pelkProduct, pelkUser
constexpr ULONGLONG kStationId = Bit(0), kStationBusinessId = Bit(2), kStationGuid = Bit(3),
                    kStationDisplay = Bit(6);
constexpr ULONGLONG kCashierId = Bit(0), kCashierGuid = Bit(4), kCashierNumber = Bit(6);
constexpr ULONGLONG kProductId = Bit(0), kProductBusinessId = Bit(1), kProductMealId = Bit(2),
                    kProductGuid = Bit(4), kProductName = Bit(5), kProductPrice = Bit(16),
                    kProductSalableStock = Bit(19), kProductStockUnit = Bit(21);

// pelkProductCategory
constexpr ULONGLONG kCategoryId = Bit(0);

// pelkRoom (a table), and the order's table columns
constexpr ULONGLONG kRoomBusinessId = Bit(2), kRoomDisplay = Bit(9), kRoomPeopleLimit = Bit(11);
constexpr ULONGLONG kOrderRoomId = Bit(51);

// pelkOrderDinner (the guests at an order's tables)
constexpr ULONGLONG kDinnerId = Bit(0), kDinnerBusinessId = Bit(1), kDinnerOrderId = Bit(2),
                    kDinnerEmployeeId = Bit(4), kDinnerEmployeeName = Bit(5), kDinnerPeopleCount = Bit(6),
                    kDinnerRoomCount = Bit(8), kDinnerRoomName = Bit(9), kDinnerCustomer = Bit(10),
                    kDinnerMobile = Bit(11), kDinnerReservedAt = Bit(12), kDinnerServiceAt = Bit(13),
                    kDinnerRemark = Bit(14);
constexpr ULONGLONG kDinnerAll = Bit(17) - 1;
constexpr ULONGLONG kUserId = Bit(0), kUserUsername = Bit(2), kUserGuid = Bit(3),
                    kUserEmployeeNumber = Bit(4), kUserFirstName = Bit(5), kUserLastName = Bit(6);

}  // namespace pelkord
