/*
 * Turns the payment column list into the constant field table that GetFieldDefine returns.
 */
#include "data/records/payment.h"

#include "data/column_table.h"

namespace {

using Record = CPayment;
const tagFILED_DEFINE kFields[] = {PELK_PAYMENT_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CPayment::GetFieldDefine() { return kFields; }
