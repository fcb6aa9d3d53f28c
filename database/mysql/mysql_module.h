// The "mysql" back end: the database on a MySQL/MariaDB server, reached
// through MariaDB Connector/C.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "database/db_module.h"

// The client library's handles; its header is kept out of this one because it
// defines FIELD_TYPE_* macros of its own.
struct st_mysql;
struct st_mysql_res;
struct st_mysql_stmt;

class CMysqlDBModule : public CDBModule {
 public:
  LPCTSTR GetName() override { return L"mysql"; }
  CDBConnection* CreateConnection() override;
  DWORD Activate() override;
};

class CMysqlDBConnection : public CDBConnection {
 public:
  explicit CMysqlDBConnection(CMysqlDBModule* module) : m_pModule(module) {}
  ~CMysqlDBConnection() override;
  CMysqlDBConnection(const CMysqlDBConnection&) = delete;
  CMysqlDBConnection& operator=(const CMysqlDBConnection&) = delete;

  DWORD Open(LPCTSTR connect, int* created) override;
  void Close() override;
  DWORD Execute(LPCTSTR sql, LONG* affected) override;
  DWORD Query(LPCTSTR sql, CDBSet** set) override;
  // Bound statements run as prepared statements (mysql_stmt_*); their rows
  // are read whole to the client, as Query reads its own.
  DWORD ExecuteStatement(const CDBStatement& statement, LONG* affected) override;
  DWORD QueryStatement(const CDBStatement& statement, std::unique_ptr<CDBSet>& set) override;
  DWORD Begin() override;
  DWORD Commit() override;
  DWORD Rollback() override;
  DWORD GetInsertId(LPCTSTR table, UINT& id) override;
  DWORD GetInsertLongId(LPCTSTR table, ULONGLONG& id) override;
  DWORD SetBlob(LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key, const void* data,
                DWORD length) override;

  // Escapes UTF-8 text for this connection's character set and SQL mode.
  // FALSE when the connection is not open.
  BOOL EscapeUtf8(const std::string& text, std::string& escaped);
  // What the escape hooks of the thread that opened this connection hold:
  // it expires when the connection is destroyed, from whatever thread.
  std::weak_ptr<CMysqlDBConnection> GetEscapeRef() const { return m_escapeRef; }
  void SetResult(int result, LPCTSTR text) {
    m_nResult = result;
    m_strError = text;
  }

 private:
  // Sends a statement through `send` (0, or the client's error number with
  // the error recorded), reconnecting on a lost server where that is safe;
  // `display` is the statement as logged.
  DWORD Send(const std::function<unsigned()>& send, LPCTSTR display, const char* function);
  // Runs UTF-8 SQL as text.
  DWORD RunStatement(const std::string& sql, LPCTSTR display, const char* function);
  // Prepares and executes a bound statement: the executed statement (handed
  // over: mysql_stmt_close ends it), or null when it failed (logged).
  st_mysql_stmt* RunPrepared(const CDBStatement& statement, const char* function);
  DWORD ExecuteUtf8(const std::string& sql, LONG* affected, LPCTSTR display, const char* function);
  DWORD Reconnect();
  void SetClientError(DWORD result);

  CMysqlDBModule* m_pModule;
  int m_bConnected = 0;
  st_mysql* m_db = nullptr;  // one client handle, made by each open
  int m_nQueryStatus = 0;
  int m_bInTransaction = 0;  // BEGIN sent; a lost server then fails the transaction
  int m_bLostInTransaction = 0;
  // Not owning (the deleter does nothing); reset first by the destructor.
  std::shared_ptr<CMysqlDBConnection> m_escapeRef{this, [](CMysqlDBConnection*) {}};
};

namespace qvdb {
// Makes the connection the one whose character set and SQL mode the escape
// hooks follow on the calling thread.
void SetThreadMysqlConnection(CMysqlDBConnection* connection, bool noBackslashEscapes);
}  // namespace qvdb

// The getters of both kinds of set, over the current row as text values
// (null for SQL NULL) with their lengths.
class CMysqlRowSet : public CDBSet {
 public:
  int GetInt(int column) override;
  LONGLONG GetInt64(int column) override;
  ULONGLONG GetUint64(int column) override;
  float GetFloat(int column) override;
  LPCTSTR GetString(int column, CString& text) override;
  int GetBlob(int column, CQVStream& stream) override;
  int GetBlob(int column, void* buffer, int length) override;
  ULONG GetIp(int column) override;
  LONGLONG GetGlobalDateTime(int column) override;
  BOOL StepFailed() override { return m_bFailed; }

 protected:
  explicit CMysqlRowSet(CMysqlDBConnection* connection) : m_pConnection(connection) {}
  const char* Value(int column) const;

  CMysqlDBConnection* m_pConnection;
  char** m_row = nullptr;
  unsigned long* m_lengths = nullptr;
  unsigned m_columns = 0;
  int m_bFailed = 0;
};

// The rows of a text statement.
class CMysqlDBSet : public CMysqlRowSet {
 public:
  CMysqlDBSet(CMysqlDBConnection* connection, st_mysql_res* result, char** row, unsigned long* lengths);
  ~CMysqlDBSet() override;

  void Reset(st_mysql_res* result, char** row, unsigned long* lengths);

  BOOL IsOpen() override { return m_pResult != nullptr; }
  void Close() override;
  BOOL HasData() override { return m_row != nullptr; }
  BOOL MoveFirst() override { return m_pResult && m_row; }
  BOOL MoveNext() override;

 private:
  st_mysql_res* m_pResult;
};
