// Bound statements on MariaDB: prepared statements whose parameters carry
// the statement's values, and a set over their rows read whole.
#include <errmsg.h>
#include <mysql.h>

#include <cstring>
#include <string>
#include <vector>

#include "database/bound_statement.h"
#include "database/db_log.h"
#include "database/mysql/mysql_module.h"
#include "database/utf8_text.h"

namespace {

// Room for a value converted to text before its column is fetched again.
constexpr unsigned long kFirstRoom = 64;

// Must run before the statement is closed, because the error text belongs to the statement.
void RecordStmtError(CMysqlDBConnection* connection, MYSQL_STMT* stmt, DWORD result) {
  const char* message = mysql_stmt_error(stmt);
  connection->SetResult(static_cast<int>(result), qvdb::FromUtf8(message, strlen(message)));
}

// The rows of a prepared statement, every column read as text (the client
// library converts numbers and date-times as the server writes them into
// text results), so the getters match those of a text statement.
class CMysqlStmtSet : public CMysqlRowSet {
 public:
  CMysqlStmtSet(CMysqlDBConnection* connection, MYSQL_STMT* stmt) : CMysqlRowSet(connection), m_stmt(stmt) {}
  ~CMysqlStmtSet() override { Close(); }

  // Binds the columns and reads the rows to the client: QVDB_OK on the first
  // row, QVDB_NO_ROW for none, QVDB_FAILED (recorded) otherwise.
  DWORD Start();

  BOOL IsOpen() override { return m_stmt != nullptr; }
  // Clearing m_stmt makes a second call, such as the destructor's after an explicit Close, do
  // nothing.
  void Close() override {
    if (m_stmt) mysql_stmt_close(m_stmt);
    m_stmt = nullptr;
    m_row = nullptr;
  }
  BOOL HasData() override { return m_row != nullptr; }
  // Start has already fetched the first row, so this only reports whether a row is current; it
  // does not rewind after MoveNext.
  BOOL MoveFirst() override { return m_stmt && m_row; }
  BOOL MoveNext() override;

 private:
  // Fetches the next row into the buffers: 1 row, 0 end, -1 failure.
  int Fetch();

