/*
 * Runs statements on a thread's connection and holds at most one result set at a time. Each object
 * registers itself in the use count of the connection record on construction and withdraws on
 * destruction, rolling back a transaction still marked as its own. Select and SelectCount open a
 * set through OpenSet and then move to its first row; the getters read from that set until it is
 * replaced or closed. An object without a record stays usable, but its statements fail with
 * QVDB_FAILED.
 */
#include "database/smart_query.h"

#include "database/connection_manager.h"
#include "database/db_log.h"
#include "database/db_module.h"

CDBSmartQuery::CDBSmartQuery(LPCTSTR method, void* info, BOOL warn, BOOL allowNested)
    : m_pInfo(static_cast<CDBThreadInfo*>(info)), m_strMethod(method ? method : L"") {
  Attach(warn, allowNested);
}

CDBSmartQuery::CDBSmartQuery(LPCSTR method, void* info, BOOL warn, BOOL allowNested)
    : m_pInfo(static_cast<CDBThreadInfo*>(info)), m_pszMethod(method) {
  Attach(warn, allowNested);
}

CDBSmartQuery::CDBSmartQuery(LPCTSTR method, BOOL warn, BOOL allowNested)
    : m_pInfo(static_cast<CDBThreadInfo*>(IQVDataManager::GetInstance()->GetThreadInfo())),
      m_strMethod(method ? method : L"") {
  Attach(warn, allowNested);
}

// Both flags serve only this log line: an object created while others are in use is still
// attached. The test comes before the increment, so it sees just the other objects; a second one
// logs ref=1.
void CDBSmartQuery::Attach(BOOL warn, BOOL allowNested) {
  if (!m_pInfo) return;
  if (warn && !allowNested && m_pInfo->m_nUseCount > 0) {
    const CString method = m_pszMethod ? CString(m_pszMethod) : m_strMethod;
    QVDB_LOG('e', L"CQVDataManager", this, "CDBSmartQuery::CDBSmartQuery",
             L"method=%s,pInfo=%p,ref=%d more than zero", static_cast<LPCTSTR>(method), m_pInfo,
             m_pInfo->m_nUseCount);
  }
  ++m_pInfo->m_nUseCount;
}

CDBSmartQuery::~CDBSmartQuery() {
  if (!m_pInfo) return;
  m_pSet.reset();  // a statement still reading would hold the rollback up
  // Still set after a Commit that failed, so such a transaction is rolled back here as well.
  if (m_bInTransaction) {
    m_pInfo->RollbackTransaction();
    m_bInTransaction = 0;
  }
  // Balances the increment in Attach; both are skipped without a record.
  --m_pInfo->m_nUseCount;
}

DWORD CDBSmartQuery::Execute(LPCTSTR sql, LONG* affected) {
  if (!m_pInfo) return QVDB_FAILED;
  return m_pInfo->m_pConnection->Execute(sql, affected);
}

DWORD CDBSmartQuery::Execute(const CDBStatement& statement, LONG* affected) {
  if (!m_pInfo) return QVDB_FAILED;
  return m_pInfo->m_pConnection->ExecuteStatement(statement, affected);
}

namespace {
// Reports the count even on failure, and lets an error code win over the row count. An UPDATE that
// succeeds but matches nothing has count 0 and gives QVDB_NO_ROW.
DWORD MustChange(DWORD ret, LONG count, LONG* affected) {
  if (affected) *affected = count;
  if (ret != QVDB_OK) return ret;
  return count < 1 ? QVDB_NO_ROW : QVDB_OK;
}
}  // namespace

DWORD CDBSmartQuery::ExecuteCheckNotFind(LPCTSTR sql, LONG* affected) {
  // A local count is needed because the caller may pass null for `affected`, while the check needs
  // the number anyway.
  LONG count = 0;
  const DWORD ret = Execute(sql, &count);
  return MustChange(ret, count, affected);
}

DWORD CDBSmartQuery::ExecuteCheckNotFind(const CDBStatement& statement, LONG* affected) {
  LONG count = 0;
  const DWORD ret = Execute(statement, &count);
  return MustChange(ret, count, affected);
}

DWORD CDBSmartQuery::OpenSet(LPCTSTR sql) {
  if (!m_pInfo) return QVDB_FAILED;
  // The old set is released before the new query runs, so it is gone even if that query fails.
  m_pSet.reset();
  CDBSet* set = nullptr;
  const DWORD ret = m_pInfo->m_pConnection->Query(sql, &set);
  // Takes ownership of whatever the connection handed out; a set left null simply leaves m_pSet
  // empty.
  m_pSet.reset(set);
  return ret;
}

DWORD CDBSmartQuery::OpenSet(const CDBStatement& statement) {
  if (!m_pInfo) return QVDB_FAILED;
  m_pSet.reset();
  return m_pInfo->m_pConnection->QueryStatement(statement, m_pSet);
}

// After QVDB_NO_ROW the empty set stays held until the next query, Close or destruction.
DWORD CDBSmartQuery::TakeSet(DWORD ret) {
  if (ret != QVDB_OK) return ret;
  return m_pSet && m_pSet->MoveFirst() ? QVDB_OK : QVDB_NO_ROW;
}

// With no row the result is QVDB_OK and `count` keeps the caller's value, so callers should
// initialize it.
DWORD CDBSmartQuery::TakeCount(DWORD ret, LONG& count) {
  if (ret != QVDB_OK) return ret;
  if (m_pSet && m_pSet->MoveFirst()) count = m_pSet->GetLong(0);
  return QVDB_OK;
}

