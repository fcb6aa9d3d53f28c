// Column bits of the catalogue rows the product, category, price and image
// tasks read and write (their order in the records' column tables).
#pragma once

#include "data/records/customer_columns.h"
#include "data/records/product_attribute_columns.h"
#include "data/records/product_category_columns.h"
#include "data/records/product_category_map_columns.h"
#include "data/records/product_columns.h"
#include "data/records/product_option_columns.h"
#include "data/records/station_columns.h"
#include "platform/win/types.h"

namespace pelkcatalogue {

// CProduct
constexpr ULONGLONG kPId = ProductCol::id, kPBusinessId = ProductCol::pBusinessId,
                    kPMealId = ProductCol::pMealId, kPMealName = ProductCol::pMealName,
                    kPGuid = ProductCol::pGuid, kPName = ProductCol::pName,
                    kPLongName = ProductCol::pLongName, kPPinyin = ProductCol::pPinyin,
                    kPShortPinyin = ProductCol::pShortPinyin, kPCode = ProductCol::pCode,
                    kPBarcode = ProductCol::pBarcode, kPEnableWeight = ProductCol::pEnableWeight,
                    kPPrice = ProductCol::pPrice, kPUnit = ProductCol::pUnit, kPStock = ProductCol::pStock,
                    kPSalableStock = ProductCol::pSalableStock, kPStockUnit = ProductCol::pStockUnit,
                    kPImage = ProductCol::pImage, kPImageUrl = ProductCol::pImageUrl,
                    kPDelete = ProductCol::pDelete, kPRid = ProductCol::rid,
                    kPStockMode = ProductCol::pStockMode, kPCreatedAt = ProductCol::created_at;
constexpr ULONGLONG kPAll = ProductCol::kAll;

// CProductAttribute
constexpr ULONGLONG kPaId = ProductAttributeCol::id, kPaBusinessId = ProductAttributeCol::paBusinessId,
                    kPaProductId = ProductAttributeCol::paProductId,
                    kPaDelete = ProductAttributeCol::paDelete, kPaName = ProductAttributeCol::paName,
                    kPaDisplay = ProductAttributeCol::paDisplay,
                    kPaSelectable = ProductAttributeCol::paSelectable,
                    kPaIndex = ProductAttributeCol::paIndex;
constexpr ULONGLONG kPaAll = ProductAttributeCol::kAll;

// CProductOption
constexpr ULONGLONG kPoId = ProductOptionCol::id, kPoBusinessId = ProductOptionCol::poBusinessId,
                    kPoProductId = ProductOptionCol::poProductId,
                    kPoAttributeId = ProductOptionCol::poAttributeId, kPoDelete = ProductOptionCol::poDelete,
                    kPoName = ProductOptionCol::poName, kPoValue = ProductOptionCol::poValue,
                    kPoPrice = ProductOptionCol::poPrice;
constexpr ULONGLONG kPoAll = ProductOptionCol::kAll;

// CProductCategory
constexpr ULONGLONG kCatId = ProductCategoryCol::id, kCatRid = ProductCategoryCol::rid,
                    kCatBusinessId = ProductCategoryCol::pcBusinessId,
                    kCatParentId = ProductCategoryCol::pcParentId, kCatType = ProductCategoryCol::pcType,
                    kCatName = ProductCategoryCol::pcName, kCatColor = ProductCategoryCol::pcColor,
                    kCatIndex = ProductCategoryCol::pcIndex, kCatDisable = ProductCategoryCol::pcDisable,
                    kCatHidden = ProductCategoryCol::pcHidden,
                    kCatDescription = ProductCategoryCol::pcDescription,
                    kCatDelete = ProductCategoryCol::pcDelete, kCatCreatedAt = ProductCategoryCol::created_at,
                    kCatUpdatedAt = ProductCategoryCol::updated_at;
constexpr ULONGLONG kCatAll = ProductCategoryCol::kAll;

// CProductCategoryMap
constexpr ULONGLONG kMapId = ProductCategoryMapCol::id, kMapBusinessId = ProductCategoryMapCol::pcmBusinessId,
                    kMapCategoryId = ProductCategoryMapCol::pcmCategoryId,
                    kMapProductId = ProductCategoryMapCol::pcmProductId,
                    kMapIndex = ProductCategoryMapCol::pcmIndex,
                    kMapDelete = ProductCategoryMapCol::pcmDelete;
constexpr ULONGLONG kMapAll = ProductCategoryMapCol::kAll;

// CCustomer: the member's cloud id and what a price answer fills.
constexpr ULONGLONG kCuId = CustomerCol::id, kCuPoint = CustomerCol::bcPoint,
                    kCuDisplay = CustomerCol::bcDisplay, kCuClass = CustomerCol::bcClass,
                    kCuRid = CustomerCol::rid;

// CStation: the station a product list asks for.
constexpr ULONGLONG kStaId = StationCol::id, kStaRid = StationCol::sRid, kStaGuid = StationCol::sGuid;

}  // namespace pelkcatalogue
