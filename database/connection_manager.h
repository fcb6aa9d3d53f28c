// The database layer's entry point: one process-wide manager that selects a
// back end, gives every thread its own connection and runs statements and
// transactions on the calling thread's connection.
#pragma once

#include <memory>

#include "database/db_codes.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDBConnection;
class CDBModule;
class CDBSmartQuery;

// One thread's connection. Callers outside the layer hold it as an opaque
// `void*` (the connection record).
class CDBThreadInfo {
 public:
  // Gives a connection back to the module that made it (deletes it without one).
  struct ConnectionRelease {
    CDBModule* module = nullptr;
    void operator()(CDBConnection* connection) const;
  };

  // Takes over the connection, which the module made.
  CDBThreadInfo(CDBModule* module, CDBConnection* connection);
  virtual ~CDBThreadInfo();  // closes and releases the connection
  CDBThreadInfo(const CDBThreadInfo&) = delete;
  CDBThreadInfo& operator=(const CDBThreadInfo&) = delete;

  // Transactions nest: the first Begin starts the connection's transaction,
  // each further one a savepoint inside it, so an operation called inside
  // another joins it on every back end. A Commit releases the innermost
  // level; a Rollback undoes it (and leaves it, even when the back end
  // fails, so the levels stay paired with the callers' Begin calls).
  DWORD BeginTransaction();
  DWORD CommitTransaction();
  DWORD RollbackTransaction();
  // 0 outside a transaction, 1 in the connection's own, more in savepoints.
  int TransactionDepth() const { return m_nTransactionDepth; }

  DWORD m_dwThreadId = 0;
  std::unique_ptr<CDBConnection, ConnectionRelease> m_pConnection;
  int m_nUseCount = 0;   // live query objects on this connection
  CDBModule* m_pModule;  // gives the connection back; borrowed from the manager

 private:
  int m_nTransactionDepth = 0;
};

// Told about the life of each connection; default bodies return 0.
class IQVDataEvent {
 public:
  // A new connection created its database with this open; nonzero aborts.
  virtual DWORD OnCreate(void* info);
  // A new connection opened an existing database; nonzero aborts.
  virtual DWORD OnOpen(void* info);
  // The connection is registered for its thread (called outside the lock).
  virtual DWORD OnAfterOpen(void* info, int created);
  // The connection is about to be closed.
  virtual DWORD OnClose(void* info);

 protected:
  ~IQVDataEvent() = default;
};

class IQVDataManager {
 public:
  static IQVDataManager* GetInstance();

  // The listener must stay alive while connections exist (a thread's
  // connection is closed, with OnClose, when the thread ends), or be unset.
  virtual DWORD SetDataEvent(IQVDataEvent* listener) = 0;
  // Registers the built-in back ends and selects one ("" or null: "ado").
  virtual DWORD Initialize(LPCTSTR module) = 0;
  virtual void Cleanup() = 0;
  // Takes the module over when it returns QVDB_OK; on a refusal (QVDB_EXISTS
  // for a name already taken) the caller keeps it.
  virtual DWORD RegisterModule(CDBModule* module) = 0;
  virtual int IsReady() = 0;
  // The calling thread's connection record, opened on first use (borrowed:
  // the manager keeps it until the thread ends); null when no connection
  // could be opened.
  virtual void* GetThreadInfo() = 0;
  virtual void CloseThreadDB() = 0;
  virtual void CloseAllDBInfo() = 0;
  virtual DWORD SetConnectString(LPCTSTR module, LPCTSTR connect) = 0;
  // Operations on the calling thread's connection return QVDB_FAILED when the
  // thread has no connection and none can be opened.
  virtual DWORD GetLastError() = 0;
  virtual DWORD GetLastErrorText(CString& text) = 0;
  virtual DWORD Execute(LPCTSTR sql, LONG* affected = nullptr) = 0;
  virtual DWORD ExecuteOn(void* info, LPCTSTR sql, LONG* affected = nullptr) = 0;
  // Ends a query object handed over as a pointer (null is ignored).
  virtual void EndQuery(CDBSmartQuery* query) = 0;
  virtual DWORD SetBlobOn(void* info, LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key,
                          const void* data, DWORD length) = 0;
  // Begin nests: inside an open transaction it opens a savepoint (see
  // CDBThreadInfo::BeginTransaction).
  virtual DWORD Begin() = 0;
  virtual DWORD Commit() = 0;
  virtual DWORD Rollback() = 0;
  // The calling thread's transaction levels open (0: none).
  virtual int TransactionDepth() = 0;

 protected:
  IQVDataManager() = default;
  IQVDataManager(const IQVDataManager&) = default;
  IQVDataManager& operator=(const IQVDataManager&) = default;
  ~IQVDataManager() = default;
};
