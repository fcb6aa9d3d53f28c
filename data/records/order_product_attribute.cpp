/*
 * Defines the default constructor, which leaves every column at zero.
 */
#include "data/records/order_product_attribute.h"

COrderProductAttribute::COrderProductAttribute() = default;
