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
constexpr ULONGLONG kPsaId = ProductStockAllocationCol::id, kPsaRid = ProductStockAllocationCol::psaRid,
                    kPsaBusinessId = ProductStockAllocationCol::psaBusinessId,
                    kPsaProductId = ProductStockAllocationCol::psaProductId,
                    kPsaStationId = ProductStockAllocationCol::psaStationId,
                    kPsaProductName = ProductStockAllocationCol::psaProductName,
                    kPsaCount = ProductStockAllocationCol::psaCount,
                    kPsaAllocaAt = ProductStockAllocationCol::psaAllocaAt,
                    kPsaIsDelivery = ProductStockAllocationCol::psaIsDelivery,
                    kPsaDeliveryUid = ProductStockAllocationCol::psaDeliveryUid,
                    kPsaDeliveryGuid = ProductStockAllocationCol::psaDeliveryGuid,
                    kPsaDeliveryUser = ProductStockAllocationCol::psaDeliveryUser,
                    kPsaDeliveryAt = ProductStockAllocationCol::psaDeliveryAt,
                    kPsaIsReceived = ProductStockAllocationCol::psaIsReceived,
                    kPsaReceivedUid = ProductStockAllocationCol::psaReceivedUid,
                    kPsaReceivedGuid = ProductStockAllocationCol::psaReceivedGuid,
                    kPsaReceiver = ProductStockAllocationCol::psaReceiver,
                    kPsaReceivedAt = ProductStockAllocationCol::psaReceivedAt;
constexpr ULONGLONG kPsaAll = ProductStockAllocationCol::kAll;
// What a later download of a known allocation may change.
constexpr ULONGLONG kPsaUpdateColumns = kPsaProductName | kPsaCount | kPsaAllocaAt | kPsaIsDelivery |
                                        kPsaDeliveryUid | kPsaDeliveryGuid | kPsaDeliveryUser |
                                        kPsaDeliveryAt | kPsaIsReceived | kPsaReceivedUid | kPsaReceivedGuid |
                                        kPsaReceiver | kPsaReceivedAt;

// CProduct
constexpr ULONGLONG kProdId = ProductCol::id, kProdBusinessId = ProductCol::pBusinessId,
                    kProdGuid = ProductCol::pGuid, kProdName = ProductCol::pName,
                    kProdStock = ProductCol::pStock, kProdSalableStock = ProductCol::pSalableStock;

// CStation, CUser
constexpr ULONGLONG kStationId = StationCol::id, kStationRid = StationCol::sRid,
                    kStationBusinessId = StationCol::sBusinessId, kStationGuid = StationCol::sGuid;
constexpr ULONGLONG kUserId = UserCol::id, kUserUsername = UserCol::uUsername, kUserGuid = UserCol::uGuid,
                    kUserFirstName = UserCol::uFirstName, kUserLastName = UserCol::uLastName;

}  // namespace pelkstock
