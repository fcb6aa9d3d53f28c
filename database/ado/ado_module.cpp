/*
 * Adapts the ODBC-backed connection and record-set wrappers to the database layer's general
 * connection and set interface. Activating the module installs the escape function for quoted
 * values; opening a connection then asks the server whether backslashes are escapes and stores the
 * answer in a flag that function reads. Statements run through the wrapper connection, which
 * returns the rows whole, and a set takes them over and hands out the columns of the current row.
 * A failed statement passes through RecordError, which fills the result code and error text,
 * before it is logged in masked form.
 */
#include "database/ado/ado_module.h"

#include <atomic>
#include <cstring>
#include <string>

#include "database/bound_statement.h"
#include "database/db_log.h"
#include "database/escape.h"
#include "database/qv_stream.h"
#include "database/secret_mask.h"

namespace {

const wchar_t kClass[] = L"CAdoDBModule";
// SQL Server's "duplicate column name" and "object already exists", and
// the ODBC states for the same two cases.
constexpr LONG kDuplicateColumn = 2705;
constexpr LONG kObjectExists = 2714;

// Set by each connection that opens: whether its DBMS reads a backslash
// inside quoted text as an escape (MySQL and MariaDB unless their SQL mode
// says otherwise). Doubling quotes alone would then let a value that ends
// in a backslash close its quotes early.
std::atomic<bool> g_backslashEscapes{false};

BOOL EscapeValue(LPCTSTR text, CString& escaped) {
  // Relaxed order is enough because the flag stands alone: no other data is published through it.
  if (!g_backslashEscapes.load(std::memory_order_relaxed)) return QVEscapeDoubleQuotes(text, escaped);
  escaped.Empty();
  if (!text) return TRUE;
  for (LPCTSTR p = text; *p; ++p) {
    if (*p == L'\'' || *p == L'\\') escaped += *p;
    escaped += *p;
  }
  return TRUE;
}

// Needs an open connection, since it reads the DBMS name and may run a query. A server that is
// neither MySQL nor MariaDB gives false without a query.
bool ReadsBackslashEscapes(CAdoConnection& connection) {
  const std::wstring dbms = connection.GetDbmsName();
  if (dbms.find(L"MySQL") == std::wstring::npos && dbms.find(L"MariaDB") == std::wstring::npos) return false;
  CAdoRecordSet mode(&connection);
  CString text;
  // Unknown mode: assume the server default, where backslashes escape.
  if (!mode.Open(L"SELECT @@SESSION.sql_mode") || !mode.GetValueText(0, text)) return true;
  // The mode is a comma-separated list, so the flag is searched for anywhere in it.
  return std::wstring(text).find(L"NO_BACKSLASH_ESCAPES") == std::wstring::npos;
}

}  // namespace

CDBConnection* CAdoDBModule::CreateConnection() { return new CAdoDBConnection(); }

DWORD CAdoDBModule::Activate() {
  // Values are quoted by the standard SQL rule (a quote is doubled), and
  // backslashes doubled too for a DBMS that reads them as escapes; text is
  // never sent raw.
  QVSetEscapeString(&EscapeValue);
  // Both hooks get the same function, so the escaping does not depend on which one a caller goes
  // through.
  QVSetEscapeLargeString(&EscapeValue);
  return QVDB_OK;
}

DWORD CAdoDBConnection::Open(LPCTSTR connect, int* created) {
  // The log lines below print this masked copy, not the connect string itself.
  const std::wstring masked = qvdb::MaskConnectString(connect);
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CAdoDBConnection::Open", L"connstr=%s", masked.c_str());
  // This back end does not create databases, so the flag stays 0 on success too.
  if (created) *created = 0;
  if (m_connection.Open(connect)) {
    // Must come after the connect, as it queries the server, and before values are escaped for it.
    g_backslashEscapes.store(ReadsBackslashEscapes(m_connection), std::memory_order_relaxed);
    return QVDB_OK;
  }
  const CString errors = m_connection.GetErrorsText();
  QVDB_LOG('e', kClass, this, "CAdoDBConnection::Open", L"Failed to connect to database: %s,connstr=%s\n",
           static_cast<LPCTSTR>(errors), masked.c_str());
  return QVDB_FAILED;
}

void CAdoDBConnection::Close() { m_connection.Close(); }

// Call it right after the failure: the wrapper clears its error list at the next statement. Only
// the first error decides the code, so native error 2714 or state 42S01 gives QVDB_EXISTS, and an
// empty list gives QVDB_FAILED.
void CAdoDBConnection::RecordError() {
  m_strError = m_connection.GetErrorsText();
  const AdoError* first = m_connection.GetFirstError();
  // SQL Server is known by its native numbers, other drivers by the ODBC states for an existing
  // table (42S01) or column (42S21).
  const bool exists = first && (first->native == kDuplicateColumn || first->native == kObjectExists ||
                                first->sqlState == L"42S01" || first->sqlState == L"42S21");
  m_nResult = exists ? QVDB_EXISTS : QVDB_FAILED;
}

