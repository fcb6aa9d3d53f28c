/*
 * Walks the rows of a MySQL result and converts their text columns into numbers, strings, bytes
 * and date-times. CMysqlDBSet owns the result and points m_row and m_lengths at the current row.
 * The CMysqlRowSet getters read only those two fields and m_columns, so another row source can
 * share them by filling the same fields.
 */
#include <mysql.h>

#include <cstdlib>
#include <cstring>

#include "database/date_time.h"
#include "database/mysql/mysql_module.h"
#include "database/qv_stream.h"
#include "database/utf8_text.h"

CMysqlDBSet::CMysqlDBSet(CMysqlDBConnection* connection, st_mysql_res* result, char** row,
                         unsigned long* lengths)
    : CMysqlRowSet(connection), m_pResult(nullptr) {
  Reset(result, row, lengths);
}

CMysqlDBSet::~CMysqlDBSet() { Close(); }

void CMysqlDBSet::Reset(st_mysql_res* result, char** row, unsigned long* lengths) {
  // The set takes over the new result, so the one it held is freed first.
  Close();
  m_pResult = result;
  m_row = row;
  m_lengths = lengths;
  m_columns = result ? mysql_num_fields(result) : 0;
}

void CMysqlDBSet::Close() {
  if (m_pResult) mysql_free_result(m_pResult);
  m_pResult = nullptr;
  m_row = nullptr;
  m_lengths = nullptr;
  m_columns = 0;
}

BOOL CMysqlDBSet::MoveNext() {
  if (!m_pResult) {
    m_pConnection->SetResult(QVDB_NO_ROW, L"");
    return FALSE;
  }
  m_row = mysql_fetch_row(m_pResult);
  // The lengths belong to the row just fetched, so they are asked for again after each fetch.
  m_lengths = m_row ? mysql_fetch_lengths(m_pResult) : nullptr;
  m_pConnection->SetResult(m_row ? QVDB_OK : QVDB_NO_ROW, L"");
  return m_row != nullptr;
}

// Null stands for three cases alike: no current row, a column out of range and an SQL NULL.
const char* CMysqlRowSet::Value(int column) const {
  if (!m_row || column < 0 || static_cast<unsigned>(column) >= m_columns) return nullptr;
  return m_row[column];
}

int CMysqlRowSet::GetInt(int column) {
  const char* v = Value(column);
  return v ? atoi(v) : 0;
}
LONGLONG CMysqlRowSet::GetInt64(int column) {
  const char* v = Value(column);
  return v ? strtoll(v, nullptr, 10) : 0;
}
ULONGLONG CMysqlRowSet::GetUint64(int column) {
  // Unsigned ids above 2^63 come back whole.
  const char* v = Value(column);
  return v ? (v[0] == '-' ? static_cast<ULONGLONG>(strtoll(v, nullptr, 10)) : strtoull(v, nullptr, 10)) : 0;
}
float CMysqlRowSet::GetFloat(int column) {
  const char* v = Value(column);
  return v ? static_cast<float>(strtod(v, nullptr)) : 0.0f;
}

LPCTSTR CMysqlRowSet::GetString(int column, CString& text) {
  const char* v = Value(column);
  if (!v)
    text.Empty();
  else
    text = qvdb::FromUtf8(v, m_lengths[column]);
  return text;
}

int CMysqlRowSet::GetBlob(int column, void* buffer, int length) {
  if (!buffer || length <= 0) return 0;
  const char* v = Value(column);
  // Empty and NULL both zero the whole buffer. A shorter value does not: 3 bytes read into 8 leave
  // the last 5 as they were.
  if (!v || m_lengths[column] == 0) {
    memset(buffer, 0, static_cast<size_t>(length));
    return 0;
  }
  size_t n =
      m_lengths[column] < static_cast<size_t>(length) ? m_lengths[column] : static_cast<size_t>(length);
  memcpy(buffer, v, n);
  return static_cast<int>(n);
}

int CMysqlRowSet::GetBlob(int column, CQVStream& stream) {
  const char* v = Value(column);
  // A NULL or empty value writes nothing, so the stream keeps its earlier content.
  if (!v || m_lengths[column] == 0) return 0;
  if (!stream.Write(v, static_cast<DWORD>(m_lengths[column]))) return 0;
  return static_cast<int>(stream.GetLength());
}

ULONG CMysqlRowSet::GetIp(int column) { return QVInetAddrA(Value(column)); }

LONGLONG CMysqlRowSet::GetGlobalDateTime(int column) {
  const char* v = Value(column);
  return v ? QVGetGmDateTimeA(v, m_lengths[column]) : 0;
}
