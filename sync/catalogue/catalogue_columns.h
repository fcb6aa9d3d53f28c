// The column tables of the catalogue rows the product, category, price and image
// tasks read and write, in one include.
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

// CProductAttribute

// CProductOption

// CProductCategory

// CProductCategoryMap

// CCustomer: the member's cloud id and what a price answer fills.

// CStation: the station a product list asks for.

}  // namespace pelkcatalogue
