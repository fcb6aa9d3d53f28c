/*
 * Opens or creates an SQLite database file and runs SQL on it, given as plain text or as a
 * statement with values to bind. Text goes through Prepare and bound statements through
 * PrepareBound; the result then goes to Step when only the effect matters, or to OpenRows when
 * rows are wanted. A row set keeps its statement until it is closed, then hands it back to
 * m_statements. Failures are left in m_nResult and m_strError, and failed SQL is masked before it
 * is logged. m_db is null while no database is open.
 */
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "database/bound_statement.h"
#include "database/db_log.h"
#include "database/identifier.h"
#include "database/name_collation.h"
#include "database/secret_mask.h"
#include "database/sqlite/sqlite_busy_wait.h"
#include "database/sqlite/sqlite_module.h"
#include "database/utf8_text.h"
#include "platform/ui/collation.h"
#include "platform/win/module.h"
#include "platform/win/thread.h"

namespace {

const wchar_t kClass[] = L"CSqliteDBModule";

// SQLite calls this when a lock is held elsewhere: a nonzero result makes it try again, 0 makes
// the blocked call fail with SQLITE_BUSY.
int BusyHandler(void* connection, int count) {
  QVDB_LOG('d', kClass, connection, "sqlite_busy_handler", L"database locked for %d times", count);
  if (const DWORD step = SqliteBusyStepMs(count)) {
    Sleep(step);
    return 1;
  }
  QVDB_LOG('d', kClass, connection, "sqlite_busy_handler", L"occured max times");
  return 0;
}

// SQLite gives lengths in bytes, so they are halved to get UTF-16 units. The casts rely on the
// collation being registered as SQLITE_UTF16_ALIGNED, which promises text on two-byte boundaries.
int CompareNames(void*, int lengthA, const void* a, int lengthB, const void* b) {
  return ui::CompareProgramText({static_cast<const char16_t*>(a), static_cast<size_t>(lengthA) / 2},
                                {static_cast<const char16_t*>(b), static_cast<size_t>(lengthB) / 2});
}

// Paths arrive with '\' from configuration. A path starting with '/' (or
// holding a colon, such as ":memory:") is used as it is; anything else lies
// in the program folder.
std::wstring AbsolutePath(LPCTSTR connect) {
  std::wstring path(connect);
  // Separators are turned before the test below, so a leading '\' also counts as a leading '/'. A
  // relative "data\a.db" ends up as the program folder plus "/data/a.db".
  for (auto& ch : path)
    if (ch == L'\\') ch = L'/';
  if (path[0] == L'/' || path.find(L':') != std::wstring::npos) return path;
  return win::GetProgramFolder() + L"/" + path;
}

}  // namespace

CSqliteDBConnection::~CSqliteDBConnection() { Close(); }

// The message describes the latest SQLite call on the connection, so this has to run before a
// close or any other call that could replace it.
void CSqliteDBConnection::SetSqliteError() {
  m_nResult = QVDB_FAILED;
  const char* message = m_db ? sqlite3_errmsg(m_db) : "no database open";
  m_strError = qvdb::FromUtf8(message, strlen(message));
}

// Prints m_strError, so the error must be recorded before this is called.
void CSqliteDBConnection::LogFailure(LPCTSTR format, LPCTSTR sql) {
  std::wstring masked = qvdb::MaskStatement(sql, false);
  QVDB_LOG('e', kClass, this, "CSqliteDBConnection::Execute", format, masked.c_str(),
           static_cast<LPCTSTR>(m_strError));
}

