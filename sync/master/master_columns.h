// Column bits of the master-data rows the list and station tasks read and
// write (their order in the records' column tables).
#pragma once

#include "data/records/business_columns.h"
#include "data/records/cashier_columns.h"
#include "data/records/delivery_company_columns.h"
#include "data/records/order_columns.h"
#include "data/records/print_template_columns.h"
#include "data/records/printer_columns.h"
#include "data/records/product_category_columns.h"
#include "data/records/room_columns.h"
#include "data/records/station_columns.h"
#include "data/records/user_columns.h"
#include "platform/win/types.h"

namespace pelkmaster {

// CDeliveryCompany

// CBusiness

// CUser: the twelve columns an employee row is written with.
constexpr ULONGLONG kEmployeeColumns = UserCol::uBusinessId | UserCol::uUsername | UserCol::uGuid |
                                       UserCol::uEmployeeNumber | UserCol::uFirstName | UserCol::uLastName |
                                       UserCol::uAlogorithm | UserCol::uSalt | UserCol::uPassword |
                                       UserCol::uEmail | UserCol::uMobile | UserCol::uQQ;

// CStation

// CCashier

// CPrintTemplate

// CRoom

// CPelkPrinter

// CProductCategory, COrder: the look-ups by name and by number.

}  // namespace pelkmaster
