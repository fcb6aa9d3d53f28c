/*
 * Runs statements on an ODBC session and keeps their results in memory as typed values. Both
 * Execute forms end in Run, which turns the driver's raw column texts into AdoValue rows. A record
 * set owns such rows, moves a position through them and converts the current row's values on
 * request. Failures do not throw here: the session's diagnostics move into the connection's error
 * list, which the next statement or transaction call clears. Transactions are one level deep and
 * work by switching auto-commit off and on.
 */
#include "database/ado/ado_wrappers.h"

#include <cstdlib>
#include <cwchar>

#include "database/bound_statement.h"
#include "database/utf8_text.h"

namespace {

std::wstring Wide(const std::string& text) { return win::FromUtf8(text); }

// A missing raw value becomes kNull whatever the column's kind, so the conversions later see NULL
// before they look at a number.
AdoValue MakeValue(unsigned short kind, const std::optional<std::string>& raw) {
  AdoValue v;
  if (!raw) {
    v.kind = AdoValue::kNull;
    return v;
  }
  v.kind = static_cast<AdoValue::Kind>(kind);
  switch (v.kind) {
    // True is stored as -1, the VARIANT convention.
    case AdoValue::kBool: v.integer = strtoll(raw->c_str(), nullptr, 10) ? -1 : 0; break;
    case AdoValue::kI2:
    case AdoValue::kI4:
    case AdoValue::kI8:
    case AdoValue::kUI1: v.integer = strtoll(raw->c_str(), nullptr, 10); break;
    case AdoValue::kR4:
    case AdoValue::kR8:
    case AdoValue::kDecimal: v.real = strtod(raw->c_str(), nullptr); break;
    // Keeps the first 19 characters, "YYYY-MM-DD hh:mm:ss", so "2024-01-02 03:04:05.123" loses its
    // fraction. Shorter text is kept whole.
    case AdoValue::kDate: v.text = Wide(raw->substr(0, 19)); break;
    case AdoValue::kBlob: v.bytes = *raw; break;
    default: v.text = Wide(*raw); break;
  }
  return v;
}

}  // namespace

CAdoConnection::CAdoConnection() = default;

CAdoConnection::~CAdoConnection() { Close(); }

// Appends to the list, so callers clear it first. The session's own list is emptied afterwards, or
// the same diagnostics would turn up again at the next failure.
void CAdoConnection::TakeErrors() {
  for (const qvdb::odbc::Diag& d : m_session.Errors())
    m_errors.push_back({Wide(d.message), Wide(d.state), static_cast<LONG>(d.native), Wide(d.origin)});
  m_session.ClearErrors();
}

int CAdoConnection::Open(LPCTSTR connect) {
  // An empty argument reuses the stored connect string, which lets a closed connection be opened
  // again.
  if (connect && *connect) m_connect = connect;
  if (m_connect.IsEmpty()) return 0;
  // Ends the previous session, and its open transaction, only once there is a string to connect
  // with.
  Close();
  m_errors.clear();
  if (!m_session.Connect(qvdb::ToUtf8(m_connect))) {
    TakeErrors();
    return 0;
  }
  m_transactions = 0;
  return 1;
}

void CAdoConnection::Close() {
  // Makes a second Close harmless, such as the destructor's after an explicit one.
  if (!m_session.IsOpen()) return;
  // An open transaction is rolled back before the session goes.
  if (m_transactions) m_session.EndTransaction(false);
  m_transactions = 0;
  m_session.Disconnect();
  m_session.ClearErrors();
}

int CAdoConnection::IsOpen() { return m_session.IsOpen() ? 1 : 0; }

std::unique_ptr<AdoRows> CAdoConnection::Execute(LPCTSTR sql, LONG* affected) {
  return Run(qvdb::ToUtf8(sql), {}, affected);
}