DWORD CSqliteDBConnection::Open(LPCTSTR connect, int* created) {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CSqliteDBConnection::Open", L"file=%s", connect ? connect : L"");
  // A second Open leaves the current connection as it is and does not write `created`.
  if (m_db) return QVDB_EXISTS;
  if (!connect || !*connect) {
    QVDB_LOG('e', kClass, this, "CSqliteDBConnection::Open", L"sqlite db file is invalid");
    return QVDB_BAD_CONNECT;
  }
  const std::wstring path = AbsolutePath(connect);
  QVDB_LOG('i', kClass, this, "CSqliteDBConnection::Open", L"sqltie database file=%s", path.c_str());
  const std::string utf8 = qvdb::ToUtf8(path.c_str());
  struct stat st;
  // Any failure of stat counts as "no such file", which is also how ":memory:" gets to Create.
  // `created` is set before the attempt, so it stays 1 even when Create fails.
  if (stat(utf8.c_str(), &st) != 0) {
    if (created) *created = 1;
    return Create(path, utf8);
  }
  if (created) *created = 0;
  // Without SQLITE_OPEN_CREATE, a file that vanished after the check gives an error and not a new,
  // empty database reported as an existing one.
  int rc = sqlite3_open_v2(utf8.c_str(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
  if (rc != SQLITE_OK) {
    QVDB_LOG('e', kClass, this, "CSqliteDBConnection::Open", L"sqlite3_open fail:ret=%d", rc);
    // Keep the reason for GetLastErrorText, not only in the log.
    SetSqliteError();
    // SQLite normally hands out a handle even when opening fails, and it must be closed all the
    // same.
    sqlite3_close(m_db);
    m_db = nullptr;
    return QVDB_FAILED;
  }
  return SetUp();
}

DWORD CSqliteDBConnection::Create(const std::wstring& wide, const std::string& path) {
  QVDB_METHOD_LOG(log, 'i', kClass, this, "CSqliteDBConnection::Create", L"lpszFileName=%s", wide.c_str());
  int rc = sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    SetSqliteError();
    QVDB_LOG('e', kClass, this, "CSqliteDBConnection::Create",
             L"open local file failed:sqlite error code=%d,error=%s", rc, static_cast<LPCTSTR>(m_strError));
    sqlite3_close(m_db);
    m_db = nullptr;
    QVDB_LOG('e', kClass, this, "CSqliteDBConnection::Create", L"fail create sqlite database：%s",
             wide.c_str());
    return QVDB_FAILED;
  }
  // SetUp has already recorded the error and closed the handle.
  if (SetUp() != QVDB_OK) return QVDB_FAILED;
  QVDB_LOG('i', kClass, this, "CSqliteDBConnection::Create", L"success create sqlite database：%s",
           wide.c_str());
  return QVDB_OK;
}

// Has to run for every handle just opened: the busy handler and the collation belong to the
// connection and are not stored in the file. SQL that uses QVDB_NAME_COLLATION fails on a
// connection without it.
DWORD CSqliteDBConnection::SetUp() {
  sqlite3_busy_handler(m_db, &BusyHandler, this);
  const int rc = sqlite3_create_collation_v2(m_db, QVDB_NAME_COLLATION, SQLITE_UTF16_ALIGNED, nullptr,
                                             &CompareNames, nullptr);
  if (rc == SQLITE_OK) return QVDB_OK;
  SetSqliteError();
  QVDB_LOG('e', kClass, this, "CSqliteDBConnection::SetUp", L"name collation fail:ret=%d", rc);
  // A half-prepared connection is not kept: a non-null m_db means that the collation is in place,
  // and Open can be tried again.
  sqlite3_close(m_db);
  m_db = nullptr;
  return QVDB_FAILED;
}

void CSqliteDBConnection::Close() {
  if (!m_db) return;
  // An open transaction is rolled back before the connection goes.
  m_statements.Clear();
  // Autocommit is off only inside a transaction. Outside one, SQLite would refuse the ROLLBACK.
  if (!sqlite3_get_autocommit(m_db)) sqlite3_exec(m_db, "ROLLBACK TRANSACTION", nullptr, nullptr, nullptr);
  // Unlike sqlite3_close, this does not fail while a statement is still held, for example by a row
  // set: SQLite frees the handle after the last one is finalized.
  sqlite3_close_v2(m_db);
  m_db = nullptr;
}

sqlite3_stmt* CSqliteDBConnection::Prepare(LPCTSTR sql) {
  const std::string utf8 = qvdb::ToUtf8(sql);
  m_nResult = QVDB_OK;
  sqlite3_stmt* stmt = nullptr;
  // SQLITE_MISUSE stands in for a result when nothing is open, so a closed connection takes the
  // same failure path and reports "no database open".
  int rc = m_db ? sqlite3_prepare_v2(m_db, utf8.data(), static_cast<int>(utf8.size()), &stmt, nullptr)
                : SQLITE_MISUSE;
  if (rc != SQLITE_OK || !stmt) {
    // A blank text prepares to no statement: that is a failure too.
    if (stmt) sqlite3_finalize(stmt);
    SetSqliteError();
    // SQLite sees no error in a blank text, so its own message would be misleading here.
    if (rc == SQLITE_OK) m_strError = L"no statement in the text";
    LogFailure(L"Failed execute sql=%s。(ERR=%s)\n", sql);
    return nullptr;
  }
  return stmt;
}

// Every statement, prepared from text or lent by the cache, goes back through
// the cache, which finalizes those it does not keep.
DWORD CSqliteDBConnection::Step(sqlite3_stmt* stmt, LONG* affected, LPCTSTR text) {
  if (affected) *affected = 0;
  if (!stmt) return QVDB_FAILED;
  // sqlite3_changes keeps its old value: after an UPDATE of 3 rows, a SELECT still finds 3 there.
  // The running total has not moved, though, so 0 is reported.
  const sqlite3_int64 before = sqlite3_total_changes64(m_db);
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    // A statement that changed nothing (a SELECT, DDL) reports 0, not the
    // count left over from the last write.
    if (affected) *affected = sqlite3_total_changes64(m_db) == before ? 0 : sqlite3_changes(m_db);
    m_statements.Release(stmt);
    return QVDB_OK;
  }
  SetSqliteError();
  m_statements.Release(stmt);
  LogFailure(L"Failed execute sql=%s。(ERR=%s)\n", text);
  return QVDB_FAILED;
}

