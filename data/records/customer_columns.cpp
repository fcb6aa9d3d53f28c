/*
 * Lays out the CCustomer columns as a constant, end-marked table behind GetFieldDefine.
 */
#include "data/records/customer.h"

#include "data/column_table.h"

namespace {

using Record = CCustomer;
const tagFILED_DEFINE kFields[] = {PELK_CUSTOMER_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CCustomer::GetFieldDefine() { return kFields; }
