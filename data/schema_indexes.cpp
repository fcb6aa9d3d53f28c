#include "data/schema_indexes.h"

#include "database/connection_manager.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"
#include "platform/win/cstring.h"

namespace {

// The order tables grow with every day of trade; the catalogue tables are
// read row by row while a catalogue page is synced.
const SCHEMA_INDEX kIndexes[] = {
    {L"pelkOrder", L"pelkOrder_oGuid", L"oGuid"},
    {L"pelkOrder", L"pelkOrder_oNumber", L"oNumber"},
    {L"pelkOrder", L"pelkOrder_oCommitAt", L"oCommitAt"},
    // The upload step looks for the few orders still to send, in id order.
    {L"pelkOrder", L"pelkOrder_oModify", L"oModify"},
    {L"pelkOrderProduct", L"pelkOrderProduct_opOrderId", L"opOrderId"},
    {L"pelkOrderProduct", L"pelkOrderProduct_opGuid", L"opGuid"},
    // The cloud's reply to an uploaded or fetched order names its lines by
    // their cloud id and its payments by number.
    {L"pelkOrderProduct", L"pelkOrderProduct_opRid", L"opRid"},
    {L"pelkOrderProductAttribute", L"pelkOrderProductAttribute_opaOrderProductId", L"opaOrderProductId"},
    {L"pelkOrderDinner", L"pelkOrderDinner_odOrderId", L"odOrderId"},
    {L"pelkPayment", L"pelkPayment_pOrderId", L"pOrderId"},
    {L"pelkPayment", L"pelkPayment_pNum", L"pNum"},
    // The payment summary sums a few days out of a year of payments.
    {L"pelkPayment", L"pelkPayment_pPaidTime", L"pPaidTime"},
    {L"pelkNotify", L"pelkNotify_oid", L"oid"},
    {L"pelkTransfer", L"pelkTransfer_ftStatus", L"ftStatus"},
    // A member is found by number, mobile or member card code as the cashier
    // types it, by GUID as members and orders arrive from the cloud; a
    // member's cards are listed when the member is shown.
    {L"pelkCustomer", L"pelkCustomer_bcNumber", L"bcNumber"},
    {L"pelkCustomer", L"pelkCustomer_bcMobile", L"bcMobile"},
    {L"pelkCustomer", L"pelkCustomer_bcGuid", L"bcGuid"},
    {L"pelkCustomerCard", L"pelkCustomerCard_ccCode", L"ccCode"},
    {L"pelkCustomerCard", L"pelkCustomerCard_ccCustomerId", L"ccCustomerId"},
    {L"pelkProduct", L"pelkProduct_pGuid", L"pGuid"},
    {L"pelkProductAttribute", L"pelkProductAttribute_paProductId", L"paProductId"},
    {L"pelkProductOption", L"pelkProductOption_poAttributeId", L"poAttributeId"},
    {L"pelkProductCategoryMap", L"pelkProductCategoryMap_pcmProductId", L"pcmProductId"},
};

}  // namespace

const SCHEMA_INDEX* PelkSchemaIndexes(int* count) {
  if (count) *count = static_cast<int>(sizeof(kIndexes) / sizeof(kIndexes[0]));
  return kIndexes;
}

DWORD PelkCreateSchemaIndexes(IQVDataManager* db, void* info) {
  if (!db || !info) return RESULT_INTERNAL_ERROR;
  DWORD first = RESULT_OK;
  for (const SCHEMA_INDEX& index : kIndexes) {
    CString sql;
    sql.Format(L"CREATE INDEX IF NOT EXISTS %s ON %s (%s)", index.name, index.table, index.columns);
    const DWORD ret = db->ExecuteOn(info, sql);
    if (ret == 0) continue;
    // A missing index costs speed only: the others are still made.
    __LogOutputA('e', L"CDataManager", nullptr, "PelkCreateSchemaIndexes", __LINE__,
                 L"Failed to add index %s: %d", index.name, static_cast<int>(ret));
    if (first == RESULT_OK) first = ret;
  }
  return first;
}