// The set takes over the statement only when there is a first row, and the statement already
// stands on it. In all other cases the statement is given back here and a set passed in is left
// untouched. Such a set must be a CSqliteDBSet of this same connection, because Reset does not
// change the connection it returns statements to.
DWORD CSqliteDBConnection::OpenRows(sqlite3_stmt* stmt, LPCTSTR text, std::unique_ptr<CDBSet>& set) {
  if (!stmt) return QVDB_FAILED;
  const int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) {
    if (set)
      static_cast<CSqliteDBSet*>(set.get())->Reset(stmt);
    else
      set = std::make_unique<CSqliteDBSet>(this, stmt);
    return QVDB_OK;
  }
  m_statements.Release(stmt);
  if (rc == SQLITE_DONE) {
    // An empty result is not an error, so the code says QVDB_NO_ROW and no message is left behind.
    m_nResult = QVDB_NO_ROW;
    m_strError.Empty();
    return QVDB_NO_ROW;
  }
  SetSqliteError();
  LogFailure(L"Failed execute sql=\"%s\"(ERR=%s)\n", text);
  return QVDB_FAILED;
}

DWORD CSqliteDBConnection::Execute(LPCTSTR sql, LONG* affected) { return Step(Prepare(sql), affected, sql); }

// *set must be null or point to a live set, since it is read before the query runs. Without a
// first row it comes back as it was given.
DWORD CSqliteDBConnection::Query(LPCTSTR sql, CDBSet** set) {
  std::unique_ptr<CDBSet> rows(*set);  // a set given in is reused, and stays the caller's
  const DWORD ret = OpenRows(Prepare(sql), sql, rows);
  *set = rows.release();
  return ret;
}

