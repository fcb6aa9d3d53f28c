/*
 * Expands the column list into one constant, end-marked table that GetFieldDefine hands out.
 */
#include "data/records/delivery_company.h"

#include "data/column_table.h"

namespace {

using Record = CDeliveryCompany;
const tagFILED_DEFINE kFields[] = {PELK_DELIVERY_COMPANY_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CDeliveryCompany::GetFieldDefine() { return kFields; }
