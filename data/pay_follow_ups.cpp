#include "data/pay_follow_ups.h"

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

}  // namespace

DWORD PelkCreatePayFollowUpTable(IQVDataManager* db, void* info, int dialect) {
  if (db == nullptr || info == nullptr) return RESULT_INTERNAL_ERROR;
  const DWORD ret = db->ExecuteOn(info, PelkCreateTableSql(kCreate, static_cast<PELK_DB_DIALECT>(dialect)));
  if (ret != 0)
    __LogOutputA('e', L"CDataManager", nullptr, "PelkCreatePayFollowUpTable", __LINE__,
                 L"Failed to add table pelkPayFollowUp: %d", static_cast<int>(ret));
  return ret;
}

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

DWORD PelkListPayFollowUps(std::vector<PELK_PAY_FOLLOW_UP>& rows) {
  rows.clear();
  CDBSmartQuery query(L"PelkListPayFollowUps", QUERY_WARN, QUERY_NESTED_OK);
  DWORD ret = query.Select(
      L"SELECT id,pfOrderId,pfBusinessId,pfUserId,pfCallClass,pfCallParams,pfAskedAt,pfTill FROM "
      L"pelkPayFollowUp ORDER BY id");
  if (ret == QVDB_NO_ROW) return RESULT_OK;
  if (ret != 0) return RESULT_SQL_FAILED;
  for (; query.HasData(); query.MoveNext()) {
    PELK_PAY_FOLLOW_UP row;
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
  return query.StepFailed() ? RESULT_SQL_FAILED : RESULT_OK;
}
