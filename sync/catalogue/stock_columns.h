// Column bits of the rows the stock tasks read and write (their order in the
// records' column tables).
#pragma once

#include "data/records/product_columns.h"
#include "data/records/product_stock_allocation_columns.h"
#include "data/records/station_columns.h"
#include "data/records/user_columns.h"
#include "platform/win/types.h"

namespace pelkstock {

// CProductStockAllocation
// What a later download of a known allocation may change.
constexpr ULONGLONG kPsaUpdateColumns =
    ProductStockAllocationCol::psaProductName | ProductStockAllocationCol::psaCount |
    ProductStockAllocationCol::psaAllocaAt | ProductStockAllocationCol::psaIsDelivery |
    ProductStockAllocationCol::psaDeliveryUid | ProductStockAllocationCol::psaDeliveryGuid |
    ProductStockAllocationCol::psaDeliveryUser | ProductStockAllocationCol::psaDeliveryAt |
    ProductStockAllocationCol::psaIsReceived | ProductStockAllocationCol::psaReceivedUid |
    ProductStockAllocationCol::psaReceivedGuid | ProductStockAllocationCol::psaReceiver |
    ProductStockAllocationCol::psaReceivedAt;

// CProduct

// CStation, CUser

}  // namespace pelkstock