namespace {

// An executed statement is stepped before its values go; a query's rows are
// stepped later, after the statement object is gone, so it binds copies.
int BindValue(sqlite3_stmt* stmt, int index, const QVDB_VALUE& v, sqlite3_destructor_type keep) {
  switch (v.kind) {
    case QVDB_VALUE::kNull: return sqlite3_bind_null(stmt, index);
    // The value shares the signed field, so 2^63 and above appear negative there:
    // 18446744073709551615 is held as -1 and bound as a real of about 1.8e19.
    case QVDB_VALUE::kUint64:
      // Above the signed range the text path's literal is read as a real.
      if (v.integer < 0)
        return sqlite3_bind_double(stmt, index, static_cast<double>(static_cast<ULONGLONG>(v.integer)));
      return sqlite3_bind_int64(stmt, index, v.integer);
    case QVDB_VALUE::kFloat: return sqlite3_bind_double(stmt, index, v.real);
    case QVDB_VALUE::kText:
      return sqlite3_bind_text(stmt, index, v.bytes.data(), static_cast<int>(v.bytes.size()), keep);
    case QVDB_VALUE::kDateTime: {
      char buf[24];
      // buf ends with this block, so SQLite has to copy the text whatever `keep` says.
      return sqlite3_bind_text(stmt, index, QVBoundDateTime(v, buf), 19, SQLITE_TRANSIENT);
    }
    case QVDB_VALUE::kBlob:
      return sqlite3_bind_blob(stmt, index, v.bytes.data(), static_cast<int>(v.bytes.size()), keep);
    default: return sqlite3_bind_int64(stmt, index, v.integer);
  }
}

}  // namespace

sqlite3_stmt* CSqliteDBConnection::PrepareBound(const CDBStatement& statement, bool copyValues) {
  m_nResult = QVDB_OK;
  int rc = SQLITE_OK;
  sqlite3_stmt* stmt = m_statements.Acquire(m_db, statement.Utf8Text(), rc);
  // SQLite treats a placeholder without a value as NULL, so a wrong count would run quietly with
  // wrong data. It is refused before anything is bound.
  if (stmt && sqlite3_bind_parameter_count(stmt) != static_cast<int>(statement.GetCount())) {
    m_statements.Release(stmt);
    m_nResult = QVDB_FAILED;
    m_strError = L"the statement's values do not match its placeholders";
    LogFailure(L"Failed execute sql=%s。(ERR=%s)\n", statement.Text().c_str());
    return nullptr;
  }
  // SQLite numbers placeholders from 1, so value 0 goes to placeholder 1. The loop stops at the
  // first failed bind and leaves its code in rc.
  for (size_t i = 0; stmt && rc == SQLITE_OK && i < statement.GetCount(); ++i)
    rc =
        BindValue(stmt, static_cast<int>(i + 1), statement[i], copyValues ? SQLITE_TRANSIENT : SQLITE_STATIC);
  if (stmt && rc == SQLITE_OK) return stmt;
  SetSqliteError();
  if (rc == SQLITE_OK) m_strError = L"no statement in the text";
  m_statements.Release(stmt);
  LogFailure(L"Failed execute sql=%s。(ERR=%s)\n", statement.Text().c_str());
  return nullptr;
}

// The values need no copy: Step runs the statement before this returns, while `statement` still
// exists.
DWORD CSqliteDBConnection::ExecuteStatement(const CDBStatement& statement, LONG* affected) {
  return Step(PrepareBound(statement, false), affected, statement.Text().c_str());
}

// Unlike Query, this does not reuse the set. The old one is closed first, which gives back its
// statement, and `set` stays null unless a row is found.
DWORD CSqliteDBConnection::QueryStatement(const CDBStatement& statement, std::unique_ptr<CDBSet>& set) {
  set.reset();
  return OpenRows(PrepareBound(statement, true), statement.Text().c_str(), set);
}