// The text and binary parameters point into the statement and into `dates` instead of copying, so
// both must stay alive and unchanged until Run returns.
std::unique_ptr<AdoRows> CAdoConnection::Execute(const CDBStatement& statement, LONG* affected) {
  using qvdb::odbc::Param;
  const size_t n = statement.GetCount();
  std::vector<Param> params(n);
  // Sized up front: growing the vector later could move the strings and leave earlier parameters
  // with dangling pointers.
  std::vector<std::string> dates(n);
  for (size_t i = 0; i < n; ++i) {
    const QVDB_VALUE& v = statement[i];
    Param& p = params[i];
    switch (v.kind) {
      case QVDB_VALUE::kNull: p.kind = Param::kNull; break;
      case QVDB_VALUE::kUint64:
        p.kind = Param::kUint64;
        p.integer = v.integer;
        break;
      case QVDB_VALUE::kFloat:
        p.kind = Param::kDouble;
        p.real = v.real;
        break;
      case QVDB_VALUE::kDateTime: {
        char buf[24];
        // The text has to outlive this case, where `buf` ends, so it is kept in `dates`.
        dates[i] = QVBoundDateTime(v, buf);
        p.kind = Param::kText;
        p.data = dates[i].data();
        p.length = dates[i].size();
        break;
      }
      case QVDB_VALUE::kText:
      case QVDB_VALUE::kBlob:
        p.kind = v.kind == QVDB_VALUE::kBlob ? Param::kBinary : Param::kText;
        p.data = v.bytes.data();
        p.length = v.bytes.size();
        break;
      // The remaining kinds are passed as signed 64-bit integers.
      default:
        p.kind = Param::kInt64;
        p.integer = v.integer;
        break;
    }
  }
  return Run(statement.Utf8Text(), params, affected);
}

std::unique_ptr<AdoRows> CAdoConnection::Run(const std::string& sql,
                                             const std::vector<qvdb::odbc::Param>& params, LONG* affected) {
  // The error list describes the latest operation alone, so old entries go before the statement
  // runs.
  m_errors.clear();
  qvdb::odbc::Result result;
  if (!m_session.Execute(sql, params, result)) {
    TakeErrors();
    return nullptr;
  }
  // Diagnostics left by a successful statement, such as warnings, are dropped so that a later
  // failure does not report them.
  m_session.ClearErrors();
  if (affected) *affected = static_cast<LONG>(result.affected);
  auto rows = std::make_unique<AdoRows>();
  // A statement without rows still returns an object, with `open` false; null is kept for failure.
  rows->open = result.hasRows;
  rows->columns = result.kinds.size();
  rows->rows.reserve(result.rows.size());
  for (const auto& raw : result.rows) {
    std::vector<AdoValue> row;
    row.reserve(raw.size());
    // Kinds are stored per column, so value c of a row is read with kind c; a row must not have
    // more values than there are kinds.
    for (size_t c = 0; c < raw.size(); ++c) row.push_back(MakeValue(result.kinds[c], raw[c]));
    rows->rows.push_back(std::move(row));
  }
  return rows;
}

int CAdoConnection::BeginTrans() {
  m_errors.clear();
  if (!m_session.IsOpen()) return -1;
  // A second begin is refused and the running transaction stays as it is.
  if (m_transactions) {
    m_errors.push_back({L"Nested transactions are not supported.", L"HYC00", 0, L"ODBC"});
    return -1;
  }
  // ODBC has no begin call: with auto-commit off, the next statement starts the transaction.
  if (!m_session.SetAutoCommit(false)) {
    TakeErrors();
    return -1;
  }
  m_transactions = 1;
  return 1;
}

int CAdoConnection::CommitTrans() { return EndTrans(true); }

int CAdoConnection::RollbackTrans() { return EndTrans(false); }

int CAdoConnection::EndTrans(bool commit) {
  m_errors.clear();
  // The session is asked to end a transaction only if one is active; otherwise an error with state
  // 25000 is made up here, as the driver reports none.
  if (!m_transactions || !m_session.EndTransaction(commit)) {
    if (!m_transactions) m_errors.push_back({L"No transaction is active.", L"25000", 0, L"ODBC"});
    TakeErrors();
    return 0;
  }
  // Reached only on success. After a failed commit the transaction still counts as active, so the
  // caller can roll it back, or Close will.
  m_transactions = 0;
  m_session.SetAutoCommit(true);
  return 1;
}

// Lists the errors in the order they were taken, two lines for each; an empty list gives empty
// text.
CString CAdoConnection::GetErrorsText() {
  CString text;
  for (const AdoError& e : m_errors) {
    text.AppendFormat(L"Description: %s\r\nState: %s, Native: %d, Source: %s\r\n", e.description.c_str(),
                      e.sqlState.c_str(), static_cast<int>(e.native), e.source.c_str());
  }
  return text;
}

std::wstring CAdoConnection::GetDbmsName() { return Wide(m_session.DbmsName()); }

