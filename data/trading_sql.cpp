/*
 * Runs a trading record's SQL text through CDBSmartQuery, which a cursor keeps alive for its
 * caller and an update drops on return.
 */
#include "data/trading_sql.h"

#include "database/smart_query.h"
#include "foundation/utils/result_codes.h"

// The caller owns the returned query and must delete it.
CDBSmartQuery* PelkOpenCursor(LPCTSTR sql, LPCTSTR method) {
  CDBSmartQuery* query = new CDBSmartQuery(method, FALSE, FALSE);
  if (!query->IsValid() || query->Select(sql) != 0) {
    delete query;  // rolls back a transaction it might hold
    return nullptr;
  }
  return query;
}

DWORD PelkRunUpdate(LPCTSTR sql, LPCTSTR method) {
  CDBSmartQuery query(method, FALSE, FALSE);
  if (!query.IsValid()) return RESULT_INTERNAL_ERROR;
  LONG affected = 0;
  if (query.Execute(sql, &affected) != 0) return RESULT_SQL_FAILED;
  // A statement that ran but touched no row is told apart from a failed one, so callers can report
  // a missing record.
  return affected < 1 ? RESULT_NOT_EXIST : RESULT_OK;
}

void PelkAppendCondition(CString& sql, LPCTSTR text) {
  if (!text || !*text) return;
  sql.AppendFormat(sql.Find(L"WHERE") >= 0 ? L" AND %s " : L" WHERE %s ", text);
}