  MYSQL_STMT* m_stmt;
  // The binds hold raw pointers into the vectors below, so Start sizes them all before taking
  // addresses, and none may be resized while the set is read.
  std::vector<MYSQL_BIND> m_binds;
  std::vector<std::string> m_buffers;
  std::vector<unsigned long> m_valueLengths;
  std::vector<my_bool> m_nulls;
  std::vector<my_bool> m_errors;
  std::vector<char*> m_values;
};

DWORD CMysqlStmtSet::Start() {
  m_columns = mysql_stmt_field_count(m_stmt);
  // No columns means the statement yields no result set, as with an UPDATE; that counts as no row,
  // not as a failure.
  if (m_columns == 0) {
    m_pConnection->SetResult(QVDB_NO_ROW, L"");
    return QVDB_NO_ROW;
  }
  m_binds.assign(m_columns, MYSQL_BIND{});
  m_buffers.assign(m_columns, std::string(kFirstRoom, '\0'));
  m_valueLengths.assign(m_columns, 0);
  m_nulls.assign(m_columns, 0);
  m_errors.assign(m_columns, 0);
  m_values.assign(m_columns, nullptr);
  for (unsigned i = 0; i < m_columns; ++i) {
    MYSQL_BIND& b = m_binds[i];
    b.buffer_type = MYSQL_TYPE_STRING;
    b.buffer = m_buffers[i].data();
    b.buffer_length = kFirstRoom;
    b.length = &m_valueLengths[i];
    b.is_null = &m_nulls[i];
    b.error = &m_errors[i];
  }
  // Storing the result brings all rows to the client, so the connection is free for other
  // statements while the set is read.
  if (mysql_stmt_bind_result(m_stmt, m_binds.data()) || mysql_stmt_store_result(m_stmt)) {
    RecordStmtError(m_pConnection, m_stmt, QVDB_FAILED);
    return QVDB_FAILED;
  }
  m_lengths = m_valueLengths.data();
  const int got = Fetch();
  if (got > 0) {
    m_pConnection->SetResult(QVDB_OK, L"");
    return QVDB_OK;
  }
  // Fetch has already recorded the error, so no result is set here.
  if (got < 0) return QVDB_FAILED;
  m_pConnection->SetResult(QVDB_NO_ROW, L"");
  return QVDB_NO_ROW;
}

int CMysqlStmtSet::Fetch() {
  // Cleared first, so that the end of the rows or a failure leaves no current row and MoveNext
  // stops there.
  m_row = nullptr;
  const int rc = mysql_stmt_fetch(m_stmt);
  if (rc == MYSQL_NO_DATA) return 0;
  // Truncation is expected: it means a column outgrew its buffer, and the loop below reads it
  // again.
  if (rc != 0 && rc != MYSQL_DATA_TRUNCATED) {
    m_bFailed = 1;
    RecordStmtError(m_pConnection, m_stmt, QVDB_FAILED);
    return -1;
  }
  bool rebind = false;
  for (unsigned i = 0; i < m_columns; ++i) {
    // The length must stay below the buffer size to leave a byte for the terminator. With 64
    // bytes, a value of 63 is kept, while one of 64 gets a 65-byte buffer and a second read.
    if (m_nulls[i] || m_valueLengths[i] < m_binds[i].buffer_length) continue;
    // Too long for its buffer (or no room for the terminator): read it again whole.
    const unsigned long length = m_valueLengths[i];
    m_buffers[i].assign(length + 1, '\0');
    m_binds[i].buffer = m_buffers[i].data();
    m_binds[i].buffer_length = length + 1;
    rebind = true;
    if (mysql_stmt_fetch_column(m_stmt, &m_binds[i], i, 0)) {
      m_bFailed = 1;
      RecordStmtError(m_pConnection, m_stmt, QVDB_FAILED);
      return -1;
    }
    // The bind's length pointer leads to this element, so the full length is put back after the
    // second read.
    m_valueLengths[i] = length;
  }
  // The library keeps its own copy of the binds, so it must be given the new addresses and sizes;
  // otherwise the next fetch would write to buffers already given up.
  if (rebind && mysql_stmt_bind_result(m_stmt, m_binds.data())) {
    m_bFailed = 1;
    RecordStmtError(m_pConnection, m_stmt, QVDB_FAILED);
    return -1;
  }
  for (unsigned i = 0; i < m_columns; ++i) {
    if (m_nulls[i]) {
      m_values[i] = nullptr;
      continue;
    }
    m_buffers[i][m_valueLengths[i]] = '\0';  // the text getters read terminated values
    m_values[i] = m_buffers[i].data();
  }
  m_row = m_values.data();
  return 1;
}

BOOL CMysqlStmtSet::MoveNext() {
  if (!m_stmt || !m_row) {
    m_pConnection->SetResult(QVDB_NO_ROW, L"");
    return FALSE;
  }
  const int got = Fetch();
  if (got > 0) m_pConnection->SetResult(QVDB_OK, L"");
  if (got == 0) m_pConnection->SetResult(QVDB_NO_ROW, L"");
  return got > 0;
}

// The parameters of the statement's values; `dates` holds the date-time
// texts they point into.
void BindParameters(const CDBStatement& statement, std::vector<MYSQL_BIND>& binds,
                    std::vector<std::string>& dates) {
  const size_t n = statement.GetCount();
  binds.assign(n, MYSQL_BIND{});
  // Sized up front because the binds point into these strings, and growing the vector later could
  // move them.
  dates.assign(n, std::string());
  for (size_t i = 0; i < n; ++i) {
    const QVDB_VALUE& v = statement[i];
    MYSQL_BIND& b = binds[i];
    switch (v.kind) {
      case QVDB_VALUE::kNull: b.buffer_type = MYSQL_TYPE_NULL; break;
      case QVDB_VALUE::kInt32:
      case QVDB_VALUE::kInt64:
      case QVDB_VALUE::kUint32:
      case QVDB_VALUE::kUint64:
        // The four integer kinds share one 64-bit field, and is_unsigned tells how to read its top
        // bit.
        b.buffer_type = MYSQL_TYPE_LONGLONG;
        b.buffer = const_cast<LONGLONG*>(&v.integer);  // parameters are only read
        b.is_unsigned = v.kind == QVDB_VALUE::kUint32 || v.kind == QVDB_VALUE::kUint64;
        break;
      case QVDB_VALUE::kFloat:
        b.buffer_type = MYSQL_TYPE_DOUBLE;
        b.buffer = const_cast<double*>(&v.real);
        break;
      case QVDB_VALUE::kDateTime: {
        char buf[24];
        // Copied into dates because buf ends with this case, while the bind is read only at
        // execute.
        dates[i] = QVBoundDateTime(v, buf);
        b.buffer_type = MYSQL_TYPE_STRING;
        b.buffer = dates[i].data();
        b.buffer_length = static_cast<unsigned long>(dates[i].size());
        break;
      }
      case QVDB_VALUE::kText:
      case QVDB_VALUE::kBlob:
        b.buffer_type = v.kind == QVDB_VALUE::kBlob ? MYSQL_TYPE_BLOB : MYSQL_TYPE_STRING;
        b.buffer = const_cast<char*>(v.bytes.data());
        b.buffer_length = static_cast<unsigned long>(v.bytes.size());
        break;
    }
  }
}

}  // namespace

