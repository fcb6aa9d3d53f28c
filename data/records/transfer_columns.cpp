/*
 * Expands the column list of CTransfer into one constant table and hands it out through
 * GetFieldDefine.
 */
#include "data/records/transfer.h"

#include "data/column_table.h"

namespace {

using Record = CTransfer;
const tagFILED_DEFINE kFields[] = {PELK_TRANSFER_COLUMNS(PELK_TABLE_COLUMN) PELK_COLUMN_END};

}  // namespace

const tagFILED_DEFINE* CTransfer::GetFieldDefine() { return kFields; }
