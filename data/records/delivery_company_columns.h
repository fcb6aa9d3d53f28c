// The column table of CDeliveryCompany: each column's bit number, the record member it
// holds and its value type, in table order. DeliveryCompanyCol names each column's bit;
// delivery_company_columns.cpp builds the table from the same list.
#pragma once

#include "data/column_list.h"

#define PELK_DELIVERY_COMPANY_COLUMNS(COLUMN) \
  COLUMN(0, id, FIELD_TYPE_ID)                \
  COLUMN(1, rid, FIELD_TYPE_ID)               \
  COLUMN(2, dcCode, FIELD_TYPE_STRING)        \
  COLUMN(3, dcName, FIELD_TYPE_STRING)        \
  COLUMN(4, dcPhone, FIELD_TYPE_STRING)       \
  COLUMN(5, dcWebsite, FIELD_TYPE_STRING)     \
  COLUMN(6, created_at, FIELD_TYPE_DATETIME)  \
  COLUMN(7, updated_at, FIELD_TYPE_DATETIME)

PELK_COLUMN_BITS(DeliveryCompanyCol, PELK_DELIVERY_COMPANY_COLUMNS)
