/*
 * Builds the constant, end-marked column table of CDelivery that GetFieldDefine returns.
 */
#include "data/records/delivery.h"

#include "data/column_table.h"

namespace {

using Record = CDelivery;
const tagFILED_DEFINE kFields[] = {PELK_DELIVERY_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CDelivery::GetFieldDefine() { return kFields; }
