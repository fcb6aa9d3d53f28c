// The three abstract classes every back end implements: a module (one back
// end, registered under its name), a connection and a result set.
#pragma once

#include <memory>

#include "database/db_codes.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDBConnection;
class CDBSet;
class CDBStatement;
class CQVStream;
class CDBModule;

typedef void (*QVDB_RELEASE_MODULE)(CDBModule* module);

class CDBModule {
 public:
  CDBModule();
  virtual ~CDBModule();

  virtual LPCTSTR GetName() = 0;
  // A new connection, handed over: FreeConnection gives it back.
  virtual CDBConnection* CreateConnection() = 0;
  // Releases the connection and sets the pointer to null; null is ignored.
  virtual void FreeConnection(CDBConnection** connection);
  // Installs the back end's escape hooks; called when the manager selects it.
  virtual DWORD Activate() = 0;

  void SetConnectString(LPCTSTR connect);
  const CString& GetConnectString() const { return m_connect; }

  HINSTANCE m_hLibrary;              // library the module came from; 0 when built in
  QVDB_RELEASE_MODULE m_pfnRelease;  // releases the module instead of delete
 protected:
  CString m_connect;
};

class CDBConnection {
 public:
  virtual ~CDBConnection();

  virtual DWORD GetLastError() { return static_cast<DWORD>(m_nResult); }
  virtual LPCTSTR GetLastErrorText() { return m_strError; }
  // QVDB_OK opened; QVDB_EXISTS already open; QVDB_BAD_CONNECT connect string
  // empty or invalid; QVDB_FAILED or QVDB_CONNECT_FAILED failed.
  virtual DWORD Open(LPCTSTR connect, int* created) = 0;
  // Closes the connection; an open transaction is rolled back first.
  virtual void Close() = 0;
  // Deletes the set and sets the pointer to null; null is ignored.
  virtual void CloseSet(CDBSet** set);
  virtual DWORD Execute(LPCTSTR sql, LONG* affected) = 0;
  // QVDB_OK: a set standing on its first row is stored through the pointer
  // (handed over: CloseSet ends it); QVDB_NO_ROW: no row; QVDB_FAILED: failed.
  virtual DWORD Query(LPCTSTR sql, CDBSet** set) = 0;
  // The bound forms: the back end binds the statement's values to its
  // placeholders. Same codes as Execute and Query; the set goes into `set`.
  virtual DWORD ExecuteStatement(const CDBStatement& statement, LONG* affected) = 0;
  virtual DWORD QueryStatement(const CDBStatement& statement, std::unique_ptr<CDBSet>& set) = 0;
  virtual DWORD Begin() = 0;
  virtual DWORD Commit() = 0;
  virtual DWORD Rollback() = 0;
  virtual DWORD GetInsertId(LPCTSTR table, UINT& id) = 0;
  virtual DWORD GetInsertLongId(LPCTSTR table, ULONGLONG& id) = 0;
  // Writes one blob value into the row whose key column holds the key. A
  // row key is required: without one the call is refused instead of
  // overwriting the column in every row. The base body refuses (QVDB_FAILED).
  virtual DWORD SetBlob(LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key, const void* data,
                        DWORD length);

  DWORD SetBlob(LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key, CQVStream& stream);

 protected:
  CString m_strError;
  int m_nResult = 0;
};

class CDBSet {
 public:
  virtual ~CDBSet();

  virtual BOOL IsOpen() = 0;
  virtual void Close() = 0;
  virtual BOOL HasData() = 0;
  virtual BOOL MoveFirst() = 0;
  virtual BOOL MoveNext() = 0;
  virtual int GetInt(int column) = 0;
  virtual LONGLONG GetInt64(int column) = 0;
  // Unless a back end reads them itself, the other integer forms cast GetInt64(column).
  virtual UINT GetUint(int column) { return static_cast<UINT>(GetInt64(column)); }
  virtual LONG GetLong(int column) { return static_cast<LONG>(GetInt64(column)); }
  virtual ULONG GetUlong(int column) { return static_cast<ULONG>(GetInt64(column)); }
  virtual ULONGLONG GetUint64(int column) { return static_cast<ULONGLONG>(GetInt64(column)); }
  virtual float GetFloat(int column) = 0;
  virtual LPCTSTR GetString(int column, CString& text) = 0;
  // The text forms below read the column through GetString(column, CString&).
  virtual LPTSTR GetString(int column, LPTSTR buffer, int length);
  virtual int GetBlob(int column, CQVStream& stream);
  virtual int GetBlob(int column, void* buffer, int length);
  virtual ULONG GetIp(int column);
  virtual LONGLONG GetLocalDateTime(int column);
  virtual LONGLONG GetGlobalDateTime(int column);
  // Nonzero when stepping to a next row failed (not the end of the rows):
  // the rows read so far are then not the whole result.
  virtual BOOL StepFailed() { return FALSE; }
};
