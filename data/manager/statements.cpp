// Running the data manager's own statements (beyond the query families) on
// the calling thread's connection.
#include <memory>

#include "data/data_log.h"
#include "data/data_manager.h"
#include "database/bound_statement.h"
#include "database/smart_query.h"
#include "foundation/framework/result_codes.h"

namespace {

// One statement, as text or bound, on the connection `info`.
template <class Statement>
DWORD RunOn(void* info, const Statement& statement, BOOL mustChange, LPCSTR method) {
  if (!info) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(method, info, QUERY_QUIET, QUERY_NOT_NESTED);
  LONG affected = 0;
  // The affected count is requested only when the caller insists on a change. An UPDATE that
  // touches 0 rows is thus RESULT_NOT_EXIST with mustChange and RESULT_OK without it; any
  // execution error becomes RESULT_SQL_FAILED.
  if (query.Execute(statement, mustChange ? &affected : nullptr) != 0) return RESULT_SQL_FAILED;
  return mustChange && affected < 1 ? RESULT_NOT_EXIST : RESULT_OK;
}

// Hands the open query to the caller, who must delete it. Null stands for a missing connection, a
// failed SELECT and one without rows alike, so callers cannot tell these apart.
template <class Statement>
CDBSmartQuery* OpenOn(void* info, const Statement& statement, LPCSTR method) {
  if (!info) return nullptr;
  auto query = std::make_unique<CDBSmartQuery>(method, info, QUERY_QUIET, QUERY_NOT_NESTED);
  if (query->Select(statement) != 0) return nullptr;  // its destructor rolls back a transaction it held
  return query.release();
}

}  // namespace

// Expects a SELECT count(*) statement: a count of 3 gives RESULT_OK, 0 gives RESULT_NOT_EXIST. A
// failed query's own code is passed on, not turned into RESULT_SQL_FAILED.
DWORD CDataManager::CountExists(LPCTSTR sql, LPCSTR method) {
  PELK_DATA_LOG('d', method, L"szSQL = [%s]", sql);
  void* info = ThreadInfo();
  if (!info) return RESULT_INTERNAL_ERROR;
  CDBSmartQuery query(method, info, QUERY_QUIET, QUERY_NOT_NESTED);
  LONG count = 0;
  const DWORD ret = query.SelectCount(sql, count);
  if (ret != 0) return ret;
  return count > 0 ? RESULT_OK : RESULT_NOT_EXIST;
}

// With logSql off the statement's text is not logged here.
DWORD CDataManager::RunStatement(LPCTSTR sql, BOOL mustChange, LPCSTR method, BOOL logSql) {
  if (logSql) PELK_DATA_LOG('d', method, L"szSQL = [%s]", sql);
  return RunOn(ThreadInfo(), sql, mustChange, method);
}

DWORD CDataManager::RunStatement(const CDBStatement& statement, BOOL mustChange, LPCSTR method) {
  return RunOn(ThreadInfo(), statement, mustChange, method);
}

CDBSmartQuery* CDataManager::OpenCursor(LPCTSTR sql, LPCSTR method) {
  return OpenOn(ThreadInfo(), sql, method);
}

// The cursor runs on the calling thread's connection, as the text form does.
CDBSmartQuery* CDataManager::OpenCursor(const CDBStatement& statement, LPCSTR method) {
  return OpenOn(ThreadInfo(), statement, method);
}