// Returns an executed statement that the caller must close, or null on failure. The binds point
// into statement and dates, so both must live until Send returns.
MYSQL_STMT* CMysqlDBConnection::RunPrepared(const CDBStatement& statement, const char* function) {
  const std::string& sql = statement.Utf8Text();
  std::vector<MYSQL_BIND> binds;
  std::vector<std::string> dates;
  BindParameters(statement, binds, dates);
  MYSQL_STMT* stmt = nullptr;
  auto send = [&]() -> unsigned {
    // A repeated call starts over with a new statement, so the one from the earlier attempt is
    // closed first.
    if (stmt) mysql_stmt_close(stmt);
    stmt = mysql_stmt_init(m_db);
    if (!stmt) {
      SetClientError(QVDB_FAILED);
      return CR_OUT_OF_MEMORY;
    }
    if (mysql_stmt_prepare(stmt, sql.data(), static_cast<unsigned long>(sql.size())) == 0) {
      // mysql_stmt_bind_param takes no count and reads one bind per placeholder, so with 3
      // placeholders and 2 values it would read past the array.
      if (mysql_stmt_param_count(stmt) != binds.size()) {
        SetResult(QVDB_FAILED, L"the statement's values do not match its placeholders");
        return CR_UNKNOWN_ERROR;
      }
      if ((binds.empty() || mysql_stmt_bind_param(stmt, binds.data()) == 0) && mysql_stmt_execute(stmt) == 0)
        return 0;
    }
    RecordStmtError(this, stmt, QVDB_FAILED);
    const unsigned error = mysql_stmt_errno(stmt);
    // Zero is this lambda's success value, so a failure without an error number is given one.
    return error ? error : CR_UNKNOWN_ERROR;
  };
  if (Send(send, statement.Text().c_str(), function) == QVDB_OK) return stmt;
  if (stmt) mysql_stmt_close(stmt);
  return nullptr;
}

DWORD CMysqlDBConnection::ExecuteStatement(const CDBStatement& statement, LONG* affected) {
  if (affected) *affected = 0;
  MYSQL_STMT* stmt = RunPrepared(statement, "CMysqlDBConnection::ExecuteStatement");
  if (!stmt) return QVDB_FAILED;
  if (mysql_stmt_field_count(stmt) > 0)
    mysql_stmt_free_result(stmt);  // rows of a statement run as a plain one are dropped
  else if (affected)
    *affected = static_cast<LONG>(mysql_stmt_affected_rows(stmt));
  mysql_stmt_close(stmt);
  return QVDB_OK;
}

DWORD CMysqlDBConnection::QueryStatement(const CDBStatement& statement, std::unique_ptr<CDBSet>& set) {
  set.reset();
  MYSQL_STMT* stmt = RunPrepared(statement, "CMysqlDBConnection::QueryStatement");
  if (!stmt) {
    QVDB_LOG('e', L"CMysqlDBModule", this, "CMysqlDBConnection::QueryStatement", L"query fail:ret=%d", 1);
    return QVDB_FAILED;
  }
  // From here the set owns stmt and closes it on every path, also when Start finds no row and the
  // caller's set stays null.
  auto rows = std::make_unique<CMysqlStmtSet>(this, stmt);
  const DWORD ret = rows->Start();
  if (ret == QVDB_OK) set = std::move(rows);
  return ret;
}
