// The "sqlite" back end: the local database in one SQLite file.
#pragma once

#include <sqlite3.h>

#include <string>

#include "database/db_module.h"
#include "database/sqlite/sqlite_statement_cache.h"

class CSqliteDBModule : public CDBModule {
 public:
  LPCTSTR GetName() override { return L"sqlite"; }
  CDBConnection* CreateConnection() override;
  DWORD Activate() override;
};

class CSqliteDBConnection : public CDBConnection {
 public:
  CSqliteDBConnection() = default;
  ~CSqliteDBConnection() override;

  DWORD Open(LPCTSTR connect, int* created) override;
  void Close() override;
  DWORD Execute(LPCTSTR sql, LONG* affected) override;
  DWORD Query(LPCTSTR sql, CDBSet** set) override;
  DWORD ExecuteStatement(const CDBStatement& statement, LONG* affected) override;
  DWORD QueryStatement(const CDBStatement& statement, std::unique_ptr<CDBSet>& set) override;
  DWORD Begin() override;
  DWORD Commit() override;
  DWORD Rollback() override;
  DWORD GetInsertId(LPCTSTR table, UINT& id) override;
  DWORD GetInsertLongId(LPCTSTR table, ULONGLONG& id) override;
  DWORD SetBlob(LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key, const void* data,
                DWORD length) override;

  sqlite3* GetHandle() const { return m_db; }
  // Records a failure of SQLite: code 1 and SQLite's message.
  void SetSqliteError();
  void SetResult(int result) { m_nResult = result; }
  // Gives back the statement of a set: the cache keeps its own, finalizes the rest.
  void ReleaseStatement(sqlite3_stmt* stmt) { m_statements.Release(stmt); }

 private:
  // Makes the database file; `path` is `wide` in UTF-8.
  DWORD Create(const std::wstring& wide, const std::string& path);
  // Sets up a connection just opened (busy handler, name collation); closes
  // it on failure.
  DWORD SetUp();
  // Prepares the first statement of the text; logs and records a failure.
  sqlite3_stmt* Prepare(LPCTSTR sql);
  void LogFailure(LPCTSTR format, LPCTSTR sql);
  // The cached statement of the text with the values bound, or null (the
  // failure recorded and logged).
  // copyValues: the statement's values are copied into SQLite (rows stepped after it is gone).
  sqlite3_stmt* PrepareBound(const CDBStatement& statement, bool copyValues);
  // Runs a prepared statement (null: its preparation failed) and gives it back.
  DWORD Step(sqlite3_stmt* stmt, LONG* affected, LPCTSTR text);
  // Steps to the first row into the set (reused when given), or gives the statement back.
  DWORD OpenRows(sqlite3_stmt* stmt, LPCTSTR text, std::unique_ptr<CDBSet>& set);

  sqlite3* m_db = nullptr;
  CSqliteStatementCache m_statements;
};

class CSqliteDBSet : public CDBSet {
 public:
  // `lent`: the statement came from the connection's cache and goes back to it.
  CSqliteDBSet(CSqliteDBConnection* connection, sqlite3_stmt* stmt)
      : m_pConnection(connection), m_stmt(stmt) {}
  ~CSqliteDBSet() override;

  void Reset(sqlite3_stmt* stmt);

  BOOL IsOpen() override { return m_stmt != nullptr; }
  void Close() override;
  BOOL HasData() override { return m_stmt && !m_bEnd; }
  BOOL MoveFirst() override { return m_stmt && !m_bEnd; }
  BOOL MoveNext() override;
  int GetInt(int column) override;
  LONGLONG GetInt64(int column) override;
  float GetFloat(int column) override;
  LPCTSTR GetString(int column, CString& text) override;
  LONGLONG GetGlobalDateTime(int column) override;
  int GetBlob(int column, CQVStream& stream) override;
  int GetBlob(int column, void* buffer, int length) override;
  BOOL StepFailed() override { return m_bFailed; }

 private:
  bool OnRow() const { return m_stmt && !m_bEnd; }

  CSqliteDBConnection* m_pConnection;
  sqlite3_stmt* m_stmt;
  int m_bEnd = 0;
  int m_bFailed = 0;
};
