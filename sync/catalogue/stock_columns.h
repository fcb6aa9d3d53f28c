// Column bits of the rows the stock tasks read and write (their order in the
// records' column tables).
#pragma once

#include "platform/win/types.h"

namespace pelkstock {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

// CProductStockAllocation
constexpr ULONGLONG kPsaId = Bit(0), kPsaRid = Bit(1), kPsaBusinessId = Bit(2), kPsaProductId = Bit(3),
                    kPsaStationId = Bit(4), kPsaProductName = Bit(6), kPsaCount = Bit(10),
                    kPsaAllocaAt = Bit(11), kPsaIsDelivery = Bit(12), kPsaDeliveryUid = Bit(13),
                    kPsaDeliveryGuid = Bit(14), kPsaDeliveryUser = Bit(15), kPsaDeliveryAt = Bit(16),
                    kPsaIsReceived = Bit(17), kPsaReceivedUid = Bit(18), kPsaReceivedGuid = Bit(19),
                    kPsaReceiver = Bit(20), kPsaReceivedAt = Bit(21);
constexpr ULONGLONG kPsaAll = Bit(26) - 1;
// What a later download of a known allocation may change.
constexpr ULONGLONG kPsaUpdateColumns = kPsaProductName | kPsaCount | kPsaAllocaAt | kPsaIsDelivery |
                                        kPsaDeliveryUid | kPsaDeliveryGuid | kPsaDeliveryUser |
                                        kPsaDeliveryAt | kPsaIsReceived | kPsaReceivedUid | kPsaReceivedGuid |
                                        kPsaReceiver | kPsaReceivedAt;

// CProduct
constexpr ULONGLONG kProdId = Bit(0), kProdBusinessId = Bit(1), kProdGuid = Bit(4), kProdName = Bit(5),
                    kProdStock = Bit(18), kProdSalableStock = Bit(19);

// CStation, CUser
constexpr ULONGLONG kStationId = Bit(0), kStationRid = Bit(1), kStationBusinessId = Bit(2),
                    kStationGuid = Bit(3);
constexpr ULONGLONG kUserId = Bit(0), kUserUsername = Bit(2), kUserGuid = Bit(3), kUserFirstName = Bit(5),
                    kUserLastName = Bit(6);

}  // namespace pelkstock
