// The unit of work on one thread's connection. A transaction begun through
// a query object is rolled back when the object is destroyed without
// Commit or Rollback.
#pragma once

#include <memory>

#include "database/db_codes.h"
#include "platform/win/cstring.h"
#include "platform/win/types.h"

class CDBSet;
class CDBStatement;
class CDBThreadInfo;
class CQVStream;

// Named values of the query object's two flags: whether failures are logged
// as warnings, and whether a transaction may be begun inside an open one.
constexpr BOOL QUERY_WARN = TRUE;
constexpr BOOL QUERY_QUIET = FALSE;
constexpr BOOL QUERY_NESTED_OK = TRUE;
constexpr BOOL QUERY_NOT_NESTED = FALSE;

class CDBSmartQuery {
 public:
  // `info` is the connection record from GetThreadInfo and must not be null.
  CDBSmartQuery(LPCTSTR method, void* info, BOOL warn = QUERY_QUIET, BOOL allowNested = QUERY_NOT_NESTED);
  // The method named by a narrow literal, which must outlive the object: it
  // is only converted when a line is logged.
  CDBSmartQuery(LPCSTR method, void* info, BOOL warn = QUERY_QUIET, BOOL allowNested = QUERY_NOT_NESTED);
  // Uses the calling thread's connection record. Without one (no connection
  // can be opened) every operation returns QVDB_FAILED.
  CDBSmartQuery(LPCTSTR method, BOOL warn = QUERY_QUIET, BOOL allowNested = QUERY_NOT_NESTED);
  virtual ~CDBSmartQuery();
  CDBSmartQuery(const CDBSmartQuery&) = delete;
  CDBSmartQuery& operator=(const CDBSmartQuery&) = delete;

  BOOL IsValid() const { return m_pInfo != nullptr; }

  // Each statement comes as text or as a bound statement (its values bound
  // by the back end).
  DWORD Execute(LPCTSTR sql, LONG* affected = nullptr);
  DWORD Execute(const CDBStatement& statement, LONG* affected = nullptr);
  // QVDB_NO_ROW when fewer than 1 row was affected.
  DWORD ExecuteCheckNotFind(LPCTSTR sql, LONG* affected = nullptr);
  DWORD ExecuteCheckNotFind(const CDBStatement& statement, LONG* affected = nullptr);
  // QVDB_OK standing on the first row, QVDB_NO_ROW no row, else the connection's code.
  DWORD Select(LPCTSTR sql);
  DWORD Select(const CDBStatement& statement);
  // The first column of the first row, as GetLong.
  DWORD SelectCount(LPCTSTR sql, LONG& count);
  DWORD SelectCount(const CDBStatement& statement, LONG& count);
  DWORD Begin();
  DWORD Commit();
  DWORD Rollback();
  BOOL MoveFirst();
  BOOL MoveNext();
  BOOL HasData();
  // Nonzero when MoveNext stopped on an error rather than at the end.
  BOOL StepFailed();
  DWORD GetInsertId(LPCTSTR table, UINT& id);
  DWORD GetInsertLongId(LPCTSTR table, ULONGLONG& id);

  int GetInt(int column);
  UINT GetUint(int column);
  UINT GetTID(int column) { return GetUint(column); }
  LONG GetLong(int column);
  ULONG GetUlong(int column);
  LONGLONG GetInt64(int column);
  ULONGLONG GetUint64(int column);
  ULONGLONG GetLTID(int column) { return GetUint64(column); }
  float GetFloat(int column);
  LPCTSTR GetString(int column, CString& text);
  ULONG GetIp(int column);
  LONGLONG GetLocalDateTime(int column);
  LONGLONG GetGlobalDateTime(int column);
  int GetBlob(int column, void* buffer, int length);
  int GetBlob(int column, CQVStream& stream);

  DWORD GetLastError();
  void Close();

  CDBThreadInfo* m_pInfo;          // borrowed from the manager's thread table
  std::unique_ptr<CDBSet> m_pSet;  // current result set; read by the row reader
  int m_bInTransaction = 0;

 private:
  void Attach(BOOL warn, BOOL allowNested);
  // Opens a result set into m_pSet (the previous one closed first).
  DWORD OpenSet(LPCTSTR sql);
  DWORD OpenSet(const CDBStatement& statement);
  // Stands on the first row of a set the connection just opened.
  DWORD TakeSet(DWORD ret);
  // The first column of the first row of a set just opened, as GetLong.
  DWORD TakeCount(DWORD ret, LONG& count);

  CString m_strMethod;
  LPCSTR m_pszMethod = nullptr;  // the narrow name, when given so
};

// Scope guard that closes the calling thread's connection when armed.
class CDBAutoClose {
 public:
  explicit CDBAutoClose(BOOL armed = TRUE) : m_bArmed(armed) {}
  ~CDBAutoClose();
  CDBAutoClose(const CDBAutoClose&) = delete;
  CDBAutoClose& operator=(const CDBAutoClose&) = delete;

 private:
  int m_bArmed;
};
