/*
 * Talks to a database through the ODBC driver manager and hands back whole results. A Session owns
 * one environment handle and at most one connection handle, while each Execute allocates a
 * statement handle and frees it before returning. Rows are fetched into strings, so a Result holds
 * no driver resources once Execute is done. Failures to connect, run or fetch are added to
 * m_errors, where they pile up until ClearErrors, so a caller that wants only the latest ones
 * clears first. Connect has to succeed before statements or transaction calls can work.
 */
#include "database/ado/odbc_session.h"

#include <sql.h>
#include <sqlext.h>

#include <cstring>

namespace qvdb::odbc {

namespace {

// VARIANT kinds, as in AdoValue::Kind.
enum : unsigned short {
  kI2 = 2,
  kI4 = 3,
  kR4 = 4,
  kR8 = 5,
  kDate = 7,
  kBstr = 8,
  kBool = 11,
  kDecimal = 14,
  kUI1 = 17,
  kI8 = 20,
  kBlob = 0x2011,
};

// Types not listed, such as the character ones, fall to kBstr. The kind also steers fetching:
// kBlob columns are read as raw bytes, all others as text converted by the driver.
unsigned short KindOf(SQLSMALLINT type) {
  switch (type) {
    case SQL_SMALLINT: return kI2;
    case SQL_INTEGER: return kI4;
    case SQL_BIGINT: return kI8;
    case SQL_TINYINT: return kUI1;
    case SQL_BIT: return kBool;
    case SQL_REAL: return kR4;
    case SQL_FLOAT:
    case SQL_DOUBLE: return kR8;
    case SQL_DECIMAL:
    case SQL_NUMERIC: return kDecimal;
    case SQL_DATE:
    case SQL_TIMESTAMP:
    case SQL_TYPE_DATE:
    case SQL_TYPE_TIME:
    case SQL_TYPE_TIMESTAMP: return kDate;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY: return kBlob;
    default: return kBstr;
  }
}

// Reads one column of the current row whole; false on a driver error.
bool ReadColumn(SQLHSTMT st, SQLUSMALLINT column, bool binary, std::optional<std::string>& out) {
  std::string value;
  char buf[4096];
  const SQLSMALLINT target = binary ? SQL_C_BINARY : SQL_C_CHAR;
  // SQLGetData hands out a long value in pieces, each call going on where the last one stopped. A
  // text of 10000 bytes arrives as 4095, 4095 and 1810, with indicators 10000, 5905 and 1810.
  for (;;) {
    SQLLEN indicator = 0;
    SQLRETURN rc = SQLGetData(st, column, target, buf, sizeof(buf), &indicator);
    if (rc == SQL_NO_DATA) break;
    if (!SQL_SUCCEEDED(rc)) return false;
    if (indicator == SQL_NULL_DATA) {
      // SQL null leaves the optional empty, which keeps it apart from a zero-length value.
      out.reset();
      return true;
    }
    // For SQL_C_CHAR the driver ends each piece with a null byte, which must not land in the
    // value.
    const size_t room = binary ? sizeof(buf) : sizeof(buf) - 1;
    // The indicator gives what was left before this call, not what was copied, so on a truncated
    // piece it exceeds the room or is SQL_NO_TOTAL.
    const size_t got = (indicator == SQL_NO_TOTAL || static_cast<size_t>(indicator) > room)
                           ? room
                           : static_cast<size_t>(indicator);
    value.append(buf, got);
    if (rc == SQL_SUCCESS) break;  // the last piece
  }
  out = std::move(value);
  return true;
}

}  // namespace

struct Session::Handles {
  SQLHENV env = SQL_NULL_HENV;
  SQLHDBC dbc = SQL_NULL_HDBC;
  bool open = false;
};

namespace {
// Must run before the handle is freed or used for another call, since either discards its
// diagnostics. Records count from 1, and the loop ends at the first number that yields none. A
// message longer than the buffer is kept cut short, as truncation still counts as success.
void Collect(std::vector<Diag>& errors, SQLSMALLINT type, SQLHANDLE handle) {
  for (SQLSMALLINT i = 1;; ++i) {
    SQLCHAR state[8] = {0};
    SQLINTEGER native = 0;
    SQLCHAR message[1024] = {0};
    SQLSMALLINT length = 0;
    if (!SQL_SUCCEEDED(SQLGetDiagRec(type, handle, i, state, &native, message, sizeof(message), &length)))
      break;
    Diag d;
    d.message = reinterpret_cast<char*>(message);
    d.state = reinterpret_cast<char*>(state);
    d.native = native;
    SQLCHAR origin[256] = {0};
    SQLSMALLINT originLength = 0;
    if (SQL_SUCCEEDED(
            SQLGetDiagField(type, handle, i, SQL_DIAG_CLASS_ORIGIN, origin, sizeof(origin), &originLength)))
      d.origin = reinterpret_cast<char*>(origin);
    errors.push_back(std::move(d));
  }
}
}  // namespace

Session::Session() : m_h(std::make_unique<Handles>()) {
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_h->env))) {
    m_h->env = SQL_NULL_HENV;
    return;
  }
  // The version has to be declared before a connection handle can be allocated from the
  // environment.
  SQLSetEnvAttr(m_h->env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
}