int CAdoRecordSet::Open(LPCTSTR sql) {
  // Empty text runs the stored statement again, which serves as a requery.
  if (sql && *sql) m_sql = sql;
  if (!m_pConnection || m_sql.IsEmpty()) return 0;
  // The old rows are closed before the new statement runs, so after a failure the set reads as not
  // open instead of showing stale data.
  Close();
  std::unique_ptr<AdoRows> rows = m_pConnection->Execute(m_sql, nullptr);
  if (!rows) return 0;
  m_rows = std::move(rows);
  return 1;
}

void CAdoRecordSet::Close() {
  // The rows stay in memory but are marked closed, which makes the moves and getters refuse them.
  if (m_rows) m_rows->open = false;
}

void CAdoRecordSet::Attach(std::unique_ptr<AdoRows> rows) { m_rows = std::move(rows); }

int CAdoRecordSet::IsEOF() const {
  if (!IsOpen()) return -1;
  return m_rows->position >= m_rows->rows.size() ? 1 : 0;
}

int CAdoRecordSet::MoveFirst() {
  if (!IsOpen() || m_rows->rows.empty()) return 0;
  m_rows->position = 0;
  return 1;
}

int CAdoRecordSet::MoveNext() {
  // The position may go one past the last row. With 3 rows, the move from row 2 to position 3
  // returns 1 and only the next one returns 0, so loops must test IsEOF, not this result.
  if (!IsOpen() || m_rows->position >= m_rows->rows.size()) return 0;
  ++m_rows->position;
  return 1;
}

LONG CAdoRecordSet::GetRecordCount() const { return IsOpen() ? static_cast<LONG>(m_rows->rows.size()) : -1; }

LONG CAdoRecordSet::GetFieldCount() const { return IsOpen() ? static_cast<LONG>(m_rows->columns) : -1; }

// Gives null for a closed set, a bad column index or a position past the last row. The pointer is
// valid only while the set holds these rows.
const AdoValue* CAdoRecordSet::Collect(int index) const {
  if (!IsOpen() || index < 0 || static_cast<size_t>(index) >= m_rows->columns) return nullptr;
  if (m_rows->position >= m_rows->rows.size()) return nullptr;
  return &m_rows->rows[m_rows->position][static_cast<size_t>(index)];
}

// The value is zeroed first, so a caller that ignores the result gets 0 and not an old number.
int CAdoRecordSet::GetValueInt(int index, int& value) {
  value = 0;
  const AdoValue* v = Collect(index);
  return v ? AdoToInt(*v, value) : 0;
}

int CAdoRecordSet::GetValueInt64(int index, LONGLONG& value) {
  value = 0;
  const AdoValue* v = Collect(index);
  return v ? AdoToInt64(*v, value) : 0;
}

int CAdoRecordSet::GetValueFloat(int index, float& value) {
  value = 0;
  const AdoValue* v = Collect(index);
  return v ? AdoToFloat(*v, value) : 0;
}

int CAdoRecordSet::GetValueText(int index, CString& text) {
  // A closed record set (a lost connection) simply fails: the data layer
  // shows no message box.
  const AdoValue* v = Collect(index);
  if (!v) return 0;
  std::wstring out;
  AdoToText(*v, out);
  text = CString(out.c_str(), static_cast<int>(out.size()));
  return 1;
}

int CAdoRecordSet::GetValueBytes(int index, std::string& bytes) {
  bytes.clear();
  const AdoValue* v = Collect(index);
  // NULL returns 0 here, while the text getters succeed with empty text for it.
  if (!v || v->kind == AdoValue::kNull || v->kind == AdoValue::kEmpty) return 0;
  if (v->kind == AdoValue::kBlob) {
    bytes = v->bytes;
    return 1;
  }
  std::wstring text;
  AdoToText(*v, text);
  bytes = qvdb::ToUtf8(text);
  return 1;
}

int CAdoRecordSet::GetValueText(int index, LPTSTR buffer, int length) {
  if (!buffer || length < 1) return 0;
  const AdoValue* v = Collect(index);
  if (!v) return 0;
  std::wstring out;
  AdoToText(*v, out);
  // One place is kept for the terminator: "abcdef" with length 4 gives "abc". Longer text is cut
  // without an error.
  size_t n = out.size() < static_cast<size_t>(length - 1) ? out.size() : static_cast<size_t>(length - 1);
  wmemcpy(buffer, out.data(), n);
  buffer[n] = L'\0';
  return 1;
}
