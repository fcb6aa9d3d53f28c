#include "operations/order_transaction.h"

#include <atomic>

#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"

namespace {

// Savepoint names only need to differ among those open on one connection.
std::atomic<unsigned> g_savepoints{0};

}  // namespace

COrderTransaction::~COrderTransaction() {
  if (m_open) Rollback();
}

DWORD COrderTransaction::Begin() {
  if (m_open) return RESULT_INVALID_OPERATION;
  // BEGIN is refused while the connection has a transaction open: the
  // operation then runs inside the caller's, behind a savepoint.
  if (m_data.Begin() == RESULT_OK) {
    m_own = true;
    m_open = true;
    return RESULT_OK;
  }
  m_savepoint.Format(L"pelk_op_%u", g_savepoints.fetch_add(1) + 1);
  CString sql;
  sql.Format(L"SAVEPOINT %s", m_savepoint.GetString());
  const DWORD ret = m_data.ExecSQL(sql);
  if (ret != RESULT_OK) return ret;
  m_own = false;
  m_open = true;
  return RESULT_OK;
}

DWORD COrderTransaction::Commit() {
  if (!m_open) return RESULT_INVALID_OPERATION;
  if (m_own) {
    const DWORD ret = m_data.Commit();
    if (ret == RESULT_OK) m_open = false;
    return ret;
  }
  CString sql;
  sql.Format(L"RELEASE SAVEPOINT %s", m_savepoint.GetString());
  const DWORD ret = m_data.ExecSQL(sql);
  if (ret == RESULT_OK) m_open = false;
  return ret;
}

DWORD COrderTransaction::Rollback() {
  if (!m_open) return RESULT_INVALID_OPERATION;
  m_open = false;
  if (m_own) return m_data.Rollback();
  CString sql;
  sql.Format(L"ROLLBACK TO SAVEPOINT %s", m_savepoint.GetString());
  DWORD ret = m_data.ExecSQL(sql);
  sql.Format(L"RELEASE SAVEPOINT %s", m_savepoint.GetString());
  const DWORD released = m_data.ExecSQL(sql);
  return ret != RESULT_OK ? ret : released;
}