Session::~Session() {
  Disconnect();
  if (m_h->env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, m_h->env);
}

bool Session::IsOpen() const { return m_h->open; }

// An earlier connection is dropped first, so a failed attempt leaves the session closed rather
// than on the old database.
bool Session::Connect(const std::string& connect) {
  Disconnect();
  if (m_h->env == SQL_NULL_HENV) {
    AddError("ODBC environment not available", "HY001");
    return false;
  }
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, m_h->env, &m_h->dbc))) {
    Collect(m_errors, SQL_HANDLE_ENV, m_h->env);
    m_h->dbc = SQL_NULL_HDBC;
    return false;
  }
  std::string text = connect;
  SQLCHAR out[1024];
  SQLSMALLINT outLength = 0;
  SQLRETURN rc = SQLDriverConnect(m_h->dbc, nullptr, reinterpret_cast<SQLCHAR*>(text.data()),
                                  static_cast<SQLSMALLINT>(text.size()), out, sizeof(out), &outLength,
                                  SQL_DRIVER_NOPROMPT);
  if (!SQL_SUCCEEDED(rc)) {
    Collect(m_errors, SQL_HANDLE_DBC, m_h->dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, m_h->dbc);
    m_h->dbc = SQL_NULL_HDBC;
    return false;
  }
  m_h->open = true;
  return true;
}

void Session::Disconnect() {
  if (m_h->dbc == SQL_NULL_HDBC) return;
  if (m_h->open) SQLDisconnect(m_h->dbc);
  SQLFreeHandle(SQL_HANDLE_DBC, m_h->dbc);
  m_h->dbc = SQL_NULL_HDBC;
  m_h->open = false;
}

bool Session::Execute(const std::string& sql, Result& out) { return Execute(sql, {}, out); }

namespace {

// Binds the parameters; `indicators` holds their lengths while the statement runs.
bool BindParams(SQLHSTMT st, const std::vector<Param>& params, std::vector<SQLLEN>& indicators) {
  // The driver keeps the address of each element until the statement runs, so the vector gets its
  // full size here and must not grow afterwards. The values are bound by address too and are read
  // from params at SQLExecute.
  indicators.assign(params.size(), 0);
  for (size_t i = 0; i < params.size(); ++i) {
    const Param& p = params[i];
    SQLSMALLINT ctype = SQL_C_CHAR, sqltype = SQL_VARCHAR;
    SQLULEN size = 0;
    SQLPOINTER value = nullptr;
    SQLLEN room = 0;
    SQLLEN& indicator = indicators[i];
    switch (p.kind) {
      case Param::kNull:
        size = 1;
        indicator = SQL_NULL_DATA;
        break;
      case Param::kInt64:
      case Param::kUint64:
        ctype = p.kind == Param::kInt64 ? SQL_C_SBIGINT : SQL_C_UBIGINT;
        sqltype = SQL_BIGINT;
        value = const_cast<int64_t*>(&p.integer);  // input parameters are only read
        break;
      case Param::kDouble:
        ctype = SQL_C_DOUBLE;
        sqltype = SQL_DOUBLE;
        value = const_cast<double*>(&p.real);
        break;
      case Param::kText:
      case Param::kBinary: {
        const bool binary = p.kind == Param::kBinary;
        ctype = binary ? SQL_C_BINARY : SQL_C_CHAR;
        sqltype = p.length > 4000 ? (binary ? SQL_LONGVARBINARY : SQL_LONGVARCHAR)
                                  : (binary ? SQL_VARBINARY : SQL_VARCHAR);
        // An empty value gets a column size of 1, while its indicator of 0 keeps it empty and
        // distinct from null.
        size = p.length ? p.length : 1;
        value = const_cast<char*>(p.data ? p.data : "");
        room = static_cast<SQLLEN>(p.length);
        indicator = static_cast<SQLLEN>(p.length);
        break;
      }
    }
    if (!SQL_SUCCEEDED(SQLBindParameter(st, static_cast<SQLUSMALLINT>(i + 1), SQL_PARAM_INPUT, ctype, sqltype,
                                        size, 0, value, room, &indicator)))
      return false;
  }
  return true;
}

}  // namespace