// A deferred transaction that has read cannot wait for another writer: SQLite
// answers SQLITE_BUSY at once to avoid a deadlock. Taking the write lock at the
// start lets the busy handler queue writers instead (a tablet's order and the
// cashier's write at the same moment both succeed).
DWORD CSqliteDBConnection::Begin() { return Execute(L"BEGIN IMMEDIATE TRANSACTION", nullptr); }
// SQLite refuses COMMIT and ROLLBACK when no transaction is open, so both return QVDB_FAILED then.
DWORD CSqliteDBConnection::Commit() { return Execute(L"COMMIT TRANSACTION", nullptr); }
DWORD CSqliteDBConnection::Rollback() { return Execute(L"ROLLBACK TRANSACTION", nullptr); }

// The table name is not used: SQLite keeps one last rowid for the whole connection, whichever
// table it went to. 0 means that nothing has been inserted yet. Rowids beyond 32 bits need
// GetInsertLongId.
DWORD CSqliteDBConnection::GetInsertId(LPCTSTR, UINT& id) {
  id = m_db ? static_cast<UINT>(sqlite3_last_insert_rowid(m_db)) : 0;
  return id ? QVDB_OK : QVDB_FAILED;
}

DWORD CSqliteDBConnection::GetInsertLongId(LPCTSTR, ULONGLONG& id) {
  id = m_db ? static_cast<ULONGLONG>(sqlite3_last_insert_rowid(m_db)) : 0;
  return id ? QVDB_OK : QVDB_FAILED;
}

DWORD CSqliteDBConnection::SetBlob(LPCTSTR table, LPCTSTR column, LPCTSTR keyColumn, ULONGLONG key,
                                   const void* data, DWORD length) {
  m_nResult = QVDB_OK;
  // Names cannot be bound as values and go into the text as they stand, so each has to be a plain
  // identifier.
  if (!qvdb::IsPlainIdentifier(table) || !qvdb::IsPlainIdentifier(column) ||
      !qvdb::IsPlainIdentifier(keyColumn)) {
    // Without a row key the value would go into every row.
    m_nResult = QVDB_FAILED;
    m_strError = L"SetBlob needs a table, a column and a row key";
    QVDB_LOG('e', kClass, this, "CSqliteDBConnection::SetBlob", L"%s", static_cast<LPCTSTR>(m_strError));
    return QVDB_FAILED;
  }
  CString sql;
  sql.Format(L"update %s set %s=? where %s=?", table, column, keyColumn);
  sqlite3_stmt* stmt = Prepare(sql);
  if (!stmt) return QVDB_FAILED;
  // Binding a null pointer would store NULL. The zeroblob makes missing or empty data an empty
  // blob instead.
  int rc = data && length ? sqlite3_bind_blob(stmt, 1, data, static_cast<int>(length), SQLITE_STATIC)
                          : sqlite3_bind_zeroblob(stmt, 1, 0);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(stmt, 2, static_cast<sqlite3_int64>(key));
  if (rc != SQLITE_OK) {
    SetSqliteError();
    sqlite3_finalize(stmt);
    LogFailure(L"Failed execute sql=%s。(ERR=%s)\n", sql);
    return QVDB_FAILED;
  }
  rc = sqlite3_step(stmt);
  if (rc == SQLITE_DONE || rc == SQLITE_ROW) {
    // SQLite counts the rows matched, even if the new blob equals the old one, so 0 means that no
    // row has this key.
    m_nResult = sqlite3_changes(m_db) == 0 ? QVDB_NO_ROW : QVDB_OK;
    // This statement came from Prepare and not from the cache, so it is finalized here.
    sqlite3_finalize(stmt);
    return static_cast<DWORD>(m_nResult);
  }
  SetSqliteError();
  sqlite3_finalize(stmt);
  LogFailure(L"Failed execute sql=%s。(ERR=%s)\n", sql);
  return QVDB_FAILED;
}
