/*
 * Keeps the payment calls whose outcome is open, and a lasting record of the calls already booked.
 * Inserting a call gives its row an id, and that id is the key by which the row is deleted and a
 * booking is recorded and looked up. Table creation runs on the connection it is handed, while the
 * other functions each open a CDBSmartQuery and reduce database errors to RESULT_SQL_FAILED.
 * Answers come back through reference or pointer parameters, so check the result before using
 * them.
 */
#include "data/pay_follow_ups.h"

#include <utility>

#include "data/records/payment.h"
#include "data/sql_dialect.h"
#include "database/bound_statement.h"
#include "database/connection_manager.h"
#include "database/smart_query.h"
#include "foundation/framework/log_manager.h"
#include "foundation/framework/result_codes.h"

namespace {

constexpr wchar_t kCreate[] =
    L"CREATE TABLE IF NOT EXISTS pelkPayFollowUp(id INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,"
    L"pfOrderId int not null,pfBusinessId int default 0,pfUserId int default 0,pfCallClass varchar(64),"
    L"pfCallParams varchar(1024),pfAskedAt bigint default 0,pfTill varchar(64));";
// Keyed by the call: two bookings of one call cannot both be recorded.
constexpr wchar_t kCreateBooked[] =
    L"CREATE TABLE IF NOT EXISTS pelkPayFollowUpBooked(pbFollowUpId int PRIMARY KEY NOT NULL,"
    L"pbPaymentId int default 0);";

}  // namespace

DWORD PelkCreatePayFollowUpTable(IQVDataManager* db, void* info, int dialect) {
  if (db == nullptr || info == nullptr) return RESULT_INTERNAL_ERROR;
  DWORD result = 0;
  // The second table is tried even if the first fails. Each failure is logged, and the first error
  // code is the one returned.
  for (const auto& [table, create] :
       {std::pair{kPayFollowUpTable, kCreate}, {kPayFollowUpBookedTable, kCreateBooked}}) {
    const DWORD ret = db->ExecuteOn(info, PelkCreateTableSql(create, static_cast<PELK_DB_DIALECT>(dialect)));
    if (ret == 0) continue;
    __LogOutputA('e', L"CDataManager", nullptr, "PelkCreatePayFollowUpTable", __LINE__,
                 L"Failed to add table %s: %d", table, static_cast<int>(ret));
    if (result == 0) result = ret;
  }
  return result;
}

// Values are bound by position, so the Add calls must keep the order of the column list. The
// struct's id changes only on success.
DWORD PelkInsertPayFollowUp(PELK_PAY_FOLLOW_UP& followUp) {
  CDBSmartQuery query(L"PelkInsertPayFollowUp", QUERY_WARN, QUERY_NESTED_OK);
  CDBStatement st(
      L"INSERT INTO pelkPayFollowUp (pfOrderId,pfBusinessId,pfUserId,pfCallClass,pfCallParams,pfAskedAt,"
      L"pfTill) VALUES(?,?,?,?,?,?,?)");
  st.AddUint32(followUp.orderId);
  st.AddUint32(followUp.businessId);
  st.AddUint32(followUp.userId);
  st.AddText(followUp.callClass);
  st.AddText(followUp.callParams);
  st.AddInt64(followUp.askedAt);
  st.AddText(followUp.till);
  if (query.Execute(st) != 0) return RESULT_SQL_FAILED;
  UINT id = 0;
  // An id of 0 counts as a failure, because PelkCloudPaymentBooked takes 0 to mean there is no
  // call to look up.
  if (query.GetInsertId(L"pelkPayFollowUp", id) != 0 || id == 0) return RESULT_SQL_FAILED;
  followUp.id = id;
  return RESULT_OK;
}

DWORD PelkDeletePayFollowUp(UINT id, bool* removed) {
  CDBSmartQuery query(L"PelkDeletePayFollowUp", QUERY_WARN, QUERY_NESTED_OK);
  CDBStatement st(L"DELETE FROM pelkPayFollowUp WHERE id=?");
  st.AddUint32(id);
  // The count of the delete itself: another till's delete of the same row
  // waits for this one's transaction, then removes nothing.
  LONG affected = 0;
  if (query.Execute(st, &affected) != 0) return RESULT_SQL_FAILED;
  // Left untouched when the delete fails, so it means something only with RESULT_OK.
  if (removed != nullptr) *removed = affected > 0;
  return RESULT_OK;
}

