// A transaction of an operation on the calling thread's connection: its own
// when the thread has none open, else a savepoint inside the caller's, so a
// rollback undoes exactly what the operation wrote and leaves the caller's
// work (and the decision to commit it) to the caller.
#pragma once

#include "foundation/framework/result_codes.h"
#include "platform/win/types.h"

class CDataManager;

class COrderTransaction {
 public:
  explicit COrderTransaction(CDataManager& data) : m_data(data) {}
  // Rolls back what was begun and neither committed nor rolled back.
  ~COrderTransaction();
  COrderTransaction(const COrderTransaction&) = delete;
  COrderTransaction& operator=(const COrderTransaction&) = delete;

  DWORD Begin();
  // Commits its own transaction, or releases its savepoint into the caller's.
  DWORD Commit();
  // Rolls back its own transaction, or back to its savepoint.
  DWORD Rollback();
  // True when the transaction is the operation's own (no caller's was open).
  bool IsOwn() const { return m_own; }
  bool IsOpen() const { return m_open; }

 private:
  CDataManager& m_data;
  bool m_own = false;
  bool m_open = false;
};

// Runs write (a callable returning a result) as one operation's transaction on
// the data manager's connection: committed when it succeeds, else rolled back.
template <typename Write>
DWORD PelkInOrderTransaction(CDataManager* data, Write write) {
  if (data == nullptr) return RESULT_INTERNAL_ERROR;
  COrderTransaction transaction(*data);
  DWORD ret = transaction.Begin();
  if (ret == RESULT_OK) ret = write();
  if (ret == RESULT_OK) ret = transaction.Commit();
  return ret;  // an uncommitted transaction rolls back as it goes
}
