/*
 * Makes the constant column table of CCustomerCard, ended by a marker, available through
 * GetFieldDefine.
 */
#include "data/records/customer_card.h"

#include "data/column_table.h"

namespace {

using Record = CCustomerCard;
const tagFILED_DEFINE kFields[] = {PELK_CUSTOMER_CARD_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CCustomerCard::GetFieldDefine() { return kFields; }