DWORD CAdoDBConnection::Execute(LPCTSTR sql, LONG* affected) {
  if (affected) *affected = 0;
  // The wrapper returns a non-null row holder even for a statement without rows, so null means
  // failure. The holder is dropped at once, as only the count is wanted.
  if (m_connection.Execute(sql, affected)) {
    m_nResult = QVDB_OK;
    return QVDB_OK;
  }
  RecordError();
  const std::wstring masked = qvdb::MaskStatement(sql, false);
  QVDB_LOG('e', kClass, this, "CAdoDBConnection::Execute", L"error on query:sql=%s,err=%s", masked.c_str(),
           static_cast<LPCTSTR>(m_strError));
  return QVDB_FAILED;
}

// A set passed in by the caller is reused and must be a CAdoDBSet, because the cast is unchecked.
// With a null *set a new one is made, which the caller then owns. On failure *set is left as it
// was.
DWORD CAdoDBConnection::Query(LPCTSTR sql, CDBSet** set) {
  std::unique_ptr<AdoRows> rows = m_connection.Execute(sql, nullptr);
  if (!rows) {
    RecordError();
    const std::wstring masked = qvdb::MaskStatement(sql, false);
    QVDB_LOG('e', kClass, this, "CAdoDBConnection::Query", L"error on query:sql=%s,err=%s", masked.c_str(),
             static_cast<LPCTSTR>(m_strError));
    return QVDB_FAILED;
  }
  CAdoDBSet* target = *set ? static_cast<CAdoDBSet*>(*set) : new CAdoDBSet(&m_connection);
  // Replaces whatever a reused set held; the new rows start at position 0.
  target->GetRecordSet().Attach(std::move(rows));
  *set = target;
  m_nResult = QVDB_OK;
  return QVDB_OK;
}

DWORD CAdoDBConnection::ExecuteStatement(const CDBStatement& statement, LONG* affected) {
  if (affected) *affected = 0;
  if (m_connection.Execute(statement, affected)) {
    m_nResult = QVDB_OK;
    return QVDB_OK;
  }
  RecordError();
  const std::wstring masked = qvdb::MaskStatement(statement.Text().c_str(), false);
  QVDB_LOG('e', kClass, this, "CAdoDBConnection::ExecuteStatement", L"error on query:sql=%s,err=%s",
           masked.c_str(), static_cast<LPCTSTR>(m_strError));
  return QVDB_FAILED;
}

// Unlike Query, this drops the caller's old set first and builds a new one, so after a failure
// `set` is null rather than holding stale rows.
DWORD CAdoDBConnection::QueryStatement(const CDBStatement& statement, std::unique_ptr<CDBSet>& set) {
  set.reset();
  std::unique_ptr<AdoRows> rows = m_connection.Execute(statement, nullptr);
  if (!rows) {
    RecordError();
    const std::wstring masked = qvdb::MaskStatement(statement.Text().c_str(), false);
    QVDB_LOG('e', kClass, this, "CAdoDBConnection::QueryStatement", L"error on query:sql=%s,err=%s",
             masked.c_str(), static_cast<LPCTSTR>(m_strError));
    return QVDB_FAILED;
  }
  auto target = std::make_unique<CAdoDBSet>(&m_connection);
  target->GetRecordSet().Attach(std::move(rows));
  set = std::move(target);
  m_nResult = QVDB_OK;
  return QVDB_OK;
}

DWORD CAdoDBConnection::Begin() {
  // The wrapper gives the nesting level, 1, on success and -1 on failure, so zero must not be read
  // as an error here.
  if (m_connection.BeginTrans() >= 0) return QVDB_OK;
  RecordError();
  return QVDB_FAILED;
}

// Also fails when no transaction is active; the wrapper puts that in its error list for
// RecordError.
DWORD CAdoDBConnection::Commit() {
  if (m_connection.CommitTrans()) return QVDB_OK;
  RecordError();
  return QVDB_FAILED;
}

DWORD CAdoDBConnection::Rollback() {
  if (m_connection.RollbackTrans()) return QVDB_OK;
  RecordError();
  return QVDB_FAILED;
}

