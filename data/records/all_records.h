// Every record class of the local database.
//
// Each record is three files: <name>.h declares it; <name>_columns.cpp holds
// its column table (the PELK_COLUMN entries that map fields to columns) and
// GetFieldDefine, and nothing else; <name>.cpp holds its behaviour:
// constructors, Init and the record's own chores. Every record has a
// constructor, so every record has both sources. Helpers that are no records
// (product_attribute_selector, order_status, owned_list, record_time) keep
// their own names.
#pragma once

#include "data/records/business.h"
#include "data/records/card.h"
#include "data/records/cashier.h"
#include "data/records/chat_message.h"
#include "data/records/customer.h"
#include "data/records/customer_card.h"
#include "data/records/delivery.h"
#include "data/records/delivery_company.h"
#include "data/records/group.h"
#include "data/records/group_member.h"
#include "data/records/notify.h"
#include "data/records/order.h"
#include "data/records/order_dinner.h"
#include "data/records/order_product.h"
#include "data/records/order_product_attribute.h"
#include "data/records/payment.h"
#include "data/records/print_template.h"
#include "data/records/printer.h"
#include "data/records/product.h"
#include "data/records/product_attribute.h"
#include "data/records/product_category.h"
#include "data/records/product_category_map.h"
#include "data/records/product_option.h"
#include "data/records/product_stock_allocation.h"
#include "data/records/room.h"
#include "data/records/setting.h"
#include "data/records/station.h"
#include "data/records/transfer.h"
#include "data/records/user.h"