// The argument is evaluated first, so TakeSet already finds the new set in m_pSet.
DWORD CDBSmartQuery::Select(LPCTSTR sql) { return TakeSet(OpenSet(sql)); }

DWORD CDBSmartQuery::Select(const CDBStatement& statement) { return TakeSet(OpenSet(statement)); }

DWORD CDBSmartQuery::SelectCount(LPCTSTR sql, LONG& count) { return TakeCount(OpenSet(sql), count); }

DWORD CDBSmartQuery::SelectCount(const CDBStatement& statement, LONG& count) {
  return TakeCount(OpenSet(statement), count);
}

// The mark is a flag, not a counter: a single Commit or Rollback clears it. Pair each Begin with
// its own ending before beginning again on the same object.
DWORD CDBSmartQuery::Begin() {
  if (!m_pInfo) return QVDB_FAILED;
  DWORD ret = m_pInfo->BeginTransaction();
  if (ret == QVDB_OK) m_bInTransaction = 1;
  return ret;
}

DWORD CDBSmartQuery::Commit() {
  if (!m_pInfo) return QVDB_FAILED;
  DWORD ret = m_pInfo->CommitTransaction();
  // Cleared on success only; after a failure the destructor still has to roll back.
  if (ret == QVDB_OK) m_bInTransaction = 0;
  return ret;
}

DWORD CDBSmartQuery::Rollback() {
  if (!m_pInfo) return QVDB_FAILED;
  DWORD ret = m_pInfo->RollbackTransaction();
  m_bInTransaction = 0;  // the level is left even when the back end failed
  return ret;
}

// Moving needs a set that is open, whereas HasData and StepFailed ask any set that is held.
BOOL CDBSmartQuery::MoveFirst() { return m_pSet && m_pSet->IsOpen() ? m_pSet->MoveFirst() : FALSE; }
BOOL CDBSmartQuery::MoveNext() { return m_pSet && m_pSet->IsOpen() ? m_pSet->MoveNext() : FALSE; }
BOOL CDBSmartQuery::HasData() { return m_pSet ? m_pSet->HasData() : FALSE; }
BOOL CDBSmartQuery::StepFailed() { return m_pSet ? m_pSet->StepFailed() : FALSE; }

DWORD CDBSmartQuery::GetInsertId(LPCTSTR table, UINT& id) {
  if (!m_pInfo) return QVDB_FAILED;
  return m_pInfo->m_pConnection->GetInsertId(table, id);
}

DWORD CDBSmartQuery::GetInsertLongId(LPCTSTR table, ULONGLONG& id) {
  if (!m_pInfo) return QVDB_FAILED;
  return m_pInfo->m_pConnection->GetInsertLongId(table, id);
}

// Without a set the numeric getters return 0, which looks the same as a stored 0; check the result
// of Select first. GetIp differs and returns 0xFFFFFFFF.
int CDBSmartQuery::GetInt(int column) { return m_pSet ? m_pSet->GetInt(column) : 0; }
UINT CDBSmartQuery::GetUint(int column) { return m_pSet ? m_pSet->GetUint(column) : 0; }
LONG CDBSmartQuery::GetLong(int column) { return m_pSet ? m_pSet->GetLong(column) : 0; }
ULONG CDBSmartQuery::GetUlong(int column) { return m_pSet ? m_pSet->GetUlong(column) : 0; }
LONGLONG CDBSmartQuery::GetInt64(int column) { return m_pSet ? m_pSet->GetInt64(column) : 0; }
ULONGLONG CDBSmartQuery::GetUint64(int column) { return m_pSet ? m_pSet->GetUint64(column) : 0; }
float CDBSmartQuery::GetFloat(int column) { return m_pSet ? m_pSet->GetFloat(column) : 0.0f; }
LPCTSTR CDBSmartQuery::GetString(int column, CString& text) {
  if (m_pSet) return m_pSet->GetString(column, text);
  // Points into the caller's own `text`, left unchanged, so it is valid only as long as that
  // string is.
  return text;
}
ULONG CDBSmartQuery::GetIp(int column) { return m_pSet ? m_pSet->GetIp(column) : 0xFFFFFFFFu; }
LONGLONG CDBSmartQuery::GetLocalDateTime(int column) { return m_pSet ? m_pSet->GetLocalDateTime(column) : 0; }
LONGLONG CDBSmartQuery::GetGlobalDateTime(int column) {
  return m_pSet ? m_pSet->GetGlobalDateTime(column) : 0;
}
int CDBSmartQuery::GetBlob(int column, void* buffer, int length) {
  return m_pSet ? m_pSet->GetBlob(column, buffer, length) : 0;
}
int CDBSmartQuery::GetBlob(int column, CQVStream& stream) {
  return m_pSet ? m_pSet->GetBlob(column, stream) : 0;
}

DWORD CDBSmartQuery::GetLastError() { return m_pInfo ? m_pInfo->m_pConnection->GetLastError() : QVDB_FAILED; }

// Ends the reading only; an open transaction and the use count are not touched.
void CDBSmartQuery::Close() {
  if (!m_pSet) return;
  m_pSet->Close();
  m_pSet.reset();
}

// Declare the guard before the query objects of the same scope. Locals are destroyed in reverse
// order, so their rollbacks then run before the connection is closed.
CDBAutoClose::~CDBAutoClose() {
  if (m_bArmed) IQVDataManager::GetInstance()->CloseThreadDB();
}
