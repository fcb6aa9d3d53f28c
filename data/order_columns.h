// The column tables of the order, line, payment and neighbouring records that the
// sync calls and the order operations read and write, in one include.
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

// pelkOrderProduct

// pelkPayment

// pelkCustomer (a member)

// pelkCustomerCard

// pelkStation, pelkCashier, pelkProduct, pelkUser

// pelkProductCategory

// pelkRoom (a table), and the order's table columns

// pelkOrderDinner (the guests at an order's tables)

}  // namespace pelkord
