// The "ado" back end on ODBC: the connect string is an ODBC connect string
// and the wrappers keep the operations and error texts of the ADO objects.
#pragma once

#include "database/ado/ado_wrappers.h"
#include "database/db_module.h"

// The factory of this back end: it names itself "ado", creates connections and installs the
// escaping rules when activated.
class CAdoDBModule : public CDBModule {
 public:
  LPCTSTR GetName() override { return L"ado"; }
  CDBConnection* CreateConnection() override;
  DWORD Activate() override;
};

// One database connection. It turns the wrapper's 0, -1 and null results into QVDB codes and keeps
// the last error's code and text.
class CAdoDBConnection : public CDBConnection {
 public:
  CAdoDBConnection() = default;
  // Destroying the wrapper member closes the session and rolls back a transaction still open.
  ~CAdoDBConnection() override = default;

  DWORD Open(LPCTSTR connect, int* created) override;
  void Close() override;
  DWORD Execute(LPCTSTR sql, LONG* affected) override;
  DWORD Query(LPCTSTR sql, CDBSet** set) override;
  // Bound statements run with ODBC parameters (SQLBindParameter).
  DWORD ExecuteStatement(const CDBStatement& statement, LONG* affected) override;
  DWORD QueryStatement(const CDBStatement& statement, std::unique_ptr<CDBSet>& set) override;
  DWORD Begin() override;
  DWORD Commit() override;
  DWORD Rollback() override;
  DWORD GetInsertId(LPCTSTR table, UINT& id) override;
  DWORD GetInsertLongId(LPCTSTR table, ULONGLONG& id) override;

  CAdoConnection& GetWrapper() { return m_connection; }

 private:
  // Sets the result code and text from the wrapper's current error list.
  void RecordError();

  CAdoConnection m_connection;
};

// A forward-moving view of rows already held in memory, so reading it does not go back to the
// server.
class CAdoDBSet : public CDBSet {
 public:
  // The connection is not owned and must outlive any use of it through the record set, such as
  // reopening or reading error texts.
  explicit CAdoDBSet(CAdoConnection* connection) : m_set(connection) {}
  ~CAdoDBSet() override = default;

  CAdoRecordSet& GetRecordSet() { return m_set; }

  // True once rows were attached, even for a statement that returns none; HasData tells whether
  // there is a row to read.
  BOOL IsOpen() override { return m_set.HasRecordset(); }
  void Close() override { m_set.Close(); }
  BOOL HasData() override;
  BOOL MoveFirst() override { return m_set.MoveFirst(); }
  BOOL MoveNext() override { return m_set.MoveNext(); }
  int GetInt(int column) override;
  // The cast keeps the 32 bits, so a stored -1 reads as 4294967295.
  UINT GetUint(int column) override { return static_cast<UINT>(GetInt(column)); }
  LONG GetLong(int column) override { return GetInt(column); }
  ULONG GetUlong(int column) override { return static_cast<ULONG>(GetInt(column)); }
  LONGLONG GetInt64(int column) override;
  float GetFloat(int column) override;
  LPCTSTR GetString(int column, CString& text) override;
  LPTSTR GetString(int column, LPTSTR buffer, int length) override;
  int GetBlob(int column, CQVStream& stream) override;
  int GetBlob(int column, void* buffer, int length) override;

 private:
  CAdoRecordSet m_set;
};