DWORD PelkOrderAwaitsCloudPayment(UINT orderId, bool& awaits) {
  awaits = false;
  CDBSmartQuery query(L"PelkOrderAwaitsCloudPayment", QUERY_WARN, QUERY_NESTED_OK);
  CString sql;
  sql.Format(L"SELECT COUNT(*) FROM pelkPayFollowUp WHERE pfOrderId=%u", orderId);
  LONG count = 0;
  if (query.SelectCount(sql, count) != 0) return RESULT_SQL_FAILED;
  awaits = count > 0;
  return RESULT_OK;
}

// A duplicate and any other failed insert give the same RESULT_SQL_FAILED, so the result alone
// does not show that the call was booked before; PelkCloudPaymentBooked tells that.
DWORD PelkInsertPayFollowUpBooked(UINT followUpId, UINT paymentId) {
  CDBSmartQuery query(L"PelkInsertPayFollowUpBooked", QUERY_WARN, QUERY_NESTED_OK);
  CDBStatement st(L"INSERT INTO pelkPayFollowUpBooked (pbFollowUpId,pbPaymentId) VALUES(?,?)");
  st.AddUint32(followUpId);
  st.AddUint32(paymentId);
  return query.Execute(st) == 0 ? RESULT_OK : RESULT_SQL_FAILED;
}

// Looks for a booking recorded against the call first, and searches the order's payments only when
// there is none. RESULT_OK with booked false can also mean that the payment carried nothing to
// search by.
DWORD PelkCloudPaymentBooked(UINT followUpId, const CPayment& payment, bool& booked) {
  booked = false;
  CDBSmartQuery query(L"PelkCloudPaymentBooked", QUERY_WARN, QUERY_NESTED_OK);
  LONG count = 0;
  if (followUpId != 0) {
    CDBStatement st(L"SELECT COUNT(*) FROM pelkPayFollowUpBooked WHERE pbFollowUpId=?");
    st.AddUint32(followUpId);
    if (query.SelectCount(st, count) != 0) return RESULT_SQL_FAILED;
    if (count > 0) {
      booked = true;
      return RESULT_OK;
    }
  }
  // Without the cloud's number or id nothing identifies the payment.
  if (payment.pOrderId == 0 || (payment.pNum.IsEmpty() && payment.pRid == 0)) return RESULT_OK;
  // Text and values grow together so that each marker meets its value. With pNum "A7" and pRid 12
  // the statement ends in (pNum=? OR pRid=?); with pRid alone it ends in (pRid=?). The return
  // above ensures at least one of them, so the brackets are never empty.
  CDBStatement st(L"SELECT COUNT(*) FROM pelkPayment WHERE pOrderId=? AND id<>? AND (");
  st.AddUint32(payment.pOrderId);
  // Keeps the payment's own row, if it is stored already, from counting as its duplicate.
  st.AddUint32(payment.id);
  if (!payment.pNum.IsEmpty()) {
    st += L"pNum=?";
    st.AddText(payment.pNum);
  }
  if (payment.pRid != 0) {
    st += payment.pNum.IsEmpty() ? L"pRid=?" : L" OR pRid=?";
    st.AddUint32(payment.pRid);
  }
  st += L")";
  if (query.SelectCount(st, count) != 0) return RESULT_SQL_FAILED;
  booked = count > 0;
  return RESULT_OK;
}

DWORD PelkListPayFollowUps(std::vector<PELK_PAY_FOLLOW_UP>& rows) {
  rows.clear();
  CDBSmartQuery query(L"PelkListPayFollowUps", QUERY_WARN, QUERY_NESTED_OK);
  DWORD ret = query.Select(
      L"SELECT id,pfOrderId,pfBusinessId,pfUserId,pfCallClass,pfCallParams,pfAskedAt,pfTill FROM "
      L"pelkPayFollowUp ORDER BY id");
  // No rows is a normal answer here and leaves the list empty.
  if (ret == QVDB_NO_ROW) return RESULT_OK;
  if (ret != 0) return RESULT_SQL_FAILED;
  for (; query.HasData(); query.MoveNext()) {
    PELK_PAY_FOLLOW_UP row;
    // The indexes 0 to 7 follow the SELECT list above; change both together.
    row.id = query.GetUint(0);
    row.orderId = query.GetUint(1);
    row.businessId = query.GetUint(2);
    row.userId = query.GetUint(3);
    query.GetString(4, row.callClass);
    query.GetString(5, row.callParams);
    row.askedAt = query.GetInt64(6);
    query.GetString(7, row.till);
    rows.push_back(row);
  }
  // A failed step can also end the loop, and rows may then hold only part of the list.
  return query.StepFailed() ? RESULT_SQL_FAILED : RESULT_OK;
}