// Call it on the connection that did the insert, before another insert there changes the answer.
// `id` is 0 whenever the call fails.
DWORD CAdoDBConnection::GetInsertLongId(LPCTSTR table, ULONGLONG& id) {
  id = 0;
  // The connection's own last insert, by the DBMS's session-scoped means;
  // a table-wide identity would hand out another session's row.
  const std::wstring dbms = m_connection.GetDbmsName();
  // Stays null for a DBMS not named below, which is then reported as an error instead of falling
  // back to a table-wide query.
  LPCTSTR sql = nullptr;
  if (dbms.find(L"SQLite") != std::wstring::npos)
    sql = L"SELECT last_insert_rowid()";
  else if (dbms.find(L"MySQL") != std::wstring::npos || dbms.find(L"MariaDB") != std::wstring::npos)
    sql = L"SELECT LAST_INSERT_ID()";
  else if (dbms.find(L"PostgreSQL") != std::wstring::npos)
    sql = L"SELECT lastval()";
  if (!sql) {
    m_nResult = QVDB_FAILED;
    m_strError.Format(L"no session-scoped insert id for %s (table %s)", dbms.c_str(), table ? table : L"");
    QVDB_LOG('e', kClass, this, "CAdoDBConnection::GetInsertLongId", L"%s", static_cast<LPCTSTR>(m_strError));
    return QVDB_FAILED;
  }
  CAdoRecordSet set(&m_connection);
  if (!set.Open(sql)) {
    QVDB_LOG('e', kClass, this, "CAdoDBConnection::GetInsertLongId", L"Open SQL={\"%s\"} failed=%s\n", sql,
             static_cast<LPCTSTR>(set.GetErrorsText()));
    return QVDB_FAILED;
  }
  // Covers both 0 rows and the -1 of a record set that is not open.
  if (set.GetRecordCount() < 1) return QVDB_FAILED;
  LONGLONG value = 0;
  if (!set.GetValueInt64(0, value)) {
    QVDB_LOG('e', kClass, this, "CAdoDBConnection::GetInsertLongId", L"Get id failed=%s\n",
             static_cast<LPCTSTR>(set.GetErrorsText()));
    return QVDB_FAILED;
  }
  id = static_cast<ULONGLONG>(value);
  QVDB_LOG('i', kClass, this, "CAdoDBConnection::GetInsertLongId", L"Find new id=%I64u\n", id);
  // Zero means that no id was generated, so it counts as a failure although the query worked.
  return id ? QVDB_OK : QVDB_FAILED;
}

// The id is narrowed to 32 bits; a table whose ids may exceed 4294967295 needs GetInsertLongId.
DWORD CAdoDBConnection::GetInsertId(LPCTSTR table, UINT& id) {
  ULONGLONG wide = 0;
  DWORD ret = GetInsertLongId(table, wide);
  id = static_cast<UINT>(wide);
  return ret;
}

// IsEOF gives -1 for a set that is not open, so comparing with 0 makes that case "no data" as
// well.
BOOL CAdoDBSet::HasData() { return m_set.IsEOF() == 0; }

// A NULL, a missing column and a set past its end all read as 0, so the caller cannot tell them
// from a stored 0. The 64-bit and float getters do the same.
int CAdoDBSet::GetInt(int column) {
  int value = 0;
  return m_set.GetValueInt(column, value) ? value : 0;
}

LONGLONG CAdoDBSet::GetInt64(int column) {
  LONGLONG value = 0;
  return m_set.GetValueInt64(column, value) ? value : 0;
}

float CAdoDBSet::GetFloat(int column) {
  float value = 0;
  return m_set.GetValueFloat(column, value) ? value : 0.0f;
}

// A NULL empties `text`, but when there is no such column or no current row, `text` keeps its old
// content.
LPCTSTR CAdoDBSet::GetString(int column, CString& text) {
  m_set.GetValueText(column, text);
  return text;
}

// The buffer is left untouched when there is no value to read, so the caller should initialise it.
LPTSTR CAdoDBSet::GetString(int column, LPTSTR buffer, int length) {
  m_set.GetValueText(column, buffer, length);
  return buffer;
}

// Copies what fits and returns that count: a 10-byte value with length 4 copies 4 bytes and
// returns 4. No terminator is added.
int CAdoDBSet::GetBlob(int column, void* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  std::string bytes;
  if (!m_set.GetValueBytes(column, bytes) || bytes.empty()) return 0;
  const size_t n = bytes.size() < static_cast<size_t>(length) ? bytes.size() : static_cast<size_t>(length);
  memcpy(buffer, bytes.data(), n);
  return static_cast<int>(n);
}

// An empty or NULL value returns 0 without writing to the stream.
int CAdoDBSet::GetBlob(int column, CQVStream& stream) {
  std::string bytes;
  if (!m_set.GetValueBytes(column, bytes) || bytes.empty()) return 0;
  if (!stream.Write(bytes.data(), static_cast<DWORD>(bytes.size()))) return 0;
  return static_cast<int>(stream.GetLength());
}
