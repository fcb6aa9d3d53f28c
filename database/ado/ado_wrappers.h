// The connection and record-set wrappers of the "ado" back end, on ODBC.
// No error leaves them: every operation reports 0, -1 or null instead, and
// the driver's diagnostics are kept as the connection's error list.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "database/ado/ado_value.h"
#include "database/ado/odbc_session.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDBStatement;

struct AdoError {
  std::wstring description;
  std::wstring sqlState;
  LONG native = 0;
  std::wstring source;
};

// The rows of one statement, read whole as a client-side static cursor.
struct AdoRows {
  bool open = false;  // the statement returned rows (an open record set)
  std::vector<std::vector<AdoValue>> rows;
  size_t columns = 0;
  size_t position = 0;  // current row; rows.size() is end of file
};

class CAdoConnection {
 public:
  CAdoConnection();
  virtual ~CAdoConnection();
  CAdoConnection(const CAdoConnection&) = delete;
  CAdoConnection& operator=(const CAdoConnection&) = delete;

  // 1 connected, 0 not (also at once for an empty stored connect string).
  int Open(LPCTSTR connect);
  void Close();
  int IsOpen();
  // The statement's rows (an empty closed set for a statement without
  // rows), or null on error; `affected` gets the row count when asked.
  std::unique_ptr<AdoRows> Execute(LPCTSTR sql, LONG* affected);
  // The same for a statement whose values are bound as parameters.
  std::unique_ptr<AdoRows> Execute(const CDBStatement& statement, LONG* affected);
  // Nesting level (1), or -1 on error.
  int BeginTrans();
  int CommitTrans();
  int RollbackTrans();
  CString GetErrorsText();
  const AdoError* GetFirstError() const { return m_errors.empty() ? nullptr : &m_errors.front(); }
  const CString& GetConnectString() const { return m_connect; }
  // The DBMS behind the driver ("SQLite", "MySQL", ...), empty when closed.
  std::wstring GetDbmsName();

 private:
  // Takes the session's diagnostics as the error list.
  void TakeErrors();
  std::unique_ptr<AdoRows> Run(const std::string& sql, const std::vector<qvdb::odbc::Param>& params,
                               LONG* affected);
  // Commits or rolls back the open transaction and returns to auto-commit.
  int EndTrans(bool commit);

  CString m_connect;
  qvdb::odbc::Session m_session;
  int m_transactions = 0;
  std::vector<AdoError> m_errors;
};

class CAdoRecordSet {
 public:
  explicit CAdoRecordSet(CAdoConnection* connection) : m_pConnection(connection) {}
  virtual ~CAdoRecordSet() = default;
  CAdoRecordSet(const CAdoRecordSet&) = delete;
  CAdoRecordSet& operator=(const CAdoRecordSet&) = delete;

  int Open(LPCTSTR sql);
  void Close();
  // Takes the rows a connection's Execute returned (closing what it held).
  void Attach(std::unique_ptr<AdoRows> rows);
  bool HasRecordset() const { return m_rows != nullptr; }
  int IsOpen() const { return m_rows && m_rows->open; }
  // -1 when the end of file cannot be read (no open record set).
  int IsEOF() const;
  int MoveFirst();
  int MoveNext();
  LONG GetRecordCount() const;
  LONG GetFieldCount() const;
  int GetValueInt(int index, int& value);
  int GetValueInt64(int index, LONGLONG& value);
  int GetValueFloat(int index, float& value);
  int GetValueText(int index, CString& text);
  int GetValueText(int index, LPTSTR buffer, int length);
  // The bytes of a value: a binary value as it is, any other as its text in
  // UTF-8; 0 for a null value or no such column.
  int GetValueBytes(int index, std::string& bytes);
  CString GetErrorsText() { return m_pConnection ? m_pConnection->GetErrorsText() : CString(); }

 private:
  const AdoValue* Collect(int index) const;

  CAdoConnection* m_pConnection;
  std::unique_ptr<AdoRows> m_rows;
  CString m_sql;
};
