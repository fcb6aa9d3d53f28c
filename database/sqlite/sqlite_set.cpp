/*
 * Reads the rows of a statement that already stands on its first row, so values can be read at
 * once and MoveNext leads to the second. The set holds the statement until Close gives it back to
 * the connection, which must therefore outlive the set. The last row or a failed step sets m_bEnd,
 * and from then on the getters return 0 or empty text.
 */
#include <cstring>

#include "database/date_time.h"
#include "database/db_log.h"
#include "database/qv_stream.h"
#include "database/sqlite/sqlite_module.h"
#include "database/utf8_text.h"

CSqliteDBSet::~CSqliteDBSet() { Close(); }

void CSqliteDBSet::Reset(sqlite3_stmt* stmt) {
  Close();
  m_stmt = stmt;
  m_bEnd = 0;
  m_bFailed = 0;
}

void CSqliteDBSet::Close() {
  if (m_stmt) m_pConnection->ReleaseStatement(m_stmt);
  m_stmt = nullptr;
}

BOOL CSqliteDBSet::MoveNext() {
  if (!m_stmt) return FALSE;
  // Stepping a finished statement again would start it over from the first row.
  if (m_bEnd) return FALSE;
  int rc = sqlite3_step(m_stmt);
  if (rc == SQLITE_ROW) return TRUE;
  m_bEnd = 1;
  if (rc == SQLITE_DONE) {
    m_pConnection->SetResult(QVDB_NO_ROW);
    return FALSE;
  }
  // The rows read so far are not the whole result: keep that known.
  m_bFailed = 1;
  m_pConnection->SetSqliteError();
  QVDB_LOG('e', L"CSqliteDBModule", this, "CSqliteDBSet::MoveNext", L"step failed:ret=%d,error=%s", rc,
           m_pConnection->GetLastErrorText());
  return FALSE;
}

int CSqliteDBSet::GetInt(int column) { return OnRow() ? sqlite3_column_int(m_stmt, column) : 0; }
LONGLONG CSqliteDBSet::GetInt64(int column) { return OnRow() ? sqlite3_column_int64(m_stmt, column) : 0; }
float CSqliteDBSet::GetFloat(int column) {
  return OnRow() ? static_cast<float>(sqlite3_column_double(m_stmt, column)) : 0.0f;
}

LPCTSTR CSqliteDBSet::GetString(int column, CString& text) {
  // The text is fetched before its length, because fetching may convert the value and the length
  // must be that of the converted text. NULL gives empty text.
  const unsigned char* value = OnRow() ? sqlite3_column_text(m_stmt, column) : nullptr;
  if (!value) {
    text.Empty();
  } else {
    qvdb::AssignUtf8(text, reinterpret_cast<const char*>(value),
                     static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
  }
  return text;
}

LONGLONG CSqliteDBSet::GetGlobalDateTime(int column) {
  const unsigned char* value = OnRow() ? sqlite3_column_text(m_stmt, column) : nullptr;
  if (!value) return 0;
  return QVGetGmDateTimeA(reinterpret_cast<const char*>(value),
                          static_cast<size_t>(sqlite3_column_bytes(m_stmt, column)));
}

int CSqliteDBSet::GetBlob(int column, void* buffer, int length) {
  if (!OnRow() || !buffer || length <= 0) return 0;
  const void* bytes = sqlite3_column_blob(m_stmt, column);
  int count = sqlite3_column_bytes(m_stmt, column);
  if (count <= 0 || !bytes) return 0;
  // A longer value is cut: 10 bytes into a buffer of 4 copy and return 4.
  int n = count < length ? count : length;
  memcpy(buffer, bytes, static_cast<size_t>(n));
  return n;
}

int CSqliteDBSet::GetBlob(int column, CQVStream& stream) {
  if (!OnRow()) return 0;
  const void* bytes = sqlite3_column_blob(m_stmt, column);
  int count = sqlite3_column_bytes(m_stmt, column);
  if (count <= 0 || !bytes) return 0;
  if (!stream.Write(bytes, static_cast<DWORD>(count))) return 0;
  // Returns the stream's length after the write, not the size of this value.
  return static_cast<int>(stream.GetLength());
}
