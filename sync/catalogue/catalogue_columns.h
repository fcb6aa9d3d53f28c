// Column bits of the catalogue rows the product, category, price and image
// tasks read and write (their order in the records' column tables).
#pragma once

#include "platform/win/types.h"

namespace pelkcatalogue {

constexpr ULONGLONG Bit(int n) { return 1ULL << n; }

// CProduct
constexpr ULONGLONG kPId = Bit(0), kPBusinessId = Bit(1), kPMealId = Bit(2), kPMealName = Bit(3),
                    kPGuid = Bit(4), kPName = Bit(5), kPLongName = Bit(6), kPPinyin = Bit(7),
                    kPShortPinyin = Bit(8), kPCode = Bit(9), kPBarcode = Bit(10), kPEnableWeight = Bit(14),
                    kPPrice = Bit(16), kPUnit = Bit(17), kPStock = Bit(18), kPSalableStock = Bit(19),
                    kPStockUnit = Bit(21), kPImage = Bit(22), kPImageUrl = Bit(23), kPDelete = Bit(28),
                    kPRid = Bit(32), kPStockMode = Bit(33), kPCreatedAt = Bit(34);
constexpr ULONGLONG kPAll = Bit(36) - 1;

// CProductAttribute
constexpr ULONGLONG kPaId = Bit(0), kPaBusinessId = Bit(1), kPaProductId = Bit(2), kPaDelete = Bit(3),
                    kPaName = Bit(4), kPaDisplay = Bit(5), kPaSelectable = Bit(6), kPaIndex = Bit(7);
constexpr ULONGLONG kPaAll = Bit(10) - 1;

// CProductOption
constexpr ULONGLONG kPoId = Bit(0), kPoBusinessId = Bit(1), kPoProductId = Bit(2), kPoAttributeId = Bit(3),
                    kPoDelete = Bit(4), kPoName = Bit(5), kPoValue = Bit(6), kPoPrice = Bit(7);
constexpr ULONGLONG kPoAll = Bit(10) - 1;

// CProductCategory
constexpr ULONGLONG kCatId = Bit(0), kCatRid = Bit(1), kCatBusinessId = Bit(2), kCatParentId = Bit(3),
                    kCatType = Bit(4), kCatName = Bit(5), kCatColor = Bit(6), kCatIndex = Bit(7),
                    kCatDisable = Bit(8), kCatHidden = Bit(9), kCatDescription = Bit(10),
                    kCatDelete = Bit(11), kCatCreatedAt = Bit(14), kCatUpdatedAt = Bit(15);
constexpr ULONGLONG kCatAll = Bit(16) - 1;

// CProductCategoryMap
constexpr ULONGLONG kMapId = Bit(0), kMapBusinessId = Bit(1), kMapCategoryId = Bit(2), kMapProductId = Bit(3),
                    kMapIndex = Bit(4), kMapDelete = Bit(5);
constexpr ULONGLONG kMapAll = Bit(10) - 1;

// CCustomer: the member's cloud id and what a price answer fills.
constexpr ULONGLONG kCuId = Bit(0), kCuPoint = Bit(6), kCuDisplay = Bit(8), kCuClass = Bit(9),
                    kCuRid = Bit(28);

// CStation: the station a product list asks for.
constexpr ULONGLONG kStaId = Bit(0), kStaRid = Bit(1), kStaGuid = Bit(3);

}  // namespace pelkcatalogue
