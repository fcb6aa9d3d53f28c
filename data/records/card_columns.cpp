/*
 * Turns the CCard column list into one constant, end-marked table that GetFieldDefine hands out.
 */
#include "data/records/card.h"

#include "data/column_table.h"

namespace {

using Record = CCard;
const tagFILED_DEFINE kFields[] = {PELK_CARD_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CCard::GetFieldDefine() { return kFields; }
