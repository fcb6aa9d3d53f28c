/*
 * Pairs one begin on the data manager with one commit or rollback, m_open telling the destructor
 * whether anything is left to undo.
 */
#include "operations/order_transaction.h"

#include "data/data_manager.h"
#include "foundation/framework/result_codes.h"

COrderTransaction::~COrderTransaction() {
  if (m_open) Rollback();
}

DWORD COrderTransaction::Begin() {
  if (m_open) return RESULT_INVALID_OPERATION;
  // Inside a caller's transaction the data layer opens a savepoint.
  const bool own = !m_data.InTransaction();
  const DWORD ret = m_data.Begin();
  if (ret != RESULT_OK) return ret;
  m_own = own;
  m_open = true;
  return RESULT_OK;
}

DWORD COrderTransaction::Commit() {
  if (!m_open) return RESULT_INVALID_OPERATION;
  const DWORD ret = m_data.Commit();
  // After a failed commit m_open stays set, so Rollback or the destructor can still undo the
  // writes.
  if (ret == RESULT_OK) m_open = false;
  return ret;
}

DWORD COrderTransaction::Rollback() {
  if (!m_open) return RESULT_INVALID_OPERATION;
  // Cleared first, so the destructor does not repeat a rollback that failed.
  m_open = false;
  return m_data.Rollback();
}