bool Session::Execute(const std::string& sql, const std::vector<Param>& params, Result& out) {
  out = Result();
  if (!m_h->open) {
    AddError("Operation is not allowed when the object is closed.", "08003");
    return false;
  }
  SQLHSTMT st = SQL_NULL_HSTMT;
  if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, m_h->dbc, &st))) {
    Collect(m_errors, SQL_HANDLE_DBC, m_h->dbc);
    return false;
  }
  std::string text = sql;
  std::vector<SQLLEN> indicators;
  SQLRETURN rc;
  if (params.empty()) {
    rc = SQLExecDirect(st, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
  } else {
    rc = SQLPrepare(st, reinterpret_cast<SQLCHAR*>(text.data()), static_cast<SQLINTEGER>(text.size()));
    // A failed bind becomes SQL_ERROR, so it shares the path below that collects from st.
    if (SQL_SUCCEEDED(rc)) rc = BindParams(st, params, indicators) ? SQLExecute(st) : SQL_ERROR;
  }
  // SQL_NO_DATA here means an update or delete that matched no row, which is a success with
  // affected left at 0.
  if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
    Collect(m_errors, SQL_HANDLE_STMT, st);
    SQLFreeHandle(SQL_HANDLE_STMT, st);
    return false;
  }
  SQLSMALLINT columns = 0;
  SQLNumResultCols(st, &columns);
  SQLLEN count = 0;
  // Drivers give -1 when the count is unknown, which also leaves affected at 0.
  if (rc != SQL_NO_DATA && SQL_SUCCEEDED(SQLRowCount(st, &count)) && count > 0)
    out.affected = static_cast<long>(count);
  bool ok = true;
  if (columns > 0) {
    out.hasRows = true;
    // Some drivers report a row count for queries as well; affected is kept for changes.
    out.affected = 0;
    for (SQLUSMALLINT c = 1; c <= static_cast<SQLUSMALLINT>(columns); ++c) {
      SQLCHAR name[256];
      SQLSMALLINT nameLength = 0, type = 0, digits = 0, nullable = 0;
      SQLULEN size = 0;
      SQLDescribeCol(st, c, name, sizeof(name), &nameLength, &type, &size, &digits, &nullable);
      out.kinds.push_back(KindOf(type));
    }
    while (ok) {
      rc = SQLFetch(st);
      if (rc == SQL_NO_DATA) break;
      if (!SQL_SUCCEEDED(rc)) {
        ok = false;
        break;
      }
      std::vector<std::optional<std::string>> row(out.kinds.size());
      for (size_t c = 0; c < row.size() && ok; ++c)
        ok = ReadColumn(st, static_cast<SQLUSMALLINT>(c + 1), out.kinds[c] == kBlob, row[c]);
      if (ok) out.rows.push_back(std::move(row));
    }
  }
  if (!ok) {
    // A list cut short by an error is not a result.
    Collect(m_errors, SQL_HANDLE_STMT, st);
    out = Result();
  }
  SQLFreeHandle(SQL_HANDLE_STMT, st);
  return ok;
}

bool Session::SetAutoCommit(bool on) {
  if (!m_h->open) return false;
  SQLULEN value = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
  if (SQL_SUCCEEDED(SQLSetConnectAttr(m_h->dbc, SQL_ATTR_AUTOCOMMIT, reinterpret_cast<SQLPOINTER>(value), 0)))
    return true;
  Collect(m_errors, SQL_HANDLE_DBC, m_h->dbc);
  return false;
}

// Has work to do only after SetAutoCommit(false), since otherwise each statement commits by
// itself. A closed session gives false without adding a diagnostic.
bool Session::EndTransaction(bool commit) {
  if (!m_h->open) return false;
  if (SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, m_h->dbc, commit ? SQL_COMMIT : SQL_ROLLBACK))) return true;
  Collect(m_errors, SQL_HANDLE_DBC, m_h->dbc);
  return false;
}

std::string Session::DbmsName() {
  if (!m_h->open) return std::string();
  SQLCHAR name[128] = {0};
  SQLSMALLINT length = 0;
  if (!SQL_SUCCEEDED(SQLGetInfo(m_h->dbc, SQL_DBMS_NAME, name, sizeof(name), &length))) return std::string();
  return reinterpret_cast<char*>(name);
}

}  // namespace qvdb::odbc
