// Column bits the order operations mark and filter by, named where the
// records' headers leave them unnamed (bit numbers of their column tables).
#pragma once

#include "platform/win/types.h"

namespace pelkops {

// Turns column numbers into 64-bit masks that can be joined with | to name the columns a record
// operation marks or filters by. The shift starts from 1ULL because several numbers pass 31:
// Bit(10) is 1024, while Bit(32) is 4294967296 and would not fit a 32-bit int. n must stay within
// 0 to 63. Numbers count per table, so equal masks can mean different columns: Bit(2) is
// kOrderBusinessId, kProductMealId and kDinnerOrderId. A mask therefore belongs only with a record
// of its own table.
constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

// pelkOrder
constexpr ULONGLONG kOrderId = Bit(0), kOrderBusinessId = Bit(2), kOrderCashierId = Bit(4),
                    kOrderSalerId = Bit(5), kOrderStationId = Bit(6), kOrderCancelable = Bit(10),
                    kOrderIsComplete = Bit(11), kOrderStatus = Bit(16), kOrderProductPrice = Bit(17),
                    kOrderPrice = Bit(18), kOrderIsDelivery = Bit(32), kOrderDeliveryAt = Bit(33),
                    kOrderIsReceived = Bit(34), kOrderReceivedAt = Bit(35), kOrderModify = Bit(40),
                    kOrderIsCancel = Bit(42), kOrderStationGuid = Bit(44), kOrderCommitAt = Bit(47),
                    kOrderStationName = Bit(48), kOrderCashierNumber = Bit(50), kOrderCreatedAt = Bit(57),
                    kOrderUpdatedAt = Bit(58);

// pelkOrderProduct
constexpr ULONGLONG kLineId = Bit(0), kLineParentId = Bit(9), kLineStatus = Bit(21),
                    kLineIsComplete = Bit(23), kLineCount = Bit(24), kLineTotalPrice = Bit(27),
                    kLineIsStockout = Bit(34), kLineStockoutAt = Bit(35), kLinePickupStationId = Bit(37),
                    kLinePickupStationGuid = Bit(38), kLineIsDelivery = Bit(39), kLineDeliveryAt = Bit(40),
                    kLineIsReceived = Bit(42), kLineReceivedAt = Bit(43);

// pelkProduct
constexpr ULONGLONG kProductId = Bit(0), kProductBusinessId = Bit(1), kProductMealId = Bit(2),
                    kProductGuid = Bit(4), kProductName = Bit(5), kProductSalableStock = Bit(19),
                    kProductStockUnit = Bit(21);

// pelkProductCategory
constexpr ULONGLONG kCategoryId = Bit(0);

// pelkOrderDinner
constexpr ULONGLONG kDinnerOrderId = Bit(2);

}  // namespace pelkops
